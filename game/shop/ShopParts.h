#pragma once
// ShopParts: what the coin-priced buy windows share: the row of three pack cells (icon, count, price
// button, discount) and the "5% Discount" text.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Responsibility: builds the buy windows' pack cells and writes their texts.
class ShopParts {
public:
    struct Cells {
        std::array<engine::Ref<engine::GameObject>, 3> images, multiplers, prices, discounts;
    };
    // Three cells side by side under `parent`; a tap on a cell's price button calls `buy` with 0 to 2.
    static Cells PackRow(engine::GameObject* parent, std::function<void(int)> buy);
    // Fills a cell: the icon, "x" and the count, the price, the discount text (empty for none).
    static void FillCell(Cells& cells, size_t i, const std::string& sprite, int count, int price, int discount);
    // The localised "5% Discount" with every "5" replaced by the percentage; empty for 0.
    static std::string DiscountText(int discount);
};
