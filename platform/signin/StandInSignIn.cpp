/*
 * Plays both sign-in services from a script. Each call takes its decision from the script, settles
 * the outcome and registers any new code at once, then hands the answer to a queue. The mutable
 * state sits behind a shared pointer that queued answers hold only weakly, so an answer that
 * outlives its service is dropped. The games service changes its signed-in state when the answer
 * is delivered, not when it is asked for.
 */
#include "platform/signin/StandInSignIn.h"

#include <random>

#include "engine/core/Log.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitReply.h"

namespace platform::signin {

namespace {

// The default registrar: opens the server at its default path for each call and reports any
// outcome but OK as false.
bool RegisterWithServer(const std::string& kind, const std::string& code, const std::string& userId,
                        const std::string& displayName)
{
    backend::BackendServer server(backend::BackendServer::Options{backend::BackendServer::DefaultPath(), std::nullopt});
    return server.RegisterCredential(kind, code, kind, userId, displayName) == backend::BackendServer::Outcome::OK;
}

// A fresh code from the kit's own generator, so a seeded run repeats.
std::string NewCode(std::mt19937_64& generator, const char* prefix)
{
    // Room for the prefix, a dash, 16 hex digits and the terminator; "SI" gives 19 characters.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s-%016llx", prefix, static_cast<unsigned long long>(generator()));
    return buffer;
}

} // namespace

// What a pending answer may need after the call returns. The service holds the only lasting strong
// reference.
struct StandInPlatformSignIn::State {
    kit::KitQueue* queue = nullptr;
    RegisterCode registerCode;
    std::mt19937_64 generator;
};

// Each option left empty gets a default: a new script, the main queue and RegisterWithServer. The
// queue is held as a plain pointer, so one passed in must outlive the service.
StandInPlatformSignIn::StandInPlatformSignIn(StandInSignInOptions options)
    : script(options.script ? options.script : std::make_shared<kit::KitScript>()), state(std::make_shared<State>())
{
    state->queue = options.queue ? options.queue : &kit::KitQueue::Main();
    state->registerCode = options.registerCode ? options.registerCode : RegisterCode(RegisterWithServer);
    // Seeded from the script, so the same seed and the same calls give the same codes.
    state->generator.seed(script->Seed());
}

// Tests the outcomes in a fixed order: offline, failure, cancel, success. The first three register
// no code, and an offline decision hides a failure text.
void StandInPlatformSignIn::SignIn(std::function<void(const SignInReply&)> reply)
{
    kit::KitDecision d = script->Next("SignIn");
    SignInReply r;
    if (d.offline) {
        r.error = "offline";
    } else if (d.fail) {
        r.error = d.error.empty() ? "sign-in failed" : d.error;
    } else if (script->Flag("cancel", false)) {
        r.error = "the player cancelled";
    } else {
        r.userId = script->Text("userId", "000123.signin-player");
        r.authorizationCode = NewCode(state->generator, "SI");
        // Registered before the answer is queued, so the caller can use the code as soon as it
        // arrives.
        if (!state->registerCode(backend::StandInBackend::SIGNIN_CREDENTIAL, r.authorizationCode, r.userId,
                                 script->Text("displayName", "Player"))) {
            // Clears the user id and code already filled in, so an error reply carries neither.
            r = SignInReply{};
            r.error = "the service is unavailable";
        }
    }
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, r, reply = std::move(reply)] {
                         // The lock fails once the service is destroyed, and the caller then gets
                         // no answer at all.
                         if (weak.lock() && reply) {
                             reply(r);
                         }
                     },
                     *state->queue);
}

// Besides the queue and generator, this holds the setup flags and the current player; the player's
// fields count only while authenticated is true.
struct StandInGamesService::State {
    kit::KitQueue* queue = nullptr;
    RegisterCode registerCode;
    std::mt19937_64 generator;
    bool initialized = false;
    bool active = false;
    GamesServiceConfiguration configuration;
    bool authenticated = false;
    std::string userId;
    std::string displayName;
    std::string serverCode;
};

StandInGamesService::StandInGamesService(StandInSignInOptions options)
    : script(options.script ? options.script : std::make_shared<kit::KitScript>()), state(std::make_shared<State>())
{
    state->queue = options.queue ? options.queue : &kit::KitQueue::Main();
    state->registerCode = options.registerCode ? options.registerCode : RegisterCode(RegisterWithServer);
    state->generator.seed(script->Seed());
}

void StandInGamesService::Initialize(const GamesServiceConfiguration& configuration)
{
    // A later call replaces the whole configuration; Authenticate reads the one in force when it
    // is called.
    state->configuration = configuration;
    state->initialized = true;
}

void StandInGamesService::Activate()
{
    state->active = true;
}

bool StandInGamesService::IsInitialized() const
{
    return state->initialized;
}

void StandInGamesService::Authenticate(bool promptEveryTime, std::function<void(GamesSignInStatus)> reply)
{
    (void)promptEveryTime;
    kit::KitDecision d = script->Next("Authenticate");
    GamesSignInStatus status = GamesSignInStatus::ERROR;
    std::string code;
    std::string userId = script->Text("userId", "g-player-1");
    std::string name = script->Text("displayName", "Player");
    // Both Initialize and Activate must have been called, in either order. If not, the caller
    // still gets its ERROR through the queue rather than at once.
    if (!state->initialized || !state->active || d.offline || d.fail) {
        status = GamesSignInStatus::ERROR;
    } else if (script->Flag("cancel", false)) {
        status = GamesSignInStatus::CANCELED;
    } else {
        status = GamesSignInStatus::SUCCESS;
        // Without a request for a code, sign-in succeeds with an empty one and nothing is
        // registered.
        if (state->configuration.requestServerAuthCode) {
            code = NewCode(state->generator, "GS");
            if (!state->registerCode(backend::StandInBackend::GAMES_CREDENTIAL, code, userId, name)) {
                // A code the server did not take would be useless to the caller, so the whole
                // sign-in fails.
                status = GamesSignInStatus::ERROR;
                code.clear();
            }
        }
    }
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, status, code, userId, name, reply = std::move(reply)] {
                         auto s = weak.lock();
                         if (!s) {
                             return;
                         }
                         // A failed or cancelled attempt leaves an earlier sign-in untouched. On
                         // success the fields are set before the reply runs, so the reply can read
                         // UserId and ServerAuthCode.
                         if (status == GamesSignInStatus::SUCCESS) {
                             s->authenticated = true;
                             s->userId = userId;
                             s->displayName = name;
                             s->serverCode = code;
                         }
                         if (reply) {
                             reply(status);
                         }
                     },
                     *state->queue);
}

bool StandInGamesService::IsAuthenticated() const
{
    return state->authenticated;
}

std::string StandInGamesService::UserId() const
{
    return state->authenticated ? state->userId : std::string();
}

std::string StandInGamesService::UserDisplayName() const
{
    return state->authenticated ? state->displayName : std::string();
}

std::string StandInGamesService::ServerAuthCode() const
{
    return state->authenticated ? state->serverCode : std::string();
}

// Forgets the player but keeps the configuration and both setup flags, so Authenticate works again
// without a new Initialize.
void StandInGamesService::SignOut()
{
    state->authenticated = false;
    state->userId.clear();
    state->displayName.clear();
    state->serverCode.clear();
}

} // namespace platform::signin
