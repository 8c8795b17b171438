#pragma once
// MapStartupQueue: what the map puts in front of the player when it opens (a push or web-hook
// reward, a guide tip, the extra-life video, the rate window, the calendar, a special offer, a new
// mission, the next level's pre-level window), decided once from a snapshot of the map's facts and
// then served one per idle frame in that fixed priority. The map controller owns one and fills its
// hooks; every hook left empty answers "nothing there".

#include <functional>
#include <string>

// Responsibility: the map's start-up pop-ups: which are due, and one at a time.
class MapStartupQueue {
public:
    // What the map knows at scene start.
    struct Facts {
        bool startupScrollEffect = false;   // the first-run glide runs
        bool firstAnimalPhotoIconShown = false;
        bool anyAnimalCanBeTaken = false;
        bool chestOnLastUnlockedLevel = false;
        bool avatarWalking = false;
        bool rewardedVideoLoaded = false;
        bool signedIn = false;
        int lastUnlockedLevel = 0;
        std::string previousScene;
    };

    // What serving calls; each returns whether it applies where that matters.
    struct Hooks {
        std::function<bool()> anyWindowActive;          // MapController.AnyWindowActive(false)
        std::function<void()> requestWebhookReward;     // the reward web hook (nothing yet)
        std::function<bool()> triggerOfferIfNeeded;     // special offers: a new offer started
        std::function<bool()> prepareSpecialOffer;      // the offer window could be filled
        std::function<bool()> grantNotificationReward;  // a push reward shown in the chest pop-up
        std::function<bool()> grantWebhookReward;       // one waiting web-hook set shown
        std::function<void(int)> startTutorial;         // MapTutorial.Prepare and its first step
        std::function<void()> openExtraLife, openRate, openCalendar, openSpecialOffer, openMission;
        std::function<void()> pressAutoplay;            // the pin of the last unlocked level
        bool webPlayer = false;
    };

    Hooks hooks;

    bool shuldShowTutorial = false;
    int tutorialNumber = -1;
    bool shuldShowRewardedVideoForLife = false;
    bool shuldShowRatePopup = false;
    bool shuldShowCallendar = false;
    bool shuldShowSpecialOffer = false;
    bool shuldShowMission = false;
    bool shuldShowAutoplay = false;

    // Records scenarios the player has outgrown (saved when the list grew).
    static void DeactivateUnnecessaryTutorials();
    // The scenario due now, or -1.
    static int ResolveTutorial(bool firstAnimalPhotoIconShown);

    // Decides at scene start; starts the next mission when one is due.
    void PrepareStartupEvents(const Facts& facts, bool autoplayAfterPicture);
    // Serves at most one due pop-up while the map is idle; which one it served ("" for none).
    std::string UpdateStartEvents();
    // After a map chest's pop-up closed.
    void ChestRewardPopupClosed(int chestId, bool anyAnimalCanBeTaken);
};
