/*
 * Composes sprite recipes from emoji, circles, bars and panels and adds them to the art catalogue
 * under fixed names. Register does this once for the whole process; CoinPile and ItemIcon only
 * turn numbers into names and register nothing themselves. Code that shows these pictures refers
 * to them by name, so it calls Register first, as ShopButton does.
 */
#include "game/shop/ShopArt.h"

#include <fmt/format.h>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "game/services/RewardArt.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

constexpr const char* COIN = "\xF0\x9F\xAA\x99";

// Coins stacked in a heap, one coin more for each larger pack (2 to 7).
SpriteRecipe Pile(int pack)
{
    // Spots are used from the front, so each shorter run must look right by itself: pack 1 takes
    // the first two, pack 3 the first four.
    static constexpr float spots[7][2] = {{44, 84}, {92, 84}, {68, 50}, {20, 92}, {116, 92}, {116, 52}, {68, 14}};
    SpriteRecipe r;
    r.width = 200;
    r.height = 160;
    // Pack 6 uses all seven spots; the second bound stops a larger number from reading past them.
    for (int i = 0; i <= pack && i < 7; ++i) {
        r.Add(SpriteLayer::Emoji(COIN, spots[i][0], spots[i][1], 64));
    }
    return r;
}

} // namespace

void ShopArt::Register()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // ItemIcon answers with RewardArt names, so that art is registered along with the shop's own.
    RewardArt::Register();
    // CoinPile clamps to the same PILES, so each name it can return gets a recipe here.
    for (int pack = 1; pack <= PILES; ++pack) {
        ArtCatalogue::Add(CoinPile(pack), Pile(pack));
    }

    // A red round badge with "AD" struck through.
    SpriteRecipe noAds = SpriteRecipe::Circle(120, Fill({255, 110, 100, 255}, Palette::RED_DARK), Palette::WHITE, 6);
    SpriteLayer tv = SpriteLayer::Emoji("\xF0\x9F\x93\xBA", 26, 24, 68); // television
    noAds.Add(tv);
    SpriteLayer bar;
    // Centred on the 120 badge: 14 + 92 + 14 across and 54 + 12 + 54 down. The radius of 6 is half
    // the height, which rounds the ends.
    bar.rect = {14, 54, 92, 12};
    bar.fill = Fill(Palette::WHITE);
    bar.radius = 6;
    noAds.Add(bar);
    ArtCatalogue::Add(NO_ADS, noAds);

    // The shop look: a market stall on a round blue badge.
    SpriteRecipe stall = SpriteRecipe::Circle(200, Fill({140, 200, 255, 255}, Palette::BLUE_DARK), Palette::WHITE, 10);
    stall.Add(SpriteLayer::Emoji("\xF0\x9F\x8F\xAA", 36, 30, 128));
    ArtCatalogue::Add(STALL, stall);

    // The offer look: a gift on a gold badge with a red ribbon across its lower part for the discount.
    SpriteRecipe gift = SpriteRecipe::Circle(200, Fill({255, 226, 120, 255}, Palette::GOLD_DARK), Palette::WHITE, 10);
    gift.Add(SpriteLayer::Emoji("\xF0\x9F\x8E\x81", 36, 22, 128));
    ArtCatalogue::Add(GIFT, gift);
    // A picture of its own, not a layer of the gift, because ShopButton puts it on a separate
    // object that it shows and hides.
    ArtCatalogue::Add(RIBBON, SpriteRecipe::Bar(200, 56, Fill({240, 80, 80, 255}, Palette::RED_DARK), Palette::WHITE, 4));

    // A gold burst: a many-pointed star with a soft glow.
    SpriteRecipe burst;
    burst.width = 256;
    burst.height = 256;
    SpriteLayer halo;
    halo.kind = LayerKind::CIRCLE;
    halo.rect = {40, 40, 176, 176};
    halo.fill = Fill({255, 220, 90, 150});
    halo.feather = 70;
    burst.Add(halo);
    SpriteLayer star;
    star.kind = LayerKind::STAR;
    star.points = 12;
    star.inner = 0.45f;
    // Shares its centre with the halo on the 256 canvas: 48 + 160 + 48 here, 40 + 176 + 40 there.
    star.rect = {48, 48, 160, 160};
    star.fill = Fill({255, 246, 190, 255}, Palette::YELLOW);
    burst.Add(star);
    ArtCatalogue::Add(BURST, burst);

    ArtCatalogue::Add(OFFER_BAND, SpriteRecipe::Panel(240, 120, Fill({255, 236, 170, 255}, {255, 200, 90, 255}),
                                                      Palette::GOLD_DARK));
    ArtCatalogue::Add(ROW, SpriteRecipe::Panel(240, 80, Fill({236, 246, 255, 255}, {206, 226, 248, 255}),
                                               Palette::BLUE_DARK, 3));
}

// Clamped at both ends: pack 0 gives shop/coins1 and pack 9 gives shop/coins6.
std::string ShopArt::CoinPile(int pack) { return fmt::format("shop/coins{}", pack < 1 ? 1 : (pack > PILES ? PILES : pack)); }

std::string ShopArt::ItemIcon(int item)
{
    // ShopModel::BuyWithCoins computes these numbers as 1 + kind for power-ups and 6 + kind for
    // boosters, so both places must change together.
    switch (item) {
    case 1: return RewardArt::HAMMER;
    case 2: return RewardArt::SHUFFLER;
    case 3: return RewardArt::INFUSE;
    case 4: return RewardArt::CLONNER;
    case 5: return RewardArt::RAINBOW;
    case 6: return RewardArt::MOVES;
    case 7: return RewardArt::LINERS;
    case 8: return RewardArt::BOMBS;
    default: return RewardArt::COINS;
    }
}
