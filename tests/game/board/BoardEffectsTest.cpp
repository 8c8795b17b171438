/*
 * Checks that breaking pieces and cell layers produces the right visual effects, and that showing
 * them leaves play untouched. A BoardEffects object is attached to a loaded board, the breakage is
 * triggered directly on the board or its tiles, and the resulting list is read back. Effects age
 * only through their own Update, apart from the board's, so a test decides how much time they see.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/BoardEffects.h"
#include "PowerupsHost.h"

namespace {

using Type = BoardEffects::Type;
using engine::art::Rgba;

TEST(BoardEffectsTest, PieceBurstsByCodeAndColour)
{
    BoardController board;
    LoadBoard(board, {"1 2", "3 4"});
    BoardEffects effects(board);
    struct Case {
        int id;
        bool burst;
        Type type;
        std::optional<Rgba> colour;
    };
    const Case cases[] = {
        {502, false, Type::CHIP_BURST, std::nullopt},
        {501, true, Type::CHIP_BURST, std::nullopt},
        {401, true, Type::CHIP_BURST, std::nullopt},
        {452, true, Type::BUSH_BURST, std::nullopt},
        {7, true, Type::CHIP_BURST, Rgba{200, 200, 200, 255}},
        {104, true, Type::CHIP_BURST, Rgba{176, 39, 206, 255}},
    };
    for (const Case& k : cases) {
        // Effects pile up across the cases, since no time passes between them, so each case is
        // judged by growth alone. Five of the six codes burst, which is the count expected after
        // the loop.
        size_t before = effects.Effects().size();
        board.PlayChipDestroyParticles({0.5f, 0.5f, 0.0f}, k.id);
        ASSERT_EQ(effects.Effects().size(), before + (k.burst ? 1 : 0)) << k.id;
        if (k.burst) {
            const BoardEffects::Effect& e = effects.Effects().back();
            EXPECT_EQ(e.type, k.type) << k.id;
            EXPECT_EQ(e.burst.startColour, k.colour) << k.id;
            if (k.type == Type::BUSH_BURST) {
                EXPECT_EQ(e.level, 2) << "the second bush burst";
            }
        }
    }
    // All bursts began together, so 1.9 s keeps every one of them and another 0.2 s takes them
    // past their 2 s life at once.
    effects.Update(1.9f);
    EXPECT_EQ(effects.Effects().size(), 5u);
    effects.Update(0.2f);
    EXPECT_TRUE(effects.Effects().empty()) << "gone after 2 s";
}

TEST(BoardEffectsTest, BrokenLayersMakeTheirEffectsWithColoursAndPushes)
{
    BoardController board;
    LoadBoard(board, {"1:j401 2:g2", "3:i1 4:G"});
    BoardEffects effects(board);
    board.SetPlacement({}, 2.0f);
    // Each of the four tiles loses a different layer, so exactly one effect of each type is
    // expected and a search by type is unambiguous.
    board.GetTile(0, 0)->DestroyJellyBlob(-1);
    board.GetTile(0, 1)->DestroyGoo();
    board.GetTile(1, 0)->DestroyBox();
    board.GetTile(1, 1)->DestroyGrass();
    effects.Update(1.0f / 60.0f);
    ASSERT_EQ(effects.Effects().size(), 4u);
    const auto& all = effects.Effects();
    auto find = [&](Type t) {
        for (const auto& e : all) {
            if (e.type == t) {
                return &e;
            }
        }
        // The cast gives both return statements the same type; a bare nullptr would make the
        // deduced return types conflict. The pointers found refer into the effect list, so they
        // must not be kept across an Update.
        return static_cast<const BoardEffects::Effect*>(nullptr);
    };
    const auto* jelly = find(Type::JELLY);
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->jelly.firstColour, (Rgba{255, 189, 177, 255})) << "violet shares red's light colour";
    EXPECT_EQ(jelly->jelly.secondColour, (Rgba{255, 28, 146, 255}));
    EXPECT_EQ(jelly->jelly.sprite, 3);
    const auto* gold = find(Type::GOLD);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->gold.level, 2);
    for (const FragmentBody& b : gold->gold.bodies) {
        // The second gold level's fragments cross toward the centre.
        EXPECT_TRUE(b.localX < 0.0f ? b.forceX >= 30.0f : b.forceX <= -30.0f);
        EXPECT_GE(b.forceY, 200.0f);
        EXPECT_FLOAT_EQ(b.gravityScale, 2.0f);
    }
    const auto* ice = find(Type::ICE);
    ASSERT_NE(ice, nullptr);
    // Ice flies apart where the gold above closes in: a fragment left of the centre may not be
    // pushed right, nor one on the right pushed left. Zero force is allowed here.
    for (const FragmentBody& b : ice->ice.bodies) {
        EXPECT_TRUE(b.localX < 0.0f ? b.forceX <= 0.0f : b.forceX >= 0.0f) << "outward";
    }
    EXPECT_NE(find(Type::GRASS), nullptr);
}

TEST(BoardEffectsTest, ShowingEffectsNeverChangesTheGame)
{
    auto play = [](bool withEffects) {
        // Both plays start from the same seed. If effects took numbers from the game's random
        // stream, later refills would differ and the boards would drift apart.
        engine::Random::Seed(9);
        PowerupsHost host;
        BoardController board(&host);
        LoadBoard(board, {"?:c ?:c ?:c ?:c ?:c", "? ? ? ? ?", "? ? ? ? ?:i1", "? ? 401 ? ?", "? ?:g1 ? ? ?"}, {1, 2, 3});
        std::optional<BoardEffects> effects;
        if (withEffects) {
            effects.emplace(board);
        }
        double now = 0.0;
        board.ActivatePowerup(3, 2, 401, 402, false);
        // A fixed number of frames keeps both plays equally long.
        for (int f = 0; f < 400; ++f) {
            board.Update(FRAME, now += FRAME);
            if (effects) {
                effects->Update(FRAME);
            }
        }
        return std::make_pair(Pieces(board), host.score);
    };
    EXPECT_EQ(play(true), play(false));
}

} // namespace
