// The friends' level strip in its hosts: the request's gate, the reply's rows, the cards in order
// with their ranks and markers, the player's card centred, and replies for a window that closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/support/services/RecordingKits.h"
#include "game/support/services/ScriptedBackend.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitQueue.h"
#include "platform/share/ShareRegistry.h"
#include "platform/social/SocialRegistry.h"

using platform::backend::DataObject;
using Strings = std::vector<std::string>;

namespace {

// Wraps the rows in the object the game reads; the key's spelling is part of that format. Empty
// `rows` give an empty list. Text that does not parse fails the test with the rows shown, and an
// empty object is returned so that the test can go on.
DataObject Reply(const std::string& rows)
{
    auto o = DataObject::FromJson(R"({"leaderbord": [)" + rows + "]}");
    EXPECT_TRUE(o) << rows;
    return o.value_or(DataObject());
}

// Opens the start window over a scripted backend and a recording social kit. Both are signed in by
// default, so a test that changes nothing gets its leaderboard request through.
class LeaderboardStripTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        persistence = MakePersistence();
        persistence->SetReady(true);
        auto b = std::make_unique<fixtures::ScriptedBackend>();
        // The registry takes ownership just below, so this pointer is good only until TearDown
        // sets the registry to null.
        backend = b.get();
        platform::backend::BackendRegistry::Set(std::move(b));
        auto s = std::make_unique<fixtures::RecordingSocialKit>(journal);
        s->loggedIn = true;
        social = s.get();
        platform::social::SocialRegistry::Set(std::move(s));
        // The managers are singletons, so what an earlier test left in them must go before the
        // window is built.
        FacebookManager::instance().Reset();
        DatabaseManager::instance().ResetSession();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        window = WindowStartLevelNew::Build(canvas);
    }
    void TearDown() override
    {
        // Cleared before the backend is destroyed, since a waiting connect answer holds a pointer
        // to it.
        platform::kit::KitQueue::Main().Clear();
        platform::backend::BackendRegistry::Set(nullptr);
        platform::social::SocialRegistry::Set(nullptr);
        FacebookManager::instance().Reset();
        FlowFixture::TearDown();
    }
    // Stores the player's result for `level` and opens the window on it. `level` indexes
    // levelStats directly, so it must lie within its size.
    void OpenFor(int level, int best, bool passed)
    {
        ProfileManager::instance().profile.levelStats[static_cast<size_t>(level)] = LevelStats{passed, 1, best, 1};
        LevelDefinition definition(6);
        definition.objective1 = {1, 30};
        persistence->level = definition;
        persistence->levelNumber = level;
        window->Prepare(0);
        window->Open();
        // One engine step without draining the queue here: the backend's reply stays queued until
        // Frames runs, which lets a test act in between.
        engine->Step();
    }
    // Drains before stepping, so an answer posted during one frame's step is delivered at the
    // start of the next.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            platform::kit::KitQueue::Main().Drain();
            engine->Step();
        }
    }

    gametest::TestPersistence* persistence = nullptr;
    // The social kit refers to this journal, and TearDown drops the kit while the journal still
    // exists.
    fixtures::KitJournal journal;
    fixtures::ScriptedBackend* backend = nullptr;
    fixtures::RecordingSocialKit* social = nullptr;
    engine::GameObject* canvas = nullptr;
    WindowStartLevelNew* window = nullptr;
};

