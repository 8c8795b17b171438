#pragma once
// SpecialOffersManager: the loaded special offers; which one is current lives in the profile.
//
// The resource is checked when it loads: an offer that does not have the expected form is dropped
// with a log line, and the ids kept always run 1 to N, so the rotation never gets stuck.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/shop/SpecialOffersList.h"
#include "platform/clock/DateTime.h"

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

    // The current offer was bought since it was activated.
    static bool OfferBought();
    // When the current offer ends (local clock).
    static platform::DateTime OfferEndTimestamp();
    // The current offer is withdrawn once bought; false when the profile names no offer the list holds.
    static bool ShuldHideOfferAfterBuy();
    // The current offer is to be shown: one is named, its end is later than now, and it is not
    // bought and withdrawn. An offer the list no longer holds is never shown.
    static bool ShuldShowActOffer();
    // Activates the next offer of the rotation when the current one is over and its pause has run
    // (1 first, then 2 to N cycling); saves the profile. True when it did.
    static bool TriggerOfferIfNeeded();
    // The id that follows `current` in the rotation of `count` offers.
    static int32_t NextOfferId(int32_t current, size_t count);
};

// The offers' titles by their header number; 0 is no title. Shown through the localisation tables.
struct SpecialOfferTexts {
    static constexpr const char* header[7] = {"NaN",       "Starter Pack!", "Special Offer!", "Wild Offer!",
                                              "Big Sale!", "Huge Savings!", "Deep Discount!"};
    // The title of a header number, "NaN" outside 1 to 6.
    static const char* Header(int32_t number) { return number >= 1 && number <= 6 ? header[number] : header[0]; }
};
