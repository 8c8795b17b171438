// The map's settings window and the windows that send the player out of the game, opened by the test
// and clicked by path: switches, which buttons show, the picture, every link by platform kind, and
// what a tap does while a window fades out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/art/Surface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"
#include "game/services/FacebookManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "game/support/services/RecordingKits.h"
#include "game/windows/services/CrossPromoIcon.h"
#include "game/windows/services/WindowCrossPromo.h"
#include "game/windows/services/WindowNewVersionInfo.h"
#include "game/windows/services/WindowRate.h"
#include "game/windows/services/WindowSettingsMap.h"
#include "game/windows/services/WindowSupport.h"
#include "game/windows/services/WindowWebhookRewardInfo.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/links/DesktopLinkOpener.h"
#include "platform/links/LinkRegistry.h"
#include "platform/social/SocialRegistry.h"

namespace {

// Invented addresses, each different, so a test can tell from the opened link which setting was
// used.
constexpr const char* SETTINGS = R"({"makerSite":"https://maker.test","facebookPageUrl":"https://social.test/game",
  "facebookCommunityPostPrefix":"https://social.test/game/posts/","marketUrlIOS":"https://store.test/ios",
  "marketUrlAndroidGoogle":"https://store.test/android"})";

// Gives each test a bare canvas, a recording social kit, a link opener that remembers what it was
// given, a counting file layer and a tap on analytics. Tests build the window they need on the
// canvas, act on it by click or handler, and read the results from these recorders.
class ServiceWindowsTest : public gametest::FlowFixture {
protected:
    engine::GameObject* canvas = nullptr;
    fixtures::KitJournal journal;
    // The registries own the kit and the opener; these pointers only look in and are not valid
    // after TearDown has cleared the registries.
    fixtures::RecordingSocialKit* social = nullptr;
    platform::links::DesktopLinkOpener* links = nullptr;
    fixtures::JournalFileLayer files;
    std::vector<std::string> reports;

