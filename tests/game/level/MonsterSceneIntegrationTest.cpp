// The monster in the level scene, headless: a swap on the gold master's developer level counts it
// down, its attack gilds cells and raises the gold objective again, and hits take it to its death.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "game/board/BoardController.h"
#include "game/board/Monster.h"
#include "game/board/MonsterView.h"
#include "game/board/Tile.h"
#include "game/foundation/LevelSource.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/support/LevelSceneFixture.h"

namespace {

// Objective states carry their id as a plain int, so the enum values are cast once here for the
// comparisons in Slot.
constexpr int GOLD = static_cast<int>(OBJECTIVE_ID::GOLD_TILES);
constexpr int MONSTER = static_cast<int>(OBJECTIVE_ID::MONSTER);

// Loads a developer level from the source tree into the full level scene and reads objective
// counts and gilded cells back from it.
class MonsterSceneIntegrationTest : public gametest::LevelSceneFixture {
protected:
    void Load(const std::string& file)
    {
        std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "tools" / "levels" / "dev" / file);
        std::stringstream text;
        text << in.rdbuf();
        LevelDefinition level;
        std::string error;
        ASSERT_TRUE(LevelSource::Parse(text.str(), level, error)) << error;
        LoadLevelScene(level, 3);
    }

    // Finds an objective by its id among the three states, so the test need not know its position.
    // It gives -1 when none of them has the id, which cannot be confused with the 0 of a finished
    // objective.
    int Slot(int id)
    {
        for (int n = 0; n < 3; ++n) {
            if (controller->GetObjectiveState(n).id == id) {
                return controller->GetObjectiveState(n).count;
            }
        }
        return -1;
    }

    int GildedCells()
    {
        int n = 0;
        for (const auto& t : Board().grid) {
            // A grid entry can be empty, so the pointer is tested before gooLevel is read. A cell
            // adds 1 whatever its level above 0, so this counts cells and not layers.
            n += t && t->gooLevel > 0 ? 1 : 0;
        }
        return n;
    }

};

TEST_F(MonsterSceneIntegrationTest, ASwapStartsTheGoldAttackAndHitsKillTheMonster)
{
    Load("monster-gold-master.txt");
    LevelRules& rules = controller->Rules();
    // The autoplay move is asked for below, so the level must have started and the board must have
    // come to rest first.
    ASSERT_TRUE(RunUntil([&] { return rules.IsLevelStarted() && !Board().Busy(); }, 240));
    ASSERT_TRUE(Board().monsterScript);
    const Monster& monster = *Board().monsterScript;
    auto* view = Board().BoardObject()->GetComponent<MonsterView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Root(), nullptr) << "the monster is shown on its block";

    auto move = Board().GetAutoplayMove();
    ASSERT_TRUE(move);
    Swap((*move)[0].r, (*move)[0].c, (*move)[1].r, (*move)[1].c);
    ASSERT_TRUE(RunUntil([&] { return monster.AtackInProgress(); }, 600));
    EXPECT_EQ(rules.movesSpent, 1);
    // Both baselines are read once the attack is under way, so what the swap itself changed before
    // that is already in them and the differences below belong to the attack.
    const int gildedBefore = GildedCells();
    const int goldBefore = Slot(GOLD);
    // The view count is tested first, so front() is reached only when a projectile is on show.
    ASSERT_TRUE(RunUntil([&] { return view->ProjectileViewCount() > 0 && monster.Attack().Entities().front()->per[1] > 0.5f; }, 120));
    EXPECT_GT(view->ProjectileViewCount(), 0u) << "the coins fly";
    ASSERT_TRUE(RunUntil([&] { return !monster.AtackInProgress(); }, 600));
    EXPECT_EQ(GildedCells() - gildedBefore, 5) << "gold under five pieces";
    EXPECT_EQ(Slot(GOLD), goldBefore + 5) << "the gold objective raised once per gilded cell";
    EXPECT_EQ(monster.MovesCounter(), 1);

    // Hits, one a frame, to its death; it stays on its block (death type 0).
    ASSERT_TRUE(RunUntil([&] { return !Board().Busy(); }, 600));
    while (monster.Health() > 0) {
        Board().HitMonster();
        engine->Step();
    }
    ASSERT_TRUE(RunUntil([&] { return monster.Killed() && !Board().Busy(); }, 600));
    EXPECT_TRUE(Board().haveMonster);
    // The slot is polled because it falls as the hits arrive there, which can be later than the
    // frame in which Health() reached 0.
    ASSERT_TRUE(RunUntil([&] { return Slot(MONSTER) == 0; }, 600)) << "every hit flew to the monster's slot";
}

} // namespace
