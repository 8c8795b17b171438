// Sign-in windows against scripted kits (cancel, refusal, success and its follow-up), the disconnect
// question, the connection icon, the friends' pictures on disk and the friends' leaderboard window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/image/Png.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/WaitPanel.h"
#include "game/services/ConnectionStatusPanel.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/WindowAreSureDisconnect.h"
#include "game/services/WindowLeaderboard.h"
#include "game/services/WindowLogin.h"
#include "game/support/FlowFixture.h"
#include "game/support/services/ScriptedBackend.h"
#include "game/support/services/ScriptedSocial.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitQueue.h"
#include "game/services/PlayGamesPlatformHelper.h"
#include "platform/signin/SignInRegistry.h"
#include "platform/social/SocialRegistry.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

using fixtures::ScriptedSocial;

// The games service as the test sets it: a sign-in outcome and the player it names.
class ScriptedGames final : public platform::signin::GamesService {
public:
    // Read when the queued reply runs, not when the sign-in is asked for, so a test must leave it
    // alone until the answer has come.
    platform::signin::GamesSignInStatus outcome = platform::signin::GamesSignInStatus::SUCCESS;
    bool initialized = false;
    bool signedIn = false;
    platform::signin::GamesServiceConfiguration configuration;

    // Keeps the configuration so that a test can check what the game asked of the service.
    void Initialize(const platform::signin::GamesServiceConfiguration& c) override
    {
        configuration = c;
        initialized = true;
    }
    void Activate() override {}
    bool IsInitialized() const override { return initialized; }
    // The answer is posted, not given inside the call, so the caller sees a pending sign-in until
    // Frames drains the queue. signedIn is set before the reply, so a handler that asks
    // IsAuthenticated gets the new state. The posted lambda holds this object, which must
    // therefore outlive it.
    void Authenticate(bool, std::function<void(platform::signin::GamesSignInStatus)> reply) override
    {
        platform::kit::KitQueue::Main().Post([this, reply] {
            signedIn = outcome == platform::signin::GamesSignInStatus::SUCCESS;
            reply(outcome);
        });
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::string UserId() const override { return "g-7"; }
    std::string UserDisplayName() const override { return "Pat"; }
    std::string ServerAuthCode() const override { return "code"; }
    void SignOut() override { signedIn = false; }
};

// The registries own the scripted backend and social network. The raw pointers here are for
// setting them up and reading them back, and they end when TearDown sets the registries to null.
class AccountWindowsTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        persistence = MakePersistence();
        persistence->SetReady(true);
        auto b = std::make_unique<fixtures::ScriptedBackend>();
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        backend = b.get();
        backend->authenticated = false;
        // The id that a linked profile is expected to carry after a social sign-in.
        backend->connect.userId = "account-1";
        platform::backend::BackendRegistry::Set(std::move(b));
        auto s = std::make_unique<ScriptedSocial>();
        social = s.get();
        platform::social::SocialRegistry::Set(std::move(s));
        // The managers are singletons that outlive a test, so session, friends and waiting
        // transactions are cleared before the windows use them.
        FacebookManager::instance().Reset();
        DatabaseManager::instance().ResetSession();
        DatabaseManager::instance().transactions = TransactionsQueue();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        settings = engine::GameObject::Create("Settings", canvas);
        // Starts hidden, so finding it shown later proves that a window opened it as its
        // follow-up.
        settings->SetActive(false);
    }
    void TearDown() override
    {
        // Replies still queued are dropped before the backends go away, so none of them runs
        // against a removed one or inside the next test.
        platform::kit::KitQueue::Main().Clear();
        platform::backend::BackendRegistry::Set(nullptr);
        platform::social::SocialRegistry::Set(nullptr);
        FacebookManager::instance().Reset();
        DatabaseManager::instance().ResetSession();
        FlowFixture::TearDown();
    }
    // A reply queued in one frame is delivered at the start of the next, before the engine steps,
    // and the database manager then updates with that result. Tests count on this order when they
    // say after how many frames an answer is in.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            platform::kit::KitQueue::Main().Drain();
            engine->Step();
            DatabaseManager::instance().Update();
        }
    }
    static bool Shown(engine::GameObject* o) { return o != nullptr && o->ActiveInHierarchy(); }

    gametest::TestPersistence* persistence = nullptr;
    fixtures::ScriptedBackend* backend = nullptr;
    ScriptedSocial* social = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* settings = nullptr;
};

