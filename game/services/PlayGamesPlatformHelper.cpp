/*
 * Configures, initialises and activates the games service on the first call; later calls return at
 * once until Reset clears the flag.
 */
#include "game/services/PlayGamesPlatformHelper.h"

#include "platform/signin/SignInRegistry.h"

bool PlayGamesPlatformHelper::initialized = false;

void PlayGamesPlatformHelper::Initialize()
{
    if (initialized)
        return;
    platform::signin::GamesServiceConfiguration configuration;
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshToken = false;
    platform::signin::GamesService& games = platform::signin::SignInRegistry::GetGamesService();
    games.Initialize(configuration);
    games.Activate();
    // Set last, so an exception on the way leaves the set-up open to another try.
    initialized = true;
}
