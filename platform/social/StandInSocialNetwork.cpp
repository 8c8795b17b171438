/*
 * Answers the social kit's calls in-process, from a fixed set of people and a script that can make
 * requests fail or be cancelled. Login, graph and invitation requests work out their result in the
 * call itself and queue its delivery, while logging out and app events act at once. Queued answers
 * reach the shared state through a weak pointer, so one that outlives the kit does nothing. Login
 * needs a finished Init; graph and invitation requests need a token, from a login or from the
 * saved login file.
 */
#include "platform/social/StandInSocialNetwork.h"

#include <random>

#include "engine/core/Log.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitFiles.h"
#include "platform/kit/KitReply.h"
#include "platform/storage/SafeFile.h"

namespace platform::social {

namespace {

// Returns "SN" and four random 32-bit numbers of eight hex digits each, 34 characters in all.
std::string NewToken()
{
    static std::random_device device;
    std::uniform_int_distribution<uint32_t> digits(0, 0xffffffffu);
    std::string token = "SN";
    char buffer[9];
    for (int i = 0; i < 4; ++i) {
        // Zero padding keeps the length fixed: 255 becomes "000000ff". The buffer holds eight
        // digits and the terminating null.
        std::snprintf(buffer, sizeof buffer, "%08x", digits(device));
        token += buffer;
    }
    return token;
}

// The default way to register a token. Only the friends' ids go to the server, and an outcome
// other than OK makes the login fail.
bool RegisterWithServer(const std::string& token, const SocialPeople& people)
{
    backend::BackendServer server(backend::BackendServer::Options{backend::BackendServer::DefaultPath(), std::nullopt});
    std::vector<std::string> friends;
    for (const auto& f : people.friends) {
        friends.push_back(f.id);
    }
    return server.RegisterCredential(backend::StandInBackend::SOCIAL_CREDENTIAL, token, "social", people.player.id,
                                     people.player.name, friends) == backend::BackendServer::Outcome::OK;
}

} // namespace

// The kit owns this through a shared pointer, while queued answers hold weak ones; destroying the
// kit therefore silences answers still waiting.
struct StandInSocialNetwork::State {
    SocialPeople people;
    // Borrowed, not owned, so it must outlive the kit.
    kit::KitQueue* queue = nullptr;
    std::filesystem::path loginFile;
    RegisterToken registerToken;
    bool initialized = false;
    // Empty means logged out; IsLoggedIn() tests nothing else.
    std::string token;
    std::vector<AppEvent> appEvents;
    AppEventSink sink;
    int activations = 0;
    uint64_t requests = 0;
};

StandInSocialNetwork::StandInSocialNetwork(Options options)
    : script(options.script ? options.script : std::make_shared<kit::KitScript>()), state(std::make_shared<State>())
{
    state->people = options.people ? *options.people : SocialGraph::Load();
    state->queue = options.queue ? options.queue : &kit::KitQueue::Main();
    state->registerToken = options.registerToken ? options.registerToken : RegisterToken(RegisterWithServer);
    std::filesystem::path folder = options.deviceFolder.empty() ? kit::KitFiles::Folder("social") : options.deviceFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    state->loginFile = folder / "login.json";
    if (auto saved = kit::KitFiles::LoadJson(state->loginFile, 64 * 1024)) {
        // A login of another player (the social file changed) is not kept.
        if (saved->is_object() && saved->value("playerId", std::string()) == state->people.player.id) {
            // A restored token makes IsLoggedIn() true straight away, even before Init().
            state->token = saved->value("token", std::string());
        }
    }
}

StandInSocialNetwork::~StandInSocialNetwork() = default;

bool StandInSocialNetwork::IsInitialized() const
{
    return state->initialized;
}

void StandInSocialNetwork::Init(std::function<void()> done)
{
    kit::KitDecision d = script->Next("Init");
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, done = std::move(done)] {
                         auto s = weak.lock();
                         if (!s) {
                             return;
                         }
                         // Set before the callback, so that `done` can already log in. The locked
                         // pointer `s` keeps the state alive even if the callback destroys the
                         // kit.
                         s->initialized = true;
                         if (done) {
                             done();
                         }
                     },
                     *state->queue);
}

void StandInSocialNetwork::ActivateApp()
{
    ++state->activations;
}

bool StandInSocialNetwork::IsLoggedIn() const
{
    return !state->token.empty();
}

std::string StandInSocialNetwork::AccessToken() const
{
    return state->token;
}

