#pragma once
// WindowStartLevelNew: the pre-level window the map opens for a playable level: its number and the
// player's record, its objectives, whether it is hard, the guide of its part of the map, three
// booster toggles, and Play, which records the chosen boosters and goes to the level.

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/windows/level/LeaderboardStrip.h"
#include "game/windows/WindowBase.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

class ObjectiveUI;

// Responsibility: shows a level before it is played and lets the player choose boosters.
class WindowStartLevelNew : public WindowBase {
public:
    static constexpr const char* PULSE_CLIP = "pulse";
    static constexpr int GUIDES = 17;

    static WindowStartLevelNew* Build(engine::GameObject* canvas);

    // Makes `level` the active one and opens the window for it; a level that cannot be read opens
    // nothing (logged) and answers false.
    bool OpenForLevel(int level);

    void Prepare(int stars);
    void SelectBooster(int i);
    void DeselectBooster(int i);
    void BoosterClicked(int i);
    // Acts once per opening.
    void PlayClicked();
    void CloseClicked();
    void Close() override;

    engine::Ref<engine::GameObject> buyBoostersWindow;
    engine::Ref<engine::GameObject> innerContainer;
    engine::Ref<engine::GameObject> missionIndicator;
    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> blueBar, redBar, easyLevelText, hardLevelText;
    engine::Ref<engine::GameObject> bestScoreObj;
    std::array<ObjectiveUI*, 6> objective{};
    std::array<engine::Ref<engine::GameObject>, 3> starsFull;
    std::array<engine::Ref<engine::GameObject>, 3> boostersCounters, boostersCountersTexts, boostersCountersTicks,
        boostersCountersPlus, boostersLocks, boostersButtons, boostersTutorial;
    engine::Ref<engine::GameObject> playButton;
    std::array<engine::Ref<engine::GameObject>, GUIDES> avatars;

    int LevelNumber() const { return levelNumber; }
    bool Passed() const { return passed; }
    const std::array<bool, 3>& BoosterSelected() const { return boosterSelected; }
    const std::array<bool, 3>& BoosterLocked() const { return boosterLocked; }
    std::string TypeName() const override { return "WindowStartLevelNew"; }

    // The friends' strip along the panel's edge.
    LeaderboardStrip strip{LeaderboardStrip::MAP};

protected:
    // The level scene's retry variant: no first-use hints, Play asks for the power-up tooltip, close
    // loads the map at once (also while closing, once).
    bool retry = false;
    bool leaving = false;
    // Builds the window's parts into `window` for `w`.
    static WindowStartLevelNew* Assemble(engine::GameObject* window, WindowStartLevelNew* w);
    void OnOpening() override;
    void OnOpened() override;
    void WindowUpdate() override;
    void ApplyLayout(GUI_MODE mode) override;

private:
    void PrepareBoosters();
    void PrepareStars(int count);
    void StartPulses();
    engine::Routine AnimateButtons();
    void Pulse(const engine::Ref<engine::GameObject>& button);

    int levelNumber = 0;
    int bestScore = 0;
    bool passed = false;
    std::array<bool, 3> boosterSelected{};
    std::array<bool, 3> boosterLocked{};
    bool played = false;
    engine::RoutineHandle pulses;
};

// Responsibility: the pre-level window of a retried level, in the level scene.
class WindowStartLevelNewCG : public WindowStartLevelNew {
public:
    WindowStartLevelNewCG()
    {
        retry = true;
        strip = LeaderboardStrip(LeaderboardStrip::RETRY);
    }
    static WindowStartLevelNewCG* Build(engine::GameObject* canvas);
    std::string TypeName() const override { return "WindowStartLevelNewCG"; }
};
