#include "platform/signin/SignInRegistry.h"

#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"
#include "platform/signin/StandInSignIn.h"

namespace platform::signin {

namespace {
kit::KitSlot<PlatformSignIn>& SignInSlot()
{
    static kit::KitSlot<PlatformSignIn> slot(
        [] { return std::make_unique<StandInPlatformSignIn>(StandInSignInOptions{kit::KitScripts::For("signin"), {}, nullptr}); });
    return slot;
}

kit::KitSlot<GamesService>& GamesSlot()
{
    // Uses its own script, so the two services can be scripted apart.
    static kit::KitSlot<GamesService> slot(
        [] { return std::make_unique<StandInGamesService>(StandInSignInOptions{kit::KitScripts::For("games"), {}, nullptr}); });
    return slot;
}
} // namespace

PlatformSignIn& SignInRegistry::GetPlatformSignIn()
{
    return SignInSlot().Get();
}

std::unique_ptr<PlatformSignIn> SignInRegistry::SetPlatformSignIn(std::unique_ptr<PlatformSignIn> kit)
{
    return SignInSlot().Set(std::move(kit));
}

GamesService& SignInRegistry::GetGamesService()
{
    return GamesSlot().Get();
}

std::unique_ptr<GamesService> SignInRegistry::SetGamesService(std::unique_ptr<GamesService> kit)
{
    return GamesSlot().Set(std::move(kit));
}

} // namespace platform::signin
