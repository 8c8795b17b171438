#include "platform/social/StandInSocialNetwork.h"

#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitQueue.h"
#include "tests/platform/support/TempFolder.h"

using platform::kit::KitScript;
using platform::social::LoginResult;
using platform::social::SocialPeople;
using platform::social::StandInSocialNetwork;

namespace {

// Each person is an id, a name and an emoji, the player first and then the friends. Bo has no
// emoji, so the picture request for f2 also covers that case.
SocialPeople People()
{
    return {{"p1", "Pat Doe", "🦊"}, {{"f1", "Ann Lee", "🐼"}, {"f2", "Bo", ""}}};
}

class StandInSocialNetworkTest : public ::testing::Test {
protected:
    test::TempFolder tmp{"social-test"};
    platform::kit::KitQueue queue;

    // Without a callback of its own, a test gets one that accepts each token and notes it in
    // registered. Each kit uses the same device folder, so making a second kit acts as a restart.
    std::unique_ptr<StandInSocialNetwork> MakeKit(std::shared_ptr<KitScript> script = nullptr,
                                                  StandInSocialNetwork::RegisterToken registerToken = {})
    {
        StandInSocialNetwork::Options o;
        o.script = script ? script : std::make_shared<KitScript>();
        o.people = People();
        o.deviceFolder = tmp / "device";
        o.queue = &queue;
        o.registerToken = registerToken ? registerToken : [this](const std::string& token, const SocialPeople& people) {
            registered.push_back(token);
            (void)people;
            return true;
        };
        return std::make_unique<StandInSocialNetwork>(std::move(o));
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            queue.Drain();
        }
    }

    // Init needs its two frames before the login is asked for. The ASSERT here leaves only this
    // helper, so a failed login marks the test as failed but does not stop the caller.
    void LogIn(StandInSocialNetwork& kit)
    {
        kit.Init();
        Frames(2);
        std::optional<LoginResult> result;
        kit.LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                     [&](const auto& r) { result = r.result; });
        Frames(2);
        ASSERT_EQ(result, LoginResult::OK);
    }

    std::vector<std::string> registered;
};

TEST_F(StandInSocialNetworkTest, EveryRequestAnswersLaterOnTheDrainingThreadAsScripted)
{
    // The requests have different reply types; call reduces each reply to one failed flag, so a
    // single loop can test them all.
    struct Operation {
        const char* name;
        bool needsInit;
        bool needsLogin;
        std::function<void(StandInSocialNetwork&, std::function<void(bool failed)>)> call;
    };
    const Operation operations[] = {
        {"Init", false, false, [](StandInSocialNetwork& k, auto done) { k.Init([done] { done(false); }); }},
        {"Login", true, false,
         [](StandInSocialNetwork& k, auto done) {
             k.LogInWithReadPermissions({"public_profile"}, [done](const auto& r) { done(r.result != LoginResult::OK); });
         }},
        {"GraphGet", true, true,
         [](StandInSocialNetwork& k, auto done) {
             k.GraphGet("me?fields=id", [done](const auto& r) { done(r.HasError()); });
         }},
        {"AppRequest", true, true,
         [](StandInSocialNetwork& k, auto done) {
             k.AppRequest("Come and play", [done](const auto& r) { done(r.result != LoginResult::OK); });
         }},
    };
    struct Case {
        const char* name;
        std::function<void(KitScript&, const std::string&)> script;
        // Counts drains from the moment of the request; 0 means that no answer came.
        int answeredAtFrame;
        bool failed;
    };
    // A plain answer takes two frames, and a delay of 3 adds to that, giving 5. Failures and being
    // offline do not change the time: they also answer at frame 2.
    const Case cases[] = {
        {"plain", [](KitScript&, const std::string&) {}, 2, false},
        {"fail", [](KitScript& s, const std::string& op) { s.FailNext(op, 1); }, 2, true},
        {"drop", [](KitScript& s, const std::string& op) { s.DropNext(op, 1); }, 0, false},
        {"delay", [](KitScript& s, const std::string& op) { s.DelayNext(op, 1, 3); }, 5, false},
        {"offline", [](KitScript& s, const std::string&) { s.SetOffline(true); }, 2, true},
    };
    for (const Operation& op : operations) {
        for (const Case& c : cases) {
            if (std::string(op.name) == "Init" && (c.failed)) {
                continue; // initialisation has no failure to report
            }
            SCOPED_TRACE(std::string(op.name) + " / " + c.name);
            auto script = std::make_shared<KitScript>();
            auto kit = MakeKit(script);
            // The device folder may still hold the login of an earlier round, which would let the
            // next operation start logged in.
            kit->LogOut();
            if (op.needsLogin) {
                LogIn(*kit);
            } else if (op.needsInit) {
                kit->Init();
                Frames(2);
            }
            // Scripted after the preparation, since a login made by LogIn would otherwise meet the
            // offline state, or use up the failure meant for the Login operation.
            c.script(*script, op.name);
            int answeredAt = 0;
            bool failed = false;
            // Stays true until the call has returned, so a callback that runs within the request
            // itself is caught.
            bool inside = true;
            std::thread::id thread;
            uint64_t start = queue.Frame();
            op.call(*kit, [&](bool f) {
                EXPECT_FALSE(inside);
                answeredAt = static_cast<int>(queue.Frame() - start);
                failed = f;
                thread = std::this_thread::get_id();
            });
            inside = false;
            // Ten frames go well past the latest expected answer at 5, so a dropped request has
            // had its chance to answer. They also run while the variables captured by reference
            // are still alive.
            Frames(10);
            EXPECT_EQ(answeredAt, c.answeredAtFrame);
            if (answeredAt) {
                EXPECT_EQ(failed, c.failed);
                EXPECT_EQ(thread, std::this_thread::get_id());
            }
        }
    }
}

