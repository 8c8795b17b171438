/*
 * Steps the engine frame by frame through scene changes made by the curtain and checks when the
 * next scene arrives, how the curtain looks on the way and whether an interstitial comes in
 * between. The fixture registers three scenes that build the same canvas, button and curtain, so
 * the cases read Fader::instance again after a load. Durations are counted in engine steps, while
 * Advance moves the separate clock that the pacing and the interstitial's time limit follow.
 * CaseAdsKit answers from fields set by the case and writes what it was asked through pointers
 * into the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AdsManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "platform/ads/AdsRegistry.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"

namespace {

using platform::analytics::AnalyticsRegistry;

// An advertising kit that answers as the case says and tells the fixture what it was asked.
class CaseAdsKit final : public platform::ads::AdsKit {
public:
    // What IsLoaded answers. It is separate from `accepts`, the answer of Show, so that a loaded
    // interstitial can still be refused.
    bool loaded = true;
    bool accepts = true;
    // Both pointers lead to fields of the fixture, because the registry takes the kit over and the
    // cases read the results there. They must be set before the kit is asked anything.
    int* loadedAsked = nullptr;
    std::vector<std::string>* shown = nullptr;

    void DisableNetwork(const std::string&) override {}
    void DisableLocationPermissionCheck() override {}
    void DisableWriteExternalStoragePermissionCheck() override {}
    void Initialize(const std::string&, int) override {}
    void SetRewardedVideoListener(std::weak_ptr<platform::ads::RewardedVideoListener>) override {}
    void SetInterstitialListener(std::weak_ptr<platform::ads::InterstitialListener>) override {}
    bool IsLoaded(platform::ads::AdType) const override
    {
        ++*loadedAsked;
        return loaded;
    }
    bool Show(platform::ads::AdType, const std::string& placement) override
    {
        // Noted before the answer is given, so a refused show is in the list too: row 10 of the
        // condition table expects one entry although `accepts` is false.
        shown->push_back(placement);
        return accepts;
    }
    double PredictedEcpm(platform::ads::AdType) const override { return 0.0; }
};
using platform::analytics::RecordingAnalyticsKit;

class FaderIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<RecordingAnalyticsKit>();
        // The registry takes ownership of the kit, so the raw pointer is kept for reading the
        // events, and the kit that was there before is kept for TearDown.
        analytics = kit.get();
        previousKit = AnalyticsRegistry::Set(std::move(kit));
        for (const char* name : {"Startup", "Map", "CoreGame"}) {
            engine::SceneManager::Register(name, [this](engine::Scene&) { BuildScene(); });
        }
        engine::SceneManager::LoadScene("Startup");
        // The requested scene is in place after one step, so every case begins with a curtain in
        // Fader::instance.
        engine->Step();
        persistence = MakePersistence();
    }
    void TearDown() override
    {
        AnalyticsRegistry::Set(std::move(previousKit));
        // Takes the case's kit out of the registry while `loadedAsked` and `shown`, which it
        // points to, still exist.
        platform::ads::AdsRegistry::Set(nullptr);
        FlowFixture::TearDown();
    }

    // Every scene: a curtain and a button under it.
    void BuildScene()
    {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* button = engine::GameObject::Create("Button", canvas);
        button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->AddListener([this] { ++clicks; });
        // The flag is read at each build, not at registration, so a case can set it and load a
        // scene again to get a fading curtain.
        Fader::AddToScene(firstSceneFading);
    }

    // Installs a kit with the given answers, then creates the AdsManager, in that order so that
    // the component meets this case's kit from its first moment.
    AdsManager* MakeAds(bool loaded, bool accepts)
    {
        auto kit = std::make_unique<CaseAdsKit>();
        kit->loaded = loaded;
        kit->accepts = accepts;
        kit->loadedAsked = &loadedAsked;
        kit->shown = &shown;
        platform::ads::AdsRegistry::Set(std::move(kit));
        return engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }

    // Straight back to an open start-up curtain, without the advertising object of the last case.
    void BackToStartup()
    {
        engine::SceneManager::LoadScene("Startup");
        engine->Step();
        FramesUntilFadedOut();
    }

    // Frames until the active scene is `name` (at most `limit`); -1 when it never came.
    int FramesUntilScene(const std::string& name, int limit = 200)
    {
        // Steps before it looks, so the result counts the step in which the scene became active
        // and is at least 1, even when the scene was active already.
        for (int i = 1; i <= limit; ++i) {
            engine->Step();
            if (engine::SceneManager::ActiveSceneName() == name) {
                return i;
            }
        }
        return -1;
    }
    int FramesUntilFadedOut(int limit = 200)
    {
        for (int i = 1; i <= limit; ++i) {
            engine->Step();
            // The instance is looked up again after every step, since a scene change on the way
            // puts another curtain there.
            if (Fader::instance != nullptr && Fader::instance->FadedOut()) {
                return i;
            }
        }
        return -1;
    }

    // Not owned: valid only until TearDown puts the previous kit back.
    RecordingAnalyticsKit* analytics = nullptr;
    std::unique_ptr<platform::analytics::AnalyticsKit> previousKit;
    gametest::TestPersistence* persistence = nullptr;
    bool firstSceneFading = false;
    int clicks = 0;
    int loadedAsked = 0;
    std::vector<std::string> shown;
};

TEST_F(FaderIntegrationTest, CurtainClosesWaitsLoadsThenHoldsAndOpensRecordingTheScenes)
{
    ASSERT_NE(Fader::instance, nullptr);
    EXPECT_TRUE(Fader::instance->FadedOut()) << "the start-up scene starts uncovered";
    EXPECT_FALSE(Fader::instance->GetGameObject()->ActiveSelf());

    ASSERT_TRUE(Fader::instance->LoadScene("Map"));
    EXPECT_FALSE(Fader::instance->FadedOut());
    // 20 frames closing (the wait frame is the 20th), the interstitial check, then the load.
    EXPECT_EQ(FramesUntilScene("Map"), 22);
    // Empty although Startup was active: SetUp loaded that scene directly, before `persistence`
    // was made. The next change, below, has Map to record.
    EXPECT_EQ(persistence->previousScene, "");
    EXPECT_EQ(persistence->actualScene, "Map");
    // The new curtain is closed from the scene's start: 5 frames held, 20 opening.
    ASSERT_NE(Fader::instance, nullptr);
    EXPECT_FALSE(Fader::instance->FadedOut());
    EXPECT_EQ(Fader::instance->per, 1.0f);
    EXPECT_EQ(FramesUntilFadedOut(), 25);
    EXPECT_FALSE(Fader::instance->GetGameObject()->ActiveSelf()) << "idle curtains hide";

    Fader::instance->LoadScene("CoreGame");
    EXPECT_EQ(FramesUntilScene("CoreGame"), 22);
    EXPECT_EQ(persistence->previousScene, "Map");
    EXPECT_EQ(persistence->actualScene, "CoreGame");
    EXPECT_TRUE(shown.empty()) << "no advertising object: no interstitial";
}

TEST_F(FaderIntegrationTest, FadingCurtainFadesInPlaceAndTheNextSceneStartsOpaque)
{
    firstSceneFading = true;
    engine::SceneManager::LoadScene("Map");
    engine->Step();
    // The curtain has to be open first, so that the change below starts from a transparent image.
    ASSERT_TRUE(FramesUntilFadedOut() > 0);
    Fader* fader = Fader::instance;
    fader->LoadScene("CoreGame");
    // An anchor at 0 means that the curtain already lies over the screen. Only its alpha, here 0,
    // keeps it from being seen.
    EXPECT_EQ(fader->container->anchorMin.x, 0.0f);
    EXPECT_EQ(fader->childImage->color.a, 0.0f);
    for (int i = 0; i < 10; ++i) {
        engine->Step();
    }
    EXPECT_EQ(fader->container->anchorMin.x, 0.0f) << "in place";
    // Closing takes 20 frames, so 10 of them give 10 / 20 = 0.5. The 12 frames expected next are
    // the rest of the usual 22.
    EXPECT_NEAR(fader->childImage->color.a, 0.5f, 1e-4);
    EXPECT_EQ(FramesUntilScene("CoreGame"), 12);
    EXPECT_EQ(Fader::instance->childImage->color.a, 1.0f);
    EXPECT_EQ(Fader::instance->container->anchorMin.x, 0.0f);
}

TEST_F(FaderIntegrationTest, InterstitialIsTriedOnlyWhenEveryConditionHoldsInOrder)
{
    // The defaults describe a change that does show an interstitial, and a row names only what
    // differs from them, in the conditions and in the expected outcome.
    struct Row {
        const char* what;
        bool removeAds = false;
        engine::PlatformKind platform = engine::PlatformKind::ANDROID;
        const char* scene = "CoreGame";
        // The lowest level that gets an interstitial here; the row with 25 gets none. In the same
        // way 180 seconds are enough and 179 are not.
        int level = 26;
        double secondsSinceStart = 180;
        bool loaded = true;
        bool shown = true;
        // Expected number of IsLoaded calls: 0 when another condition has already ruled the
        // interstitial out, 1 when the kit is reached, whatever it answers.
        int loadedAsked = 1;
        bool ads = true;
    };
    std::vector<Row> rows(13);
    rows[0].what = "all hold";
    rows[1] = {.what = "level 25", .level = 25, .shown = false, .loadedAsked = 0};
    rows[2] = {.what = "remove ads", .removeAds = true, .shown = false, .loadedAsked = 0};
    rows[3] = {.what = "desktop", .platform = engine::PlatformKind::DESKTOP, .shown = false, .loadedAsked = 0};
    rows[4] = {.what = "web", .platform = engine::PlatformKind::WEB, .shown = false, .loadedAsked = 0};
    rows[5] = {.what = "editor", .platform = engine::PlatformKind::EDITOR, .shown = false, .loadedAsked = 0};
    rows[6] = {.what = "ios", .platform = engine::PlatformKind::IOS};
    rows[7] = {.what = "to the map", .scene = "Map", .shown = false, .loadedAsked = 0};
    rows[8] = {.what = "179 s after start", .secondsSinceStart = 179, .shown = false, .loadedAsked = 0};
    rows[9] = {.what = "not loaded", .loaded = false, .shown = false};
    // `shown` means that Show was called. The refusal itself is not in the row: it comes from the
    // test on index 10 where the kit is made.
    rows[10] = {.what = "refused", .shown = true};
    rows[11] = {.what = "level 900", .level = 900};
    rows[12] = {.what = "no advertising object", .shown = false, .loadedAsked = 0, .ads = false};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.what);
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = row.platform;
        engine::Application::Configure(settings);
        ProfileManager::instance().profile.removeAds = row.removeAds;
        persistence->levelNumber = row.level;
        shown.clear();
        loadedAsked = 0;
        // The last row creates no AdsManager but leaves the kit of the row before in the registry,
        // so the missing object alone is what stops the interstitial.
        AdsManager* ads = row.ads ? MakeAds(row.loaded, i != 10) : nullptr;
        // Has to come after MakeAds: the seconds count afresh for each row. Row 8 is refused at
        // 179 although row 7 has just advanced the same clock by 180.
        Advance(row.secondsSinceStart);

        Fader::instance->LoadScene(row.scene);
        // A limit of 30 tells the two outcomes apart: a change without an interstitial arrives at
        // frame 22, one that waits gives -1.
        int frames = FramesUntilScene(row.scene, 30);
        EXPECT_EQ(shown.size(), row.shown ? 1u : 0u);
        EXPECT_EQ(loadedAsked, row.loadedAsked) << "loaded is asked last";
        // A refused show is left out here because it must not hold up the load: it takes the same
        // 22 frames as a change without advertising.
        if (row.shown && i != 10) {
            EXPECT_EQ(shown[0], "InterstitialBeforeLevel");
            EXPECT_EQ(frames, -1) << "the load waits for the interstitial";
            EXPECT_FALSE(AdsManager::ItsTimeToShowInterstitial()) << "pacing restarted";
            ads->onInterstitialClosed();
            frames = FramesUntilScene(row.scene, 60);
            EXPECT_GE(frames, 30) << "half a second after the close";
        } else {
            EXPECT_EQ(frames, 22) << "no wait";
        }
        // Removed before the next row, which makes its own or, in the last row, must have none.
        if (ads != nullptr) {
            engine::Destroy(ads->GetGameObject());
        }
        BackToStartup();
    }
}

TEST_F(FaderIntegrationTest, InterstitialClosedFromAnotherThreadOrFailingAfterAcceptingLetsTheLoadGoOn)
{
    persistence->levelNumber = 30;
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "accepted, then the show fails" : "closed from the kit's thread");
        AdsManager* ads = MakeAds(true, true);
        // Well over the 180 seconds of pacing, which the show in the first pass has restarted for
        // the second.
        Advance(600);
        // Drops the events of the pass before, so that the counts of 1 below belong to this show
        // alone.
        analytics->Clear();
        Fader::instance->LoadScene("CoreGame");
        EXPECT_EQ(FramesUntilScene("CoreGame", 40), -1);
        std::thread kit([ads, fails] { fails ? ads->onInterstitialShowFailed() : ads->onInterstitialClosed(); });
        // Joined before the next step, so the callback has finished on its own thread and the
        // engine's thread has yet to act on it.
        kit.join();
        int frames = FramesUntilScene("CoreGame", 60);
        EXPECT_GE(frames, 30);
        // Half a second is 30 frames. The upper bound leaves three more for noticing the close and
        // loading, and would catch a wait that ran to the time limit.
        EXPECT_LE(frames, 33);
        EXPECT_EQ(analytics->Count("InterstitialShow"), 1);
        // A show that fails after being accepted is reported as closed as well, so every
        // InterstitialShow has its partner.
        EXPECT_EQ(analytics->Count("InterstitialClosed"), 1);
        engine::Destroy(ads->GetGameObject());
        BackToStartup();
    }
}

TEST_F(FaderIntegrationTest, AnInterstitialThatNeverClosesEndsAtTheRealTimeLimitOrOnResume)
{
    persistence->levelNumber = 30;
    AdsManager* ads = MakeAds(true, true);
    Advance(180);
    Fader::instance->LoadScene("CoreGame");
    // These 300 steps do not move the real-time clock. If they did, their 5 seconds and the 59
    // below would pass the limit of 60 too early.
    EXPECT_EQ(FramesUntilScene("CoreGame", 300), -1) << "waiting";
    Advance(59);
    engine->Step();
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "CoreGame");
    Advance(1);
    // The load comes in the very first step, without the half second that follows a close.
    EXPECT_EQ(FramesUntilScene("CoreGame", 2), 1) << "60 real seconds after the show";
    BackToStartup();

    // The application coming back ends the wait as well.
    Advance(600);
    Fader::instance->LoadScene("CoreGame");
    EXPECT_EQ(FramesUntilScene("CoreGame", 40), -1);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // No time was advanced after the show, so only the return from the pause can have ended the
    // wait.
    EXPECT_EQ(FramesUntilScene("CoreGame", 2), 1);
    EXPECT_EQ(shown.size(), 2u);
    (void)ads;
}

TEST_F(FaderIntegrationTest, UnknownSceneIsRefusedAndASecondLoadWins)
{
    Fader* fader = Fader::instance;
    {
        engine::log::Capture log;
        EXPECT_FALSE(fader->LoadScene("Nowhere"));
        EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
    }
    EXPECT_TRUE(fader->FadedOut()) << "nothing started";

    fader->LoadScene("Map");
    for (int i = 0; i < 10; ++i) {
        engine->Step();
    }
    // Refused in the middle of a close, where a name taken over too early would redirect the
    // change.
    EXPECT_FALSE(fader->LoadScene("Nowhere"));
    EXPECT_EQ(fader->sceneToLoad, "Map") << "a refused name leaves the change under way";
    fader->LoadScene("CoreGame");
    EXPECT_EQ(fader->per, 0.0f) << "the close restarts from open";
    // The full 22 frames again: the 10 already spent on the way to Map do not count.
    EXPECT_EQ(FramesUntilScene("CoreGame", 40), 22);
    EXPECT_EQ(persistence->previousScene, "") << "the first change of the run";
}

TEST_F(FaderIntegrationTest, LockedCurtainStaysClosedAndALateSecondLoadSkipsTheWaitAlreadyDone)
{
    Fader* fader = Fader::instance;
    // Holds the closed curtain short of the load, which leaves time for a second request after the
    // wait frame and the advertising check are done.
    fader->locked = true;
    fader->LoadScene("Map");
    EXPECT_EQ(FramesUntilScene("Map", 100), -1);
    EXPECT_EQ(fader->per, 1.0f);
    EXPECT_TRUE(fader->waitFrame && fader->adsChecked);
    fader->LoadScene("CoreGame");
    // Unlocked only once the new target is set. No step runs in between, so Map is not loaded.
    fader->locked = false;
    // The close runs again from open, but `waitFrame` and `adsChecked` stay set, which saves two
    // of the usual 22 frames.
    EXPECT_EQ(FramesUntilScene("CoreGame", 40), 20) << "no second wait frame or check";
}

TEST_F(FaderIntegrationTest, CurtainSwallowsTapsWhileShown)
{
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/Button"));
    EXPECT_EQ(clicks, 1) << "the idle curtain lets taps through";
    // Without the lock Map would load at frame 22, and the tap after 25 frames would meet another
    // scene's button and curtain.
    Fader::instance->locked = true;
    Fader::instance->LoadScene("Map");
    for (int i = 0; i < 25; ++i) {
        engine->Step();
    }
    // A true result says that the tap was made, not that the button got it. The unchanged count
    // shows that the curtain took it.
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/Button"));
    EXPECT_EQ(clicks, 1);
}

} // namespace
