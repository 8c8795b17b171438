#pragma once
// MissionSeam: what the windows ask of the running mission (the progress a lost level would cost,
// counting a won level, its type, texts and colours, whether its indicator animates). Until the
// mission windows are built it answers as with no mission; tests script it.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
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
    // The loss-aversion sentence for a mission type.
    static std::string LossAversionInfo(MISSION_TYPE type);
    // The colour of a mission type's counter.
    static engine::Color CounterColor(MISSION_TYPE type);
};
