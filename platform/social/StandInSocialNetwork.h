#pragma once
// The social-network kit in-process: the player and friends of the resource "Kits/social", a login
// that registers its access token with the backend's server as the player's credential (with the
// player's friends), the graph paths the game asks for, invitations and app events. Answers come
// later, on the main thread, as its script says. The login is kept in `<data>/kits/social/`. Main
// thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/KitQueue.h"
#include "platform/kit/KitScript.h"
#include "platform/social/SocialGraph.h"
#include "platform/social/SocialKit.h"

namespace platform::social {

// Responsibility: stands in for the social network and its kit.
class StandInSocialNetwork : public SocialKit {
public:
    // Registers a login's token for the player; false when the backend's server could not take it.
    using RegisterToken = std::function<bool(const std::string& token, const SocialPeople& people)>;
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        std::map<std::string, std::string> parameters;
    };
    using AppEventSink = std::function<void(const AppEvent&)>;

    struct Options {
        std::shared_ptr<kit::KitScript> script;
        // None: the resource "Kits/social".
        std::optional<SocialPeople> people;
        // Where the login is kept; empty: `<data>/kits/social`.
        std::filesystem::path deviceFolder;
        // Empty: the backend server of this run (BackendServer::DefaultPath()).
        RegisterToken registerToken;
        kit::KitQueue* queue = nullptr;
    };

    explicit StandInSocialNetwork(Options options);
    ~StandInSocialNetwork() override;

    bool IsInitialized() const override;
    void Init(std::function<void()> done = {}) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginReply&)> reply) override;
    void LogOut() override;
    std::string AccessToken() const override;
    void GraphGet(const std::string& path, std::function<void(const GraphReply&)> reply) override;
    void AppRequest(const std::string& message, std::function<void(const AppRequestReply&)> reply) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;

    // App events also go here (the analytics recorder); they are kept in AppEvents() as well.
    void SetAppEventSink(AppEventSink sink);
    const std::vector<AppEvent>& AppEvents() const;
    const SocialPeople& People() const;
    kit::KitScript& Script() { return *script; }

private:
    struct State;

    std::shared_ptr<kit::KitScript> script;
    std::shared_ptr<State> state;
};

} // namespace platform::social
