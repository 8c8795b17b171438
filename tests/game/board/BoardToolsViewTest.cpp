// The tools' views follow the board's records and leave with them; the same game with or without them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardToolsView.h"
#include "game/board/ChipChanger.h"
#include "game/board/GrassMaker.h"
#include "game/support/BoardFixture.h"

// Both sides are compared as floats, the wanted colour being converted from bytes. Colours 2 and 3
// share one target, and codes outside 1 to 7, here 0 and 8, must give no value.
TEST(BoardToolsViewTest, SparklesEndInTheTargetsColour)
{
    struct Case {
        int colour;
        int r, g, b;
    };
    const Case cases[] = {{1, 244, 139, 5}, {2, 244, 5, 5}, {3, 244, 5, 5}, {4, 244, 5, 255}, {5, 0, 98, 198},
        {6, 0, 219, 38}, {7, 57, 135, 129}};
    for (const Case& k : cases) {
        auto c = ChipChanger::EndColour(k.colour);
        // Fatal, since the lines below dereference the result.
        ASSERT_TRUE(c) << k.colour;
        const engine::Color want = engine::Color::FromBytes(k.r, k.g, k.b);
        EXPECT_FLOAT_EQ(c->r, want.r) << k.colour;
        EXPECT_FLOAT_EQ(c->g, want.g) << k.colour;
        EXPECT_FLOAT_EQ(c->b, want.b) << k.colour;
    }
    EXPECT_FALSE(ChipChanger::EndColour(0));
    EXPECT_FALSE(ChipChanger::EndColour(8));
}

// Plays one scripted game twice, with and without the tools' view, and compares the final pieces.
// A view that drew from the game's random numbers or touched the board could make the two lists
// differ.
TEST(BoardToolsViewTest, ViewsFollowTheHintTheGrowthAndTheStolenMoves)
{
    auto play = [](bool withViews) {
        engine::Engine engine;
        // Seeded inside the lambda, so that both runs start from the same random sequence.
        engine::Random::Seed(8);
        TestHost host;
        host.levelStarted = false;
        engine::GameObject* object = engine::GameObject::Create("Board");
        auto* behaviour = object->AddComponent<BoardBehaviour>(&host);
        BoardToolsView* view = withViews ? object->AddComponent<BoardToolsView>() : nullptr;
        BoardController& board = behaviour->Board();
        if (view != nullptr) {
            view->SetBoard(&board);
        }
        // With the pointer fixed as neither held nor released, only the script acts on the board.
        behaviour->pointerHeld = [] { return false; };
        behaviour->pointerReleased = [] { return false; };
        LoadBoard(board, {"1:G 2 3 4 1", "813 4 1 2 3", "1 2 3 4 1", "3 4 1 2 3", "1 1 3 1 2"});
        engine.RunFrames(5);
        board.ShowTip();
        engine.Step();
        if (view != nullptr) {
            EXPECT_NE(view->TipArrow(), nullptr);
        }
        board.ForceGrassOnPositions(0, 1, 1, 9, 9, 0);
        board.needCheckGrasses = true;
        // A counter of zero together with the check flag makes the theft due now, without a move
        // being played first.
        board.GetTile(1, 0)->chip->thiefCounter = 0;
        board.needCheckThiefsCounters = true;
        int mostLeaves = 0;
        size_t flights = 0;
        for (int frame = 0; frame < 240; ++frame) {
            engine.Step();
            if (view != nullptr) {
                // Peaks are recorded frame by frame, because the flights and the leaves are gone
                // by the end, when both view counts must be 0.
                flights = std::max(flights, view->FlightViewCount());
                for (auto* maker : object->GetComponentsInChildren<GrassMaker>()) {
                    mostLeaves = std::max(mostLeaves, maker->Shown());
                }
            }
        }
        if (view != nullptr) {
            EXPECT_EQ(flights, 5u);
            EXPECT_GT(mostLeaves, 6);
            EXPECT_EQ(view->GrassMakerCount(), 0u);
            EXPECT_EQ(view->FlightViewCount(), 0u);
        }
        // Checked in both runs: the grass grows on the board itself, not in its view.
        EXPECT_TRUE(board.GetTile(0, 1)->grass);
        return Pieces(board);
    };
    EXPECT_EQ(play(true), play(false));
}
