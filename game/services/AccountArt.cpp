/*
 * Fills the shared art catalogue with seven emoji pictures, each under one of the class's key
 * constants, so a picture can be asked for by key. A static flag lets the first call of Register
 * do the work and makes later calls return at once.
 */
#include "game/services/AccountArt.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/art/SpriteRecipe.h"

void AccountArt::Register()
{
    static bool registered = false;
    if (registered)
        return;
    // Set ahead of the Add calls, so a repeated call adds no key twice.
    registered = true;
    using engine::art::ArtCatalogue;
    using engine::art::SpriteRecipe;
    ArtCatalogue::Add(PROVIDER_SOCIAL, SpriteRecipe::Emoji("\xF0\x9F\x91\xA5", 128));  // people
    ArtCatalogue::Add(PROVIDER_GAMES, SpriteRecipe::Emoji("\xF0\x9F\x8E\xAE", 128));   // game pad
    ArtCatalogue::Add(PROVIDER_SIGNIN, SpriteRecipe::Emoji("\xF0\x9F\x94\x91", 128));  // key
    ArtCatalogue::Add(CONNECTED, SpriteRecipe::Emoji("\xF0\x9F\x9F\xA2", 64));        // green circle
    ArtCatalogue::Add(DISCONNECTED, SpriteRecipe::Emoji("\xF0\x9F\x94\xB4", 64));     // red circle
    ArtCatalogue::Add(AVATAR_PLACEHOLDER, SpriteRecipe::Emoji("\xF0\x9F\x90\xB5", 128)); // a monkey face
    ArtCatalogue::Add(AVATAR_FRAME, SpriteRecipe::Emoji("\xE2\xAD\x95", 128));       // a ring
}
