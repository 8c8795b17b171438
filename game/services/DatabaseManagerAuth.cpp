// Signing the profile in to the backend with one of the three providers, and disconnecting it.
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/social/SocialRegistry.h"

using platform::backend::BackendRegistry;
using platform::backend::ConnectReply;

std::string DatabaseManager::RedirectUri() const { return backendAddress + "/oauth2callback"; }

// Each provider passes a start function that sends its own request; this method adds what they
// share: the ticket, the busy flag, the error check and the answer to the caller. It runs at once
// when nothing is in flight and is parked otherwise. Only the pointer what is kept, so its text
// must outlive the request; the callers pass string literals.
void DatabaseManager::StartSignIn(const char* what, std::function<void(SignInFinish)> start, AuthCallback callback)
{
    auto run = [this, what, start = std::move(start), callback = std::move(callback)]() mutable {
        // Two closures can end the request, the one given to Begin and the reply handler, and both
        // need the same callback.
        auto shared = std::make_shared<AuthCallback>(std::move(callback));
        auto answer = [this, shared](bool error) {
            // The account state is settled before the caller hears of it; busy clears after.
            if (*shared)
                (*shared)(error);
            busy = false;
        };
        // The reply handler hands this ticket back to Current and drops the reply when the ticket
        // no longer counts, so a late reply changes no profile.
        const uint64_t mine = Begin(what, [answer] { answer(true); });
        start([this, mine, what, answer](const ConnectReply& reply, const std::string& prefix) {
            if (!Current(mine, what))
                return;
            timeoutReply = nullptr;
            // A reply without errors but without a user is a failure too: the prefix alone, such
            // as APPLE_, would otherwise be saved as the account id.
            bool error = reply.HasErrors() || reply.userId.empty();
            if (reply.HasErrors())
                engine::log::Warning("DatabaseManager: the backend refused {}: {}", what, reply.errors.ToJson());
            else if (reply.userId.empty())
                engine::log::Warning("DatabaseManager: the backend answered {} without a user", what);
            if (!error)
                ProcessAuthentication(prefix + reply.userId);
            answer(error);
        });
    };
    if (busy) {
        // The request in flight ends first, so no reply of one account lands in another.
        if (pendingSignIn)
            engine::log::Info("DatabaseManager: a newer sign-in replaces the waiting one");
        // Only the newest sign-in waits; the one it replaces is dropped without its callback being
        // called.
        pendingSignIn = std::move(run);
        return;
    }
    run();
}

void DatabaseManager::AuthenticateWithFacebook(AuthCallback callback)
{
    StartSignIn(
        "the social sign-in",
        [](SignInFinish finish) {
            // The token is read when the request starts, so a sign-in that had to wait uses the
            // one held by then.
            const std::string token = platform::social::SocialRegistry::Get().AccessToken();
            BackendRegistry::Get().ConnectWithSocialToken(
                token, false, true, [finish](const ConnectReply& reply) { finish(reply, ""); });
        },
        std::move(callback));
}

void DatabaseManager::AuthenticateWithApple(const std::string& clientId, const std::string& userId,
                                            const std::string& authorizationCode, AuthCallback callback)
{
    StartSignIn(
        "the platform sign-in",
        [clientId, userId, authorizationCode](SignInFinish finish) {
            BackendRegistry::Get().ConnectWithSignInCode(
                authorizationCode, clientId, false, true, [finish, userId](const ConnectReply& reply) {
                    // The account is the provider's user, whatever the backend names it.
                    ConnectReply named = reply;
                    // An empty user must stay empty, or StartSignIn would take a reply without an
                    // account for a success. With user 42 the saved id becomes APPLE_42.
                    if (!named.HasErrors() && !named.userId.empty())
                        named.userId = userId;
                    finish(named, "APPLE_");
                });
        },
        std::move(callback));
}

void DatabaseManager::AuthenticateWithGoogle(const std::string& authCode, const std::string& displayName,
                                             const std::string& redirectUri, const std::string& userId,
                                             AuthCallback callback)
{
    StartSignIn(
        "the games-service sign-in",
        [authCode, displayName, redirectUri, userId](SignInFinish finish) {
            BackendRegistry::Get().ConnectWithGamesServiceCode(
                authCode, redirectUri, displayName, [finish, userId](const ConnectReply& reply) {
                    ConnectReply named = reply;
                    if (!named.HasErrors() && !named.userId.empty())
                        named.userId = userId;
                    finish(named, "GOOGLE_");
                });
        },
        std::move(callback));
}

void DatabaseManager::EndRequestInFlight()
{
    if (!busy)
        return;
    EndTicket();
    if (transactions.AnyTransactionsInRequest())
        transactions.RestoreFromRequest();
    profileDataTemp.reset();
    levelsDataTemp.reset();
}

void DatabaseManager::ProcessAuthentication(const std::string& userId)
{
    // A reply still on its way belongs to the account state before this one.
    EndRequestInFlight();
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    const bool wasOnline = profile.onlineProfile;
    const std::string oldId = profile.onlineProfileId;
    profile.onlineProfile = true;
    profile.onlineProfileId = userId;
    profiles.Save();
    // Only a change from one account to another clears the queue. A first sign-in from offline, or
    // a repeat with the same id, keeps it.
    if (wasOnline && oldId != userId) {
        // Amounts queued under the old account would be added to the new one in MergeProfile: 50
        // queued coins would turn a server value of 200 into 250.
        transactions.ClearAll();
        SaveTransactions();
        // MergeProfile reads this flag and resets the animals and level records, which a merge
        // otherwise only adds to.
        switchToAnotherProfile = true;
        if (logingEnabled)
            Log("DatabaseManager: must switch to another profile");
        if (engine::Application::Platform() == engine::PlatformKind::WEB) {
            profiles.ClearProfile();
            profiles.profile.onlineProfile = true;
            profiles.profile.onlineProfileId = userId;
            profiles.Save();
        }
    }
    mustCheckProfileOnServer = true;
    // A new account starts its attempts afresh.
    retryAt = 0.0;
    retryPause = firstRetryPauseSeconds;
}

void DatabaseManager::Disconnect()
{
    // Whatever is in flight belongs to the account being left.
    EndRequestInFlight();
    pendingSignIn = nullptr;
    BackendRegistry::Get().Reset();
    ProfileManager& profiles = ProfileManager::instance();
    // With this false, the next sign-in counts as a first one, so the local progress is merged
    // into that account instead of being cleared.
    profiles.profile.onlineProfile = false;
    profiles.profile.onlineProfileId = "";
    // Must follow EndRequestInFlight: a batch given back after the clear would stay queued for the
    // next account.
    transactions.ClearAll();
    transactions.timestamp = 0;
    switchToAnotherProfile = false;
    profiles.Save();
    SaveTransactions();
}
