// kitdevice: one headless device driving the online kits the way the game does, for tests and for
// looking at the stand-in backend by hand. Runs its commands in order, each until its reply:
//
//   kitdevice --data DIR [--backend-db FILE] [--kits FILE] COMMAND...
//     login                 social login, then the backend's sign-in with its token
//     check                 the profile check: "valid=0|1 timestamp=N"
//     add-profile COINS     upload a whole profile holding COINS coins
//     update-coins DELTA    upload a batch of DELTA coins
//     profile               download: "coins=N timestamp=N"
//     friends               the friends who play: "friend ID NAME maxLevel=N"
//     leaderboard LEVEL     the friends' scores of a level: "row ID NAME SCORE"
//     picture ID SIZE FILE  the social picture of "me" or a friend, saved as PNG
//     status                "authenticated=0|1 user=ID"
//     reset                 sign out of the backend
// Exit code 0 when every command got a good answer, 1 otherwise, 2 for a bad command line.

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/backend/BackendServer.h"
#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSystem.h"
#include "platform/social/SocialRegistry.h"

namespace {

using platform::backend::BackendRegistry;
using platform::backend::DataObject;
using platform::backend::EventReply;

// Steps frames until `done` says so; false after ten seconds of frames.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& done)
{
    // 600 frames are ten seconds at 60 frames a second. The condition is tested before a step, so
    // an answer that is already there costs no frame.
    for (int i = 0; i < 600; ++i) {
        if (done()) {
            return true;
        }
        engine.Step();
    }
    std::cerr << "kitdevice: no answer\n";
    return false;
}

// Sends one event and waits for its answer. An empty result means no answer in time or an answer
// with errors; the reason has then been printed, so callers only need to return 1.
std::optional<EventReply> Send(engine::Engine& engine, const std::string& key, const DataObject& attributes)
{
    std::optional<EventReply> reply;
    // The callback fills the local reply while StepUntil runs frames, which is what turns the
    // asynchronous call into a plain return value.
    BackendRegistry::Get().SendEvent(key, attributes, [&](const EventReply& r) { reply = r; });
    if (!StepUntil(engine, [&] { return reply.has_value(); })) {
        return std::nullopt;
    }
    if (reply->HasErrors()) {
        std::cerr << "kitdevice: " << key << " answered " << reply->errors.ToJson() << "\n";
        return std::nullopt;
    }
    return reply;
}

// Works in three stages, each waited for before the next: start the social kit, log in to it, then
// sign in to the backend. The order is fixed because the last stage needs the access token the
// second one yields.
bool Login(engine::Engine& engine)
{
    auto& social = platform::social::SocialRegistry::Get();
    // A second login command in the same run finds the kit started and goes straight to logging
    // in.
    if (!social.IsInitialized()) {
        social.Init();
        if (!StepUntil(engine, [&] { return social.IsInitialized(); })) {
            return false;
        }
    }
    std::optional<platform::social::LoginReply> login;
    social.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [&](const auto& r) { login = r; });
    // The result is read only once the wait has succeeded. After a timeout login is still empty,
    // which is why the message below tests it before taking its error text.
    if (!StepUntil(engine, [&] { return login.has_value(); }) || login->result != platform::social::LoginResult::OK) {
        std::cerr << "kitdevice: social login failed " << (login ? login->error : "") << "\n";
        return false;
    }
    std::optional<platform::backend::ConnectReply> connect;
    BackendRegistry::Get().ConnectWithSocialToken(social.AccessToken(), false, true, [&](const auto& r) { connect = r; });
    // Follows the same pattern as the social login: a timeout leaves connect empty, an answer with
    // errors leaves it filled, and both end in false.
    if (!StepUntil(engine, [&] { return connect.has_value(); }) || connect->HasErrors()) {
        std::cerr << "kitdevice: backend sign-in failed " << (connect ? connect->errors.ToJson() : "") << "\n";
        return false;
    }
    std::cout << "user=" << connect->userId << "\n";
    return true;
}

