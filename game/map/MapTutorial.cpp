/*
 * Turns a scenario number into a tip and runs that tip from showing to closing. Prepare drops the
 * old state and has LoadTipsForScenario build the tip through ScenarioTip and record it in the
 * profile. Each frame Update gathers the input and passes it to Step, which works on three shared
 * members: the tip list, the ids already shown, and the index of the current tip. The overlay may
 * be absent; the tip then runs through the same stages without being drawn.
 */
#include "game/map/MapTutorial.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/foundation/Constans.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/TutorialOverlay.h"
#include "game/services/AnalyticsManager.h"

namespace {

// Reads the profile list that LoadTipsForScenario appends to.
bool Locked(int scenario)
{
    const std::vector<int>& list = ProfileManager::instance().profile.lockTutorialForMap;
    return std::find(list.begin(), list.end(), scenario) != list.end();
}

// The guide scenarios from the last one on reuse the text of the section ending at level 711.
constexpr int LAST_OWN_KEY = 10712;

} // namespace

std::vector<int> MapTutorial::Scenarios()
{
    std::vector<int> all{LEVEL_ONE_TIP, PHOTO_TIP};
    // A table key of 50 gives scenario 10051. Keys above 998 are left out here and refused by
    // ScenarioTip, so the two limits must stay equal.
    for (const auto& [level, guide] : Constans::tutorialAvatars)
        if (level <= 998)
            all.push_back(GUIDE_TIPS + level);
    return all;
}

std::string MapTutorial::Localize(const std::string& text, const std::string& tag)
{
    const LocalizationManager* localization = LocalizationManager::instance;
    // The texts in the code serve as the native language, so the tag is looked up only for other
    // languages.
    if (localization == nullptr || localization->IsNativeLanguage())
        return text;
    return localization->LocalizeString(tag, text);
}

std::optional<MapTutorialTip> MapTutorial::ScenarioTip(int scenario)
{
    MapTutorialTip tip(scenario);
    if (scenario == LEVEL_ONE_TIP || scenario == PHOTO_TIP) {
        const bool pin = scenario == LEVEL_ONE_TIP;
        tip.AddHideCondition(pin ? MAP_HIDE_CONDITION::LEVEL_TAPPED : MAP_HIDE_CONDITION::PHOTO_ICON_TAPPED, 0);
        tip.AddText(pin ? Localize("Ahoy! Get ready for adventure!", "TUTORIAL_MAP_0")
                        : Localize("What a beautiful animal. We need to take a picture of it.", "TUTORIAL_MAP_1"),
                    DIRECTION::UP);
        tip.SetAvatar(AVATAR_TYPE::CAPITAN);
        return tip;
    }
    // Undoes the offset used in Scenarios: 10051 gives level 50. A number that leads to no table
    // key yields no tip.
    const int level = scenario - GUIDE_TIPS;
    const auto it = Constans::tutorialAvatars.find(level);
    if (level > 998 || it == Constans::tutorialAvatars.end())
        return std::nullopt;
    // The guide comes from the entry after the finished section, so the table needs a later entry
    // for every accepted level.
    const auto next = std::next(it);
    const bool aloha = next->second == AVATAR_TYPE::HAWAI_GIRL;
    const std::string english =
        aloha ? "Aloha! Pehea \xE2\x80\x98oe? I\xE2\x80\x99ll guide you from here." : "Welcome! Let me be your guide now.";
    tip.AddHideCondition(MAP_HIDE_CONDITION::MOUSE_CLICK, 0);
    tip.ShowAnywhereText();
    // The key stops growing at 10712: level 700 would use 10701, while level 800 (10801) falls
    // back to 10712.
    tip.AddText(Localize(english, "TUTORIAL_MAP_" + std::to_string(std::min(scenario, LAST_OWN_KEY))), DIRECTION::UP);
    tip.SetAvatar(next->second);
    return tip;
}

void MapTutorial::Awake() { overlay = GetGameObject()->GetComponent<TutorialOverlay>(); }