// Each case opens the same window with other rows and checks the cards, the player's rank and the
// stored list. The first sorts 500, 400, 300, which puts the player's 400 at rank 2.
TEST_F(LeaderboardStripTest, RepliesBecomeRankedCardsAroundThePlayer)
{
    struct Case {
        const char* name;
        std::string rows;
        int best;
        bool passed;
        Strings cards;
        int myRank;
    };
    // Cards show the first word of a name, so "Ann Lee" becomes "Ann". Of the six malformed rows
    // one survives: the others lack an id, a score or a name, have a path as id, or have a score
    // given as text.
    const Case cases[] = {
        {"two friends around the player",
         R"({"score": 500, "name": "Ann Lee", "fbId": "f1"}, {"score": 300, "name": "Bo", "fbId": "f2"})", 400, true,
         {"invite", "1 Ann 500 first", "2 You 400", "3 Bo 300"}, 2},
        {"alone", "", 700, true, {"invite", "1 You 700 first"}, 1},
        {"never passed: No Score, sorted as 0", R"({"score": 10, "name": "Cy", "fbId": "f3"})", 0, false,
         {"invite", "1 Cy 10 first", "2 You No Score"}, 2},
        {"malformed rows are left out",
         R"({"score": 9, "name": "No Id"}, {"name": "No Score", "fbId": "a"}, {"score": 5, "fbId": "b"},
            {"score": 8, "name": "Path", "fbId": "../../x"}, {"score": "7", "name": "Text", "fbId": "c"},
            {"score": 6, "name": " Blank", "fbId": "d"})",
         1, true, {"invite", "1  6 first", "2 You 1"}, 2}, // a name starting with a blank is empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before opening, because the backend picks its answer at the moment the event is
        // sent.
        backend->replies["GET_FR_LVL_LB"] = Reply(c.rows);
        OpenFor(7, c.best, c.passed);
        Frames(3);
        EXPECT_TRUE(window->strip.leaderboardLoaded);
        EXPECT_EQ(window->strip.CardTexts(), c.cards);
        EXPECT_EQ(window->strip.myRank, c.myRank);
        EXPECT_EQ(window->strip.count, static_cast<int>(c.cards.size()));
        // One less than the cards: the invite card has no entry in the list, while the player has
        // one.
        EXPECT_EQ(FacebookManager::instance().actualLevelLeaderboard.size(), c.cards.size() - 1);
        window->Close();
        // Gives the window time to finish closing before the next case opens it again.
        Frames(30);
    }
}

TEST_F(LeaderboardStripTest, NoRequestWithoutBothSignInsOrWhileBusyAndNoCardsForAClosingWindow)
{
    backend->replies["GET_FR_LVL_LB"] = Reply(R"({"score": 5, "name": "Ann", "fbId": "f1"})");
    struct Case {
        const char* name;
        bool backendIn, socialIn, pictures;
    };
    // Each row breaks exactly one condition and leaves the other two open, so a failure points to
    // the condition that is not checked.
    const Case gates[] = {{"backend signed out", false, true, false},
                          {"social signed out", true, false, false},
                          {"pictures downloading", true, true, true}};
    for (const Case& c : gates) {
        SCOPED_TRACE(c.name);
        backend->authenticated = c.backendIn;
        social->loggedIn = c.socialIn;
        FacebookManager::instance().friendProfilePictureDownloadInProgress = c.pictures;
        backend->sent.clear();
        OpenFor(3, 100, true);
        Frames(3);
        // The backend notes an event as soon as it is sent, so an empty list means that no request
        // was made, not that its answer is late.
        EXPECT_TRUE(backend->sent.empty());
        EXPECT_FALSE(window->strip.leaderboardLoaded);
        window->Close();
        Frames(30);
    }
    backend->authenticated = true;
    social->loggedIn = true;
    FacebookManager::instance().friendProfilePictureDownloadInProgress = false;
    // The reply reaches a window already closing: nothing is built and the list stays empty.
    OpenFor(3, 100, true);
    // OpenFor has left the reply in the queue, so closing now makes Frames deliver it to a closing
    // window.
    window->Close();
    Frames(3);
    EXPECT_FALSE(window->strip.leaderboardLoaded);
    EXPECT_TRUE(FacebookManager::instance().actualLevelLeaderboard.empty());
}

