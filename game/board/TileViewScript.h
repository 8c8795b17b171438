#pragma once
// The view of one cell: its base picture, its layers, the pointer-over flag the swap input reads.

#include <array>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

class BoardView;
class Tile;

namespace engine {
class GameObject;
}

// Responsibility: shows one cell and its layers as they are now, and reports the pointer over it.
class TileViewScript : public engine::Component, public engine::PointerHandler {
public:
    std::string TypeName() const override { return "TileViewScript"; }

    void Follow(int row, int column, BoardView* owner);
    int Row() const { return r; }
    int Column() const { return c; }

    // Pointer enter and exit of the cell's area (its one-cell collider).
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    // Brings the layers up to the cell's state; false when the cell is gone (the view then goes).
    bool Sync(float frameTime);

    // A green tile made during play grows in over this time; one present at load simply shows.
    static constexpr float GREEN_APPEAR_TIME = 0.3f;

    bool over = false;

private:
    enum Layer { GOLD, ICE, JELLY, CAGE, STONE, GRASS, GREEN, MONSTER, LAYER_COUNT };
    void ShowLayer(Layer layer, int value, const Tile& tile);

    int r = -1;
    int c = -1;
    BoardView* board = nullptr;
    std::array<engine::GameObject*, LAYER_COUNT> layers{};
    std::array<int, LAYER_COUNT> shown{};
    bool synced = false;
    float greenAppear = -1.0f;
};
