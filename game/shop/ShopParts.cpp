/*
 * Lays out a row of three pack cells and fills them in a second step. PackRow creates the widgets
 * with empty texts and returns references to them; FillCell then writes one pack's values through
 * those references, with DiscountText supplying the discount line. The cells hold no purchase
 * state: a tap only passes the cell's index to the caller's callback.
 */
#include "game/shop/ShopParts.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/ShopArt.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

ShopParts::Cells ShopParts::PackRow(engine::GameObject* parent, std::function<void(int)> buy)
{
    ShopArt::Register();
    Cells cells;
    const engine::Color dark = engine::Color::FromBytes(38, 50, 72);
    // Cells start at 0.03, 0.35 and 0.67 of the parent's width and are 0.3 wide, so the row ends
    // at 0.97 with gaps of 0.02.
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        const float x0 = 0.03f + 0.32f * static_cast<float>(i);
        engine::GameObject* cell = WindowParts::Box(parent, fmt::format("Pack{}", i), {x0, 0}, {x0 + 0.3f, 1});
        cell->AddComponent<engine::Image>(ShopArt::ROW)->borderScale = 0.6f;
        cells.discounts[k] =
            WindowParts::Label(cell, "Discount", "", WindowParts::SMALL_SIZE * 0.8f, {0.02f, 0.86f}, {0.98f, 0.99f},
                               engine::Color::FromBytes(200, 60, 60))
                ->GetGameObject();
        cells.images[k] = WindowParts::Picture(cell, "Image", ShopArt::ItemIcon(0), {0.15f, 0.44f}, {0.85f, 0.86f})
                              ->GetGameObject();
        cells.multiplers[k] =
            WindowParts::Label(cell, "Count", "", WindowParts::TEXT_SIZE, {0, 0.28f}, {1, 0.45f}, dark)->GetGameObject();
        // The handler keeps its own copy of `buy`, because the parameter is gone once PackRow
        // returns.
        auto* button = WindowParts::TextButton(cell, "Buy", WindowArt::BUTTON_GREEN, "", {0.06f, 0.03f}, {0.94f, 0.27f},
                                               [buy, i] { buy(i); });
        // Keeps the button's text child rather than the button, since FillCell writes the price
        // through a label.
        cells.prices[k] = button->GetGameObject()->FindChild("Text");
    }
    return cells;
}

// `i` must be 0 to 2, as the arrays are indexed unchecked. Each widget is tested separately, so
// one that is gone does not stop the others from being filled.
void ShopParts::FillCell(Cells& cells, size_t i, const std::string& sprite, int count, int price, int discount)
{
    if (engine::GameObject* image = cells.images[i].Get()) {
        if (auto* picture = image->GetComponent<engine::Image>()) {
            picture->sprite = sprite;
        }
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(cells.multiplers[i].Get())) {
        label->text = fmt::format("x{}", count);
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(cells.prices[i].Get())) {
        label->text = std::to_string(price);
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(cells.discounts[i].Get())) {
        label->text = DiscountText(discount);
    }
}

std::string ShopParts::DiscountText(int discount)
{
    if (discount == 0) {
        return {};
    }
    const std::string number = std::to_string(discount);
    std::string out;
    // Builds a new string instead of replacing in place, so a 5 inside the percentage is not
    // replaced again: 25 turns "5% Discount" into "25% Discount".
    for (char c : WindowParts::Text("5% Discount")) {
        if (c == '5') {
            out += number;
        } else {
            out.push_back(c);
        }
    }
    return out;
}
