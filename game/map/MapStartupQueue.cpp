/*
 * Decides what greets the player on the map and hands it out one step at a time.
 * PrepareStartupEvents turns the profile and the given facts into flags, and UpdateStartEvents,
 * meant to be called repeatedly, starts at most one step per call and clears its flag. The order
 * of the checks there is the priority. ChestRewardPopupClosed can raise more flags later. Windows
 * are reached only through hooks, and a hook that is not set is skipped.
 */
#include "game/map/MapStartupQueue.h"

#include <algorithm>

#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapTutorial.h"
#include "game/map/MissionsManager.h"

namespace {

// levelStats is indexed by level number. Zero, negative numbers and levels past the end count as
// not passed: with 10 entries, only 1 to 9 can be.
bool Passed(int level)
{
    const Profile& profile = ProfileManager::instance().profile;
    return level > 0 && static_cast<size_t>(level) < profile.levelStats.size() &&
           profile.levelStats[static_cast<size_t>(level)].passed;
}

bool Locked(int scenario)
{
    const std::vector<int>& list = ProfileManager::instance().profile.lockTutorialForMap;
    return std::find(list.begin(), list.end(), scenario) != list.end();
}

// A hook that is not set answers false, as if it had nothing to do.
bool Call(const std::function<bool()>& hook) { return hook && hook(); }

} // namespace

// Locks the tips the player has outgrown, so they do not appear late. The list only grows here, so
// comparing its size is enough to save the profile just when something changed.
void MapStartupQueue::DeactivateUnnecessaryTutorials()
{
    Profile& profile = ProfileManager::instance().profile;
    const size_t before = profile.lockTutorialForMap.size();
    auto lock = [&](int scenario) {
        if (!Locked(scenario))
            profile.lockTutorialForMap.push_back(scenario);
    };
    if (Passed(1))
        lock(MapTutorial::LEVEL_ONE_TIP);
    const bool anyPhoto = std::any_of(profile.animals.begin(), profile.animals.end(), [](int a) { return a > 0; });
    if (anyPhoto || Passed(6))
        lock(MapTutorial::PHOTO_TIP);
    // A guide is locked once the level after it is passed. For a guide at level 5, passing 5 still
    // leaves it to ResolveTutorial; passing 6 locks it.
    for (const auto& [level, guide] : Constans::tutorialAvatars)
        if (level <= 998 && Passed(level + 1))
            lock(MapTutorial::GUIDE_TIPS + level);
    if (profile.lockTutorialForMap.size() != before)
        ProfileManager::instance().Save();
}

// Returns the scenario to show, or -1 for none. The photo tip wins over a guide, and a guide needs
// the last played level to be passed, so a lost level brings none.
int MapStartupQueue::ResolveTutorial(bool firstAnimalPhotoIconShown)
{
    if (firstAnimalPhotoIconShown && !Locked(MapTutorial::PHOTO_TIP))
        return MapTutorial::PHOTO_TIP;
    const int last = ProfileManager::instance().profile.lastPlayedLevel;
    if (last <= 0 || !Passed(last))
        return -1;
    if (Constans::tutorialAvatars.count(last) != 0 && !Locked(MapTutorial::GUIDE_TIPS + last))
        return MapTutorial::GUIDE_TIPS + last;
    return -1;
}

