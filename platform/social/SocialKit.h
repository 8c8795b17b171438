#pragma once
// The social network as the game calls it: initialisation, login with read permissions, the access
// token handed to the backend, graph requests (the player's id, square pictures), invitations and app
// events. Answers arrive later, on the main thread; bind callbacks to their owner (platform::kit::Bind).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/Surface.h"

namespace platform::social {

enum class LoginResult { OK, CANCELLED, ERROR };

struct LoginReply {
    LoginResult result = LoginResult::ERROR;
    std::string error;
};

// A graph answer: a dictionary, an image, or an error text.
struct GraphReply {
    std::map<std::string, std::string> dictionary;
    engine::art::SurfacePtr image;
    std::string error;

    bool HasImage() const { return image != nullptr; }
    bool HasError() const { return !error.empty(); }
};

struct AppRequestReply {
    LoginResult result = LoginResult::ERROR; // OK sent, CANCELLED by the player, ERROR
    std::string requestId;
    std::string error;
};

// Responsibility: the interface of the social network's kit.
class SocialKit {
public:
    virtual ~SocialKit() = default;

    virtual bool IsInitialized() const = 0;
    // Initialises the kit; `done` runs once it is (later, on the main thread).
    virtual void Init(std::function<void()> done = {}) = 0;
    // The app came to the front (the network counts activations).
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginReply&)> reply) = 0;
    virtual void LogOut() = 0;
    // The current access token; "" when not logged in.
    virtual std::string AccessToken() const = 0;

    // A graph GET of a path such as "me?fields=id" or "me/picture?type=square&height=512&width=512".
    virtual void GraphGet(const std::string& path, std::function<void(const GraphReply&)> reply) = 0;
    // The invitation dialog with a message.
    virtual void AppRequest(const std::string& message, std::function<void(const AppRequestReply&)> reply) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const std::map<std::string, std::string>& parameters) = 0;
};

} // namespace platform::social
