// The map's start-up pop-ups: scenarios the player outgrew, which scenario is due, what is decided
// at scene start from the map's facts, serving one per idle frame in priority, and the chest's
// follow-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/ProfileManager.h"
#include "game/map/MapStartupQueue.h"
#include "game/map/MissionsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/services/TempDataFolder.h"
#include "support/QuietLog.h"
#include "tests/platform/support/MemoryFileLayer.h"

using platform::DateTime;

namespace {

// Checks MapStartupQueue with no scene: the map's facts come in as a struct and its windows are
// replaced by hooks. The tests follow the queue's own path, from the scenarios recorded as
// outgrown and the one that is due, through PrepareStartupEvents, which turns facts and profile
// into flags, to UpdateStartEvents, which serves them one per call. ChestRewardPopupClosed raises
// flags later on, after a chest. The profile, the mission lists, the clock and the file layer are
// shared by the whole process, so SetUp points them at the fixture and TearDown takes them back.
class MapStartupQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
        // An empty queue, so that no transaction left by an earlier test is carried along.
        DatabaseManager::instance().transactions = TransactionsQueue();
        DatabaseManager::instance().SetFileLayer(&layer);
        // The clock reads the fixture's `now`, so time stands still unless a test moves it.
        DateTime::SetNowSource([this] { return now; });
        // One mission and one reward set are enough: whenever the queue starts a mission, it is
        // known which one.
        MissionsManager::LoadMissions(
            R"({"missions": [{"id": 1, "type": 1, "tresholds": [3, 6, 10], "rewardsSets": [1, 1, 1], "time": 24}]})",
            R"({"sets": [{"id": 1, "rewards": [{"type": 9, "value": 50}]}]})");
        P().lives = 5;
    }
    void TearDown() override
    {
        // The clock source and the file layer both point into this fixture, which is destroyed
        // after the test, so they must be taken out first.
        DateTime::SetNowSource({});
        DatabaseManager::instance().SetFileLayer(nullptr);
        ProfileManager::instance().ClearProfile();
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
    }
    static Profile& P() { return ProfileManager::instance().profile; }
    // Only adds passes and never takes any back, so the tables clear the profile before each call.
    // Level 0 marks nothing, and entry 0 of the list is left alone.
    static void PassUpTo(int level)
    {
        for (int l = 1; l <= level; ++l)
            P().levelStats[static_cast<size_t>(l)].passed = true;
    }
    // The flags as one text, in serving order.
    static std::string Due(const MapStartupQueue& q)
    {
        // Raised flags are joined by single spaces, and an empty text means that none is up, so
        // one comparison also catches a flag that should not be there. A guide carries its number,
        // as in "tutorial10017 calendar".
        std::string s;
        auto add = [&](bool f, const std::string& name) {
            if (f)
                s += (s.empty() ? "" : " ") + name;
        };
        add(q.shuldShowTutorial, "tutorial" + std::to_string(q.tutorialNumber));
        add(q.shuldShowRewardedVideoForLife, "extraLife");
        add(q.shuldShowRatePopup, "rate");
        add(q.shuldShowCallendar, "calendar");
        add(q.shuldShowSpecialOffer, "specialOffer");
        add(q.shuldShowMission, "mission");
        add(q.shuldShowAutoplay, "autoplay");
        return s;
    }

    // A fixed time, from which the tests reckon a running mission's end.
    DateTime now = DateTime::FromParts(2026, 5, 2, 10, 0, 0);
    fixtures::TempDataFolder folder;
    test::storage::MemoryFileLayer layer;
    QuietLog quiet;
};

