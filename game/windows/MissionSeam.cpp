/*
 * Passes the windows' mission questions to callbacks held in one shared Script, and falls back to
 * a fixed answer where a callback is empty. Each method tests its own member at call time, so a
 * partly filled Script works and a replaced one takes effect at the next call. The steps without a
 * result do nothing when unset, except the indicator, which gets hidden.
 */
#include "game/windows/MissionSeam.h"

#include "engine/core/GameObject.h"
#include "game/windows/WindowParts.h"

MissionSeam::Script& MissionSeam::Scripted()
{
    // A function-local static is built on the first call, so callbacks can be registered even
    // during static initialisation; callers all share the same object by reference.
    static Script script;
    return script;
}

int MissionSeam::ShowLossAversionOnLevelFailed(int level, const std::array<int, 6>& destroyedChips,
                                               int firedSuperAnimals, int firedRainbows)
{
    const Script& s = Scripted();
    return s.lossAversion ? s.lossAversion(level, destroyedChips, firedSuperAnimals, firedRainbows) : -1;
}

bool MissionSeam::ProcessPassedLevel(int level, bool firstPass, int stars, int oldStars,
                                     const std::array<int, 6>& destroyedChips, int firedSuperAnimals, int firedRainbows)
{
    const Script& s = Scripted();
    return s.processPassedLevel
               ? s.processPassedLevel(level, firstPass, stars, oldStars, destroyedChips, firedSuperAnimals, firedRainbows)
               : false;
}

MISSION_TYPE MissionSeam::MissionType()
{
    const Script& s = Scripted();
    return s.missionType ? s.missionType() : static_cast<MISSION_TYPE>(0);
}

bool MissionSeam::IndicatorAnimating()
{
    const Script& s = Scripted();
    return s.indicatorAnimating ? s.indicatorAnimating() : false;
}

std::string MissionSeam::LossAversionInfo(MISSION_TYPE type)
{
    if (const Script& s = Scripted(); s.lossAversionInfo)
        return s.lossAversionInfo(type);
    return WindowParts::Text("If you give up now, your mission progress from this level is lost!");
}

engine::Color MissionSeam::CounterColor(MISSION_TYPE type)
{
    if (const Script& s = Scripted(); s.counterColor)
        return s.counterColor(type);
    // Fixed colours for an unset callback; types without a case of their own share the blue.
    switch (type) {
    case MISSION_TYPE::COLLECT_STARS: return engine::Color::FromBytes(214, 136, 16);
    case MISSION_TYPE::FIRE_RAINBOWS: return engine::Color::FromBytes(156, 98, 224);
    default: return engine::Color::FromBytes(36, 102, 188);
    }
}

void MissionSeam::PrepareIndicator(engine::GameObject* indicator, int level)
{
    const Script& s = Scripted();
    if (!s.prepareIndicator) {
        // Hides actively instead of just returning, since the indicator may still be visible from
        // an earlier level.
        WindowParts::Show(indicator, false);
        return;
    }
    // Shown first, so the callback fills an indicator that has already been switched on.
    WindowParts::Show(indicator, true);
    s.prepareIndicator(indicator, level);
}

void MissionSeam::UpdateActValue()
{
    if (const Script& s = Scripted(); s.updateActValue) {
        s.updateActValue();
    }
}

void MissionSeam::PrepareStarTrail(engine::GameObject* trail, engine::GameObject* source, engine::GameObject* target)
{
    if (const Script& s = Scripted(); s.prepareStarTrail) {
        s.prepareStarTrail(trail, source, target);
    }
}
