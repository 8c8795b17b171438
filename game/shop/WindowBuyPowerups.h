#pragma once
// WindowBuyPowerups: the older power-up buy window with a quantity picker (1 to 10 at the first
// pack's price apiece). Nothing in the game opens it; its template is registered for anyone who does.

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: buys a chosen number of one power-up for coins.
class WindowBuyPowerups : public WindowBase, public Closeable {
public:
    static constexpr const char* TEMPLATE = "Windows/WindowBuyPowerups";

    static WindowBuyPowerups* Build(engine::GameObject* canvas);
    // Registers the template under TEMPLATE (once).
    static void RegisterTemplate();

    // Power-up 1 hammer .. 5 rainbow.
    void Set(int id);
    void IncreaseClicked();
    void DecreaseClicked();
    void BuyClicked();
    void CloseClicked();
    void UpdateCounter();
    void Close() override { WindowBase::Close(); }

    engine::Ref<engine::GameObject> shopWindow, counterText, priceText, powerupIcon;
    std::array<std::string, 5> powerupIconsSprites;
    int id = 1;
    int count = 1;
    int basePrice = 0;

    std::string TypeName() const override { return "WindowBuyPowerups"; }

protected:
    void OnOpened() override;
};
