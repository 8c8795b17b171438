/*
 * Serves the client side of the backend by calling a BackendServer in the same process. A request
 * first takes the script's decision, then checks the connection, a scripted failure and a drop, in
 * that order; if it gets through, the server is called at once and only the answer waits in the
 * queue. The connection, the session and its file live in State, which queued answers reach
 * through weak pointers, so an answer that comes due after the kit is gone does nothing. A lost
 * connection stays lost until Reconnect, which also resumes a sign-in read from the device.
 */
#include "platform/backend/StandInBackend.h"

#include "engine/core/Log.h"
#include "platform/kit/KitFiles.h"
#include "platform/kit/KitReply.h"
#include "platform/kit/KitScripts.h"
#include "platform/storage/SafeFile.h"

namespace platform::backend {

namespace {

DataObject Error(const std::string& key, const std::string& value)
{
    DataObject e;
    e.SetString(key, value);
    return e;
}

// A scripted failure without an error text of its own still gets a non-empty one, so callers can
// tell it from success.
DataObject ScriptedError(const kit::KitDecision& d)
{
    return Error("error", d.error.empty() ? "SCRIPTED_FAILURE" : d.error);
}

} // namespace

// Shared by the kit and, weakly, by its queued answers. The queue is only borrowed and must
// outlive the kit's use of it.
struct StandInBackend::State {
    std::unique_ptr<BackendServer> server;
    kit::KitQueue* queue = nullptr;
    std::filesystem::path sessionFile;
    bool connected = false;
    // The signed-in session (verified with the server), and one read from the device but not verified
    // yet because the kit was not connected.
    std::optional<BackendServer::Session> session;
    std::optional<BackendServer::Session> unverified;
    kit::Listeners<const std::string&> authenticated;

    // Without a session an empty object is written; the constructor finds no token in it and
    // treats the device as signed out.
    void SaveSession()
    {
        nlohmann::json j = nlohmann::json::object();
        if (session) {
            j = {{"userId", session->userId}, {"displayName", session->displayName}, {"token", session->token}};
        }
        kit::KitFiles::SaveJson(sessionFile, j, true);
    }

    // Clears the sign-in in memory and on the device together; if the file stayed, the next start
    // would load the old token again.
    void ForgetSession()
    {
        session.reset();
        unverified.reset();
        storage::SafeFile().Delete(sessionFile);
    }

