#pragma once
// WindowBuyBoosters: sells one booster for coins in three pack sizes. The pre-level window opens it
// when the player taps a booster with none left; it returns to that pre-level window on a purchase
// and on close (the booster bought is then selected), and sends the player to the shop, as its back
// window, when the coins are too few. WindowBuyBoostersCG is the same in the level scene, and may be
// closed by the overlay's shop action.

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/shop/ShopParts.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: one booster's coin purchase and the way back to the pre-level window.
class WindowBuyBoosters : public WindowBase {
public:
    static WindowBuyBoosters* Build(engine::GameObject* canvas);

    // The booster on sale (0 moves, 1 liners, 2 bombs) and the pre-level window's selection.
    void Prepare(int booster, bool selected0, bool selected1, bool selected2);
    // Pack 0 to 2; once per opening.
    void BuyClicked(int offerId);
    void CloseClicked();
    // Prepares the pre-level window for the active level, selects the carried boosters, opens it.
    void PrepareStartLevelWindow();

    engine::Ref<engine::GameObject> startLevelWindow;
    engine::Ref<engine::GameObject> shopWindow;
    engine::Ref<engine::GameObject> title;
    ShopParts::Cells packs;
    std::array<std::string, 3> boosterSprites;
    int boosterId = 0;
    std::array<bool, 3> boosterSelected{};

    std::string TypeName() const override { return "WindowBuyBoosters"; }

protected:
    template <typename W>
    static W* BuildAs(engine::GameObject* canvas, const std::string& name);
};

// Responsibility: the booster buy window of the level scene's pre-level window.
class WindowBuyBoostersCG : public WindowBuyBoosters, public Closeable {
public:
    static WindowBuyBoostersCG* Build(engine::GameObject* canvas);
    void Close() override { WindowBase::Close(); }
    std::string TypeName() const override { return "WindowBuyBoostersCG"; }
};