TEST_F(MapStartupQueueTest, ScenariosThePlayerOutgrewAreRecorded)
{
    struct Case {
        const char* name;
        int passedUpTo;
        bool photo;
        std::vector<int> locks;
    };
    // Passing level 1 outgrows tip 0. Tip 1 is outgrown by owning a photograph or, without one, by
    // having passed level 6. A section's guide is outgrown once the section's first level is
    // passed, and the guides add up: 17 gives 10017, and 37 gives 10017 and 10037.
    const Case cases[] = {
        {"a new player", 0, false, {}},
        {"level 1 passed", 1, false, {0}},
        {"a photograph owned", 1, true, {0, 1}},
        {"level 6 passed", 6, false, {0, 1}},
        {"level 17 passed: the first guide", 17, false, {0, 1, 10017}},
        {"level 37 passed", 37, false, {0, 1, 10017, 10037}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().ClearProfile();
        PassUpTo(c.passedUpTo);
        if (c.photo)
            P().animals.push_back(3);
        MapStartupQueue::DeactivateUnnecessaryTutorials();
        EXPECT_EQ(P().lockTutorialForMap, c.locks);
        // The map may be visited many times with the same progress, so a second call must leave
        // the list as it is.
        MapStartupQueue::DeactivateUnnecessaryTutorials();
        EXPECT_EQ(P().lockTutorialForMap, c.locks) << "added once";
    }
}

TEST_F(MapStartupQueueTest, TheDueScenario)
{
    struct Case {
        const char* name;
        int passedUpTo;
        int lastPlayed;
        bool photoIcon;
        std::vector<int> locks;
        int due;
    };
    // A due of -1 means none. The photo icon brings tip 1 unless it is locked. A guide needs the
    // last played level to end a section and to be passed, and its id is 10000 plus the next
    // level: 16 gives 10017 and 764 gives 10765. With 15 passed and 16 played, level 16 was lost,
    // so nothing is due.
    const Case cases[] = {
        {"the photo icon shows", 3, 3, true, {0}, 1},
        {"the photo tip shown", 3, 3, true, {0, 1}, -1},
        {"back from the section's last level", 16, 16, false, {0, 1}, 10017},
        {"its guide shown", 16, 16, false, {0, 1, 10017}, -1},
        {"the last level lost", 15, 16, false, {0, 1}, -1},
        {"no level played", 0, 0, false, {}, -1},
        {"back from a level mid-section", 20, 20, false, {0, 1}, -1},
        {"back from 764", 764, 764, false, {0, 1}, 10765},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().ClearProfile();
        PassUpTo(c.passedUpTo);
        P().lastPlayedLevel = c.lastPlayed;
        // The locks are written directly, not worked out from progress, so a case can leave a
        // guide open whatever has been passed.
        P().lockTutorialForMap = c.locks;
        EXPECT_EQ(MapStartupQueue::ResolveTutorial(c.photoIcon), c.due);
    }
}

TEST_F(MapStartupQueueTest, WhatIsDecidedAtSceneStart)
{
    using F = MapStartupQueue::Facts;
    struct Case {
        const char* name;
        int passedUpTo;
        int lastPlayed;
        int lives;
        bool calendar;
        bool missionRunning;
        bool offer;
        F facts;
        bool afterPicture;
        std::string due;
    };
    // Starts from neutral facts with level 18 as the last one unlocked and lets the case change
    // only what it is about.
    auto facts = [](auto edit) {
        F f;
        f.lastUnlockedLevel = 18;
        edit(f);
        return f;
    };
    const F plain = facts([](F&) {});
    // The avatar on its way to the next pin is one of the two things that bring autoplay; a new
    // photograph is the other.
    const F walking = facts([](F& f) { f.avatarWalking = true; });
    // Tips 0 and 1 and the extra life stand alone, while a section's guide lets the rest follow
    // it. The calendar or a newly started mission keeps the offer away. Autoplay also needs a life
    // left, no animal waiting for its photograph and no chest on the next pin. Where a case sets
    // something that would raise a flag missing from its expected text, that flag is the one being
    // held back.
    const Case cases[] = {
        {"the first-run glide: tip 0 alone", 0, 0, 5, true, false, true, facts([](F& f) {
             f.startupScrollEffect = true;
             f.avatarWalking = true;
         }),
         false, "tutorial0"},
        {"the photo tip suppresses the rest", 17, 3, 5, true, false, true, facts([](F& f) {
             f.firstAnimalPhotoIconShown = true;
             f.avatarWalking = true;
         }),
         false, "tutorial1"},
        {"a guide first, then the rest", 17, 16, 5, true, false, false, walking, false,
         "tutorial10017 calendar mission autoplay"},
        {"back from a level with no lives and a video", 20, 20, 0, true, false, true, facts([](F& f) {
             f.previousScene = "CoreGame";
             f.rewardedVideoLoaded = true;
         }),
         false, "extraLife"},
        {"no lives, no video", 20, 20, 0, true, true, false, facts([](F& f) { f.previousScene = "CoreGame"; }), false,
         "calendar"},
        {"the calendar keeps the offer away", 20, 20, 5, true, true, true, plain, false, "calendar"},
        {"a new mission keeps the offer away", 20, 20, 5, false, false, true, plain, false, "mission"},
        {"the offer when nothing else", 20, 20, 5, false, true, true, plain, false, "specialOffer"},
        {"no offer before level 9", 8, 8, 5, false, true, true, plain, false, ""},
        {"no mission before level 17", 16, 12, 5, false, false, false, plain, false, ""},
        {"a photographable animal stops autoplay", 20, 20, 5, false, true, false,
         facts([](F& f) {
             f.avatarWalking = true;
             f.anyAnimalCanBeTaken = true;
         }),
         false, ""},
        {"a chest on the next pin stops autoplay", 20, 20, 5, false, true, false,
         facts([](F& f) {
             f.avatarWalking = true;
             f.chestOnLastUnlockedLevel = true;
         }),
         false, ""},
        {"walking without lives", 20, 20, 0, false, true, false, walking, false, ""},
        {"a photograph opened the gate", 17, 17, 5, false, true, false, facts([](F& f) { f.previousScene = "PinBoard"; }),
         true, "autoplay"},
        {"back from the gallery without a new photograph", 17, 17, 5, false, true, false,
         facts([](F& f) { f.previousScene = "PinBoard"; }), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().ClearProfile();
        PassUpTo(c.passedUpTo);
        // Tip 0 is recorded as seen in each case, yet the first case still expects it: the
        // first-run glide brings it up regardless of the lock.
        P().lockTutorialForMap = {0};
        P().lastPlayedLevel = c.lastPlayed;
        P().lives = c.lives;
        P().daylyRewardAvailable = c.calendar;
        // With an end three hours ahead the mission counts as running, so the queue has no new one
        // to start. Without this, a player past level 17 gets "mission" among the flags.
        if (c.missionRunning) {
            P().missionId = 1;
            P().missionType = 1;
            P().missionEndTimestamp = now.AddHours(3);
        }
        MapStartupQueue queue;
        int offersAsked = 0;
        // Counts the questions besides answering them, because asking for an offer may itself
        // trigger one; the count shows whether the queue asked at all.
        queue.hooks.triggerOfferIfNeeded = [&] {
            ++offersAsked;
            return c.offer;
        };
        queue.PrepareStartupEvents(c.facts, c.afterPicture);
        EXPECT_EQ(Due(queue), c.due);
        if (queue.shuldShowMission) {
            EXPECT_TRUE(MissionsManager::IsMissionActive()) << "the mission starts with the decision";
        }
        if (queue.shuldShowCallendar || queue.shuldShowMission) {
            EXPECT_EQ(offersAsked, 0) << "the offer is not even asked";
        }
    }
}

TEST_F(MapStartupQueueTest, OnePopUpPerIdleFrameInPriorityOrder)
{
    MapStartupQueue queue;
    std::vector<std::string> opened;
    bool windowOpen = false;
    // One push reward and two web-hook sets are waiting, which should fill the first three frames.
    int pushRewards = 1, webhookSets = 2;
    queue.hooks.anyWindowActive = [&] { return windowOpen; };
    // True on the first call and false from then on, however often the queue asks again; the
    // web-hook counter below does the same for two calls.
    queue.hooks.grantNotificationReward = [&] { return pushRewards-- > 0; };
    queue.hooks.grantWebhookReward = [&] { return webhookSets-- > 0; };
    queue.hooks.startTutorial = [&](int n) { opened.push_back("tutorial" + std::to_string(n)); };
    queue.hooks.openExtraLife = [&] { opened.push_back("extraLife"); };
    queue.hooks.openCalendar = [&] { opened.push_back("calendar"); };
    // An offer that cannot be filled uses up no frame: the mission is served in the frame right
    // after the calendar's.
    queue.hooks.prepareSpecialOffer = [] { return false; }; // the offer cannot be filled
    queue.hooks.openMission = [&] { opened.push_back("mission"); };
    queue.hooks.pressAutoplay = [&] { opened.push_back("autoplay"); };
    // The flags are raised by hand, skipping PrepareStartupEvents, so that nearly all of them are
    // up at once and only the order of serving is tested.
    queue.shuldShowTutorial = true;
    queue.tutorialNumber = 10017;
    queue.shuldShowCallendar = queue.shuldShowSpecialOffer = queue.shuldShowMission = queue.shuldShowAutoplay = true;
    queue.shuldShowRatePopup = true; // the rate window is absent: serving it opens nothing

    std::vector<std::string> served;
    for (int frame = 0; frame < 12; ++frame) {
        // Frame 5 falls between the rate request and the calendar. Nothing may be served in it and
        // nothing may be lost: the calendar comes in frame 6.
        windowOpen = frame == 5; // a window up holds everything back
        served.push_back(queue.UpdateStartEvents());
    }
    // Three rewards, the guide and the rate request take frames 0 to 4, the open window blanks
    // frame 5, and the calendar, mission and autoplay take 6 to 8. The last three frames show that
    // a served flag is lowered and does not come back.
    EXPECT_EQ(served, (std::vector<std::string>{"notification", "webhook", "webhook", "tutorial", "rate", "",
                                                "calendar", "mission", "autoplay", "", "", ""}));
    // The rate request has its place in the list above but none here, as it opened nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"tutorial10017", "calendar", "mission", "autoplay"}));

    // A filled offer takes its own frame.
    queue.shuldShowSpecialOffer = queue.shuldShowMission = true;
    // The same two flags as before, but now the offer can be filled, so it takes a frame of its
    // own and the mission waits for the next call.
    queue.hooks.prepareSpecialOffer = [] { return true; };
    EXPECT_EQ(queue.UpdateStartEvents(), "specialOffer");
    EXPECT_EQ(queue.UpdateStartEvents(), "mission");
}

TEST_F(MapStartupQueueTest, AfterAChestPopUp)
{
    struct Case {
        const char* name;
        int chest;
        int lives;
        bool animal;
        bool webPlayer;
        std::string due;
    };
    // Chests 2 and 5 ask for a rating and chest 3 does not. Autoplay follows unless an animal
    // waits for its photograph, and without lives neither flag is raised.
    const Case cases[] = {
        {"chest 2", 2, 3, false, false, "rate autoplay"},
        {"chest 5 with a photographable animal", 5, 3, true, false, "rate"},
        {"chest 3", 3, 3, false, false, "autoplay"},
        {"no lives left", 2, 0, false, false, ""},
        {"the web player never asks for a rating", 5, 3, false, true, "autoplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P().lives = c.lives;
        // A new queue for each case, since flags raised by the one before would show up in the
        // text.
        MapStartupQueue queue;
        queue.hooks.webPlayer = c.webPlayer;
        // Closing the chest's pop-up raises flags; the opening is left to UpdateStartEvents, so
        // these follow-ups keep the same order and wait for other windows too.
        queue.ChestRewardPopupClosed(c.chest, c.animal);
        EXPECT_EQ(Due(queue), c.due);
    }
}

} // namespace
