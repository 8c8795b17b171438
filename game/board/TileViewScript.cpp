/*
 * Mirrors one cell into sprite objects and passes the pointer state back to it. Sync looks the
 * Tile up by row and column on each call, so no cell pointer is kept, and hands each layer value
 * to ShowLayer, which rebuilds a sprite only when its value differs from the one last shown.
 * Follow has to come first, because without a board Sync returns false and pointer events reach no
 * cell.
 */
#include "game/board/TileViewScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardController.h"
#include "game/board/BoardView.h"
#include "game/board/Tile.h"

void TileViewScript::Follow(int row, int column, BoardView* owner)
{
    r = row;
    c = column;
    board = owner;
}

void TileViewScript::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    // The view's own flag changes even when no cell is found at this position.
    over = true;
    if (board != nullptr && board->Board() != nullptr) {
        if (Tile* tile = board->Board()->GetTile(r, c)) {
            tile->over = true;
        }
    }
}

void TileViewScript::OnPointerExit(const engine::PointerEvent& /*event*/)
{
    over = false;
    if (board != nullptr && board->Board() != nullptr) {
        if (Tile* tile = board->Board()->GetTile(r, c)) {
            tile->over = false;
        }
    }
}

void TileViewScript::ShowLayer(Layer layer, int value, const Tile& tile)
{
    // The shown values start at 0, so a layer that was never present creates nothing. Jelly passes
    // its packed value, so a change of colour or of thickness redraws it.
    int& current = shown[static_cast<size_t>(layer)];
    if (current == value) {
        return;
    }
    // A reference to the array slot, so the assignments below update the stored pointer itself.
    engine::GameObject*& object = layers[static_cast<size_t>(layer)];
    int dim = board->Board()->Dim();
    auto depthOf = [](Layer l) {
        switch (l) {
        case GOLD: return BoardSpace::GOLD_DEPTH;
        case GREEN: return BoardSpace::GREEN_DEPTH;
        case CAGE: return BoardSpace::CAGE_DEPTH;
        case ICE: return BoardSpace::ICE_DEPTH;
        case STONE: return BoardSpace::STONE_DEPTH;
        case JELLY: return BoardSpace::JELLY_DEPTH;
        case GRASS: return BoardSpace::GRASS_DEPTH;
        case MONSTER: return BoardSpace::MONSTER_DEPTH;
        default: return 0.0f;
        }
    };
    auto sprite = [](Layer l, int v) {
        switch (l) {
        case GOLD: return BoardArt::GoldSprite(v);
        case ICE: return BoardArt::IceSprite(v);
        case CAGE: return BoardArt::CageSprite(v);
        case STONE: return BoardArt::StoneSprite(v);
        case JELLY: return BoardArt::JellySprite(v);
        case GRASS: return BoardArt::GrassSprite();
        case GREEN: return BoardArt::GreenTileSprite();
        case MONSTER: return BoardArt::MonsterTileSprite();
        default: return std::string();
        }
    };
    // The break itself (fragments, splashes) is the board effects' view; a copy of the old layer
    // left here would hide the break for seconds.
    current = value;
    if (object != nullptr) {
        engine::Destroy(object);
        object = nullptr;
    }
    // Goo going from 2 to 1 replaces the old object with a new one, while 1 to 0 only removes it.
    if (value > 0) {
        object = board->MakeObject("Layer", BoardSpace::CellCenter(tile.r, tile.c, dim, depthOf(layer)));
        board->ShowSprite(object, sprite(layer, value));
    }
}

bool TileViewScript::Sync(float frameTime)
{
    if (board == nullptr || board->Board() == nullptr) {
        return false;
    }
    const Tile* tile = board->Board()->GetTile(r, c);
    if (tile == nullptr || tile->tileDestroyed) {
        for (engine::GameObject*& object : layers) {
            if (object != nullptr) {
                engine::Destroy(object);
                object = nullptr;
            }
        }
        return false;
    }
    ShowLayer(GOLD, tile->gooLevel, *tile);
    ShowLayer(ICE, tile->boxLevel, *tile);
    ShowLayer(JELLY, tile->jellyBlobLevel, *tile);
    ShowLayer(CAGE, tile->chainLevel, *tile);
    ShowLayer(STONE, tile->stoneLevel, *tile);
    ShowLayer(GRASS, tile->grass ? 1 : 0, *tile);
    // Must be read before the next call, which overwrites the shown value and would hide the
    // change to green.
    bool wasGreen = shown[GREEN] > 0;
    ShowLayer(GREEN, tile->greenTile ? 1 : 0, *tile);
    // On the first Sync synced is still false, so green that was there from the start does not
    // grow in.
    if (synced && !wasGreen && tile->greenTile) {
        greenAppear = 0.0f;
    }
    // The object is null if the green was removed while still growing.
    if (greenAppear >= 0.0f && layers[GREEN] != nullptr) {
        // A frame time that is not finite counts as the full duration, so the growth ends instead
        // of spreading a NaN into the scale. Normally 0.1 s of the 0.3 s gives a scale of about
        // 0.33.
        greenAppear = std::min(greenAppear + (std::isfinite(frameTime) ? frameTime : GREEN_APPEAR_TIME), GREEN_APPEAR_TIME);
        float scale = greenAppear / GREEN_APPEAR_TIME;
        layers[GREEN]->GetTransform().SetLocalScale({scale, scale, 1.0f});
        if (greenAppear >= GREEN_APPEAR_TIME) {
            // A negative value means that no growth is running.
            greenAppear = -1.0f;
        }
    }
    ShowLayer(MONSTER, tile->monsterTile ? 1 : 0, *tile);
    synced = true;
    return true;
}
