#pragma once
// SpecialOffersManager: the loaded special offers; which one is current lives in the profile.
//
// The resource is checked when it loads: an offer that does not have the expected form is dropped
// with a log line, and the ids kept always run 1 to N, so the rotation never gets stuck.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/shop/SpecialOffersList.h"

class SpecialOffersManager {
public:
    SpecialOffersManager() = delete;

    // None until LoadOffers; an empty list when the resource was missing or unparsable.
    static std::optional<SpecialOffersList> offersList;

    // Reads "SpecialOffers/offers"; a missing or unparsable resource is logged and leaves no offers.
    static void LoadOffers();
    // The same from a text already read (tests, tools).
    static void LoadOffers(std::string_view text);

    // The offer the profile names as current (it stays after its time ran out); null when none.
    static const SpecialOffer* ActOffer();
    // The offer with that id (the first in list order); null with the error line
    // "Can't find offer with id " and the id when there is none.
    static const SpecialOffer* FindOffer(int32_t id);
};
