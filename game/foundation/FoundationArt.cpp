/*
 * Fills the art catalogue with the recipes for the curtain's and counters' sprites, five made from
 * an emoji and one a panel, and does so once however often it is called.
 */
#include "game/foundation/FoundationArt.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"

void FoundationArt::Register()
{
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the first Add, so the flag already holds while the recipes go in.
    done = true;
    using engine::art::ArtCatalogue;
    using engine::art::Palette;
    using engine::art::SpriteRecipe;
    ArtCatalogue::Add(PAW, SpriteRecipe::Emoji("\xF0\x9F\x90\xBE", 256));                  // paw prints
    ArtCatalogue::Add(HEART, SpriteRecipe::Emoji("\xE2\x9D\xA4\xEF\xB8\x8F", 128));        // heart
    ArtCatalogue::Add(COIN, SpriteRecipe::Emoji("\xF0\x9F\xAA\x99", 128));                 // coin
    ArtCatalogue::Add(TOKEN, SpriteRecipe::Emoji("\xE2\xAD\x90", 128));                    // star token
    ArtCatalogue::Add(INFINITY_SIGN, SpriteRecipe::Emoji("\xE2\x99\xBE\xEF\xB8\x8F", 128)); // infinity
    ArtCatalogue::Add(STRIP, SpriteRecipe::Panel(256, 96, Palette::PANEL, Palette::FRAME));
}