// Builds a complete upload in which only the coins vary; the other counters, the level statistics
// and the highest level are zero or empty.
DataObject Profile(int coins)
{
    DataObject prof;
    prof.SetInt("coins", coins);
    prof.SetInt("tokens", 0);
    for (const char* key : {"powerup1", "powerup2", "powerup3", "powerup4", "powerup5", "removeAds", "booster1", "booster2",
                            "booster3"}) {
        prof.SetInt(key, 0);
    }
    prof.SetString("daylyRewardState", "0|0|0|0,0,0,0,0,0,0,0,0");
    prof.SetString("animals", "");
    DataObject attributes;
    attributes.SetObject("PROF", prof);
    attributes.SetObject("LVL_STATS", DataObject());
    attributes.SetInt("MAX_LEVEL", 0);
    return attributes;
}

// Works through the list from left to right and stops with 1 at the first command that fails. Bad
// values and unknown commands leave by exception, which main turns into exit code 2.
int Run(engine::Engine& engine, const std::vector<std::string>& commands)
{
    // stoi throws when the text does not start with a number or the number does not fit an int;
    // both end in main's handler.
    auto number = [](const std::string& text) { return std::stoi(text); };
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string& c = commands[i];
        // Moves the loop's own index forward, so a value is never taken for a command. In
        // "add-profile 50 profile" it returns 50 and the loop goes on with profile. The reference
        // c keeps naming the current command, which the error text uses.
        auto argument = [&]() -> std::string {
            if (i + 1 >= commands.size()) {
                throw std::invalid_argument(c + " needs a value");
            }
            return commands[++i];
        };
        if (c == "login") {
            if (!Login(engine)) {
                return 1;
            }
        } else if (c == "check") {
            auto r = Send(engine, "IS_VALID_PROF", {});
            if (!r) {
                return 1;
            }
            // Fields missing from the answer are printed as valid=0 and timestamp=-1, so the
            // output line keeps its form.
            std::cout << "valid=" << (r->scriptData.GetBool("isValidProfile").value_or(false) ? 1 : 0)
                      << " timestamp=" << r->scriptData.GetLong("profileSaveTimestamp").value_or(-1) << "\n";
        } else if (c == "add-profile") {
            // The number is read before Send is entered, so a missing or malformed value throws
            // before anything reaches the backend.
            auto r = Send(engine, "ADD_NEW_PROFILE", Profile(number(argument())));
            if (!r) {
                return 1;
            }
            std::cout << "timestamp=" << r->scriptData.GetLong("profileSaveTimestamp").value_or(-1) << "\n";
        } else if (c == "update-coins") {
            DataObject batch;
            // The change sits in an object of its own under STRUCT, apart from MAX_LEVEL. A
            // negative number is parsed too and takes coins away.
            batch.SetInt("coins", number(argument()));
            DataObject attributes;
            attributes.SetObject("STRUCT", batch);
            attributes.SetInt("MAX_LEVEL", 0);
            auto r = Send(engine, "UPDATE_PROFILE", attributes);
            if (!r) {
                return 1;
            }
            std::cout << "timestamp=" << r->scriptData.GetLong("profileSaveTimestamp").value_or(-1) << "\n";
        } else if (c == "profile") {
            auto r = Send(engine, "GET_PROFILE", {});
            if (!r) {
                return 1;
            }
            // The profile itself may be absent from a good answer; coins=-1 then tells this apart
            // from a profile with 0 coins.
            auto data = r->scriptData.GetObject("profileData");
            std::cout << "coins=" << (data ? data->GetInt("coins").value_or(-1) : -1)
                      << " timestamp=" << r->scriptData.GetLong("profileSaveTimestamp").value_or(-1) << "\n";
        } else if (c == "friends") {
            std::optional<platform::backend::FriendsReply> reply;
            // Friends have their own call and reply type, so the wait and the error test are
            // repeated here in place of Send.
            BackendRegistry::Get().ListGameFriends([&](const auto& r) { reply = r; });
            if (!StepUntil(engine, [&] { return reply.has_value(); }) || reply->HasErrors()) {
                return 1;
            }
            for (const auto& f : reply->friends) {
                std::cout << "friend " << f.externalIds.at("FB") << " " << f.displayName
                          << " maxLevel=" << f.scriptData.GetInt("maxLevel").value_or(-1) << "\n";
            }
        } else if (c == "leaderboard") {
            DataObject attributes;
            attributes.SetInt("LVL_NUM", number(argument()));
            auto r = Send(engine, "GET_FR_LVL_LB", attributes);
            if (!r) {
                return 1;
            }
            // An answer without the list is treated as an empty one: no rows are printed and the
            // command still succeeds.
            for (const auto& row : r->scriptData.GetObjectList("leaderbord").value_or(std::vector<DataObject>{})) {
                std::cout << "row " << row.GetString("fbId").value_or("?") << " " << row.GetString("name").value_or("?")
                          << " " << row.GetInt("score").value_or(-1) << "\n";
            }
        } else if (c == "picture") {
            // Three separate statements fix the reading order as id, size, file. Inside a single
            // expression C++ would not promise that order.
            std::string id = argument();
            std::string size = argument();
            std::string file = argument();
            std::optional<platform::social::GraphReply> reply;
            platform::social::SocialRegistry::Get().GraphGet(
                id + "/picture?type=square&height=" + size + "&width=" + size, [&](const auto& r) { reply = r; });
            // Saving is the last part of the condition, so it runs only when an image has arrived,
            // and a file that cannot be written ends in the same exit code 1.
            if (!StepUntil(engine, [&] { return reply.has_value(); }) || !reply->HasImage() ||
                !engine::image::Png::Save(reply->image.get(), file)) {
                std::cerr << "kitdevice: no picture " << (reply ? reply->error : "") << "\n";
                return 1;
            }
        } else if (c == "status") {
            // Read straight from the registry without running a frame, so it shows the state the
            // previous commands have left.
            auto& backend = BackendRegistry::Get();
            std::cout << "authenticated=" << (backend.IsAuthenticated() ? 1 : 0) << "\n";
        } else if (c == "reset") {
            BackendRegistry::Get().Reset();
        } else {
            // Found only when its turn comes, so the commands before it have already run and taken
            // effect.
            throw std::invalid_argument("unknown command " + c);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::ApplicationSettings settings;
    settings.headless = true;
    std::string kits;
    std::vector<std::string> commands;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option counts only if a value follows. A trailing --data falls through to the
        // commands, so it cannot set an empty folder unnoticed.
        if ((a == "--data" || a == "--backend-db" || a == "--kits") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--data") {
                settings.dataDir = value;
            } else if (a == "--backend-db") {
                // Set as a default during parsing, so it is already in place when the kits are
                // installed below.
                platform::backend::BackendServer::SetDefaultPath(value);
            } else {
                kits = value;
            }
        } else {
            commands.push_back(a);
        }
    }
    // The data folder has no fallback: without it, or without a command, nothing is started.
    if (settings.dataDir.empty() || commands.empty()) {
        std::cerr << "usage: kitdevice --data DIR [--backend-db FILE] [--kits FILE] COMMAND...\n";
        return 2;
    }
    // The settings go in before the log file is started and the engine is built, so both begin
    // with the headless mode and the data folder in place.
    engine::Application::Configure(settings);
    engine::log::SetQuiet(true);
    engine::Application::StartLogFile();
    engine::Engine engine;
    platform::kit::KitSystem::Install(engine);
    if (!kits.empty()) {
        platform::kit::KitScripts::LoadFile(kits);
    }
    int code = 0;
    try {
        // Exceptions are caught here so that the clean-up below runs after a bad command as well.
        code = Run(engine, commands);
    } catch (const std::exception& e) {
        std::cerr << "kitdevice: " << e.what() << "\n";
        code = 2;
    }
    // The engine is a local object and is destroyed on return, so both registries are emptied
    // while it still exists.
    platform::backend::BackendRegistry::Set(nullptr);
    platform::social::SocialRegistry::Set(nullptr);
    return code;
}