    // With a connection: the stored sign-in is resumed when the server still knows it.
    void Verify()
    {
        if (!unverified || !connected) {
            return;
        }
        // An empty result can mean an unknown token or a failed database. The check of Open that
        // follows must come before the sign-in is judged: when the database failed, unverified is
        // kept, so a later Reconnect can try the same token again.
        std::optional<BackendServer::Session> resumed = server->Resume(unverified->token);
        if (!server->Open()) {
            connected = false;
            return;
        }
        if (resumed) {
            session = resumed;
            unverified.reset();
            engine::log::Info("Backend: signed in again as {}", session->userId);
        } else {
            engine::log::Warning("Backend: the server no longer knows this device's sign-in; signed out");
            ForgetSession();
        }
    }
};

StandInBackend::StandInBackend(Options options)
    : script(options.script ? options.script : std::make_shared<kit::KitScript>()), state(std::make_shared<State>())
{
    // A script and a queue are filled in when the options have none, so the other methods use both
    // without a null check.
    state->queue = options.queue ? options.queue : &kit::KitQueue::Main();
    std::filesystem::path folder = options.deviceFolder.empty() ? kit::KitFiles::Folder("backend") : options.deviceFolder;
    std::error_code ec;
    // With the error code, a folder that cannot be made does not throw out of the constructor.
    std::filesystem::create_directories(folder, ec);
    state->sessionFile = folder / "session.json";
    std::filesystem::path database = options.database.empty() ? BackendServer::DefaultPath() : options.database;
    state->server = std::make_unique<BackendServer>(BackendServer::Options{database, options.seedText, options.busyTimeoutMs});

    if (auto saved = kit::KitFiles::LoadJson(state->sessionFile, 64 * 1024)) {
        const auto& j = *saved;
        // Both the token and the user id must be there; anything less counts as no stored sign-in.
        // The session stays unverified until the server has confirmed it, and newPlayer is false
        // because the account existed before this start.
        if (j.is_object() && j.value("token", std::string()).size() > 0 && j.value("userId", std::string()).size() > 0) {
            state->unverified = BackendServer::Session{j.value("userId", std::string()), j.value("displayName", std::string()),
                                                       j.value("token", std::string()), false};
        }
    }
    state->connected = !script->Offline() && state->server->Open();
    if (!state->connected) {
        engine::log::Warning("Backend: not connected ({})", script->Offline() ? "offline" : "server unavailable");
    }
    // Needs connected to be set first, as Verify returns at once without a connection. After an
    // offline start the stored sign-in waits in unverified.
    state->Verify();
}

StandInBackend::~StandInBackend() = default;

BackendServer& StandInBackend::Server()
{
    return *state->server;
}

// Takes the script's decision for one call. An offline decision also clears connected, so callers
// need only ask IsConnected afterwards.
kit::KitDecision StandInBackend::Decide(std::string_view operation, std::string_view key)
{
    kit::KitDecision d = script->Next(operation, key);
    if (d.offline) {
        LoseConnection("offline");
    }
    return d;
}

void StandInBackend::LoseConnection(const char* why)
{
    // Warns only when the state changes, so repeated failures while disconnected do not fill the
    // log.
    if (state->connected) {
        engine::log::Warning("Backend: connection lost ({})", why);
        state->connected = false;
    }
}

// Although const, this can clear connected, because the state is reached through a pointer. Once
// it has seen the script offline, the answer stays false even if the script goes online again.
bool StandInBackend::IsConnected() const
{
    if (script->Offline()) {
        // Coming back online takes a Reconnect, as with a dropped connection.
        state->connected = false;
    }
    return state->connected;
}

bool StandInBackend::IsAuthenticated() const
{
    // The session outlives a lost connection: this turns false while UserId still gives the user,
    // and it turns true again after a reconnect without a new sign-in.
    return IsConnected() && state->session.has_value();
}

std::string StandInBackend::UserId() const
{
    return state->session ? state->session->userId : std::string();
}

kit::ListenerToken StandInBackend::OnAuthenticated(AuthenticatedListener listener)
{
    // Listeners are told of sign-ins made through Connect; a stored session resumed by Verify does
    // not notify them.
    return state->authenticated.Add(std::move(listener));
}

void StandInBackend::ConnectWithSocialToken(const std::string& accessToken, bool doNotLinkToCurrentPlayer,
                                            bool switchToExistingPlayer, ConnectCallback reply)
{
    Connect("ConnectWithSocialToken", SOCIAL_CREDENTIAL, accessToken, "", doNotLinkToCurrentPlayer, switchToExistingPlayer,
            std::move(reply));
}

void StandInBackend::ConnectWithSignInCode(const std::string& authorizationCode, const std::string& clientId,
                                           bool doNotLinkToCurrentPlayer, bool switchToExistingPlayer, ConnectCallback reply)
{
    (void)clientId;
    Connect("ConnectWithSignInCode", SIGNIN_CREDENTIAL, authorizationCode, "", doNotLinkToCurrentPlayer,
            switchToExistingPlayer, std::move(reply));
}

void StandInBackend::ConnectWithGamesServiceCode(const std::string& serverAuthCode, const std::string& redirectUri,
                                                 const std::string& displayName, ConnectCallback reply)
{
    (void)redirectUri;
    Connect("ConnectWithGamesServiceCode", GAMES_CREDENTIAL, serverAuthCode, displayName, false, false, std::move(reply));
}

// Common path of the three sign-in methods. The server handles the credential during the call, but
// the kit takes over the new session only when the answer is delivered; until then other calls
// still run as the previous user.
void StandInBackend::Connect(const char* operation, const std::string& kind, const std::string& credential,
                             const std::string& displayName, bool doNotLink, bool switchToExisting, ConnectCallback reply)
{
    kit::KitDecision d = Decide(operation);
    ConnectReply r;
    std::optional<BackendServer::Session> signedIn;
    if (!IsConnected()) {
        r.errors = Error("error", "NOT_CONNECTED");
    } else if (d.fail) {
        r.errors = ScriptedError(d);
    } else if (d.drop && d.dropWhen == kit::DropWhen::BEFORE_APPLY) {
        // Nothing reached the server and the callback is never called. A drop after applying goes
        // on to the server instead, and its decision is passed along to AnswerLater.
        return;
    } else {
        // The server receives the signed-in user's id, or an empty one when nobody is signed in,
        // to decide between linking and switching.
        std::string current = state->session ? state->session->userId : std::string();
        BackendServer::ConnectAnswer answer =
            state->server->Connect(kind, credential, displayName, current, doNotLink, switchToExisting);
        // The connection is given up as well, and the server's errors still reach the caller
        // through the branch below.
        if (answer.outcome == BackendServer::Outcome::UNAVAILABLE) {
            LoseConnection("server unavailable");
        }
        if (answer.outcome == BackendServer::Outcome::OK) {
            signedIn = answer.session;
            r.userId = answer.session.userId;
            r.displayName = answer.session.displayName;
            r.newPlayer = answer.session.newPlayer;
        } else {
            r.errors = answer.errors;
        }
    }
    std::weak_ptr<State> weak = state;
    kit::AnswerLater(d,
                     [weak, r, signedIn, reply = std::move(reply)] {
                         // The locked pointer keeps the state alive until the reply has returned,
                         // even if a listener or the reply destroys the kit.
                         auto s = weak.lock();
                         if (!s) {
                             return;
                         }
                         if (signedIn) {
                             // Ends the session being replaced so that its token does not live on
                             // at the server. If the server gave back the same token, ending it
                             // would cut off the new sign-in, hence the comparison.
                             if (s->session && s->session->token != signedIn->token && s->connected) {
                                 s->server->EndSession(s->session->token);
                             }
                             // The session is set and saved before anyone is told, so listeners,
                             // and after them the reply, already see the new user in UserId.
                             s->session = signedIn;
                             s->unverified.reset();
                             s->SaveSession();
                             s->authenticated.Notify(signedIn->userId);
                         }
                         if (reply) {
                             reply(r);
                         }
                     },
                     *state->queue);
}

void StandInBackend::SendEvent(const std::string& eventKey, const DataObject& attributes, EventCallback reply)
{
    kit::KitDecision d = Decide("SendEvent", eventKey);
    EventReply r;
    if (!IsConnected()) {
        r.errors = Error("error", "NOT_CONNECTED");
    } else if (!state->session) {
        // This needs a verified session; one still waiting in unverified does not count.
        r.errors = Error("authentication", "NOT_AUTHORIZED");
    } else if (d.fail) {
        r.errors = ScriptedError(d);
    } else if (d.drop && d.dropWhen == kit::DropWhen::BEFORE_APPLY) {
        return;
    } else {
        // The event is applied now, before the answer's delay. Its data becomes scriptData only
        // for OK; a refused or unavailable request puts it in errors.
        BackendServer::Answer answer = state->server->HandleEvent(state->session->userId, eventKey, attributes);
        if (answer.outcome == BackendServer::Outcome::UNAVAILABLE) {
            LoseConnection("server unavailable");
        }
        (answer.outcome == BackendServer::Outcome::OK ? r.scriptData : r.errors) = std::move(answer.data);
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

void StandInBackend::ListGameFriends(FriendsCallback reply)
{
    kit::KitDecision d = Decide("ListGameFriends");
    FriendsReply r;
    if (!IsConnected()) {
        r.errors = Error("error", "NOT_CONNECTED");
    } else if (!state->session) {
        r.errors = Error("authentication", "NOT_AUTHORIZED");
    } else if (d.fail) {
        r.errors = ScriptedError(d);
    } else if (d.drop) {
        // Both kinds of drop end here, since listing friends has no change to apply for which
        // before or after would matter.
        return;
    } else if (state->server->ListFriends(state->session->userId, r.friends, r.errors) ==
               BackendServer::Outcome::UNAVAILABLE) {
        LoseConnection("server unavailable");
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

void StandInBackend::Reset()
{
    // The server's session is ended first, while its token is still at hand. Without a connection
    // only the device's side is cleared.
    if (state->session && IsConnected()) {
        state->server->EndSession(state->session->token);
    }
    if (state->session || state->unverified) {
        engine::log::Info("Backend: signed out");
    }
    state->ForgetSession();
}

void StandInBackend::Reconnect()
{
    kit::KitDecision d = Decide("Reconnect");
    // Does nothing when already connected, and an offline or failing decision leaves the kit
    // disconnected; there is no callback to report either.
    if (d.offline || d.fail || IsConnected()) {
        return;
    }
    std::weak_ptr<State> weak = state;
    std::weak_ptr<kit::KitScript> weakScript = script;
    kit::AnswerLater(d,
                     [weak, weakScript] {
                         auto s = weak.lock();
                         auto sc = weakScript.lock();
                         // Checked again because the script may have gone offline, or another
                         // Reconnect may have finished, while this one waited.
                         if (!s || !sc || sc->Offline() || s->connected) {
                             return;
                         }
                         // A database that is still open, as after a purely scripted loss, is used
                         // as it is; only a closed one is opened again, and if that fails the kit
                         // stays disconnected.
                         if (!s->server->Open() && !s->server->Reopen()) {
                             return;
                         }
                         // Must precede Verify, which would otherwise return without resuming the
                         // stored sign-in.
                         s->connected = true;
                         engine::log::Info("Backend: connected again");
                         s->Verify();
                     },
                     *state->queue);
}

} // namespace platform::backend