// The first condition that applies decides the answer: not initialised, offline, scripted failure,
// cancelled. The script is asked for its decision even when the kit is not initialised.
void StandInSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void(const LoginReply&)> reply)
{
    (void)permissions;
    kit::KitDecision d = script->Next("Login");
    LoginReply r;
    std::string token;
    if (!state->initialized) {
        r.error = "the kit is not initialised";
    } else if (d.offline) {
        r.error = "offline";
    } else if (d.fail) {
        r.error = d.error.empty() ? "login failed" : d.error;
    } else if (script->Flag("cancelLogin", false)) {
        r.result = LoginResult::CANCELLED;
    } else {
        token = NewToken();
        // Registration comes before the answer is queued, so the server has accepted the token by
        // the time the caller sees it. On failure the token is cleared, which tells the queued
        // answer to store nothing.
        if (state->registerToken(token, state->people)) {
            r.result = LoginResult::OK;
        } else {
            token.clear();
            r.error = "the service is unavailable";
        }
    }
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, r, token, reply = std::move(reply)] {
                         auto s = weak.lock();
                         if (!s) {
                             return;
                         }
                         if (!token.empty()) {
                             // Token and file are updated before the reply, so a callback can use
                             // AccessToken() at once. Until this runs, IsLoggedIn() keeps its old
                             // result.
                             s->token = token;
                             kit::KitFiles::SaveJson(s->loginFile, {{"playerId", s->people.player.id}, {"token", token}}, true);
                         }
                         if (reply) {
                             reply(r);
                         }
                     },
                     *state->queue);
}

void StandInSocialNetwork::LogOut()
{
    state->token.clear();
    // Keeps the next kit on this folder from restoring the login.
    storage::SafeFile().Delete(state->loginFile);
}

void StandInSocialNetwork::GraphGet(const std::string& path, std::function<void(const GraphReply&)> reply)
{
    kit::KitDecision d = script->Next("GraphGet");
    GraphReply r;
    std::string error;
    // Parsed up front, but a bad path is reported only if the request is not offline, failed or
    // logged out.
    std::optional<GraphPath> parsed = SocialGraph::ParsePath(path, error);
    if (d.offline) {
        r.error = "offline";
    } else if (d.fail) {
        r.error = d.error.empty() ? "graph request failed" : d.error;
    } else if (!IsLoggedIn()) {
        r.error = "not logged in";
    } else if (!parsed) {
        r.error = error;
    } else if (parsed->kind == GraphPath::Kind::ME_ID) {
        r.dictionary["id"] = state->people.player.id;
    } else {
        // The player is matched first, by "me" or by id, and the loop keeps a person already
        // found, so the first match wins if ids repeat.
        const SocialPerson* person = parsed->who == "me" || parsed->who == state->people.player.id ? &state->people.player : nullptr;
        for (const auto& f : state->people.friends) {
            person = person ? person : (f.id == parsed->who ? &f : nullptr);
        }
        if (person) {
            r.image = SocialGraph::Picture(*person, parsed->size);
        } else {
            r.error = "unknown user id";
        }
    }
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, r = std::move(r), reply = std::move(reply)] {
                         if (weak.lock() && reply) {
                             reply(r);
                         }
                     },
                     *state->queue);
}

void StandInSocialNetwork::AppRequest(const std::string& message, std::function<void(const AppRequestReply&)> reply)
{
    kit::KitDecision d = script->Next("AppRequest");
    AppRequestReply r;
    if (d.offline) {
        r.error = "offline";
    } else if (d.fail) {
        r.error = d.error.empty() ? "request failed" : d.error;
    } else if (!IsLoggedIn()) {
        r.error = "not logged in";
    } else if (script->Flag("cancelAppRequest", false)) {
        r.result = LoginResult::CANCELLED;
    } else {
        r.result = LoginResult::OK;
        // Only a sent invitation takes a number, and counting up first makes the first id
        // "request-1".
        r.requestId = "request-" + std::to_string(++state->requests);
        engine::log::Info("Social: invitation sent ({} characters)", message.size());
    }
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, r = std::move(r), reply = std::move(reply)] {
                         if (weak.lock() && reply) {
                             reply(r);
                         }
                     },
                     *state->queue);
}

void StandInSocialNetwork::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                       const std::map<std::string, std::string>& parameters)
{
    AppEvent e{name, valueToSum, parameters};
    // The sink runs inside this call and before the event is stored, so a sink that reads
    // AppEvents() does not find this event yet.
    if (state->sink) {
        state->sink(e);
    }
    state->appEvents.push_back(std::move(e));
}

void StandInSocialNetwork::SetAppEventSink(AppEventSink sink)
{
    state->sink = std::move(sink);
}

// Oldest first. A later LogAppEvent() can invalidate iterators and element references taken from
// this list.
const std::vector<StandInSocialNetwork::AppEvent>& StandInSocialNetwork::AppEvents() const
{
    return state->appEvents;
}

const SocialPeople& StandInSocialNetwork::People() const
{
    return state->people;
}

} // namespace platform::social
