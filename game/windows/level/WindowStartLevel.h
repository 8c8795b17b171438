#pragma once
// WindowStartLevel: the older, plainer pre-level window: the level's number and best score in
// English, its objectives and stars, Play and close; no boosters. Nothing in the game opens it; it
// stays as a template that no scene holds.

#include <array>

#include "engine/core/Ref.h"
#include "game/windows/level/LeaderboardStrip.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: shows a level before it is played, without boosters.
class WindowStartLevel : public WindowBase {
public:
    // The friends' strip sits this much lower than in the newer window.
    static constexpr float STRIP_OFFSET = 0.15f;

    static WindowStartLevel* Build(engine::GameObject* canvas);

    void Prepare(int stars);
    void PrepareStars(int count);
    // Acts once per opening.
    void PlayClicked();
    void CloseClicked();

    engine::Ref<engine::GameObject> header, bestScoreObj;
    std::array<engine::Ref<engine::GameObject>, 6> objective;
    std::array<engine::Ref<engine::GameObject>, 3> starsFull;

    int LevelNumber() const { return levelNumber; }
    std::string TypeName() const override { return "WindowStartLevel"; }

    // The friends' strip, without invite card.
    LeaderboardStrip strip{LeaderboardStrip::OLDER};
    void Close() override
    {
        WindowBase::Close();
        strip.SlideOut();
    }

protected:
    void OnOpening() override
    {
        strip.Reset();
        strip.LoadLeaderboard();
        played = false;
    }
    void WindowUpdate() override;
    void ApplyLayout(GUI_MODE mode) override
    {
        WindowBase::ApplyLayout(mode);
        strip.SetGuiMode(mode);
    }

private:
    int levelNumber = 0;
    int bestScore = 0;
    bool passed = false;
    bool played = false;
};
