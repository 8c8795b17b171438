#pragma once
// The platform games service as the game calls it: initialised once with a configuration that asks
// for a server authorisation code, then a sign-in (which may prompt the player), the signed-in
// player's id, display name and server code, and sign-out. Answers arrive later, on the main thread.

#include <functional>
#include <string>

namespace platform::signin {

enum class GamesSignInStatus { SUCCESS, CANCELED, ERROR };

struct GamesServiceConfiguration {
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;
};

// Responsibility: the interface of the platform games service.
class GamesService {
public:
    virtual ~GamesService() = default;

    virtual void Initialize(const GamesServiceConfiguration& configuration) = 0;
    // Makes this the platform's active games service.
    virtual void Activate() = 0;
    virtual bool IsInitialized() const = 0;

    // `promptEveryTime`: the player may be asked each time instead of a silent sign-in.
    virtual void Authenticate(bool promptEveryTime, std::function<void(GamesSignInStatus)> reply) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string UserDisplayName() const = 0;
    // The server authorisation code of the current sign-in ("" when none was asked for).
    virtual std::string ServerAuthCode() const = 0;
    virtual void SignOut() = 0;
};

} // namespace platform::signin
