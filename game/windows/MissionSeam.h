#pragma once
// MissionSeam: what the windows ask of the running mission (the progress a lost level would cost,
// counting a won level, its type, texts and colours, whether its indicator animates). The missions
// register their answers at start-up; unset, it answers as with no mission, and tests script it.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
} // namespace engine
#include "game/foundation/Enumerations.h"

// Responsibility: the one place the level windows reach the mission through.
class MissionSeam {
public:
    struct Script {
        std::function<int(int level, const std::array<int, 6>& destroyedChips, int firedSuperAnimals,
                          int firedRainbows)>
            lossAversion;
        std::function<bool(int level, bool firstPass, int stars, int oldStars, const std::array<int, 6>& destroyedChips,
                           int firedSuperAnimals, int firedRainbows)>
            processPassedLevel;
        std::function<MISSION_TYPE()> missionType;
        std::function<bool()> indicatorAnimating;
        // Fills the shown indicator for a level.
        std::function<void(engine::GameObject* indicator, int level)> prepareIndicator;
        std::function<void()> updateActValue;
        // Starts a star's flight from `source` to `target`.
        std::function<void(engine::GameObject* trail, engine::GameObject* source, engine::GameObject* target)>
            prepareStarTrail;
        std::function<std::string(MISSION_TYPE)> lossAversionInfo;
        std::function<engine::Color(MISSION_TYPE)> counterColor;
    };
    // The test's answers; empty members answer as with no mission.
    static Script& Scripted();
    static void Reset() { Scripted() = Script{}; }

    // The mission progress the failure of this level would cost; -1 without a mission.
    static int ShowLossAversionOnLevelFailed(int level, const std::array<int, 6>& destroyedChips, int firedSuperAnimals,
                                             int firedRainbows);
    // Counts a won level; true when the mission's value changed.
    static bool ProcessPassedLevel(int level, bool firstPass, int stars, int oldStars,
                                   const std::array<int, 6>& destroyedChips, int firedSuperAnimals, int firedRainbows);
    // The running mission's type; 0 without one.
    static MISSION_TYPE MissionType();
    // The mission indicator is still counting or has rewards waiting.
    static bool IndicatorAnimating();
    // MissionIndicator.Prepare: shows and fills the indicator for a level; without a mission it
    // stays hidden.
    static void PrepareIndicator(engine::GameObject* indicator, int level);
    // MissionIndicator.UpdateActValue: the indicator starts counting toward the new progress.
    static void UpdateActValue();
    // StarMissionTrail.Prepare: a won star's flight to the indicator.
    static void PrepareStarTrail(engine::GameObject* trail, engine::GameObject* source, engine::GameObject* target);
    // The loss-aversion sentence for a mission type.
    static std::string LossAversionInfo(MISSION_TYPE type);
    // The colour of a mission type's counter.
    static engine::Color CounterColor(MISSION_TYPE type);
};