    void SetUp() override
    {
        FlowFixture::SetUp();
        Constans::ResetSettings();
        ASSERT_TRUE(Constans::ApplySettings(SETTINGS, "test"));
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        auto kit = std::make_unique<fixtures::RecordingSocialKit>(journal);
        social = kit.get();
        platform::social::SocialRegistry::Set(std::move(kit));
        auto opener = std::make_unique<platform::links::DesktopLinkOpener>();
        links = opener.get();
        platform::links::LinkRegistry::Set(std::move(opener));
        // The profile manager gets a plain pointer to a member of the fixture, so TearDown has to
        // take it back before the fixture goes.
        ProfileManager::instance().SetFileLayer(&files);
        platform::analytics::AnalyticsJournal::SetTap([this](const std::string& text) { reports.push_back(text); });
    }
    void TearDown() override
    {
        // The tap captures this fixture, so it is removed before anything else. The engine goes
        // next to last in importance but ahead of the registries, so windows are destroyed while
        // the link opener and the social kit still exist.
        platform::analytics::AnalyticsJournal::SetTap({});
        ProfileManager::instance().SetFileLayer(nullptr);
        engine.reset();
        platform::links::LinkRegistry::Set(nullptr);
        platform::social::SocialRegistry::Set(nullptr);
        Constans::ResetSettings();
        FlowFixture::TearDown();
    }
    // Copies the current settings and changes only the platform. It takes effect for later calls,
    // so a test can switch kinds with windows already built.
    void Kind(engine::PlatformKind kind)
    {
        engine::ApplicationSettings s = engine::Application::Settings();
        s.platform = kind;
        engine::Application::Configure(s);
    }
    bool Click(const std::string& path) { return gametest::ButtonClicker::Click(*engine, "Canvas/" + path); }
    bool Shown(const std::string& path)
    {
        engine::GameObject* o = engine::GameObject::Find("Canvas/" + path);
        return o != nullptr && o->ActiveInHierarchy();
    }
    // Counts only writes of the profile's own file, so saves of other files do not disturb the
    // numbers.
    int ProfileSaves() const { return files.Saves(ProfileManager::SavePath().filename().string()); }
    bool Reported(const std::string& part) const
    {
        for (const std::string& r : reports) {
            if (r.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A window that is fading out still counts as open by IsOpen, so both flags are needed to mean
    // that it stays.
    static bool Open(const WindowBase* w) { return w->IsOpen() && !w->IsClosing(); }
    static Profile& P() { return ProfileManager::instance().profile; }
};

TEST_F(ServiceWindowsTest, SwitchesShowTheProfileSilentlyAndATapSavesBothAtOnce)
{
    P().soundEnabled = false;
    P().musicEnabled = true;
    auto* w = WindowSettingsMap::Build(canvas);
    w->Open();
    engine->RunFrames(30);
    EXPECT_FALSE(w->soundToggle->IsOn());
    EXPECT_TRUE(w->musicToggle->IsOn());
    // Setting the switches to the profile's values must not act like a tap, or opening the window
    // would already write the file.
    EXPECT_EQ(ProfileSaves(), 0) << "opening saves nothing";
    ASSERT_TRUE(Click("WindowSettingsMap/Area/SoundToggle"));
    EXPECT_TRUE(P().soundEnabled);
    EXPECT_TRUE(P().musicEnabled);
    EXPECT_EQ(ProfileSaves(), 1);
    ASSERT_TRUE(Click("WindowSettingsMap/Area/MusicToggle"));
    EXPECT_FALSE(P().musicEnabled);
    EXPECT_EQ(ProfileSaves(), 2);
    // While it fades out a switch flips but nothing is saved.
    w->Close();
    engine->Step();
    // The click result is left unchecked, since what matters is the profile: sound stays on and
    // the save count stays at 2.
    Click("WindowSettingsMap/Area/SoundToggle");
    EXPECT_TRUE(P().soundEnabled);
    EXPECT_EQ(ProfileSaves(), 2);
}

TEST_F(ServiceWindowsTest, ButtonsFollowTheLinkTheSocialLoginAndTheKind)
{
    // The first three fields are the situation, the rest the buttons expected for it. Like also
    // stands for Leaderboard, and invite also for Credits, since those pairs show under the same
    // conditions in these cases. Linked and signed in on Android, for example, shows Logout, Like
    // and Rate but not Invite.
    struct Case {
        bool linked, web, social;
        bool login, logout, like, rate, invite;
    };
    const Case cases[] = {
        {false, false, false, true, false, false, true, false},
        {true, false, false, false, true, false, true, false},
        {true, false, true, false, true, true, true, false},
        {false, true, true, false, false, true, false, true},
        {true, true, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "linked " << c.linked << " web " << c.web << " social " << c.social);
        // Kind, link and login are set before the window is built and opened, so the buttons are
        // judged by this case's values.
        Kind(c.web ? engine::PlatformKind::WEB : engine::PlatformKind::ANDROID);
        P().onlineProfile = c.linked;
        social->loggedIn = c.social;
        auto* w = WindowSettingsMap::Build(canvas);
        w->Open();
        engine->Step();
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Login"), c.login);
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Logout"), c.logout);
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Like"), c.like);
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Leaderboard"), c.like);
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Rate"), c.rate);
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Invite"), c.invite);
        EXPECT_EQ(Shown("WindowSettingsMap/Area/Credits"), c.invite);
        EXPECT_FALSE(Shown("WindowSettingsMap/UILocker"));
        // The next case builds a window of the same name, so the old one is removed and a frame
        // run first; otherwise Find could return the old one's buttons.
        engine::Destroy(w->GetGameObject());
        engine->Step();
    }
}

// Walks one open window through no file, a good picture, a signed-out player and a damaged file.
// Each step asks for exactly one of picture and placeholder, so showing both or neither fails.
TEST_F(ServiceWindowsTest, ThePictureShowsWhenItDecodesElseThePlaceholder)
{
    social->loggedIn = true;
    auto* w = WindowSettingsMap::Build(canvas);
    auto picture = [&] { return Shown("WindowSettingsMap/Area/ProfilePicture"); };
    auto placeholder = [&] { return Shown("WindowSettingsMap/Area/AvatarPlaceholder"); };
    QuietLog quiet;
    w->Open();
    engine->Step();
    EXPECT_TRUE(placeholder() && !picture()) << "no file yet";
    // The download lands while the window is open: the map asks again.
    engine::art::SurfacePtr pixels = engine::art::MakeSurface(8, 8);
    // Saves a real, decodable image at the path the window reads from, just as a finished download
    // would leave it.
    ASSERT_TRUE(engine::image::Png::Save(pixels.get(), FacebookManager::ProfilePicturePath()));
    w->PrepareProfilePicture();
    EXPECT_TRUE(picture() && !placeholder());
    // The good file is still on disk, so the placeholder here can only come from the login state.
    social->loggedIn = false;
    w->PrepareProfilePicture();
    EXPECT_TRUE(placeholder() && !picture()) << "signed out";
    social->loggedIn = true;
    // Truncating replaces the good picture with bytes that begin like a PNG but cannot be decoded,
    // so the file exists and the decoding fails.
    std::ofstream(FacebookManager::ProfilePicturePath(), std::ios::binary | std::ios::trunc) << "\x89PNG broken";
    w->PrepareProfilePicture();
    EXPECT_TRUE(placeholder() && !picture()) << "damaged";
}

TEST_F(ServiceWindowsTest, HandlersHandOverInviteAndLogoutOnlyWhenLinked)
{
    social->loggedIn = true;
    auto* w = WindowSettingsMap::Build(canvas);
    auto* support = WindowSupport::Build(canvas);
    // The window reaches the support window through this field, which has to be set by hand
    // because no map has wired the two.
    w->supportWindow = support->GetGameObject();
    w->Open();
    engine->RunFrames(30);
    // Called directly, because an unlinked profile shows no Logout button to click; the handler
    // has to keep to the rule by itself.
    P().onlineProfile = false;
    w->LogoutClicked();
    EXPECT_TRUE(Open(w)) << "an unlinked profile stays";
    Kind(engine::PlatformKind::WEB);
    w->InviteClicked();
    EXPECT_EQ(journal.Count("social app request Come play this great game!"), 1);
    EXPECT_TRUE(Reported("InviteFriends"));
    // Back to Android, where Like goes through the link opener; the invite above needed the web
    // kind.
    Kind(engine::PlatformKind::ANDROID);
    ASSERT_TRUE(Click("WindowSettingsMap/Area/Like"));
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://social.test/game"}));
    ASSERT_TRUE(Click("WindowSettingsMap/Area/Support"));
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(Open(support));
    // Taps while it closes do nothing.
    w->RateClicked();
    EXPECT_EQ(links->Opened().size(), 1u);
}

TEST_F(ServiceWindowsTest, RateAndUpdateOpenTheKindsStorePageAndEachPathReports)
{
    struct Case {
        engine::PlatformKind kind;
        std::string store;
    };
    // Desktop shares the Android store page, so only iOS differs.
    const Case cases[] = {{engine::PlatformKind::ANDROID, "https://store.test/android"},
                          {engine::PlatformKind::IOS, "https://store.test/ios"},
                          {engine::PlatformKind::DESKTOP, "https://store.test/android"}};
    auto* settings = WindowSettingsMap::Build(canvas);
    auto* rate = WindowRate::Build(canvas);
    auto* update = WindowNewVersionInfo::Build(canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        Kind(c.kind);
        reports.clear();
        // The opener keeps its links across cases, so the expected list starts from what is
        // already there and grows by one store link per tap, three for each case.
        std::vector<std::string> expected = links->Opened();
        const std::pair<WindowBase*, std::string> taps[] = {
            {rate, "WindowRate/Area/Rate"}, {update, "WindowNewVersionInfo/Area/Update"}, {settings, "WindowSettingsMap/Area/Rate"}};
        for (const auto& [window, path] : taps) {
            // Each window has to fade in before the tap, and the frames after the tap give it time
            // to close before the next one opens.
            window->Open();
            engine->RunFrames(30);
            ASSERT_TRUE(Click(path));
            engine->RunFrames(30);
            expected.push_back(c.store);
        }
        EXPECT_EQ(links->Opened(), expected);
        EXPECT_TRUE(Reported("Rate:RateWindow:Show") && Reported("Rate:RateWindow:RateTapped")) << ::testing::PrintToString(reports);
        EXPECT_TRUE(Reported("NewVersion:NewVersionWindow:Show"));
        EXPECT_TRUE(Reported("NewVersion:NewVersionWindow:UpdateTapped"));
        engine->RunFrames(30);
        EXPECT_FALSE(rate->IsOpen() || update->IsOpen() || settings->IsOpen());
    }
    // Cancel closes without a link, also while the window fades out.
    size_t opened = links->Opened().size();
    reports.clear();
    update->Open();
    engine->RunFrames(30);
    update->Close();
    engine->Step();
    ASSERT_TRUE(Click("WindowNewVersionInfo/Area/Later"));
    EXPECT_TRUE(Reported("NewVersion:NewVersionWindow:CancelTapped"));
    EXPECT_EQ(links->Opened().size(), opened);
}

TEST_F(ServiceWindowsTest, SupportPagesGoToTheOpenerOrTheHostingPageOnTheWeb)
{
    auto* w = WindowSupport::Build(canvas);
    w->Open();
    engine->RunFrames(30);
    for (std::string button : {"CustomerCare", "TermsOfService", "PrivacyPolicy"}) {
        ASSERT_TRUE(Click("WindowSupport/Area/" + button));
    }
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://maker.test/customer-care.php",
                                                         "https://maker.test/terms-of-use.php",
                                                         "https://maker.test/privacy-policy.php"}));
    // The same button now takes the web path: the opener's list must stay at three, and the
    // address shows up in the log because no page hosts the game here.
    Kind(engine::PlatformKind::WEB);
    engine::log::Capture capture;
    ASSERT_TRUE(Click("WindowSupport/Area/CustomerCare"));
    EXPECT_EQ(links->Opened().size(), 3u);
    EXPECT_TRUE(capture.Contains("no hosting page to open https://maker.test/customer-care.php"));
    // Close works while closing too.
    w->Close();
    engine->Step();
    // The click must still be accepted during the fade, and the window must end closed instead of
    // starting over.
    ASSERT_TRUE(Click("WindowSupport/Area/Close"));
    engine->RunFrames(30);
    EXPECT_FALSE(w->IsOpen());
}

