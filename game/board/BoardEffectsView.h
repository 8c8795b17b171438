#pragma once
// The views of the board's destroyers and break effects: sweeps, blasts and bolts travelling over
// the board, piece bursts, layer fragments and jelly splashes.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/board/BoardEffects.h"

class BoardController;
class ChipDestroyer;

namespace engine {
class GameObject;
}

// Responsibility: makes and moves the scene objects that show the destroyers and effects, late in
// every frame, following the board's state; the rules never read them.
class BoardEffectsView : public engine::Component {
public:
    std::string TypeName() const override { return "BoardEffectsView"; }

    void SetBoard(BoardController* rules);
    BoardEffects* Effects() const { return effects.get(); }
    size_t DestroyerViewCount() const { return destroyerViews.size(); }

    // Brings the views up to the board's state now (also run late in every frame).
    void Sync(float frameTime);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::GameObject* MakeDestroyerView(const ChipDestroyer& destroyer);
    void ShowEffect(const BoardEffects::Effect& effect);
    engine::GameObject* Make(const std::string& name, float x, float y, float z);

    std::unique_ptr<BoardEffects> effects;
    std::map<long, engine::GameObject*> destroyerViews;
    long shownEffect = 0;
};
