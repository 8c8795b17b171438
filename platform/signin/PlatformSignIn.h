#pragma once
// The platform's sign-in service as the game calls it: one sign-in that answers with the provider's
// user id and an authorisation code for the backend, or an error text. Answers arrive later, on the
// main thread.

#include <functional>
#include <string>

namespace platform::signin {

struct SignInReply {
    std::string userId;
    std::string authorizationCode;
    std::string error; // empty on success
};

// Responsibility: the interface of the platform sign-in service.
class PlatformSignIn {
public:
    virtual ~PlatformSignIn() = default;
    virtual void SignIn(std::function<void(const SignInReply&)> reply) = 0;
};

} // namespace platform::signin