TEST_F(AccountWindowsTest, TheSocialSignInEndsInItsFollowUpWindow)
{
    struct Case {
        const char* name;
        bool loginSucceeds;
        bool backendRefuses;
        bool linked;
        bool errorWindow;
        bool socialAfter;
    };
    const Case cases[] = {
        {"cancelled at the social network", false, false, false, true, false},
        {"refused by the backend: logged out of the social network again", true, true, false, true, false},
        {"signed in", true, false, true, false, true},
    };
    // The cases share one fixture, so profile, login state, recorded paths and backend errors are
    // put back first. Without the fresh errors object, the refusal of the second case would also
    // fail the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().ClearProfile();
        social->loggedIn = false;
        social->loginSucceeds = c.loginSucceeds;
        social->paths.clear();
        backend->connect.errors = platform::backend::DataObject();
        if (c.backendRefuses)
            backend->connect.errors.SetString("authentication", "refused");
        WindowLogin* login = WindowLogin::Make(canvas, settings);
        login->Open();
        Frames(1);
        login->LoginWithFacebookClicked();
        EXPECT_TRUE(Shown(login->waitPanel->GetGameObject()));
        login->LoginWithFacebookClicked(); // a second tap under the wait panel changes nothing
        Frames(90);
        EXPECT_EQ(ProfileManager::instance().profile.onlineProfile, c.linked);
        EXPECT_EQ(Shown(login->connectionErrorWindow.Get()), c.errorWindow);
        // Exactly one follow-up appears: the error window after a failure or the settings after a
        // success. The login window itself is gone either way.
        EXPECT_EQ(Shown(settings), !c.errorWindow);
        EXPECT_FALSE(Shown(login->GetGameObject()));
        EXPECT_EQ(social->loggedIn, c.socialAfter);
        EXPECT_FALSE(DatabaseManager::instance().Busy());
        if (c.linked) {
            EXPECT_EQ(ProfileManager::instance().profile.onlineProfileId, "account-1");
            // The player's own picture is asked for once the link is made. Clearing the paths for
            // each case keeps this list down to one request.
            EXPECT_EQ(social->paths, Strings{"me/picture?type=square&height=512&width=512"});
            EXPECT_TRUE(DatabaseManager::instance().mustCheckProfileOnServer);
        }
        settings->SetActive(false);
    }
    // The cancelled case never reaches the backend, while the refused and the successful one each
    // reach it once. The second taps would raise the count above 2 if they started another
    // sign-in.
    EXPECT_EQ(std::count(backend->sent.begin(), backend->sent.end(), "connect social"), 2);
}

