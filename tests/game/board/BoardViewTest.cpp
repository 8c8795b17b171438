/*
 * Runs a board on a headless engine with BoardView beside BoardBehaviour on one object, and checks
 * that the views mirror the board without steering it. Play repeats one seeded script with and
 * without views, so equal piece lists show that drawing leaves the game alone. The other tests
 * send pointer events through the cell views into the swap input, and count child objects while
 * layers are broken. The view is given its board before the level is loaded, and frames are run
 * before its objects are looked up.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardView.h"
#include "game/board/ChipViewScript.h"
#include "game/board/TileViewScript.h"
#include "game/support/BoardFixture.h"

namespace {

// Four rows of four with one hole, at row 2, column 1, which leaves 15 cells. The counts of 15
// further down come from this layout, so a change here changes them too.
const std::vector<std::string> rows = {"_:c _:c _:c _:c", "? ?:i1 ? ?", "? . ?:k2 ?", "? ? ? 813"};

// Plays a fixed script of clears on the board in a headless engine, with or without views.
std::vector<std::string> Play(bool withViews, int* chipViews = nullptr, size_t* frameObjects = nullptr)
{
    engine::Engine engine;
    // The same seed for each call: the `?` cells and the refills must come out alike for the two
    // runs to be comparable.
    engine::Random::Seed(21);
    TestHost host;
    engine::GameObject* object = engine::GameObject::Create("Board");
    auto* behaviour = object->AddComponent<BoardBehaviour>(&host);
    BoardView* view = nullptr;
    if (withViews) {
        view = object->AddComponent<BoardView>();
        view->SetBoard(&behaviour->Board());
    }
    BoardController& board = behaviour->Board();
    LoadBoard(board, rows);
    for (int round = 0; round < 6; ++round) {
        for (int frame = 0; frame < 90; ++frame) {
            engine.Step();
            // The look-around of a random animal: cosmetic only.
            if (view != nullptr && frame % 7 == 0 && board.GetTile(3, 0)->chip) {
                board.GetTile(3, 0)->chip->PlaySkeletonAnimationVision();
            }
        }
        // Columns 0, 1, 2 in turn, twice over the six rounds. The cell with 813 in column 3 is not
        // hit directly.
        board.GetTile(3, round % 3)->DestroyChip();
        // The ice is of level 1, so the first round removes it; the later rounds try the call on a
        // cell that has no ice left.
        board.GetTile(1, 1)->DestroyBox();
        board.GetTile(0, 3)->DestroyChip();
    }
    // Time for the last clears, falls and refills to settle, so that positions are compared at
    // rest.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
    }
    if (view != nullptr) {
        int count = 0;
        for (const auto& tile : board.grid) {
            if (!tile || !tile->chip) {
                continue;
            }
            const Chip* chip = tile->chip.get();
            // Views are looked up by the piece itself, not by its cell, and must stand at the
            // position the board gives that piece.
            const ChipViewScript* v = view->ViewOf(*chip);
            EXPECT_NE(v, nullptr);
            if (v != nullptr) {
                EXPECT_FLOAT_EQ(v->GetTransform().LocalPosition().x, chip->Position().x);
                EXPECT_FLOAT_EQ(v->GetTransform().LocalPosition().y, chip->Position().y);
                ++count;
            }
        }
        EXPECT_EQ(view->ChipViews().size(), static_cast<size_t>(count)) << "no view outlives its piece";
        // Both results are optional; the headless call passes neither pointer.
        if (chipViews != nullptr) {
            *chipViews = count;
        }
        if (frameObjects != nullptr) {
            *frameObjects = view->FrameObjectCount();
        }
        EXPECT_EQ(object->GetComponentsInChildren<TileViewScript>().size(), 15u);
    }
    return Pieces(board);
}

TEST(BoardViewTest, ViewsFollowEveryPieceAndCellAndNeverChangeTheGame)
{
    int chipViews = 0;
    size_t frameObjects = 0;
    std::vector<std::string> withViews = Play(true, &chipViews, &frameObjects);
    std::vector<std::string> headless = Play(false);
    EXPECT_EQ(withViews, headless);
    // One view for each of the 15 cells, so the board was also full again at the end.
    EXPECT_EQ(chipViews, 15);
    EXPECT_GT(frameObjects, 0u);
}

// Drags from one cell to its neighbour using the cell views' own enter and exit events. The held
// state comes from a local flag, so no engine input takes part.
TEST(BoardViewTest, PointerOverACellReachesTheSwapInput)
{
    engine::Engine engine;
    TestHost host;
    engine::GameObject* object = engine::GameObject::Create("Board");
    auto* behaviour = object->AddComponent<BoardBehaviour>(&host);
    auto* view = object->AddComponent<BoardView>();
    view->SetBoard(&behaviour->Board());
    LoadBoard(behaviour->Board(), {"1 2", "3 4"});
    behaviour->Board().needCheckNoMoves = false; // no move: keep the shuffle out of the swap
    bool held = false;
    behaviour->pointerHeld = [&held] { return held; };
    engine.RunFrames(3);
    auto tiles = object->GetComponentsInChildren<TileViewScript>();
    ASSERT_EQ(tiles.size(), 4u);
    auto tileAt = [&](int r, int c) {
        for (TileViewScript* t : tiles) {
            if (t->Row() == r && t->Column() == c) {
                return t;
            }
        }
        // The cast gives both returns of the lambda the same type; a bare nullptr would not
        // compile here.
        return static_cast<TileViewScript*>(nullptr);
    };
    held = true;
    tileAt(0, 0)->OnPointerEnter({});
    // The board needs a frame with the pointer held over the first cell before the pointer enters
    // the second, or there is no start for the drag.
    engine.Step();
    tileAt(0, 0)->OnPointerExit({});
    tileAt(0, 1)->OnPointerEnter({});
    engine.Step();
    tileAt(0, 1)->OnPointerExit({});
    EXPECT_EQ(Pieces(behaviour->Board())[0], "2 1");
    held = false;
    // A swap takes 10 frames, so there and back is about 20; 30 leaves some room.
    engine.RunFrames(30);
    EXPECT_EQ(Pieces(behaviour->Board())[0], "1 2") << "no line: swapped back";
    EXPECT_FALSE(view->Selector()->ActiveSelf());
}

} // namespace

namespace {

// Looks at direct children only, and leaves out those already marked for destruction, which can
// still be in the list.
int CountNamed(engine::GameObject* root, const std::string& name)
{
    int n = 0;
    for (engine::GameObject* child : root->Children()) {
        n += child->Name() == name && !child->IsDestroyRequested() ? 1 : 0;
    }
    return n;
}

// Starts with two layers, one for the ice and one on the last cell. The first break only lowers
// the ice from 2 to 1, so there are still two; the second removes it and one is left.
TEST(BoardViewTest, LayersShowWhileTheyLastAndLeaveNoCopyBehindWhenBroken)
{
    engine::Engine engine;
    TestHost host;
    engine::GameObject* object = engine::GameObject::Create("Board");
    auto* behaviour = object->AddComponent<BoardBehaviour>(&host);
    auto* view = object->AddComponent<BoardView>();
    view->SetBoard(&behaviour->Board());
    LoadBoard(behaviour->Board(), {"1:i2 2", "3 4:g1"});
    engine.RunFrames(2);
    EXPECT_EQ(CountNamed(object, "Layer"), 2);

    Tile* iced = behaviour->Board().GetTile(0, 0);
    iced->DestroyBox();
    engine.Step();
    EXPECT_EQ(CountNamed(object, "Layer"), 2) << "ice of level 1 now";
    iced->DestroyBox();
    engine.Step();
    EXPECT_EQ(CountNamed(object, "Layer"), 1);
    // The old ice must not stay on screen over the cell; the break is drawn by the effects' view.
    EXPECT_EQ(CountNamed(object, "BreakEffect"), 0);
}

} // namespace
