#pragma once
// CoinsPanel: a coin counter with an add button that opens the gold shop. While a reward window of
// the map is open it keeps the old number, so the change shows once the window has gone.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: shows the player's coins and opens the gold shop.
class CoinsPanel : public engine::Component {
public:
    // A coin counter (coin, number, add button) under a UI parent.
    static CoinsPanel* Build(engine::GameObject* parent);

    engine::TextLabel* coinsText = nullptr;
    engine::Ref<engine::GameObject> shopWindow;
    int coinsCount = 0;

    // Opens the gold shop (no back window).
    void AddClicked();

    std::string TypeName() const override { return "CoinsPanel"; }

protected:
    void Start() override;
    void Update() override;
};
