#pragma once
// SpecialOffersList: the special offers resource ("SpecialOffers/offers"): timed real-money bundles
// of coins and up to two kinds of power-ups, known by their ids 1 to N.

#include <cstdint>
#include <string>
#include <vector>

class SpecialOfferItem {
public:
    int32_t item = 0;  // a SPECIAL_OFFER_ITEM_TYPE
    int32_t value = 0; // how many of that power-up

    friend bool operator==(const SpecialOfferItem&, const SpecialOfferItem&) = default;
};

class SpecialOffer {
public:
    int32_t id = 0;
    std::string productId;     // the special-offer store product bought
    std::string productIdBase; // the store product whose price is shown crossed out
    int32_t goldValue = 0;
    std::vector<SpecialOfferItem> specialItems;
    int32_t time = 0;          // hours the offer runs
    int32_t discount = 0;      // percent shown
    int32_t headerNumber = 0;  // title, 1 to 6
    bool removeAds = false;
    bool removeIfBought = false;
    int32_t delay = 0;         // hours after the end before the next offer

    friend bool operator==(const SpecialOffer&, const SpecialOffer&) = default;
};

class SpecialOffersList {
public:
    int32_t version = 0;
    std::vector<SpecialOffer> offers;
};
