/*
 * Holds the state of shop purchases for the windows that show them. For store purchases,
 * StartPurchase notes the awaited product, then Succeeded, Failed or Refused settles it and
 * TakeResult hands the outcome over once; the grant itself is IAPManager's work. BuyWithCoins
 * needs no store and charges, grants, reports and saves in one call. NextPopup drains the items
 * queued from a special offer.
 */
#include "game/shop/ShopModel.h"

#include <array>

#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"

namespace {

// One item kind's pack data; the three arrays share the pack index 0 to 2.
struct Table {
    const std::array<int, 3>& counts;
    const std::array<int, 3>& prices;
    const std::array<int, 3>& discounts;
};

// The row number is the kind, which BuyWithCoins also uses for the profile counter, the delta code
// and the icon, so rows here and below cannot be reordered alone.
const Table boosters[] = {
    {Constans::boosterMovesMultiplers, Constans::boosterMovesPrices, Constans::boosterMovesDiscounts},
    {Constans::boosterLinersMultiplers, Constans::boosterLinersPrices, Constans::boosterLinersDiscounts},
    {Constans::boosterBombsMultiplers, Constans::boosterBombsPrices, Constans::boosterBombsDiscounts},
};
const Table powerups[] = {
    {Constans::powerupHammerMultiplers, Constans::powerupHammerPrices, Constans::powerupHammerDiscounts},
    {Constans::powerupShufflerMultiplers, Constans::powerupShufflerPrices, Constans::powerupShufflerDiscounts},
    {Constans::powerupInfuseMultiplers, Constans::powerupInfusePrices, Constans::powerupInfuseDiscounts},
    {Constans::powerupClonnerMultiplers, Constans::powerupClonnerPrices, Constans::powerupClonnerDiscounts},
    {Constans::powerupRainbowMultiplers, Constans::powerupRainbowPrices, Constans::powerupRainbowDiscounts},
};

// Grows a short list with zeros, so a kind never owned before gets a counter. A later resize
// invalidates the returned reference.
int& Slot(std::vector<int>& counters, size_t k)
{
    if (counters.size() <= k) {
        counters.resize(k + 1, 0);
    }
    return counters[k];
}

} // namespace

// Out-of-range input gives an empty pack, which BuyWithCoins recognises by its count of 0.
CoinPack ShopModel::Pack(int section, int kind, int pack)
{
    if (pack < 0 || pack > 2 || kind < 0) {
        return {};
    }
    const auto p = static_cast<size_t>(pack);
    if (section == BOOSTERS && kind < 3) {
        const Table& t = boosters[kind];
        return {t.counts[p], t.prices[p], t.discounts[p]};
    }
    if (section == POWERUPS && kind < 5) {
        const Table& t = powerups[kind];
        return {t.counts[p], t.prices[p], t.discounts[p]};
    }
    return {};
}

OFFER_ID ShopModel::OfferOf(int offerNumber)
{
    // The cast relies on OFFER_ID numbering the gold packs 1 to 6. Numbers 7 and 8 are second ways
    // to packs 3 and 5.
    if (offerNumber >= 1 && offerNumber <= 6) {
        return static_cast<OFFER_ID>(offerNumber);
    }
    switch (offerNumber) {
    case 7: return OFFER_ID::GOLD_3;
    case 8: return OFFER_ID::GOLD_5;
    case 9: return OFFER_ID::SPECIAL_OFFER;
    default: return OFFER_ID::UNKNOWN;
    }
}

int ShopModel::SaturatedAdd(int value, int add)
{
    // Added in 64 bits, so 2147483647 + 5 stays at 2147483647 instead of overflowing.
    const long long sum = static_cast<long long>(value) + add;
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum));
}

const char* ShopModel::BoosterName(int kind)
{
    static constexpr const char* names[] = {"Moves", "Liners", "Bombs"};
    return kind >= 0 && kind < 3 ? names[kind] : "";
}

const char* ShopModel::PowerupName(int kind)
{
    static constexpr const char* names[] = {"Hammer", "Shuffler", "Infuse", "Clonner", "Rainbower"};
    return kind >= 0 && kind < 5 ? names[kind] : "";
}

void ShopModel::Reset()
{
    purchaseResult = Result::NONE;
    // A store answer arriving after this no longer matches and comes out as FOREIGN or IGNORED.
    awaited.clear();
    anyItemBought = false;
    lastCoinsOfferValue = 0;
    boughtPopupSpecialQueue.clear();
}

