// The shop's texts in every shipped table: the discount template keeps exactly one "5" to replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Resources.h"
#include "game/foundation/LocalizationManager.h"
#include "game/shop/SpecialOffersManager.h"

namespace {

// Parses the shipped German, French, Polish and Russian tables and looks up the keys the shop
// shows, so that a missing translation fails with its language and key in the message.
TEST(ShopPartsIntegrationTest, EveryTableTranslatesTheShopTextsAndOneFiveInTheDiscount)
{
    for (const char* language : {"de", "fr", "pl", "ru"}) {
        SCOPED_TRACE(language);
        std::unordered_map<std::string, std::string> table;
        std::string error;
        ASSERT_TRUE(LocalizationManager::ParseTable(
            engine::Resources::LoadText(std::string("Localization/game_") + language), table, error))
            << error;
        // Asserted before the count, because operator[] would quietly insert an empty text for a
        // missing key.
        ASSERT_TRUE(table.contains("5% Discount"));
        EXPECT_EQ(std::count(table["5% Discount"].begin(), table["5% Discount"].end(), '5'), 1);
        // Header numbers run from 1 to 6, so index 0 is not looked up.
        for (int h = 1; h <= 6; ++h)
            EXPECT_TRUE(table.contains(SpecialOfferTexts::header[h])) << SpecialOfferTexts::header[h];
        for (const char* key : {"Coins", "Boosters", "Power-ups", "Amulets", "Store not available", "Expired",
                                "Coming soon", "Hammer", "Shuffler", "Infuse", "Clonner", "Rainbow",
                                "Purchase Failed. Please check your Internet connection and try again."})
            EXPECT_TRUE(table.contains(key)) << key;
    }
}

} // namespace
