/*
 * Keeps scene objects for the tiles, pieces, frame and selector in step with the board, creating,
 * updating and removing them in one late pass per frame. Tile views sit in a grid-sized array by
 * cell, while piece views are matched by the piece's serial, so a view stays with its piece when
 * the piece changes cells. The frame is rebuilt as a whole when its revision number changes. Data
 * goes from the board to the views, which are told where to look rather than given pointers to
 * keep.
 */
#include "game/board/BoardView.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardController.h"
#include "game/board/ChipViewScript.h"
#include "game/board/TileViewScript.h"

engine::GameObject* BoardView::MakeObject(const std::string& name, const BoardVector& at, engine::GameObject* parent)
{
    // Without a parent the object hangs under the view's own object, so its position is
    // board-local.
    engine::GameObject* object = engine::GameObject::Create(name, parent != nullptr ? parent : GetGameObject());
    object->GetTransform().SetLocalPosition({at.x, at.y, at.z});
    return object;
}

void BoardView::ShowSprite(engine::GameObject* object, const std::string& sprite, int order)
{
    if (object == nullptr) {
        return;
    }
    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    // The renderer is reused if there is one, so a second call on the same object swaps its sprite
    // instead of adding another renderer.
    if (renderer == nullptr) {
        renderer = object->AddComponent<engine::SpriteRenderer>();
    }
    renderer->SetSprite(sprite);
    renderer->sortingOrder = order;
}

void BoardView::BreakEffect(const std::string& sprite, const BoardVector& at)
{
    engine::GameObject* effect = MakeObject("BreakEffect", at);
    ShowSprite(effect, sprite, 10);
    engine::Destroy(effect, 2.0f);
}


void BoardView::LateUpdate() { Sync(engine::Time::DeltaTime()); }

void BoardView::Sync(float frameTime)
{
    if (board == nullptr) {
        return;
    }
    BoardArt::Register();
    SyncTiles(frameTime);
    SyncChips(frameTime);
    SyncFrame();
    // The selector is made once, on the first pass with a board, and afterwards only switched on
    // or off and moved.
    if (selector == nullptr) {
        selector = MakeObject("Selector", board->SelectorPosition());
        ShowSprite(selector, BoardArt::SelectorSprite(), 5);
    }
    selector->SetActive(board->SelectorActive());
    selector->GetTransform().SetLocalPosition({board->SelectorPosition().x, board->SelectorPosition().y, board->SelectorPosition().z});
}

void BoardView::SyncTiles(float frameTime)
{
    const int dim = board->Dim();
    // A different size changes which cell each index means, so all the tile views go and the loop
    // below builds new ones.
    if (tileViews.size() != static_cast<size_t>(dim * dim)) {
        for (TileViewScript* view : tileViews) {
            if (view != nullptr) {
                engine::Destroy(view->GetGameObject());
            }
        }
        tileViews.assign(static_cast<size_t>(dim * dim), nullptr);
    }
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            TileViewScript*& view = tileViews[static_cast<size_t>(r * dim + c)];
            Tile* tile = board->GetTile(r, c);
            // A destroyed tile gets no new view, but one it already has stays until its own Sync
            // returns false, which leaves it time to finish.
            if (view == nullptr && tile != nullptr && !tile->tileDestroyed) {
                BoardVector at = BoardSpace::CellCenter(r, c, dim, BoardSpace::BASE_DEPTH);
                engine::GameObject* object = MakeObject(fmt::format("Tile {} {}", r, c), at);
                ShowSprite(object, BoardArt::BaseSprite(r, c));
                object->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
                view = object->AddComponent<TileViewScript>();
                view->Follow(r, c, this);
            }
            // A view made just above is synced in the same pass. Clearing the slot on false
            // matters, as the object is going and the cell may need a new view later.
            if (view != nullptr && !view->Sync(frameTime)) {
                engine::Destroy(view->GetGameObject());
                view = nullptr;
            }
        }
    }
}

void BoardView::SyncChips(float frameTime)
{
    // The pieces on the board now, by serial: views find their piece here and never keep a pointer to it.
    std::unordered_map<uint64_t, const Chip*> pieces;
    for (const auto& tile : board->grid) {
        if (tile && tile->chip) {
            // These pointers serve this call alone, during which the grid is not changed here.
            pieces.emplace(tile->chip->Serial(), tile->chip.get());
        }
    }
    // Views whose piece has gone leave with it.
    std::unordered_set<uint64_t> shown;
    // Old views are removed before new ones are made, and the same walk notes which pieces already
    // have a view, so the next loop doesn't give them a second one.
    chipViews.erase(std::remove_if(chipViews.begin(), chipViews.end(), [&](ChipViewScript* view) {
        if (!pieces.contains(view->Followed())) {
            engine::Destroy(view->GetGameObject());
            return true;
        }
        shown.insert(view->Followed());
        return false;
    }), chipViews.end());
    for (const auto& tile : board->grid) {
        if (!tile || !tile->chip || shown.contains(tile->chip->Serial())) {
            continue;
        }
        const Chip& chip = *tile->chip;
        engine::GameObject* object = MakeObject("Chip", chip.Position());
        auto* view = object->AddComponent<ChipViewScript>();
        view->Follow(chip, this);
        chipViews.push_back(view);
    }
    for (ChipViewScript* view : chipViews) {
        // The lookup can't miss: views without a piece were removed above, and those just added
        // follow pieces from the same grid.
        view->Sync(*pieces.at(view->Followed()), frameTime);
    }
}

// Searches the views one by one. A piece that joined the board after the last Sync has no view yet
// and gives null.
ChipViewScript* BoardView::ViewOf(const Chip& chip) const
{
    for (ChipViewScript* view : chipViews) {
        if (view->Followed() == chip.Serial()) {
            return view;
        }
    }
    return nullptr;
}

void BoardView::SyncFrame()
{
    // The revision saves rebuilding the frame on every pass; it is stored before the rebuild, so
    // one change leads to one rebuild.
    if (board->FrameRevision() == shownFrameRevision) {
        return;
    }
    shownFrameRevision = board->FrameRevision();
    for (engine::GameObject* object : frameObjects) {
        engine::Destroy(object);
    }
    frameObjects.clear();
    for (const auto& element : board->FrameElements()) {
        // Frame pieces may lie one cell outside the grid, which CellCenter allows: on a board of
        // 8, row -1 and column 0 give (-3.5, 4.5).
        BoardVector at = BoardSpace::CellCenter(element.r, element.c, board->Dim(), BoardSpace::BASE_DEPTH);
        engine::GameObject* object = MakeObject(fmt::format("Frame {}", element.element), at);
        ShowSprite(object, BoardArt::FrameSprite(element.element));
        frameObjects.push_back(object);
    }
}