TEST_F(AccountWindowsTest, TheGamesServiceSignInLinksItsPlayerAndACancelShowsTheError)
{
    auto g = std::make_unique<ScriptedGames>();
    ScriptedGames* games = g.get();
    // The earlier service is kept and put back at the end of the test, because TearDown does not
    // touch this registry. The helper is reset after both changes so that it does not carry its
    // state over from one service to the other.
    auto previous = platform::signin::SignInRegistry::SetGamesService(std::move(g));
    PlayGamesPlatformHelper::Reset();
    // The cancel has to come first. The profile is not cleared between the rounds, so after a
    // success it would still be linked when the cancelled round expects it not to be.
    for (auto outcome : {platform::signin::GamesSignInStatus::CANCELED, platform::signin::GamesSignInStatus::SUCCESS}) {
        const bool ok = outcome == platform::signin::GamesSignInStatus::SUCCESS;
        SCOPED_TRACE(ok);
        games->outcome = outcome;
        WindowLogin* login = WindowLogin::Make(canvas, settings);
        login->Open();
        Frames(1);
        login->LoginWithGoogleClicked();
        Frames(90);
        EXPECT_EQ(ProfileManager::instance().profile.onlineProfile, ok);
        EXPECT_EQ(Shown(login->connectionErrorWindow.Get()), !ok);
        settings->SetActive(false);
    }
    // The service's user id gets a prefix, so g-7 is stored as GOOGLE_g-7, unlike the social
    // sign-in, which stores the backend's account id.
    EXPECT_EQ(ProfileManager::instance().profile.onlineProfileId, "GOOGLE_g-7");
    EXPECT_TRUE(PlayGamesPlatformHelper::Initialized());
    EXPECT_TRUE(games->configuration.requestServerAuthCode);
    EXPECT_FALSE(games->configuration.forceRefreshToken);
    // The disconnect also signs out of the games service.
    WindowAreSureDisconnect* question = WindowAreSureDisconnect::Make(canvas, settings);
    question->Open();
    Frames(1);
    question->DisconnectClicked();
    // No frame runs after the click, so the sign-out has to happen within DisconnectClicked
    // itself.
    EXPECT_FALSE(games->IsAuthenticated());
    platform::signin::SignInRegistry::SetGamesService(std::move(previous));
    PlayGamesPlatformHelper::Reset();
}

TEST_F(AccountWindowsTest, TheWindowGoneBeforeTheAnswerStillLinksTheProfileOnce)
{
    social->loginSucceeds = true;
    WindowLogin* login = WindowLogin::Make(canvas, settings);
    login->Open();
    Frames(1);
    login->LoginWithFacebookClicked();
    Frames(1); // the social answer: the backend's sign-in is on its way
    // The window dies between the two answers, when the social network has replied and the backend
    // has not. The rest of the sign-in must therefore not rely on the window: the profile is still
    // linked, by a single connect, and the database manager does not stay busy.
    engine::Destroy(login->GetGameObject());
    Frames(5);
    EXPECT_TRUE(ProfileManager::instance().profile.onlineProfile);
    EXPECT_EQ(std::count(backend->sent.begin(), backend->sent.end(), "connect social"), 1);
    EXPECT_FALSE(DatabaseManager::instance().Busy());
}

TEST_F(AccountWindowsTest, DisconnectUnlinksSignsOutAndTheIconFollowsWithinAFrame)
{
    ConnectionStatusPanel* icon = ConnectionStatusPanel::Build(canvas, {0, 0.9f}, {0.1f, 1});
    Frames(1);
    EXPECT_TRUE(Shown(icon->iconOff.Get()));
    // The signed-in state is set by hand on the backend, the social network and the profile, so
    // this test does not depend on the login window. One frame is then enough for the icon to
    // change.
    backend->authenticated = true;
    social->loggedIn = true;
    ProfileManager::instance().profile.onlineProfile = true;
    ProfileManager::instance().profile.onlineProfileId = "account-1";
    Frames(1);
    EXPECT_TRUE(Shown(icon->iconOn.Get()));
    EXPECT_FALSE(Shown(icon->iconOff.Get()));
    bool forgotten = false;
    FacebookManager::instance().forgetFriendsOnMap = [&] { forgotten = true; };
    WindowAreSureDisconnect* question = WindowAreSureDisconnect::Make(canvas, settings);
    question->Open();
    Frames(1);
    question->DisconnectClicked();
    Frames(1);
    EXPECT_FALSE(ProfileManager::instance().profile.onlineProfile);
    EXPECT_FALSE(social->loggedIn);
    EXPECT_TRUE(forgotten);
    EXPECT_TRUE(Shown(settings));
    EXPECT_TRUE(Shown(icon->iconOff.Get()));
}

