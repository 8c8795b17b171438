#pragma once
// The hosted game backend as the game calls it: sign-in with one of three credentials, custom events
// with named attributes answered by script data, the friends who play the game, connection state.
// Every answer arrives later, on the main thread, through the callback given with the request; bind
// callbacks to their owner (platform::kit::Bind) so a reply for an owner that is gone is dropped.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/DataObject.h"
#include "platform/kit/KitCallback.h"

namespace platform::backend {

// The answer to a custom event: errors, or the script data the server's handler returned.
struct EventReply {
    DataObject errors;
    DataObject scriptData;

    bool HasErrors() const { return !errors.Empty(); }
};

// The answer to a connect request: errors, or the signed-in user.
struct ConnectReply {
    DataObject errors;
    std::string userId;
    std::string displayName;
    bool newPlayer = false;

    bool HasErrors() const { return !errors.Empty(); }
};

// A friend who plays the game: ids by provider (the social id under "FB"), a name, script data
// (the integer "maxLevel").
struct GameFriend {
    std::map<std::string, std::string> externalIds;
    std::string displayName;
    DataObject scriptData;
};

struct FriendsReply {
    DataObject errors;
    std::vector<GameFriend> friends;

    bool HasErrors() const { return !errors.Empty(); }
};

// Responsibility: the interface of the hosted game backend's client kit.
class BackendKit {
public:
    using EventCallback = std::function<void(const EventReply&)>;
    using ConnectCallback = std::function<void(const ConnectReply&)>;
    using FriendsCallback = std::function<void(const FriendsReply&)>;
    using AuthenticatedListener = std::function<void(const std::string& userId)>;

    virtual ~BackendKit() = default;

    // A signed-in player (and a connection).
    virtual bool IsAuthenticated() const = 0;
    // Raised when the kit signs a player in, before the connect's own reply.
    [[nodiscard]] virtual kit::ListenerToken OnAuthenticated(AuthenticatedListener listener) = 0;

    // With a social-network access token.
    virtual void ConnectWithSocialToken(const std::string& accessToken, bool doNotLinkToCurrentPlayer,
                                        bool switchToExistingPlayer, ConnectCallback reply) = 0;
    // With a platform sign-in authorisation code and the game's client id.
    virtual void ConnectWithSignInCode(const std::string& authorizationCode, const std::string& clientId,
                                       bool doNotLinkToCurrentPlayer, bool switchToExistingPlayer,
                                       ConnectCallback reply) = 0;
    // With a games-service server authorisation code (no linking flags).
    virtual void ConnectWithGamesServiceCode(const std::string& serverAuthCode, const std::string& redirectUri,
                                             const std::string& displayName, ConnectCallback reply) = 0;

    // A custom event: the key and its attributes (kept in the order they were set).
    virtual void SendEvent(const std::string& eventKey, const DataObject& attributes, EventCallback reply) = 0;
    virtual void ListGameFriends(FriendsCallback reply) = 0;

    // Signs the player out of the backend (the sign-in is forgotten on the device).
    virtual void Reset() = 0;
    virtual bool IsConnected() const = 0;
    // Tries to connect again (a kit that lost its connection, or was offline).
    virtual void Reconnect() = 0;
};

} // namespace platform::backend
