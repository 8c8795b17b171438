#pragma once
// StandardOffer: one gold pack of the store: its product, the coins it grants and whether it also
// switches advertisements off.

#include <string>

#include "game/foundation/Enumerations.h"

struct StandardOffer {
    OFFER_ID id = OFFER_ID::UNKNOWN;
    std::string productId;
    bool removeAds = false;
    int goldValue = 0;

    StandardOffer(OFFER_ID id, std::string productId, bool removeAds, int goldValue)
        : id(id), productId(std::move(productId)), removeAds(removeAds), goldValue(goldValue)
    {
    }
};
