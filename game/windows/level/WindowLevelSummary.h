#pragma once
// WindowLevelSummary: the level-complete window: the score, the best score or a new-high-score badge
// with the old score, the record's stars, then the stars of this play one after another with their
// sounds (a burst on the third), the level counted toward the running mission, and Continue to the
// map. It opens once per won level, makes no opening sound and leaves with the scene.

#include <array>

#include "engine/core/Ref.h"
#include "game/windows/level/LeaderboardStrip.h"
#include "game/windows/WindowBase.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class ParticleSystem;
} // namespace engine

// Responsibility: shows a won level's result and leads back to the map.
class WindowLevelSummary : public WindowBase {
public:
    static constexpr int STAR_MILLISECONDS = 600;

    static WindowLevelSummary* Build(engine::GameObject* canvas);

    void Prepare(int level, bool firstPass, int starsOld, int starsNew, int points, int bestScore, int bestStars,
                 int oldBestScore);
    // Acts once, and only when the stars and the mission indicator are done.
    void ContinueClicked();
    void EditorClicked();

    std::array<engine::Ref<engine::GameObject>, 3> star;
    engine::Ref<engine::GameObject> headerText;
    engine::Ref<engine::GameObject> points;
    engine::Ref<engine::GameObject> bestScore;
    engine::Ref<engine::GameObject> bestStarsContainer;
    std::array<engine::Ref<engine::GameObject>, 3> bestStars;
    engine::Ref<engine::GameObject> newHighscore;
    engine::Ref<engine::GameObject> newHighscoreBig;
    engine::Ref<engine::GameObject> lastBestScore;
    engine::Ref<engine::GameObject> missionIndicator;
    // Where the star trails end.
    engine::Ref<engine::GameObject> missionIndicatorTargetAnchor;
    // The trails flown so far in this opening.
    int StarTrails() const { return starTrails; }
    std::array<engine::ParticleSystem*, 3> starParticles{};
    engine::Ref<engine::GameObject> editorButton;

    bool StarsDone() const { return !mustStartStarAnimation && !starAnimationInProgress; }
    int StarMin() const { return starMin; }
    bool MissionChecked() const { return !checkMission; }
    std::string TypeName() const override { return "WindowLevelSummary"; }

    // The friends' strip with the player's new best score.
    LeaderboardStrip strip{LeaderboardStrip::SUMMARY};
    void Close() override
    {
        WindowBase::Close();
        strip.SlideOut();
    }

protected:
    void Awake() override;
    void WindowUpdate() override;
    void OnOpening() override;
    void ApplyLayout(GUI_MODE mode) override
    {
        WindowBase::ApplyLayout(mode);
        strip.SetGuiMode(mode);
    }

private:
    void StartStarTrail(engine::GameObject* source);
    std::array<engine::AnimationPlayer*, 3> starAnimation{};
    bool mustStartStarAnimation = false;
    bool starAnimationInProgress = false;
    int starMin = 1;
    int starMax = 0;
    bool firstPass = false;
    int starsOld = 0;
    std::array<float, 5> per{};
    std::array<float, 5> dPer{};
    int levelNumber = 0;
    bool isMission = false;
    bool checkMission = false;
    bool continued = false;
    bool stripPrepared = false;
    int starTrails = 0;
};