TEST_F(AccountWindowsTest, FriendsPicturesComeOneAtATimeFromTheEndAndFilesOnDiskAreKept)
{
    FacebookManager& facebook = FacebookManager::instance();
    // B is on disk before the fetch, so it must not be downloaded again.
    ASSERT_TRUE(engine::image::Png::Save(engine::art::MakeSurface(128, 128).get(), FacebookManager::FriendPicturePath("B")));
    // Worked from the end: C is asked for first, "../x" is passed over because it is no plain id
    // for a file path, B is passed over because its file exists, and A comes last.
    facebook.FetchFriendsProfilePictures({"A", "B", "../x", "C"});
    EXPECT_TRUE(facebook.friendProfilePictureDownloadInProgress);
    EXPECT_EQ(social->paths, Strings{"C/picture?type=square&height=128&width=128"});
    // This frame delivers C's picture and sends the request for A, so two paths are recorded and
    // the flag stays set. The next frame delivers A and, with nothing left, clears it.
    Frames(1);
    EXPECT_EQ(social->paths, (Strings{"C/picture?type=square&height=128&width=128",
                                      "A/picture?type=square&height=128&width=128"}));
    EXPECT_TRUE(facebook.friendProfilePictureDownloadInProgress);
    Frames(1);
    EXPECT_FALSE(facebook.friendProfilePictureDownloadInProgress);
    EXPECT_TRUE(fs::exists(FacebookManager::FriendPicturePath("A")));
    EXPECT_TRUE(fs::exists(FacebookManager::FriendPicturePath("C")));
    // All on disk: nothing asked, the flag clear at once.
    social->paths.clear();
    facebook.FetchFriendsProfilePictures({"A", "B"});
    EXPECT_TRUE(social->paths.empty());
    EXPECT_FALSE(facebook.friendProfilePictureDownloadInProgress);
    // Refused sizes never reach the disk or the screen.
    social->pictureSize = 4000;
    facebook.FetchFriendsProfilePictures({"D"});
    Frames(1);
    EXPECT_FALSE(fs::exists(FacebookManager::FriendPicturePath("D")));
    // A file that exists but does not decode must give no sprite, whereas A, downloaded above,
    // gets its sprite name.
    std::ofstream(FacebookManager::FriendPicturePath("E"), std::ios::binary) << "not a png";
    EXPECT_EQ(FacebookManager::FriendPictureSprite("E"), "");
    EXPECT_EQ(FacebookManager::FriendPictureSprite("A"), "avatar/friend/A");
}

TEST_F(AccountWindowsTest, TheLeaderboardWindowRanksTheFriendsAndThePlayerByLevel)
{
    struct Case {
        std::vector<FacebookFriend> friends;
        int passed;
        Strings rows;
    };
    auto f = [](const char* id, int level, const char* name) {
        FacebookFriend x;
        x.id = id;
        x.maxLevel = level;
        x.name = name;
        return x;
    };
    const Case cases[] = {
        {{}, 0, {"YOU Level 0"}},
        {{}, 12, {"YOU Level 12"}},
        {{f("a", 5, "Ann"), f("b", 30, "Bo"), f("c", 12, "Cy")}, 12, {"Bo Level 30", "Cy Level 12", "YOU Level 12", "Ann Level 5"}},
    };
    // One window serves all the cases, so each Open must rebuild the rows and leave none from the
    // case before.
    WindowLeaderboard* window = WindowLeaderboard::Make(canvas);
    for (const Case& c : cases) {
        ProfileManager::instance().ClearProfile();
        // Marks levels 1 to passed, leaving index 0 alone, so 12 gives the row "YOU Level 12" and
        // 0 gives "YOU Level 0".
        for (int n = 1; n <= c.passed; ++n)
            ProfileManager::instance().profile.levelStats[static_cast<size_t>(n)].passed = true;
        FacebookManager::instance().facebookFriends = c.friends;
        window->Open();
        // Rows run from the highest level down. At equal levels the friend stands above the
        // player, as Cy does at level 12.
        EXPECT_EQ(window->RowTexts(), c.rows);
        // The ratio shrinks as rows are added: 3.0375 for one row and about 0.76 for four.
        EXPECT_FLOAT_EQ(window->ContentRatio(), 3.0375f / static_cast<float>(c.rows.size()));
        window->CloseClicked();
        // Gives the close time to finish before the next case opens the same window.
        Frames(30);
    }
}

} // namespace