TEST_F(ServiceWindowsTest, PromotionIconGrowsWhileHeldAndItsWindowKeepsOpenOnPlay)
{
    auto* window = WindowCrossPromo::Build(canvas);
    auto* icon = CrossPromoIcon::Build(canvas, window);
    engine->Step();
    EXPECT_EQ(icon->promoStruct.baner, "CrossPromo/qelBaner");
    EXPECT_TRUE(icon->videoPlayer.Get()->IsPlaying("CrossPromo/qelVideo"));
    // The centre of the icon in canvas units: 16 + 52 = 68 across and 960 - 108 - 52 = 800 up.
    engine::Vec2 at = engine::Vec2(16 + 52, 960 - 108 - 52);
    engine::Input::InjectPress(at);
    // Six frames are enough for the press to grow the icon to its full 1.3, and six more after the
    // release bring it back to 1.0.
    engine->RunFrames(6);
    EXPECT_FLOAT_EQ(icon->GetGameObject()->GetTransform().LocalScale().x, 1.3f);
    engine::Input::InjectRelease(at);
    engine->RunFrames(6);
    EXPECT_FLOAT_EQ(icon->GetGameObject()->GetTransform().LocalScale().x, 1.0f);
    ASSERT_TRUE(window->IsOpen()) << "the tap opened the window";
    engine->RunFrames(30);
    EXPECT_EQ(window->baner.Get()->sprite, "CrossPromo/qelBaner");
    engine::log::Capture capture;
    ASSERT_TRUE(Click("WindowCrossPromo/Area/Play"));
    // The promotion has no link in this setup, so Play opens nothing, logs the reason and leaves
    // the window open.
    EXPECT_TRUE(links->Opened().empty());
    EXPECT_TRUE(capture.Contains("the link is empty"));
    EXPECT_TRUE(Open(window));
    window->Close();
    engine->Step();
    window->PlayClicked();
    window->CloseClicked();
    EXPECT_TRUE(capture.Contains("the link is empty"));
}

