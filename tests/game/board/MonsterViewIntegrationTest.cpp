// The monster's views follow the rules and never change them: the same moves on a monster level
// give the same board with the views on as without them; projectile views come and go with their
// projectiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Presentation.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/CoreGameScene.h"
#include "game/board/MonsterView.h"
#include "game/foundation/LevelSource.h"
#include "game/support/BoardFixture.h"

namespace {

// Reads a level's text from the dev folder of the source tree. A refusal by the parser becomes an
// exception carrying its message, so a level that does not parse can never be played by mistake.
LevelDefinition DevLevel(const std::string& name)
{
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "tools" / "levels" / "dev" / name);
    std::stringstream text;
    text << in.rdbuf();
    LevelDefinition level;
    std::string error;
    if (!LevelSource::Parse(text.str(), level, error)) {
        throw std::invalid_argument(error);
    }
    return level;
}

// Plays `moves` attacks (each after a hint swap) and returns the board after each.
template <typename Step>
std::vector<std::vector<std::string>> Play(BoardController& board, const LevelDefinition& level, Step&& step, int moves)
{
    // Seeding comes before the board is loaded, so the random pieces of the load and the later
    // draws start from the same state in both plays. Without it the two boards could differ for
    // reasons that have nothing to do with the views.
    engine::Random::Seed(21);
    board.SetDim(level.boardDim);
    board.CreateBoard();
    EXPECT_TRUE(board.LoadBoard(level));
    std::vector<std::vector<std::string>> boards;
    auto settle = [&] {
        // At least two frames run even if Busy() is false straight after a load or a swap, and at
        // most 2000, so a board that never settles ends the loop instead of hanging it.
        for (int f = 0; f < 2000 && (f < 2 || board.Busy()); ++f) {
            step();
        }
    };
    settle();
    for (int m = 0; m < moves; ++m) {
        auto swap = board.GetAutoplayMove();
        // With no move on offer the play ends early and the result holds fewer boards than
        // `moves`; both plays must then stop at the same place to compare equal.
        if (!swap) {
            break;
        }
        board.ForceSwap((*swap)[0].r, (*swap)[0].c, (*swap)[1].r, (*swap)[1].c);
        settle();
        boards.push_back(Pieces(board));
    }
    return boards;
}

class MonsterViewIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::EngineOptions options;
        options.offscreen = true;
        options.width = 540;
        options.height = 960;
        engine = std::make_unique<engine::Engine>(options);
        engine::PresentationOptions presentation;
        presentation.buildArt = false;
        engine::Presentation::Install(*engine, presentation);
    }

    std::unique_ptr<engine::Engine> engine;
};

TEST_F(MonsterViewIntegrationTest, SameBoardWithViewsOnAndOff)
{
    for (const char* name : {"monster-robber.txt", "monster-tornado.txt", "monster-gnome.txt"}) {
        SCOPED_TRACE(name);
        const LevelDefinition level = DevLevel(name);
        TestHost host;
        BoardController headless(&host);
        double now = 0.0;
        // The headless board has no engine to drive it, so the step advances its own clock by one
        // FRAME and updates the board itself.
        auto without = Play(headless, level, [&] { headless.Update(FRAME, now += FRAME); }, 3);

        TestHost shownHost;
        BoardBehaviour* behaviour = CoreGameScene::BuildBoard(&shownHost);
        BoardController& shown = behaviour->Board();
        auto* view = behaviour->GetGameObject()->GetComponent<MonsterView>();
        size_t mostProjectileViews = 0;
        auto with = Play(shown, level, [&] {
            engine->Step();
            // The peak is kept because the views leave with their projectiles: a count taken once
            // the board has settled could miss them.
            mostProjectileViews = std::max(mostProjectileViews, view->ProjectileViewCount());
            if (shown.monsterScript) {
                EXPECT_EQ(view->ProjectileViewCount(), shown.monsterScript->Attack().Entities().size());
            }
        }, 3);
        EXPECT_EQ(with, without);
        EXPECT_FALSE(without.empty());
        EXPECT_GT(mostProjectileViews, 0u) << "its projectiles were shown";
        EXPECT_NE(view->Root(), nullptr);
        // The board was built on shownHost, which ends with this loop pass, so it is destroyed and
        // the engine stepped once more before the next level starts.
        engine::Destroy(behaviour->GetGameObject());
        engine->Step();
    }
}

} // namespace
