#pragma once
// WindowGetMoreMoves: five more moves for coins during play, opened from the moves counter; coins
// short, it hands over to the shop.

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: sells five moves for coins during play.
class WindowGetMoreMoves : public WindowBase, public Closeable {
public:
    static constexpr int EXTRA_MOVES = 5;

    static WindowGetMoreMoves* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> shopWindow;
    engine::Ref<engine::GameObject> movesPriceText;

    // Runs also while the window closes, once per opening.
    void GetMovesClicked();
    void ContinueClicked();
    void Close() override { WindowBase::Close(); }
    std::string TypeName() const override { return "WindowGetMoreMoves"; }

protected:
    void Awake() override;
    void OnOpening() override { settled = false; }

private:
    int priceForMoves = 90;
    bool settled = false;
};
