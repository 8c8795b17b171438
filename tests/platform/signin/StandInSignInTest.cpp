#include "platform/signin/StandInSignIn.h"

#include <gtest/gtest.h>

#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitQueue.h"
#include "tests/platform/support/TempFolder.h"

using platform::kit::KitScript;
using platform::signin::GamesSignInStatus;

namespace {

class StandInSignInTest : public ::testing::Test {
protected:
    // Declared before database, whose initialiser uses it; members are initialised in the order of
    // their declaration.
    test::TempFolder tmp{"signin-test"};
    platform::kit::KitQueue queue;
    std::filesystem::path database = tmp / "server/backend.sqlite";

    // The callback opens the server on the shared database for each registration, and reports
    // success when the outcome is OK. It captures the fixture and the options point to its queue,
    // so a service built from them must not be used after the test.
    platform::signin::StandInSignInOptions Options(std::shared_ptr<KitScript> script)
    {
        return {script, [this](const std::string& kind, const std::string& code, const std::string& user, const std::string& name) {
                    platform::backend::BackendServer server({database, std::string(R"({"accounts": []})")});
                    return server.RegisterCredential(kind, code, kind, user, name) ==
                           platform::backend::BackendServer::Outcome::OK;
                },
                &queue};
    }

    // One drain is one frame; the tests give each request two frames to answer.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            queue.Drain();
        }
    }

    // The database is shared while the folder differs per device, so two backends act as two
    // installations talking to one server.
    std::unique_ptr<platform::backend::StandInBackend> Backend(const std::string& device)
    {
        platform::backend::StandInBackend::Options o;
        o.database = database;
        o.deviceFolder = tmp / device;
        o.queue = &queue;
        o.seedText = R"({"accounts": []})";
        return std::make_unique<platform::backend::StandInBackend>(o);
    }
};

TEST_F(StandInSignInTest, EverySignInCodeOfOneUserSignsInToOneAccount)
{
    auto script = std::make_shared<KitScript>();
    script->SetValue("userId", "user-7");
    platform::signin::StandInPlatformSignIn signIn(Options(script));
    std::vector<std::string> accounts;
    // The user id in the script stays the same while each round signs in anew and connects from a
    // fresh device folder.
    for (int round = 0; round < 2; ++round) {
        std::optional<platform::signin::SignInReply> reply;
        signIn.SignIn([&](const auto& r) { reply = r; });
        EXPECT_FALSE(reply); // never inside the call
        Frames(2);
        ASSERT_TRUE(reply && reply->error.empty());
        EXPECT_EQ(reply->userId, "user-7");
        auto backend = Backend("device-" + std::to_string(round));
        std::optional<platform::backend::ConnectReply> connected;
        backend->ConnectWithSignInCode(reply->authorizationCode, "com.example", false, true,
                                       [&](const auto& r) { connected = r; });
        Frames(2);
        ASSERT_TRUE(connected && !connected->HasErrors());
        accounts.push_back(connected->userId);
    }
    EXPECT_EQ(accounts[0], accounts[1]);

    // Fails just the next SignIn; the reply must then carry the scripted text and no code.
    script->FailNext("SignIn", 1, "no network");
    std::optional<platform::signin::SignInReply> failed;
    signIn.SignIn([&](const auto& r) { failed = r; });
    Frames(2);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error, "no network");
    EXPECT_TRUE(failed->authorizationCode.empty());
}

TEST_F(StandInSignInTest, TheGamesServiceSignsInAsScriptedAndItsCodesMapToOneAccount)
{
    auto script = std::make_shared<KitScript>();
    script->SetValue("userId", "g-42");
    script->SetValue("displayName", "Pat");
    platform::signin::StandInGamesService games(Options(script));
    std::optional<GamesSignInStatus> status;
    games.Authenticate(true, [&](GamesSignInStatus s) { status = s; });
    Frames(2);
    EXPECT_EQ(status, GamesSignInStatus::ERROR); // not initialised yet

    // Authentication before this point answers ERROR, so both calls come before the rounds that
    // expect success.
    games.Initialize({true, false});
    games.Activate();
    std::vector<std::string> accounts;
    for (int round = 0; round < 2; ++round) {
        games.Authenticate(true, [&](GamesSignInStatus s) { status = s; });
        Frames(2);
        ASSERT_EQ(status, GamesSignInStatus::SUCCESS);
        EXPECT_EQ(games.UserId(), "g-42");
        EXPECT_EQ(games.UserDisplayName(), "Pat");
        auto backend = Backend("device-" + std::to_string(round));
        std::optional<platform::backend::ConnectReply> connected;
        backend->ConnectWithGamesServiceCode(games.ServerAuthCode(), "http://example.invalid/oauth2callback",
                                             games.UserDisplayName(), [&](const auto& r) { connected = r; });
        Frames(2);
        ASSERT_TRUE(connected && !connected->HasErrors());
        accounts.push_back(connected->userId);
    }
    EXPECT_EQ(accounts[0], accounts[1]);

    // The rounds above left the service signed in, so it signs out before the scripted cancel is
    // tried. The status still holds SUCCESS at this point, so CANCELED can come only from the new
    // answer.
    script->SetValue("cancel", true);
    games.SignOut();
    games.Authenticate(true, [&](GamesSignInStatus s) { status = s; });
    Frames(2);
    EXPECT_EQ(status, GamesSignInStatus::CANCELED);
    EXPECT_FALSE(games.IsAuthenticated());
}

} // namespace