void MapStartupQueue::PrepareStartupEvents(const Facts& facts, bool autoplayAfterPicture)
{
    const Profile& profile = ProfileManager::instance().profile;
    // Requested before the early returns below, so a signed-in player's request goes out whichever
    // way the method ends.
    if (facts.signedIn && hooks.requestWebhookReward)
        hooks.requestWebhookReward();
    if (facts.startupScrollEffect) {
        shuldShowTutorial = true;
        tutorialNumber = MapTutorial::LEVEL_ONE_TIP;
        return;
    }
    const int tutorial = ResolveTutorial(facts.firstAnimalPhotoIconShown);
    // The photo tip stands alone, while a guide tip goes on, so the calendar or a mission can
    // queue behind it.
    if (tutorial >= 0) {
        shuldShowTutorial = true;
        tutorialNumber = tutorial;
        if (tutorial == MapTutorial::LEVEL_ONE_TIP || tutorial == MapTutorial::PHOTO_TIP)
            return;
    }
    if (facts.previousScene == "CoreGame" && profile.lives == 0 && facts.rewardedVideoLoaded) {
        shuldShowRewardedVideoForLife = true;
        return;
    }
    // A pending rate pop-up holds back the calendar, the mission and the offer.
    if (profile.daylyRewardAvailable && !shuldShowRatePopup)
        shuldShowCallendar = true;
    if (!MissionsManager::IsMissionActive() && !shuldShowRatePopup && Passed(17)) {
        MissionsManager::TriggerMission();
        // A mission that could not start (no definitions) has no window to show.
        shuldShowMission = MissionsManager::IsMissionActive();
    }
    // The hook comes last in the condition, so an offer is not triggered when another window
    // already has the turn.
    if (!shuldShowRatePopup && !shuldShowCallendar && !shuldShowMission && Passed(9) &&
        Call(hooks.triggerOfferIfNeeded))
        shuldShowSpecialOffer = true;
    // Something waits to be collected, so the map must not press on to a level. Flags raised above
    // stay set.
    if (facts.anyAnimalCanBeTaken || facts.chestOnLastUnlockedLevel)
        return;
    if (facts.avatarWalking && profile.lives > 0)
        shuldShowAutoplay = true;
    const int maxLevel = profile.GetMaxLevel();
    // The photograph just taken opened the gate past the last level played.
    if (autoplayAfterPicture && facts.previousScene == "PinBoard" && profile.lives > 0 &&
        maxLevel == profile.lastPlayedLevel && maxLevel < facts.lastUnlockedLevel)
        shuldShowAutoplay = true;
}

// Returns the name of the step started, or an empty string for none. While a window is open
// nothing is served and the flags wait.
std::string MapStartupQueue::UpdateStartEvents()
{
    if (Call(hooks.anyWindowActive))
        return "";
    // The two reward hooks have no flag: they are asked on each call that gets this far, and false
    // passes the turn on.
    if (Call(hooks.grantNotificationReward))
        return "notification";
    if (Call(hooks.grantWebhookReward))
        return "webhook";
    if (shuldShowTutorial) {
        shuldShowTutorial = false;
        if (hooks.startTutorial)
            hooks.startTutorial(tutorialNumber);
        return "tutorial";
    }
    // Clears the flag before opening, so a step is not served twice. A missing hook still uses up
    // the flag and the turn.
    auto serve = [](bool& flag, const std::function<void()>& open) {
        if (!flag)
            return false;
        flag = false;
        if (open)
            open();
        return true;
    };
    if (serve(shuldShowRewardedVideoForLife, hooks.openExtraLife))
        return "extraLife";
    if (serve(shuldShowRatePopup, hooks.openRate))
        return "rate";
    if (serve(shuldShowCallendar, hooks.openCalendar))
        return "calendar";
    // Not done through serve, because preparing may fail; the flag is spent either way.
    if (shuldShowSpecialOffer) {
        shuldShowSpecialOffer = false;
        if (Call(hooks.prepareSpecialOffer)) {
            if (hooks.openSpecialOffer)
                hooks.openSpecialOffer();
            return "specialOffer";
        }
        // An offer that cannot be filled leaves the frame to the next step.
    }
    if (serve(shuldShowMission, hooks.openMission))
        return "mission";
    if (serve(shuldShowAutoplay, hooks.pressAutoplay))
        return "autoplay";
    return "";
}

// With no lives left nothing is queued. Otherwise both flags may be raised, and UpdateStartEvents
// then serves the rate pop-up before autoplay.
void MapStartupQueue::ChestRewardPopupClosed(int chestId, bool anyAnimalCanBeTaken)
{
    if (ProfileManager::instance().profile.lives == 0)
        return;
    if (!hooks.webPlayer && std::find(Constans::rateAfterChests.begin(), Constans::rateAfterChests.end(), chestId) !=
                                Constans::rateAfterChests.end())
        shuldShowRatePopup = true;
    if (!anyAnimalCanBeTaken)
        shuldShowAutoplay = true;
}