TEST_F(LeaderboardStripTest, TheStripSlidesInAfterHalfTheOpeningAndTheSummaryShowsTheNewBest)
{
    backend->replies["GET_FR_LVL_LB"] = Reply(R"({"score": 500, "name": "Ann", "fbId": "f1"})");
    OpenFor(9, 400, true);
    EXPECT_FLOAT_EQ(window->strip.Offset(), 0.2f);
    // Enough frames for the reply to arrive and the slide to end.
    Frames(60);
    EXPECT_FLOAT_EQ(window->strip.per, 1.0f);
    EXPECT_FLOAT_EQ(window->strip.Offset(), 0.0f);
    // The level is won with a new best: the summary re-sorts with the profile's score.
    ProfileManager::instance().profile.levelStats[9].bestScore = 900;
    // A second strip, built without its window: the host object and the two callbacks stand in for
    // it, and the last one names level 9, whose best score was just changed.
    LeaderboardStrip summary(LeaderboardStrip::SUMMARY);
    engine::GameObject* host = engine::GameObject::Create("Host", canvas);
    summary.Build(host, {host, [] { return true; }, [] { return 9; }});
    summary.LoadLeaderboard();
    // Checked without draining the queue, so Ann's card comes from the list loaded earlier. The
    // player's 900 now beats her 500, while the 400 at opening did not.
    EXPECT_EQ(summary.CardTexts(), (Strings{"invite", "1 You 900 first", "2 Ann 500"}));
}

// The invite card sends the game's invitation through the share sheet, once a tap, as the map does.
TEST_F(LeaderboardStripTest, TheInviteCardSharesTheInvitation)
{
    platform::share::ShareRegistry::Set(std::make_unique<fixtures::RecordingShareSheet>(journal));
    backend->replies["GET_FR_LVL_LB"] = Reply(R"({"score": 500, "name": "Ann", "fbId": "f1"})");
    OpenFor(9, 400, true);
    // Brings in the reply and lets the strip finish sliding before the card is tapped.
    Frames(60);
    engine::GameObject* content = window->strip.leaderboardPortraitScrollContent.Get();
    ASSERT_NE(content, nullptr);
    engine::GameObject* invite = content->FindChild("InviteCard/Invite");
    ASSERT_NE(invite, nullptr);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, invite->Path()));
    // Built in the order RecordingShareSheet writes: title, subject, text.
    const std::string share = "share " + std::string(Constans::shareDialogTitle) + " | " +
                              std::string(Constans::shareDialogSubject) + " | " + Constans::shareDialogText();
    // Counted rather than searched for, so an invitation sent twice by one tap fails as well.
    EXPECT_EQ(journal.Count(share), 1);
    // The fixture's TearDown does not clear this registry, and the share sheet refers to the
    // fixture's journal, so it must be removed here.
    platform::share::ShareRegistry::Set(nullptr);
}

// Needs no window or engine, since the position follows from the sizes, the card's index and the
// direction alone.
TEST(LeaderboardStripCentring, ThePlayersCardIsCentredWithinTheContentsEnds)
{
    struct Case {
        float content, view;
        int count, index;
        bool horizontal;
        float position;
    };
    // Ten cards in 1000 are 100 wide each. Card 5 has its centre at 550, and less half the view,
    // 200, that gives 350. Card 9 would give 750 but stops at 1000 - 400 = 600, and card 0 would
    // give -150 but stops at 0. Horizontal positions are negative, the others positive.
    const Case cases[] = {
        {300, 500, 3, 2, true, 0},       // narrower than its view: stays at 0
        {1000, 400, 10, 9, true, -600},  // last in a long list: the end, not beyond
        {1000, 400, 10, 0, true, 0},     // first
        {1000, 400, 10, 5, true, -350},  // in the middle
        {1000, 400, 10, 9, false, 600},  // landscape, last
        {1000, 400, 10, 5, false, 350},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LeaderboardStrip::CentredPosition(c.content, c.view, c.count, c.index, c.horizontal), c.position)
            << c.content << " " << c.index << " " << c.horizontal;
}

} // namespace
