#pragma once
// WindowBuyPowerupsNew: sells one power-up for coins in three pack sizes. An in-level power-up
// button with none left prepares and opens it; too few coins send the player to the shop with this
// window as the shop's back window. The overlay's shop action may close it.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/shop/ShopParts.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: one power-up's coin purchase during a level.
class WindowBuyPowerupsNew : public WindowBase, public Closeable {
public:
    static WindowBuyPowerupsNew* Build(engine::GameObject* canvas);

    // Power-up 1 hammer .. 5 rainbow; the opener then activates the window.
    void Prepare(int _powerupId);
    // Pack 0 to 2; once per opening.
    void BuyClicked(int offerId);
    void CloseClicked();
    void Close() override { WindowBase::Close(); }

    engine::Ref<engine::GameObject> shopWindow;
    engine::Ref<engine::GameObject> powerupName;
    ShopParts::Cells packs;
    std::array<std::string, 5> powerupsSprites;
    int powerupId = 0; // 0 hammer .. 4 rainbow
    // The level's power-up buttons after a purchase (the level scene sets it).
    std::function<void()> powerupButtonsRefresh;

    std::string TypeName() const override { return "WindowBuyPowerupsNew"; }

protected:
    void OnOpening() override;
};
