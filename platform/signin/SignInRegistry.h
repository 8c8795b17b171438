#pragma once
// Where the game finds the platform sign-in service and the games service; tests put scripted ones
// in their place.

#include <memory>

#include "platform/signin/GamesService.h"
#include "platform/signin/PlatformSignIn.h"

namespace platform::signin {

// Responsibility: holds the sign-in kits of the game (the stand-ins unless replaced).
class SignInRegistry {
public:
    // The stand-ins use the scripts "signin" and "games".
    static PlatformSignIn& GetPlatformSignIn();
    static std::unique_ptr<PlatformSignIn> SetPlatformSignIn(std::unique_ptr<PlatformSignIn> kit);
    static GamesService& GetGamesService();
    static std::unique_ptr<GamesService> SetGamesService(std::unique_ptr<GamesService> kit);
};

} // namespace platform::signin
