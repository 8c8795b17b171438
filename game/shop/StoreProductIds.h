/*
 * Keeps the known product identifiers in two compile-time tables and answers membership questions
 * by exact, case-sensitive search. SpecialOffersManager uses both answers when it reads an offer,
 * so an identifier absent from these tables makes that offer be dropped at loading.
 */
#pragma once
// StoreProductIds: the store's product identifiers: six gold packs, and eight special-offer products
// that sell whatever special offer is current.

#include <algorithm>
#include <array>
#include <string_view>

struct StoreProductIds {
    static constexpr std::array<std::string_view, 6> gold = {
        "com.velmora.zembarra.gold1", "com.velmora.zembarra.gold2", "com.velmora.zembarra.gold3",
        "com.velmora.zembarra.gold4", "com.velmora.zembarra.gold5", "com.velmora.zembarra.gold6",
    };
    static constexpr std::array<std::string_view, 8> specialOffers = {
        "com.velmora.zembarra.push1",  "com.velmora.zembarra.push2",  "com.velmora.zembarra.push3",
        "com.velmora.zembarra.push4",  "com.velmora.zembarra.push5",  "com.velmora.zembarra.push10",
        "com.velmora.zembarra.push20", "com.velmora.zembarra.push40",
    };

    static bool IsSpecialOffer(std::string_view id)
    {
        return std::find(specialOffers.begin(), specialOffers.end(), id) != specialOffers.end();
    }
    // Wider than IsSpecialOffer: gold packs count too, because an offer's crossed-out price may
    // come from either table.
    static bool IsKnown(std::string_view id)
    {
        return IsSpecialOffer(id) || std::find(gold.begin(), gold.end(), id) != gold.end();
    }
};
