/*
 * Checks the windows around a lost level one by one on a bare canvas, without loading a scene. A
 * test sets the profile, the clock, the level number or the ads kit, builds a window, opens it and
 * runs frames before reading its parts. Windows that lead to one another are linked by hand
 * through their Ref fields, which has to be done before the press that follows the link. Where
 * windows are built in a loop, the old one is destroyed before the next is made, so that paths and
 * counts refer to a single window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "game/shop/WindowShop.h"
#include "game/support/VideoWindowsFixture.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowLevelFailed.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowStartLevel.h"

namespace {

class LevelFailedWindowsTest : public gametest::VideoWindowsFixture {
protected:
    LevelFailedWindowsTest() : VideoWindowsFixture(2) {}

    // Asks for activity in the hierarchy, so a part under a hidden parent counts as hidden, and so
    // does an empty Ref.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() != nullptr && o->ActiveInHierarchy(); }
    // A missing label gives an empty string, so the comparison fails with a readable message
    // instead of a null access.
    static std::string TextOf(const engine::Ref<engine::GameObject>& o)
    {
        engine::TextLabel* l = WindowParts::LabelOf(o.Get());
        return l != nullptr ? l->text : std::string();
    }
    int HeartsShown(const WindowLevelFailed& w) const
    {
        int n = 0;
        for (const auto& h : w.lives) {
            n += Shown(h) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(LevelFailedWindowsTest, TheVideoButtonPairNeedsAVideoNoMovesBoosterAndLevelThirteen)
{
    // The pair is expected when no moves booster is owned, the level is at least 13 and a video is
    // loaded; in the editor the video need not be loaded. Levels 12 and 13 with otherwise equal
    // values pin the boundary.
    struct Case {
        bool editor, loaded;
        int owned, level;
        bool pair;
    };
    const std::vector<Case> cases = {
        {false, true, 0, 12, false}, {false, true, 0, 13, true},  {false, true, 1, 20, false},
        {false, false, 0, 20, false}, {true, false, 0, 20, true}, {true, false, 1, 20, false},
    };
    // A copy of the current settings, so that Configure changes the platform and keeps the rest.
    engine::ApplicationSettings settings = engine::Application::Settings();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " owned " + std::to_string(c.owned));
        settings.platform = c.editor ? engine::PlatformKind::EDITOR : engine::PlatformKind::ANDROID;
        engine::Application::Configure(settings);
        ads->rewardedVideoLoaded = c.loaded;
        Profile().boosters[0] = c.owned;
        persistence->levelNumber = c.level;
        auto* w = WindowLevelFailed::Build(canvas);
        w->Open();
        Frames();
        EXPECT_EQ(Shown(w->tryAgainButtonBooster), c.pair);
        EXPECT_EQ(Shown(w->tryAgainButton), c.pair);
        // The lone button is the exact opposite of the pair: the player sees one way to retry or
        // the other, never both and never neither.
        EXPECT_EQ(Shown(w->tryAgainButtonAlone), !c.pair);
        engine::Destroy(w->GetGameObject());
        // One frame for the removal to take effect before the next case builds its window on the
        // same canvas.
        Frames();
    }
}

TEST_F(LevelFailedWindowsTest, HeartsAndTheCountdownFollowTheLivesAndTheRefillClock)
{
    for (int lives : {0, 2, 5}) {
        SCOPED_TRACE(lives);
        Profile().lives = lives;
        // 61 seconds of the 15-minute wait have passed: 900 - 61 = 839 seconds, shown as 13:59.
        Profile().loseLiveTimestamp = now.AddSeconds(-61);
        auto* w = WindowLevelFailed::Build(canvas);
        w->Open();
        Frames();
        EXPECT_EQ(HeartsShown(*w), lives);
        for (size_t k = 0; k < 5; ++k) {
            // The countdown stands in the first empty heart's place. With 2 lives that is index 2;
            // with 5 lives no index matches and no countdown is shown.
            bool countdown = static_cast<int>(k) == lives;
            EXPECT_EQ(Shown(w->livesTextGO[k]), countdown) << k;
            if (countdown) {
                EXPECT_EQ(TextOf(w->livesTextGO[k]), "13:59");
            }
        }
        engine::Destroy(w->GetGameObject());
        Frames();
    }
    // A refill while open: the heart pops in and the countdown moves on.
    Profile().lives = 2;
    auto* w = WindowLevelFailed::Build(canvas);
    w->Open();
    Frames();
    Profile().lives = 3;
    // The clock restarts with the new life, so the text goes back to the full 15:00 while the
    // countdown moves from slot 2 to slot 3.
    Profile().loseLiveTimestamp = now;
    Frames(2);
    EXPECT_EQ(HeartsShown(*w), 3);
    EXPECT_TRUE(Shown(w->livesTextGO[3]));
    EXPECT_FALSE(Shown(w->livesTextGO[2]));
    EXPECT_EQ(TextOf(w->livesTextGO[3]), "15:00");
    // A clock set back shows the full wait.
    Profile().loseLiveTimestamp = now.AddSeconds(3600);
    Frames(2);
    EXPECT_EQ(TextOf(w->livesTextGO[3]), "15:00");
}

TEST_F(LevelFailedWindowsTest, UnlimitedLivesShowTotalHoursAndEndBackInHearts)
{
    EXPECT_EQ(WindowLevelFailed::InfinityTime(2 * 3600 + 5 * 60 + 9), "02:05:09");
    // Hours run on past 24 instead of turning into days, and a negative rest counts as zero.
    EXPECT_EQ(WindowLevelFailed::InfinityTime(30 * 3600), "30:00:00");
    EXPECT_EQ(WindowLevelFailed::InfinityTime(-5), "00:00:00");
    // The extra half second keeps the text off a boundary: after the quarter-second frame 7509.25
    // seconds remain, and the fraction is dropped to give 02:05:09.
    Profile().unlimitedLivesTimestamp = now.AddSeconds(2 * 3600 + 5 * 60 + 9.5);
    auto* w = WindowLevelFailed::Build(canvas);
    w->Open();
    Frames(1, 0.25);
    EXPECT_TRUE(w->Infinity());
    EXPECT_EQ(TextOf(w->infinityText), "02:05:09");
    EXPECT_EQ(HeartsShown(*w), 0);
    // A single long frame of 7510 seconds carries the clock past the end of the period, and the
    // ordinary hearts return.
    Frames(1, 2 * 3600 + 5 * 60 + 10);
    EXPECT_FALSE(w->Infinity());
    EXPECT_EQ(HeartsShown(*w), 2);
}

TEST_F(LevelFailedWindowsTest, BuyingLivesChargesOnceAndReturnsToTheLevelFailedWindow)
{
    Profile().lives = 0;
    Profile().coins = 100;
    auto* failed = WindowLevelFailed::Build(canvas);
    auto* out = WindowOutOfLives::Build(canvas);
    // The two windows point at each other: Try Again needs the way to the purchase, and the
    // purchase needs the way back.
    out->levelFailedWindow = failed->GetGameObject();
    failed->getLivesWindow = out->GetGameObject();
    failed->Open();
    Frames(30);
    ASSERT_TRUE(Click("WindowLevelFailed/Area/TryAgain"));
    Frames(30);
    ASSERT_TRUE(out->IsOpen());
    ASSERT_TRUE(Click("WindowOutOfLives/Area/GetLives"));
    // Called directly, so it reaches the handler whatever the state of the button. The window
    // itself has to ignore it, or the 10 coins left after paying 90 would not match.
    out->GetLivesClicked(); // a double tap during the clip
    Frames(30);
    EXPECT_EQ(Profile().coins, 10);
    EXPECT_EQ(Profile().lives, 5);
    EXPECT_TRUE(failed->IsOpen());
    EXPECT_FALSE(failed->IsClosing());
    EXPECT_EQ(HeartsShown(*failed), 5);
    EXPECT_FALSE(out->GetGameObject()->ActiveSelf());
}

TEST_F(LevelFailedWindowsTest, ContinueDuringTheLevelFailedFadeOutBringsItBack)
{
    Profile().lives = 0;
    auto* failed = WindowLevelFailed::Build(canvas);
    auto* out = WindowOutOfLives::Build(canvas);
    out->levelFailedWindow = failed->GetGameObject();
    failed->getLivesWindow = out->GetGameObject();
    failed->Open();
    Frames(30);
    failed->TryAgainClicked(); // the level-failed window starts fading out
    Frames();
    ASSERT_TRUE(failed->IsClosing());
    // Continue comes one frame into the fade-out, so the same window has to be reopened while it
    // is still closing.
    out->ContinueClicked();
    // Sixty frames outlast the interrupted fade-out; if its end still switched the window off, the
    // checks below would see it.
    Frames(60);
    EXPECT_TRUE(failed->IsOpen());
    EXPECT_FALSE(failed->IsClosing());
}

TEST_F(LevelFailedWindowsTest, MapWindowsShopWhenShortCountDownAndGoAtALife)
{
    Profile().lives = 0;
    // Ten coins short of the price of 90, so the press leads to the shop and the coins stay at 80.
    Profile().coins = 80;
    // 890 of the 900 seconds have passed, which leaves 00:10.
    Profile().loseLiveTimestamp = now.AddSeconds(-890);
    auto* map = WindowOutOfLivesMap::Build(canvas);
    auto* extra = WindowGetExtraLive::Build(canvas);
    WindowShop* shop = WindowShop::Build(canvas);
    map->shopWindow = shop->GetGameObject();
    map->getExtraLiveWindow = extra->GetGameObject();
    map->Open();
    Frames(30);
    EXPECT_EQ(TextOf(map->timeText), "00:10");
    ASSERT_TRUE(Click("WindowOutOfLivesMap/Area/GetLives"));
    Frames(30);
    EXPECT_EQ(Profile().coins, 80);
    ASSERT_TRUE(shop->GetGameObject()->ActiveSelf());
    shop->CloseClicked();
    Frames(60);
    EXPECT_TRUE(map->IsOpen());
    // The refill comes: the window goes by itself, offering nothing.
    Profile().lives = 1;
    Frames(60);
    EXPECT_FALSE(map->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(extra->GetGameObject()->ActiveSelf());
    // No lives, a video loaded: Continue offers the extra-life window; without one nothing opens.
    for (bool loaded : {true, false}) {
        Profile().lives = 0;
        ads->rewardedVideoLoaded = loaded;
        map->Open();
        Frames(30);
        ASSERT_TRUE(Click("WindowOutOfLivesMap/Area/Continue"));
        Frames(30);
        EXPECT_EQ(extra->IsOpen(), loaded);
        // Closed in both rounds, so that the window opened in the first round cannot be mistaken
        // for one opened in the second.
        extra->Close();
        Frames(30);
    }
}

TEST_F(LevelFailedWindowsTest, NoticesShowTheirTextsAndTheInfoWindowGoesBackOnce)
{
    auto* photos = WindowNotEnoughPhotos::Build(canvas);
    photos->count = 3;
    photos->Open();
    EXPECT_EQ(photos->Text(), "It seems you\u2019re behind schedule on your photo submissions!\nYou\u2019ll need to snap 3 "
                              "more shots before you\u2019re ready to move on to the next locale.");
    auto* powerup = WindowUnavailablePowerupInfo::Build(canvas);
    powerup->Prepare(2);
    EXPECT_EQ(powerup->Text(), "Complete previous\nlevels to unlock\nInfuse!");
    EXPECT_EQ(powerup->icon->GetComponent<engine::Image>()->sprite, powerup->powerupIconsSprites[2]);
    // An index outside the known power-ups is ignored: the id and the text stay as Prepare(2) left
    // them.
    powerup->Prepare(7);
    EXPECT_EQ(powerup->Id(), 2);
    EXPECT_EQ(powerup->Text(), "Complete previous\nlevels to unlock\nInfuse!");

    // The tokens window without a video: the error text in place of the offer.
    ads->rewardedVideoLoaded = false;
    Profile().tokens = 10;
    auto* tokens = WindowNotEnoughTokensRV::Build(canvas);
    // The offer covers the gap between the price and what is owned: 25 - 10 = 15.
    tokens->Prepare(3, 25);
    EXPECT_EQ(tokens->StarsToAdd(), 15);
    tokens->Open();
    Frames(30);
    // With no video loaded the press keeps the window open and swaps the button for the error
    // text.
    tokens->VideoClicked();
    EXPECT_TRUE(Shown(tokens->errorText));
    EXPECT_FALSE(Shown(tokens->videoButton));
    EXPECT_TRUE(tokens->IsOpen());

    auto* back = WindowNotEnoughPhotos::Build(canvas);
    auto* info = WindowInfo::Build(canvas);
    info->SetText("Purchase Failed. Please check your Internet connection and try again.");
    info->SetBackWindow(back->GetGameObject());
    info->Open();
    Frames(30);
    info->CloseClicked();
    // The second press falls into the closing clip and must not disturb the way back.
    info->CloseClicked();
    Frames(30);
    EXPECT_TRUE(back->IsOpen());
    // The back window is closed before the second round, so that a second return would be visible.
    // SetBackWindow is not called again: the link serves one closing.
    back->Close();
    Frames(30);
    info->Open();
    Frames(30);
    info->CloseClicked();
    Frames(30);
    EXPECT_FALSE(back->GetGameObject()->ActiveSelf());
}

TEST_F(LevelFailedWindowsTest, TheLegacyPreLevelWindowSpeaksEnglish)
{
    persistence->levelNumber = 7;
    // Indexed by level number, so the vector has to be long enough before entry 7 is written.
    Profile().levelStats.resize(1000);
    Profile().levelStats[7].passed = true;
    Profile().levelStats[7].bestScore = 1234;
    auto* w = WindowStartLevel::Build(canvas);
    w->Prepare(2);
    w->Open();
    Frames();
    EXPECT_EQ(TextOf(w->header), "Level 7");
    EXPECT_EQ(TextOf(w->bestScoreObj), "Best Score: 1234");
    // Indexes start at 0: with two stars the one at index 1 is full and the one at index 2 is not.
    EXPECT_TRUE(Shown(w->starsFull[1]));
    EXPECT_FALSE(Shown(w->starsFull[2]));
}

} // namespace
