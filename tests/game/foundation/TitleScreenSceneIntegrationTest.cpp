/*
 * Plays the title screen in a running engine: the Play button, reward pop-ups, the version check,
 * the layout and the link buttons. The fixture registers the scenes that Play can lead to, steps
 * the engine until a condition holds, and taps buttons by their path in the scene. Most tests
 * first wait for an idle title, which means that the curtain has opened, because taps and pop-ups
 * are held back until then. Results are read from the controller, the shared profile, and the
 * recorders for analytics, saves, web requests and links. Restarting over the same folder shows
 * what was really saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/foundation/Constans.h"
#include "game/foundation/CreditsScene.h"
#include "game/foundation/Fader.h"
#include "game/foundation/IntroScene.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/TitleScreenController.h"
#include "game/foundation/TitleScreenScene.h"
#include "game/foundation/UIOverlay.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/map/MapTutorial.h"
#include "game/support/MapDriver.h"
#include "game/services/NotificationRewardPopup.h"
#include "game/support/ButtonClicker.h"
#include "game/support/foundation/StartupFixture.h"
#include "platform/http/HttpRegistry.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/links/LinkRegistry.h"
#include "platform/notifications/NotificationsRegistry.h"
#include "platform/notifications/StandInPushChannel.h"

namespace {

using gametest::ButtonClicker;

// Notes the addresses it is asked to open and opens nothing, so a test can compare them
// afterwards.
class RecordingLinkOpener : public platform::links::LinkOpener {
public:
    std::vector<std::string> opened;

protected:
    // Returning true reports the link as opened, so the caller goes on as it would after a
    // success.
    bool OpenChecked(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
};

constexpr const char* PLAY = "Canvas/Portrait/PlayButton";

class TitleScreenSceneIntegrationTest : public gametest::StartupFixture {
protected:
    // Scenes are registered after the base SetUp and before a test starts the engine, so that a
    // scene change always finds its target.
    void SetUp() override
    {
        StartupFixture::SetUp();
        Constans::LoadSettings(); // the version file's address
        RegisterScenes();
    }

    // A new engine starts with no scenes but the fixture's.
    void RegisterScenes()
    {
        MapScene::Register();
        CreditsScene::Register();
        // The story, noting what it found when it loaded.
        engine::SceneManager::Register(IntroScene::NAME, [this](engine::Scene& scene) {
            // The values are taken before the scene is built, so they show what Play had already
            // done at the moment of the change. The base fixture's save counter and the shared
            // profile are read here because later frames could change both.
            ++introLoads;
            savesAtIntro = files.Saves("profile1.dat");
            introWatchedAtIntro = ProfileManager::instance().profile.introWatched;
            IntroScene::Build(scene);
        });
    }

    // Runs the start-up (or a new run over the same folder) until the title is idle.
    bool ToIdleTitle(bool restart = false)
    {
        // A restart makes a new engine that has lost the scenes added here, so they are registered
        // again. A first start still has those from SetUp.
        if (restart) {
            Restart(0);
            RegisterScenes();
        } else {
            Start(0);
        }
        // The version check needs this system to get its reply. The lookup avoids adding a second
        // one when the engine already has it.
        if (engine->GetSystem<platform::http::HttpSystem>() == nullptr) {
            engine->AddSystem(std::make_unique<platform::http::HttpSystem>());
        }
        return StepUntil([] { return Title() != nullptr && Fader::instance != nullptr && Fader::instance->FadedOut(); }, 300);
    }

    // Steps first and tests afterwards, so at least one frame runs even if the condition already
    // holds. Running out of frames gives false, which lets the caller's ASSERT name the failing
    // step.
    bool StepUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            engine->Step();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    bool UntilScene(const std::string& name, int limit = 120)
    {
        return StepUntil([&name] { return engine::SceneManager::ActiveSceneName() == name; }, limit);
    }

    // Looks the controller up anew on each call, because every load of the title makes another
    // one. The scene name is checked first, so a caller gets null before the title is active and
    // after it has been left.
    static TitleScreenController* Title()
    {
        if (engine::SceneManager::ActiveSceneName() != TitleScreenScene::NAME) {
            return nullptr;
        }
        return engine::FindObjectOfType<TitleScreenController>();
    }

    // Puts a reward where the title looks for it, replacing any earlier list. The flag is what
    // marks it as waiting, and it is cleared once the reward is granted.
    void OfferReward(NOTIFICATION_REWARD_TYPE type, int count)
    {
        PersistenceObject::instance->notificationRewardList = {{type, count}};
        PersistenceObject::instance->shuldGrantNotificationReward = true;
    }

    // A tap that lands on no button, to close the pop-up.
    void TapAnywhere()
    {
        // Press and release go into separate frames, so the input system sees a whole tap.
        engine::Input::InjectPress({270, 860});
        engine->Step();
        engine::Input::InjectRelease({270, 860});
        engine->Step();
    }

    // Reads as closed when the title is not the active scene, so it can be polled during a scene
    // change.
    bool PopupOpen() { return Title() != nullptr && Title()->notificationRewardPopup->GetGameObject()->ActiveSelf(); }

    // Filled by the IntroScene registration above. The -1 shows that the story has not loaded yet,
    // since a real save count starts at 0.
    int introLoads = 0;
    int savesAtIntro = -1;
    bool introWatchedAtIntro = false;
};

TEST_F(TitleScreenSceneIntegrationTest, FirstPlayTellsTheStoryWhoseSkipLeadsToTheMapAndTheNextRunGoesStraightToTheMap)
{
    Start(0);
    ASSERT_TRUE(UntilScene(TitleScreenScene::NAME, 120));
    // One more frame gives the new scene time to run while its curtain is still closed.
    engine->Step();
    ASSERT_FALSE(Fader::instance->FadedOut());
    // The click returns true although the button does not react: the result speaks of the tap
    // being made, not of its effect. That is why playClicked is checked separately.
    EXPECT_TRUE(ButtonClicker::Click(*engine, PLAY));
    EXPECT_FALSE(Title()->playClicked) << "a tap under the shown curtain is swallowed";
    ASSERT_TRUE(StepUntil([] { return Fader::instance->FadedOut(); }, 120));
    EXPECT_EQ(analytics->Count("TitleScreen:Show"), 1);
    EXPECT_EQ(events->Count("custom", "TitleScreenShow"), 1);
    EXPECT_FALSE(ProfileManager::instance().profile.introWatched);

    // Saves made during the start-up are left out by counting from here.
    int saves = files.Saves("profile1.dat");
    ASSERT_TRUE(ButtonClicker::Click(*engine, PLAY));
    EXPECT_TRUE(ButtonClicker::Click(*engine, PLAY)) << "still on screen while the curtain closes";
    // Calls the handler directly after two taps, going around whatever blocks the button. Scene
    // change, report and save must still happen once.
    Title()->PlayClicked();
    ASSERT_TRUE(UntilScene(IntroScene::NAME));
    EXPECT_EQ(introLoads, 1) << "one scene change";
    EXPECT_EQ(analytics->Count("TitleScreen:PlayTapped"), 1) << "one report";
    EXPECT_EQ(savesAtIntro, saves + 1) << "one save, made before the story loaded";
    EXPECT_TRUE(introWatchedAtIntro);

    // Skipped, the story leads to the map.
    ASSERT_TRUE(StepUntil([] { return Fader::instance->FadedOut(); }, 120));
    Step(60);
    ASSERT_TRUE(ButtonClicker::Click(*engine, "IntroCanvas/SkipPortrait"));
    ASSERT_TRUE(UntilScene(MapScene::NAME));
    EXPECT_EQ(analytics->Count("Intro:Skip"), 1);
    // The map's Credits button tours the credits.
    // The map's start-up blocker falls once the curtain is still (after the first run's glide).
    ASSERT_TRUE(StepUntil([] { return !MapController::instance->startupRaycastBlockerActive; }, 600));
    // The new player's first tip points at level 1 and holds the HUD until that pin is tapped; the
    // pre-level window it opens is closed again.
    ASSERT_TRUE(StepUntil([] { return MapController::instance->AnyWindowActive(false); }, 120));
    // Gives the map some frames to settle before the pin is tapped.
    Step(40);
    // The tip gives way only to a tap on the pin it points at, so the HUD's Credits button cannot
    // be reached before this.
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 1));
    ASSERT_TRUE(StepUntil([] { return !MapController::instance->mapTutorial->AnyTipActive(); }, 120));
    ASSERT_TRUE(ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Close"));
    ASSERT_TRUE(StepUntil([] { return !MapController::instance->AnyWindowActive(false); }, 120));
    ASSERT_TRUE(ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/Portrait/ButtonsPanel/CreditsButtonPortrait"));
    ASSERT_TRUE(UntilScene(CreditsScene::NAME));

    // The story counts as seen: the next run goes from the title to the map.
    ASSERT_TRUE(ToIdleTitle(true));
    EXPECT_TRUE(ProfileManager::instance().profile.introWatched);
    ASSERT_TRUE(ButtonClicker::Click(*engine, PLAY));
    ASSERT_TRUE(UntilScene(MapScene::NAME));
    // The counter belongs to the test and not to the engine, so it spans both runs: still 1 means
    // that the second run skipped the story.
    EXPECT_EQ(introLoads, 1);
    EXPECT_EQ(PersistenceObject::instance->previousScene, TitleScreenScene::NAME);

    // Level 2's pin opens its pre-level window; its Play plays it.
    ProfileManager::instance().profile.levelStats[1].passed = true;
    // The blocker is up again because the map was loaded anew; a tap before it falls would not
    // reach the pin.
    ASSERT_TRUE(StepUntil([] { return !MapController::instance->startupRaycastBlockerActive; }, 600));
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 2));
    engine->RunFrames(30);
    ASSERT_TRUE(ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Play"));
    ASSERT_TRUE(UntilScene("CoreGame"));
    EXPECT_EQ(PersistenceObject::instance->levelNumber, 2);
}

TEST_F(TitleScreenSceneIntegrationTest, PushRewardsWaitForAnIdleTitleAndComeBeforeTheNewVersionWindow)
{
    ASSERT_TRUE(ToIdleTitle());
    TitleScreenController* title = Title();
    engine::GameObject* window = engine::GameObject::Create("WindowNewVersionInfo");
    window->SetActive(false);
    title->uiOverlay->windows.emplace_back(window);

    struct Blocker {
        const char* name;
        std::function<void()> put;
        std::function<void()> lift;
    };
    engine::GameObject* other = engine::GameObject::Create("OtherWindow");
    other->SetActive(false);
    title->uiOverlay->windows.emplace_back(other);
    // Each entry makes the title busy in one way and then undoes just that. The curtain is idle at
    // 0, so 0.5 leaves it half-way.
    const Blocker blockers[] = {
        {"an open window", [other] { other->SetActive(true); }, [other] { other->SetActive(false); }},
        {"the locker", [title] { title->uiLocker->SetActive(true); }, [title] { title->uiLocker->SetActive(false); }},
        {"a moving curtain", [] { Fader::instance->per = 0.5f; }, [] { Fader::instance->per = 0.0f; }},
    };
    // Raised by 25 for each blocker, so after the three rounds the profile must hold 75 more than
    // at the start.
    int coins = ProfileManager::instance().profile.coins;
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        b.put();
        OfferReward(NOTIFICATION_REWARD_TYPE::COINS, 25);
        // 20 frames with the blocker in place: the reward must stay pending, neither granted nor
        // lost.
        Step(20);
        EXPECT_TRUE(PersistenceObject::instance->shuldGrantNotificationReward);
        EXPECT_EQ(ProfileManager::instance().profile.coins, coins);
        EXPECT_FALSE(PopupOpen());
        b.lift();
        // Lifting the blocker is enough, the offer is not made again.
        ASSERT_TRUE(StepUntil([this] { return PopupOpen(); }, 30));
        EXPECT_FALSE(PersistenceObject::instance->shuldGrantNotificationReward);
        coins += 25;
        EXPECT_EQ(ProfileManager::instance().profile.coins, coins) << "granted as the pop-up opens";
        // The pop-up can be dismissed once its claim button shows; tapping earlier could leave it
        // open.
        ASSERT_TRUE(StepUntil([title] { return title->notificationRewardPopup->claimButton->ActiveSelf(); }, 240));
        TapAnywhere();
        ASSERT_TRUE(StepUntil([this] { return !PopupOpen(); }, 240));
    }

    // A reward and a newer version at once: the reward's pop-up first, the window once it has gone.
    title->newVersionWindow = window;
    // Set together with the reward below and before the next frame, so both are waiting when the
    // title chooses which one to show.
    title->mustShowNewVersionWindow = true;
    int hammers = ProfileManager::instance().profile.powerups[0];
    OfferReward(NOTIFICATION_REWARD_TYPE::PWP_HAMMER, 2);
    Step(1);
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(window->ActiveSelf());
    ASSERT_TRUE(StepUntil([title] { return title->notificationRewardPopup->claimButton->ActiveSelf(); }, 240));
    EXPECT_FALSE(window->ActiveSelf()) << "nothing opens over the pop-up";
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], hammers + 2);
    TapAnywhere();
    // The window follows without any further request, as soon as the pop-up has closed.
    ASSERT_TRUE(StepUntil([window] { return window->ActiveSelf(); }, 240));
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(title->mustShowNewVersionWindow) << "once";
}

// Runs one version check per case and looks at two things: the window's state and the request that
// was sent. The first case starts the game, the others load the title again, which makes a new
// controller and with it a new check.
TEST_F(TitleScreenSceneIntegrationTest, VersionCheckAsksWithAFreshNumberAndOnlyANewerVersionRaisesTheWindow)
{
    const std::string url = Constans::appVersionCheckUrlAndroidGoogle();
    ASSERT_FALSE(url.empty());
    struct Case {
        const char* name;
        platform::http::HttpReply reply;
        bool window;
    };
    auto ok = [](const char* body) {
        platform::http::HttpReply r;
        r.status = 200;
        r.body = body;
        return r;
    };
    platform::http::HttpReply offline;
    offline.networkError = true;
    offline.error = "Could not resolve host";
    // The body names a newer version on purpose, so only the 503 status can keep the window
    // closed.
    platform::http::HttpReply serverError = ok("99.0.0");
    serverError.status = 503;
    const Case cases[] = {
        {"newer, with a line break", ok("99.0.0\n"), true},
        {"no network", offline, false},
        {"an error status", serverError, false},
        {"older", ok("0.0.1"), false},
        {"not three integers", ok("<html>99.0</html>"), false},
    };
    std::vector<std::string> asked;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case has an empty request list, so exactly one request can be
        // demanded below.
        auto client = std::make_unique<platform::http::ScriptedHttpClient>();
        client->Reply(url, c.reply);
        platform::http::ScriptedHttpClient* scripted = client.get();
        platform::http::HttpRegistry::Set(std::move(client));
        // The fixture's pointer has to follow the installed client, because the one it named
        // before has been replaced.
        http = scripted;
        if (first) {
            first = false;
            Start(0);
            engine->AddSystem(std::make_unique<platform::http::HttpSystem>());
        } else {
            engine::SceneManager::LoadScene(TitleScreenScene::NAME);
        }
        ASSERT_TRUE(StepUntil([] { return Title() != nullptr; }, 120));
        // The scene has no such window here, so the test supplies one, closed, before the check
        // has finished and the title is idle.
        engine::GameObject* window = engine::GameObject::Create("WindowNewVersionInfo");
        window->SetActive(false);
        Title()->newVersionWindow = window;
        ASSERT_TRUE(StepUntil([] { return Title()->VersionCheckDone() && Fader::instance->FadedOut(); }, 120));
        // Leaves the title a moment to open the window; without it a wrongly opened window could
        // be missed too.
        Step(2);
        EXPECT_EQ(window->ActiveSelf(), c.window);
        ASSERT_EQ(scripted->Requests().size(), 1u);
        const std::string& request = scripted->Requests().front();
        // rfind with position 0 is a prefix test: the request must be the plain address followed
        // by the number.
        ASSERT_EQ(request.rfind(url + "?p=", 0), 0u) << request;
        // The 3 skips the characters of "?p=". The number has to lie between 1 and 99999999.
        long n = std::stol(request.substr(url.size() + 3));
        EXPECT_GE(n, 1);
        EXPECT_LT(n, 100000000);
        asked.push_back(request);
    }
    EXPECT_NE(asked[0], asked[1]) << "a new number for every check";
}

TEST_F(TitleScreenSceneIntegrationTest, PushInboxPayloadOpensThePresentAndATapLeavesTheRewardsInTheProfile)
{
    // Uses the push channel that reads a file, so the payload takes the whole way from the inbox
    // to the profile. The registry owns it; the raw pointer is kept for checking the inbox.
    auto channel = std::make_unique<platform::notifications::StandInPushChannel>();
    platform::notifications::StandInPushChannel* inbox = channel.get();
    platform::notifications::NotificationsRegistry::SetPush(std::move(channel));
    // The fixture's own push recorder has just been replaced, so its pointer must not be used any
    // more.
    push = nullptr;
    ASSERT_TRUE(ToIdleTitle());
    // A copy and not a reference, since the profile itself changes when the rewards are granted.
    Profile before = ProfileManager::instance().profile;

    std::filesystem::create_directories(folder / "kits" / "push");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the inbox is checked.
    std::ofstream(folder / "kits" / "push" / "inbox.json")
        << R"({"title": "Gift", "data": {"hasReward": "true", "rewardsCount": "2", "rewardType1": "COINS",)"
           R"( "rewardCount1": "50", "rewardType2": "POWERUP_RAINBOW", "rewardCount2": "1"}})";
    EXPECT_EQ(inbox->CheckInbox(), 1);
    ASSERT_TRUE(StepUntil([this] { return PopupOpen(); }, 60));
    NotificationRewardPopup* popup = Title()->notificationRewardPopup.Get();
    ASSERT_TRUE(StepUntil([popup] { return popup->claimButton->ActiveSelf(); }, 240));
    // One entry for the coins and one for the power-up, matching rewardsCount in the payload.
    EXPECT_EQ(popup->rewardsObjRefs.size(), 2u);

    // The tap lands where Play is: the pop-up's blocker takes it.
    ASSERT_TRUE(ButtonClicker::Click(*engine, PLAY));
    EXPECT_FALSE(Title()->playClicked);
    ASSERT_TRUE(StepUntil([this] { return !PopupOpen(); }, 240));

    // Starting over the same folder reads the profile from disk, so rewards held only in memory
    // would be missing here.
    Restart(1); // what was saved
    const Profile& after = ProfileManager::instance().profile;
    EXPECT_EQ(after.coins, before.coins + 50);
    EXPECT_EQ(after.powerups[4], before.powerups[4] + 1);
}

// The layout follows the orientation, not the size. A larger portrait screen must leave the
// recorded size untouched, which shows that no layout ran.
TEST_F(TitleScreenSceneIntegrationTest, LayoutChangesOnlyWhenTheOrientationFlips)
{
    ASSERT_TRUE(ToIdleTitle());
    TitleScreenController* title = Title();
    engine::GameObject* portrait = title->portraits.front().Get();
    engine::GameObject* landscape = title->landscapes.front().Get();
    EXPECT_TRUE(portrait->ActiveSelf());
    EXPECT_FALSE(landscape->ActiveSelf());

    engine->SetScreenSize(600, 1000); // larger, still portrait
    Step(2);
    // 540 is still the width from the start, although the screen is now 600 wide.
    EXPECT_EQ(title->lastScreenSize.x, 540.0f) << "no new layout";
    EXPECT_TRUE(portrait->ActiveSelf());

    engine->SetScreenSize(1000, 600);
    Step(2);
    EXPECT_FALSE(portrait->ActiveSelf());
    EXPECT_TRUE(landscape->ActiveSelf());
    EXPECT_EQ(title->lastGuiMode, GUI_MODE::LANDSCAPE_NARROW);
    // Tapping the landscape copy proves that the newly shown buttons are wired up, not just
    // visible.
    ASSERT_TRUE(ButtonClicker::Click(*engine, "Canvas/Landscape/PlayButton"));
    EXPECT_TRUE(title->playClicked);
}

TEST_F(TitleScreenSceneIntegrationTest, LikeOpensTheCommunityPageEvenAfterPlayAndLoginNeedsASignInWindow)
{
    auto recording = std::make_unique<RecordingLinkOpener>();
    RecordingLinkOpener* links = recording.get();
    // The opener in place before is kept, to be put back in the last line of the test.
    auto previousOpener = platform::links::LinkRegistry::Set(std::move(recording));
    social->loggedIn = true;
    ASSERT_TRUE(ToIdleTitle());
    TitleScreenController* title = Title();
    EXPECT_FALSE(title->loginButtons[0]->ActiveSelf()) << "no sign-in window in this scene, so no button";

    // With a window assigned, the Login button has something to open. It is set after the title
    // has started, so the button needs a reason to be refreshed.
    engine::GameObject* window = engine::GameObject::Create("WindowLogin");
    window->SetActive(false);
    title->loginWindow = window;
    // The buttons are updated when the online state changes. Going on and off again, with a frame
    // after each, forces that update and ends signed out.
    ProfileManager::instance().profile.onlineProfile = true;
    Step(1);
    ProfileManager::instance().profile.onlineProfile = false; // signed out: the button comes back
    Step(1);
    ASSERT_TRUE(title->loginButtons[0]->ActiveSelf());
    ASSERT_TRUE(ButtonClicker::Click(*engine, "Canvas/Portrait/LoginButton"));
    EXPECT_TRUE(window->ActiveSelf());
    window->SetActive(false);

    ASSERT_TRUE(title->likeButtons[0]->ActiveSelf());
    ASSERT_TRUE(ButtonClicker::Click(*engine, "Canvas/Portrait/LikeButton"));
    ASSERT_TRUE(ButtonClicker::Click(*engine, PLAY));
    // Called directly, so the refusal comes from the handler itself and not from a covered button.
    title->LoginClicked();
    EXPECT_FALSE(window->ActiveSelf()) << "Login is dead after Play";
    // The second opening: the first came from the tap before Play, so two equal addresses are
    // expected.
    title->LikeClicked();
    EXPECT_EQ(links->opened, (std::vector<std::string>{Constans::facebookPageUrl(), Constans::facebookPageUrl()}));

    // The web kind: the link goes to the hosting page (none here) and Login never shows.
    engine::ApplicationSettings settings = engine::Application::Settings();
    // The settings are changed before the restart, so that the new run starts as a web build.
    settings.platform = engine::PlatformKind::WEB;
    engine::Application::Configure(settings);
    Restart(0);
    RegisterScenes();
    Advance(10); // the start-up's wait for a social login
    ASSERT_TRUE(StepUntil([] { return Title() != nullptr && Fader::instance->FadedOut(); }, 300));
    engine::GameObject* webWindow = engine::GameObject::Create("WindowLogin");
    webWindow->SetActive(false);
    Title()->loginWindow = webWindow;
    // The same on-and-off change that brought the button back above; here it must stay hidden
    // although a window is assigned.
    ProfileManager::instance().profile.onlineProfile = true;
    Step(1);
    ProfileManager::instance().profile.onlineProfile = false;
    Step(1);
    EXPECT_FALSE(Title()->loginButtons[0]->ActiveSelf());
    Title()->LikeClicked();
    // Still the two from before, so on the web the opener is not used for this link.
    EXPECT_EQ(links->opened.size(), 2u);
    // Puts the former opener back for later tests. The recording one is given up here, so links
    // must not be used after this line.
    platform::links::LinkRegistry::Set(std::move(previousOpener));
}

} // namespace
