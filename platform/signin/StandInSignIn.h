#pragma once
// The platform sign-in service and games service in-process. Each sign-in answers, as its script says
// (fail, cancel through the value "cancel", latency, offline), with the scripted user ("userId",
// "displayName") and a fresh code that it registers with the backend's server for that user, so every
// code of one user signs in to one account. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/kit/KitQueue.h"
#include "platform/kit/KitScript.h"
#include "platform/signin/GamesService.h"
#include "platform/signin/PlatformSignIn.h"

namespace platform::signin {

// Registers a code for a provider's user with the backend's server; false when it could not.
using RegisterCode = std::function<bool(const std::string& kind, const std::string& code, const std::string& userId,
                                        const std::string& displayName)>;

struct StandInSignInOptions {
    std::shared_ptr<kit::KitScript> script;
    // Empty: the backend server of this run.
    RegisterCode registerCode;
    kit::KitQueue* queue = nullptr;
};

// Responsibility: stands in for the platform sign-in service.
class StandInPlatformSignIn : public PlatformSignIn {
public:
    explicit StandInPlatformSignIn(StandInSignInOptions options);
    void SignIn(std::function<void(const SignInReply&)> reply) override;

private:
    struct State;
    std::shared_ptr<kit::KitScript> script;
    std::shared_ptr<State> state;
};

// Responsibility: stands in for the platform games service.
class StandInGamesService : public GamesService {
public:
    explicit StandInGamesService(StandInSignInOptions options);

    void Initialize(const GamesServiceConfiguration& configuration) override;
    void Activate() override;
    bool IsInitialized() const override;
    void Authenticate(bool promptEveryTime, std::function<void(GamesSignInStatus)> reply) override;
    bool IsAuthenticated() const override;
    std::string UserId() const override;
    std::string UserDisplayName() const override;
    std::string ServerAuthCode() const override;
    void SignOut() override;

private:
    struct State;
    std::shared_ptr<kit::KitScript> script;
    std::shared_ptr<State> state;
};

} // namespace platform::signin
