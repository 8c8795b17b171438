#pragma once
// ShopArt: the shop's pictures by sprite name: coin piles that grow with the packs, the icons of the
// offer slots and bought pop-ups (coins, the five power-ups, the three boosters), the no-ads badge,
// the map shop button's two looks (a stall; a gift with a discount ribbon) and the gold burst.

#include <string>

// Responsibility: registers the shop's sprite recipes once and names the item icons.
class ShopArt {
public:
    static constexpr const char* NO_ADS = "shop/no_ads";
    static constexpr const char* STALL = "shop/stall";
    static constexpr const char* GIFT = "shop/gift";
    static constexpr const char* BURST = "shop/burst";
    static constexpr const char* OFFER_BAND = "shop/offer_band";
    static constexpr const char* ROW = "shop/row";
    static constexpr const char* RIBBON = "shop/ribbon";
    static constexpr int PILES = 6;

    static void Register();
    // The pile of gold pack 1 to 6.
    static std::string CoinPile(int pack);
    // Item icons: 0 coins, 1 hammer .. 5 rainbow, 6 moves, 7 liners, 8 bombs; coins outside.
    static std::string ItemIcon(int item);
};