TEST_F(ServiceWindowsTest, PresentOkOpensThePostOrOnTheWebClosesOnRelease)
{
    // The window takes the post id from the map controller, so a bare one is created with just
    // that field set.
    engine::GameObject::Create("MapController")->AddComponent<MapController>()->facebookPresentPostId = "12_34";
    auto* w = WindowWebhookRewardInfo::Build(canvas);
    w->Open();
    engine->RunFrames(30);
    ASSERT_TRUE(Click("WindowWebhookRewardInfo/Area/Ok"));
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://social.test/game/posts/12_34"}));
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(Reported("FecebookPresentPopupShowMeTapped")) << ::testing::PrintToString(reports);

    Kind(engine::PlatformKind::WEB);
    // The first window is still fading out, so these frames let it finish before it is opened
    // again.
    engine->RunFrames(30);
    w->Open();
    engine->RunFrames(30);
    engine::log::Capture capture;
    engine::GameObject* ok = engine::GameObject::Find("Canvas/WindowWebhookRewardInfo/Area/Ok");
    ASSERT_NE(ok, nullptr);
    engine::Vec2 at = ok->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    // Press and release are injected separately, because on the web the page is asked for on the
    // press while the window closes on the release. A plain click would hide the state in between.
    engine::Input::InjectPress(at);
    engine->Step();
    EXPECT_TRUE(capture.Contains("https://social.test/game/posts/12_34 (second hook)"));
    EXPECT_TRUE(w->closeOnMouseUp);
    EXPECT_TRUE(Open(w)) << "held: still open";
    engine::Input::InjectRelease(at);
    engine->RunFrames(2);
    EXPECT_TRUE(w->IsClosing());
    // The single link is the one from the Android half; the web half went to the hosting page and
    // must not reach the opener.
    EXPECT_EQ(links->Opened().size(), 1u);
}

} // namespace
