#pragma once
// ShopModel: what the shop decides, without its view: the coin-priced packs, the real-money purchase
// under way and its result, the coin purchases with their grants, and the queue of bought pop-ups
// (the coins first, then each item of a bought offer).

#include <deque>
#include <optional>
#include <string>

#include "game/foundation/Enumerations.h"
#include "game/shop/SpecialOffersList.h"

// One coin-priced pack: how many, for how many coins, shown with which discount.
struct CoinPack {
    int count = 0;
    int price = 0;
    int discount = 0;
    friend bool operator==(const CoinPack&, const CoinPack&) = default;
};

// Responsibility: the shop's purchases and their outcome, for the window to show.
class ShopModel {
public:
    static constexpr int BOOSTERS = 1;
    static constexpr int POWERUPS = 2;
    // Icons of the bought pop-up and the offer slots: 0 coins, 1-5 power-ups, 6-8 boosters.
    static constexpr int COINS_ICON = 0;

    enum class Result { NONE = 0, SUCCESS = 1, FAILURE = 2 };
    enum class Answer { IGNORED, OURS, FOREIGN };
    enum class CoinPurchase { BOUGHT, TOO_FEW_COINS, NO_SUCH_PACK };

    struct Popup {
        int icon = 0;
        int amount = 0;
        friend bool operator==(const Popup&, const Popup&) = default;
    };

    // Pack 0 to 2 of a kind: boosters 0 moves, 1 liners, 2 bombs; power-ups 0 hammer .. 4 rainbow.
    // All zero outside the tables.
    static CoinPack Pack(int section, int kind, int pack);
    // The shop's buttons 1 to 9: rows GOLD_1..GOLD_6, box 7 GOLD_3, box 8 GOLD_5, 9 the offer.
    static OFFER_ID OfferOf(int offerNumber);
    static const char* BoosterName(int kind);
    // value + add, stopping at the int maximum (grants never wrap).
    static int SaturatedAdd(int value, int add);
    static const char* PowerupName(int kind);

    // At each opening of the window.
    void Reset();

    // A tap on a real-money button: the product to buy, with the coins and the offer's items kept for
    // the pop-ups; nothing for an unknown button, a missing pack or no current offer.
    std::optional<std::string> StartPurchase(int offerNumber);
    // The purchase manager refused to start it: the result is a failure at once.
    void Refused();
    // The purchase manager's events. Only an answer for the product under way counts; a success
    // for another product (a purchase delivered again) is FOREIGN: nothing to show but the coins.
    Answer Succeeded(const std::string& productId);
    Answer Failed(const std::string& productId);
    bool Waiting() const { return !awaited.empty(); }
    // The result waiting to be shown, taken once.
    Result TakeResult();

    // A coin purchase from the booster (1) or power-up (2) tab: coins, deltas, counters, report, save.
    // Its pop-up is the first to show.
    CoinPurchase BuyWithCoins(int section, int offer, int levelNumber);

    // The pop-up after a real-money success: the coins of the tapped product.
    Popup CoinsPopup() const { return {COINS_ICON, lastCoinsOfferValue}; }
    // The pop-up of the last coin purchase.
    Popup LastCoinPopup() const { return coinPopup; }
    // The next item of a bought offer, taken off the queue.
    std::optional<Popup> NextPopup();

    bool anyItemBought = false;
    int lastCoinsOfferValue = 0;
    std::deque<SpecialOfferItem> boughtPopupSpecialQueue;

private:
    Result purchaseResult = Result::NONE;
    std::string awaited;
    Popup coinPopup;
};
