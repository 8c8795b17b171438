#pragma once
// The backend kit that serves in-process from the server database (BackendServer). It answers every
// request later, on the main thread, after its script's latency; the script can make it offline, fail,
// drop (before or after the server applied the request) or delay any operation or event key. Its
// sign-in is kept in `<device folder>/session.json`, so it survives a restart until Reset. Main
// thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/BackendKit.h"
#include "platform/backend/BackendServer.h"
#include "platform/kit/KitQueue.h"
#include "platform/kit/KitScript.h"

namespace platform::backend {

// Responsibility: stands in for the hosted backend's client kit and its connection to the server.
class StandInBackend : public BackendKit {
public:
    struct Options {
        // The server's database; empty: BackendServer::DefaultPath().
        std::filesystem::path database;
        // Where the device keeps its sign-in; empty: `<data>/kits/backend`.
        std::filesystem::path deviceFolder;
        std::shared_ptr<kit::KitScript> script;
        // Seed of an empty database (none: the resource).
        std::optional<std::string> seedText;
        kit::KitQueue* queue = nullptr;
        int busyTimeoutMs = 2000;
    };

    explicit StandInBackend(Options options);
    ~StandInBackend() override;

    bool IsAuthenticated() const override;
    kit::ListenerToken OnAuthenticated(AuthenticatedListener listener) override;
    void ConnectWithSocialToken(const std::string& accessToken, bool doNotLinkToCurrentPlayer, bool switchToExistingPlayer,
                                ConnectCallback reply) override;
    void ConnectWithSignInCode(const std::string& authorizationCode, const std::string& clientId,
                               bool doNotLinkToCurrentPlayer, bool switchToExistingPlayer, ConnectCallback reply) override;
    void ConnectWithGamesServiceCode(const std::string& serverAuthCode, const std::string& redirectUri,
                                     const std::string& displayName, ConnectCallback reply) override;
    void SendEvent(const std::string& eventKey, const DataObject& attributes, EventCallback reply) override;
    void ListGameFriends(FriendsCallback reply) override;
    void Reset() override;
    bool IsConnected() const override;
    void Reconnect() override;

    // The signed-in user's id ("" when none).
    std::string UserId() const;
    kit::KitScript& Script() { return *script; }
    BackendServer& Server();

    static constexpr const char* SOCIAL_CREDENTIAL = "social";
    static constexpr const char* SIGNIN_CREDENTIAL = "signin";
    static constexpr const char* GAMES_CREDENTIAL = "games";

private:
    struct State;

    void Connect(const char* operation, const std::string& kind, const std::string& credential,
                 const std::string& displayName, bool doNotLink, bool switchToExisting, ConnectCallback reply);
    // The decision for one call, with offline seen as a lost connection.
    kit::KitDecision Decide(std::string_view operation, std::string_view key = {});
    void LoseConnection(const char* why);

    std::shared_ptr<kit::KitScript> script;
    std::shared_ptr<State> state;
};

} // namespace platform::backend