void MapTutorial::Prepare(int scenario)
{
    // Leaves before anything is cleared, so asking for a recorded scenario does not disturb a tip
    // now showing.
    if (Locked(scenario))
        return;
    tips.clear();
    executedTips.clear();
    // The index points into the list just emptied, so it has to go with it.
    actTip.reset();
    LoadTipsForScenario(scenario);
}

// Does not test the profile itself; Prepare does that first. A direct call for a recorded scenario
// would add it to the profile list again.
void MapTutorial::LoadTipsForScenario(int scenario)
{
    std::optional<MapTutorialTip> tip = ScenarioTip(scenario);
    if (!tip)
        return;
    if (scenario == LEVEL_ONE_TIP || scenario == PHOTO_TIP) {
        // One map object serves as the reference for both orientations. With the default scale of
        // 3 the circle scale is 1.
        engine::GameObject* target = scenario == LEVEL_ONE_TIP ? levelOnePin.Get() : photoIcon.Get();
        tip->AddCircle(mapScaleX / 3.0f, target, target);
    }
    tips.push_back(std::move(*tip));
    ProfileManager::instance().profile.lockTutorialForMap.push_back(scenario);
    ProfileManager::instance().Save();
}

void MapTutorial::Update()
{
    MapTutorialInput input;
    input.pointerReleased = engine::Input::GetPointerUp();
    input.photoIconTapped = photoIconTapped && photoIconTapped();
    input.levelTapped = levelTapped && levelTapped();
    Step(input);
}

void MapTutorial::Step(const MapTutorialInput& input)
{
    if (!actTip) {
        for (size_t i = 0; i < tips.size(); ++i) {
            MapTutorialTip& tip = tips[i];
            // Shown ids are skipped, so each tip runs once per Prepare. Tips from ScenarioTip
            // carry no show conditions and pass CanShow at once.
            if (std::find(executedTips.begin(), executedTips.end(), tip.id) != executedTips.end() ||
                !tip.CanShow(executedTips))
                continue;
            actTip = i;
            executedTips.push_back(tip.id);
            if (overlay != nullptr) {
                if (tip.showCircle)
                    overlay->AddCircle(tip.circleScale, tip.circlePositionReference[0].Get(),
                                       tip.circlePositionReference[1].Get());
                overlay->AddText(tip.text, tip.textDirection);
                overlay->SetAnywhereText(tip.showAnywhereText);
                overlay->SetAvatar(tip.avatar);
                overlay->Show();
            }
            if (engine::GameObject* blocker = uiRaycastBlocker.Get())
                blocker->SetActive(true);
            AnalyticsManager::LogMapTutorialTipShow(tip.id);
            // Ends the frame here, so the input that was current when the tip appeared cannot also
            // dismiss it.
            return;
        }
        return;
    }
    MapTutorialTip& tip = tips[*actTip];
    const float alpha = overlay != nullptr ? overlay->Alpha() : 1.0f;
    if (tip.active) {
        // Input counts only at full opacity: a tap during the fade-in is ignored. Without an
        // overlay alpha is taken as 1.
        if (alpha == 1.0f && tip.CanHide(input)) {
            tip.active = false;
            if (overlay != nullptr)
                overlay->Hide();
            AnalyticsManager::LogMapTutorialTipDone(tip.id);
        }
        return;
    }
    // The index stays set until the overlay has closed, so AnyTipActive remains true and the
    // blocker keeps working through the fade-out.
    if (overlay == nullptr || overlay->Closed()) {
        actTip.reset();
        if (engine::GameObject* blocker = uiRaycastBlocker.Get())
            blocker->SetActive(false);
    }
}

void MapTutorial::ForceCircleScale(float scale)
{
    if (overlay != nullptr)
        overlay->ForceCircleScale(scale);
}

void MapTutorial::PrepareOverlay(float left, float right, float top, float bottom, GUI_MODE guiMode)
{
    if (overlay != nullptr)
        overlay->Prepare(left, right, top, bottom, guiMode);
}