// Only prepares the purchase: the caller takes the returned product id to the store.
std::optional<std::string> ShopModel::StartPurchase(int offerNumber)
{
    const OFFER_ID id = OfferOf(offerNumber);
    if (id == OFFER_ID::UNKNOWN) {
        return std::nullopt;
    }
    // Cleared for gold packs too, or items from an earlier offer would pop up after them.
    boughtPopupSpecialQueue.clear();
    std::string product;
    if (id == OFFER_ID::SPECIAL_OFFER) {
        const SpecialOffer* offer = SpecialOffersManager::ActOffer();
        if (offer == nullptr) {
            return std::nullopt;
        }
        // Copied now, so the pop-ups do not depend on this offer still being current when the
        // store answers.
        lastCoinsOfferValue = offer->goldValue;
        for (const SpecialOfferItem& item : offer->specialItems) {
            boughtPopupSpecialQueue.push_back(item);
        }
        product = offer->productId;
    } else {
        IAPManager* iap = IAPManager::instance();
        const StandardOffer* pack = iap != nullptr ? iap->GetStandardOffer(id) : nullptr;
        if (pack == nullptr) {
            return std::nullopt;
        }
        lastCoinsOfferValue = pack->goldValue;
        product = pack->productId;
    }
    awaited = product;
    return product;
}

void ShopModel::Refused()
{
    awaited.clear();
    purchaseResult = Result::FAILURE;
}

ShopModel::Answer ShopModel::Succeeded(const std::string& productId)
{
    // Clearing awaited below makes a repeated answer for the same product FOREIGN, so one purchase
    // counts once.
    if (awaited.empty() || productId != awaited) {
        return Answer::FOREIGN;
    }
    awaited.clear();
    purchaseResult = Result::SUCCESS;
    anyItemBought = true;
    return Answer::OURS;
}

ShopModel::Answer ShopModel::Failed(const std::string& productId)
{
    // A failure of another product leaves the running purchase untouched.
    if (awaited.empty() || productId != awaited) {
        return Answer::IGNORED;
    }
    awaited.clear();
    purchaseResult = Result::FAILURE;
    return Answer::OURS;
}

ShopModel::Result ShopModel::TakeResult()
{
    Result r = purchaseResult;
    purchaseResult = Result::NONE;
    return r;
}

ShopModel::CoinPurchase ShopModel::BuyWithCoins(int section, int offer, int levelNumber)
{
    // Offers number the packs three to a kind: offer 7 is kind 2, pack 1.
    const int kind = offer / 3;
    const CoinPack pack = Pack(section, kind, offer % 3);
    if (offer < 0 || pack.count == 0) {
        return CoinPurchase::NO_SUCH_PACK;
    }
    Profile& profile = ProfileManager::instance().profile;
    // Both refusals come before any change, so they leave the profile as it was.
    if (profile.coins < pack.price) {
        return CoinPurchase::TOO_FEW_COINS;
    }
    DatabaseManager& db = DatabaseManager::instance();
    profile.coins -= pack.price;
    db.DeltaEvent(TQD::COINS, -pack.price);
    const auto k = static_cast<size_t>(kind);
    if (section == BOOSTERS) {
        // Relies on the codes following BOOSTER1 in kind order.
        db.DeltaEvent(static_cast<TQD>(ToInt(TQD::BOOSTER1) + kind), pack.count);
        // Both Slot calls reach the same element; whichever runs first does the resizing, so the
        // other's reference stays valid.
        Slot(profile.boosters, k) = SaturatedAdd(Slot(profile.boosters, k), pack.count);
        AnalyticsManager::LogBoughtBooster(BoosterName(kind), pack.count, pack.price);
        coinPopup = {6 + kind, pack.count};
    } else {
        // Only POWERUPS gets here, as Pack finds nothing in other sections.
        db.DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + kind), pack.count);
        Slot(profile.powerups, k) = SaturatedAdd(Slot(profile.powerups, k), pack.count);
        AnalyticsManager::LogBoughtPowerup(levelNumber, PowerupName(kind), pack.count, pack.price);
        coinPopup = {1 + kind, pack.count};
    }
    // Saved after coins and counter have both changed, so payment and goods are written together.
    ProfileManager::instance().Save();
    return CoinPurchase::BOUGHT;
}

std::optional<ShopModel::Popup> ShopModel::NextPopup()
{
    while (!boughtPopupSpecialQueue.empty()) {
        SpecialOfferItem item = boughtPopupSpecialQueue.front();
        boughtPopupSpecialQueue.pop_front();
        // Kinds outside the power-ups never index the icons.
        if (item.item >= 1 && item.item <= 5) {
            return Popup{item.item, item.value};
        }
    }
    return std::nullopt;
}