TEST_F(StandInSocialNetworkTest, GraphAnswersTheIdThePicturesAndErrorsForEverythingElse)
{
    auto kit = MakeKit();
    LogIn(*kit);
    struct Row {
        std::string path;
        std::string id;  // dictionary "id"
        int picture;     // image side, 0 none
        bool error;
    };
    // Both refusals of a picture end in an error reply, but for different reasons: "stranger" is a
    // well-formed id that is not among the people, while the path with dots does not parse.
    const Row rows[] = {
        {"me?fields=id", "p1", 0, false},
        {"me/picture?type=square&height=512&width=512", "", 512, false},
        {"f2/picture?type=square&height=128&width=128", "", 128, false},
        {"stranger/picture?type=square&height=128&width=128", "", 0, true},
        {"f1/../../x/picture?type=square&height=128&width=128", "", 0, true},
        {"me/friends", "", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        std::optional<platform::social::GraphReply> reply;
        kit->GraphGet(r.path, [&](const auto& g) { reply = g; });
        Frames(2);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->HasError(), r.error);
        // A reply without an id counts as an empty string here, so picture and error rows must not
        // carry one.
        EXPECT_EQ(reply->dictionary.count("id") ? reply->dictionary.at("id") : "", r.id);
        EXPECT_EQ(reply->HasImage() ? reply->image->w : 0, r.picture);
    }
}

TEST_F(StandInSocialNetworkTest, ALoginRegistersItsTokenSurvivesARestartAndEndsWithLogOut)
{
    {
        auto kit = MakeKit();
        LogIn(*kit);
        ASSERT_EQ(registered.size(), 1u);
        EXPECT_EQ(kit->AccessToken(), registered[0]);
    }
    {
        // A new kit on the same folder finds the login and its token without Init or another
        // registration.
        auto kit = MakeKit();
        EXPECT_TRUE(kit->IsLoggedIn());
        EXPECT_EQ(kit->AccessToken(), registered[0]);
        kit->LogOut();
        EXPECT_EQ(kit->AccessToken(), "");
    }
    auto script = std::make_shared<KitScript>();
    script->SetValue("cancelLogin", true);
    auto kit = MakeKit(script);
    // The LogOut above reached the device folder as well, so this third kit starts logged out.
    EXPECT_FALSE(kit->IsLoggedIn());
    kit->Init();
    Frames(2);
    std::optional<LoginResult> result;
    kit->LogInWithReadPermissions({}, [&](const auto& r) { result = r.result; });
    Frames(2);
    EXPECT_EQ(result, LoginResult::CANCELLED);
    EXPECT_FALSE(kit->IsLoggedIn());

    // The backend's server refusing the token makes the login an error.
    auto refused = MakeKit(nullptr, [](const std::string&, const SocialPeople&) { return false; });
    refused->Init();
    Frames(2);
    // result still holds CANCELLED from the login before, so ERROR shows that this login gave its
    // own answer.
    refused->LogInWithReadPermissions({}, [&](const auto& r) { result = r.result; });
    Frames(2);
    EXPECT_EQ(result, LoginResult::ERROR);
}

TEST_F(StandInSocialNetworkTest, TheTokenSignsInToTheBackendAsThePlayerWithTheFriends)
{
    auto database = tmp / "server/backend.sqlite";
    // Runs during LogIn and opens the server for that one registration, so the token is in the
    // database before the backend below is asked to accept it. The token is stored with the
    // player's id, name and both friends.
    auto registerToken = [&](const std::string& token, const SocialPeople& people) {
        // The seed gives an account to f1 but none to f2, so the list of game friends must shrink
        // from two to one.
        platform::backend::BackendServer server({database, std::string(R"({"accounts": [{"socialId": "f1", "name": "Ann Lee"}]})")});
        return server.RegisterCredential("social", token, "social", people.player.id, people.player.name, {"f1", "f2"}) ==
               platform::backend::BackendServer::Outcome::OK;
    };
    auto social = MakeKit(nullptr, registerToken);
    LogIn(*social);
    platform::backend::StandInBackend::Options o;
    o.database = database;
    o.deviceFolder = tmp / "backend-device";
    o.queue = &queue;
    platform::backend::StandInBackend backend(o);
    std::optional<platform::backend::ConnectReply> connected;
    backend.ConnectWithSocialToken(social->AccessToken(), false, true, [&](const auto& r) { connected = r; });
    Frames(2);
    ASSERT_TRUE(connected && !connected->HasErrors());
    // The backend is handed just the token, so the name must come from what was registered with
    // it.
    EXPECT_EQ(connected->displayName, "Pat Doe");
    std::optional<platform::backend::FriendsReply> friends;
    backend.ListGameFriends([&](const auto& r) { friends = r; });
    Frames(2);
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->friends.size(), 1u); // f2 does not play
    EXPECT_EQ(friends->friends[0].externalIds.at("FB"), "f1");
}

} // namespace
