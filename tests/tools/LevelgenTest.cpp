/*
 * Checks the level generator stage by stage: the pass rate a level aims at, the content rules a
 * level must meet, the figures drawn from simulated plays, the drawing of levels and the spreading
 * of work over workers. The planning and measuring tests compare against results worked out by
 * hand, while the rule test starts from one accepted level and spoils it in a single respect. The
 * recipe and sweep tests draw real levels with fixed arguments, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <sstream>

#include "game/devtools/LevelRunner.h"
#include "game/foundation/LevelManager.h"
#include "tools/levelgen/ContentRules.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/LevelRecipe.h"
#include "tools/levelgen/Measure.h"
#include "tools/levelgen/Sweep.h"

namespace {

// Compares picked levels with hand-worked rates, then holds every level of the plan to the outer
// bounds.
TEST(LevelPlanTest, TargetPassRateFollowsTheCurveAndItsFloors)
{
    struct Case {
        int level;
        double rate;
        const char* why;
    };
    // The two long rates stay formulas because the comparison allows only 1e-9. Level 110 comes to
    // about 0.578 and level 127 to about 0.297. The product 0.35 * 5 is taken first, in floating
    // point, so dividing by 33 loses nothing to integer division.
    const Case cases[] = {
        {1, 0.95, "a scripted level"},
        {14, 0.90, "the monster's first level keeps only the floor of levels 1 to 20"},
        {16, 0.90, "the last level of section 0, lifted to the floor of levels 1 to 20"},
        {17, 0.90, "the first level of section 1, within the first twenty"},
        {110, 0.75 - 0.35 * 5 / 33 + 0.10 * (1.0 - 4.0 / 21.0) - 0.20, "a fifth level of section 5"},
        {127, 0.75 - 0.35 * 5 / 33 - 0.40, "the last level of section 5"},
        {681, 0.95, "the jellies' scripted level"},
        {820, 0.45, "the last level, half way through its own section, where its chest stands"},
        {40, 0.95, "a scripted level"},
        {41, 0.80, "a kind's second level"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelPlan::TargetPassRate(c.level), c.rate, 1e-9) << c.level << ": " << c.why;
    }
    for (int n = 1; n <= LevelPlan::LEVEL_COUNT; ++n) {
        const double p = LevelPlan::TargetPassRate(n);
        ASSERT_TRUE(p >= 0.15 && p <= 0.95) << n;
    }
}

// A plain level every rule accepts: 8x8, five colours, a colour objective, moves and rising stars.
LevelDefinition PlainLevel(int dim = 8)
{
    // Starts from a full square of cells, so a test can take away or add just the one thing it is
    // about.
    LevelDefinition l(dim);
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            l.isTile(r, c) = true;
            l.chipId(r, c) = -1;
        }
    }
    LevelRecipe::PlaceSpawners(l);
    l.availableChips = {1, 2, 3, 4, 5};
    // The pair is a kind and an amount: 20 pieces of colour 3, which has to be among the available
    // chips above.
    l.objective1 = {3, 20};
    l.moves = 20;
    l.star1 = 500;
    l.star2 = 1000;
    l.star3 = 2000;
    return l;
}

// Proves that a rule fires on its own bad level, and that the level was acceptable before it was
// spoiled.
TEST(ContentRulesTest, EveryRuleRefusesItsBadLevel)
{
    struct Case {
        const char* name;
        int level;
        // Takes the level by reference, so a case may change one field or replace the whole level,
        // as the 13x13 case does.
        std::function<void(LevelDefinition&)> spoil;
        const char* rule;
    };
    const Case cases[] = {
        {"ice before its level", 20, [](LevelDefinition& l) { l.boxLevel(4, 4) = 1; l.objective2 = {1008, 1}; }, "introduction order"},
        {"a volcano on the gnome's level", 50, [](LevelDefinition& l) {
             l.haveMonster = true;
             l.monsterParams = {1, 3, 3, 4, 2, 0};
             // Marks the 2x2 square of rows and columns 3 and 4 as the monster's cells.
             for (int r = 3; r < 5; ++r) for (int c = 3; c < 5; ++c) l.monsterTile(r, c) = true;
             l.objective2 = {1005, 4};
         }, "monster pin"},
        {"a monster off the table", 51, [](LevelDefinition& l) {
             l.haveMonster = true;
             l.monsterParams = {9, 3, 3, 4, 2, 0};
             for (int r = 3; r < 5; ++r) for (int c = 3; c < 5; ++c) l.monsterTile(r, c) = true;
             l.objective2 = {1005, 4};
         }, "monster pin"},
        {"four hedgehogs asked of three", 60, [](LevelDefinition& l) {
             // Three pieces of kind 7 are laid and the objective asks for four, so the goal is one
             // more than the board holds.
             l.chipId(5, 1) = l.chipId(5, 3) = l.chipId(5, 5) = 7;
             l.objective1 = {7, 4};
         }, "objective"},
        {"the hedgehog as a colour", 60, [](LevelDefinition& l) { l.availableChips = {1, 2, 3, 4, 7}; }, "colours"},
        {"a sealed spawner", 33, [](LevelDefinition& l) {
             // Removing the whole of row 1 cuts row 0 off from rows 2 to 7, and the next line
             // takes the creators from row 2, the first row below the gap.
             for (int c = 0; c < 8; ++c) l.isTile(1, c) = false;
             for (int c = 0; c < 8; ++c) l.chipCreator(2, c) = false;
         }, "coin way out"},
        {"level 15 at 30000 points", 15, [](LevelDefinition& l) { l.objective1 = {1001, 30000}; l.star1 = 30000; l.star2 = 31000; l.star3 = 32000; }, "points level"},
        {"a 13x13 board", 400, [](LevelDefinition& l) { l = PlainLevel(13); }, "board size"},
        {"a lopsided shape", 33, [](LevelDefinition& l) { l.isTile(7, 0) = false; }, "mirror shape"},
        {"stars that do not rise", 33, [](LevelDefinition& l) { l.star2 = 500; }, "stars"},
        {"a points goal above the first star", 33, [](LevelDefinition& l) { l.objective2 = {1001, 9000}; }, "stars"},
        {"too few moves", 33, [](LevelDefinition& l) { l.moves = 9; }, "moves"},
        {"gold asked and never laid", 33, [](LevelDefinition& l) { l.objective2 = {1002, 5}; }, "game check"},
    };
    for (const Case& c : cases) {
        LevelDefinition level = PlainLevel();
        // The unspoiled level is always tried as level 33. A case with another number therefore
        // tests the spoiling and the level number together.
        EXPECT_TRUE(ContentRules::Check(33, level).empty()) << c.name << ": the plain level";
        c.spoil(level);
        const std::vector<std::string> problems = ContentRules::Check(c.level, level);
        bool named = false;
        for (const std::string& p : problems) {
            // rfind with position 0 is a prefix test, so a problem must begin with the rule's
            // name. Further problems are allowed, since one change can break several rules.
            named = named || p.rfind(c.rule, 0) == 0;
        }
        EXPECT_TRUE(named) << c.name << ": expected rule \"" << c.rule << "\", got " << problems.size() << " problems"
                           << (problems.empty() ? "" : ": " + problems.front());
    }
}

// Makes one won play for each entry of winsAt, in the order given, followed by the lost ones.
std::vector<LevelPlay> Curve(const std::vector<int>& winsAt, int losses)
{
    std::vector<LevelPlay> plays;
    for (int m : winsAt) {
        LevelPlay p;
        p.won = true;
        p.movesUsed = m;
        plays.push_back(p);
    }
    for (int i = 0; i < losses; ++i) {
        // A default LevelPlay stands for a loss; the expected rate of 0.7 below depends on its not
        // being won.
        plays.push_back(LevelPlay{});
    }
    return plays;
}

TEST(MeasureTest, MovesComeFromThePassCurve)
{
    // Ten plays: wins after 12, 14, 14, 15, 18, 20 and 25 moves, three losses.
    const std::vector<LevelPlay> plays = Curve({14, 12, 25, 14, 15, 18, 20}, 3);
    // The answer is the smallest move count by which the wanted share of all plays has won. At
    // 0.10 one win of ten is enough, at 0.50 the fifth win counts, which came after 18 moves, and
    // at 0.70 the seventh, after 25.
    EXPECT_EQ(Measure::MovesFor(plays, 0.10), 12);
    EXPECT_EQ(Measure::MovesFor(plays, 0.30), 14) << "both wins at 14 count from 14 on";
    EXPECT_EQ(Measure::MovesFor(plays, 0.50), 18);
    EXPECT_EQ(Measure::MovesFor(plays, 0.70), 25);
    EXPECT_EQ(Measure::MovesFor(plays, 0.80), std::nullopt) << "three losses cap the rate at 0.7";
    EXPECT_EQ(Measure::MovesFor({}, 0.5), std::nullopt);
    EXPECT_DOUBLE_EQ(Measure::PassRate(plays), 0.7);
}

TEST(MeasureTest, StarsRoundAndRise)
{
    // The scores are out of order here too. In the following cases low scores are lifted to 500,
    // 1000 and 2000, and three equal scores of 40000 are spread in steps of 1000.
    EXPECT_EQ(Measure::Stars({12740, 20100, 19600, 30900, 25400}), (std::array<int, 3>{12500, 20000, 25000}));
    EXPECT_EQ(Measure::Stars({300, 320}), (std::array<int, 3>{500, 1000, 2000})) << "at least 500, strictly rising";
    EXPECT_EQ(Measure::Stars({40000, 40000, 40000}), (std::array<int, 3>{40000, 41000, 42000}));
    EXPECT_EQ(Measure::Stars({36200, 41000, 52000}, 35000)[0], 35000) << "a points level's first star is its goal";
    EXPECT_EQ(Measure::Stars({}), (std::array<int, 3>{500, 1000, 2000}));
}

TEST(MeasureTest, DifficultyIsMinusLog2OfTheClampedRate)
{
    EXPECT_DOUBLE_EQ(Measure::Difficulty(0.5), 1.0);
    EXPECT_DOUBLE_EQ(Measure::Difficulty(0.25), 2.0) << "hard starts at a rate of 0.25";
    // The ends stay finite although log2(0) is not. 5.64 and 0.03 are the two-decimal values for
    // rates of 0.02 and 0.98: log2(50) is about 5.644 and -log2(0.98) about 0.029.
    EXPECT_DOUBLE_EQ(Measure::Difficulty(0.0), 5.64);
    EXPECT_DOUBLE_EQ(Measure::Difficulty(1.0), 0.03);
}

// The easier lean of a level that kept missing too hard still makes a valid level: four colours, one
// kind, and grass (which random play clears worst in the corners) off the bottom corners.
TEST(LevelRecipeTest, LeaningEasierKeepsTheRulesAndTakesGrassOffTheCorners)
{
    // Seven levels with four candidates each give 28 draws, and the trace names the one that
    // fails.
    for (int n : {282, 309, 589, 595, 610, 623, 776}) {
        for (int candidate = 12; candidate < 16; ++candidate) {
            SCOPED_TRACE(fmt::format("level {} candidate {}", n, candidate));
            const LevelDefinition level = LevelRecipe::Draw(LevelPlan::For(n), 1, candidate, 1.0, LevelRecipe::Lean::EASIER);
            const std::vector<std::string> problems = ContentRules::Check(n, level, false);
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
            EXPECT_EQ(level.availableChips.size(), 4u);
            const int last = level.boardDim - 1;
            EXPECT_FALSE(level.grass(last, 0) || level.grass(last, last));
        }
    }
}

// A level's plays do not depend on the worker count nor on what a worker played before.
TEST(SweepTest, SameResultsWithOneWorkerAndWithFour)
{
    // Draws and plays the level inside the job and returns every play as text, so any difference
    // in result, moves, score or frames shows up as a different string.
    auto job = [](int n) {
        const LevelDefinition level = LevelRecipe::Draw(LevelPlan::For(n), 1, 0, 1.0);
        std::ostringstream s;
        for (const LevelPlay& p : Generator::Plays(level, n, 1, 0, 1, 6)) {
            s << p.won << ' ' << p.movesUsed << ' ' << p.score << ' ' << p.frames << ';';
        }
        return s.str();
    };
    // Five levels for four workers mean that at least one worker plays a second level after a
    // first.
    const std::vector<int> levels{33, 120, 287, 452, 700};
    std::map<int, std::string> one;
    std::map<int, std::string> four;
    std::string error;
    // Results are stored by level number, so the order in which workers finish does not affect the
    // comparison.
    ASSERT_TRUE(Sweep::Run(levels, 1, job, [&](int n, const std::string& r) { one[n] = r; }, error)) << error;
    ASSERT_TRUE(Sweep::Run(levels, 4, job, [&](int n, const std::string& r) { four[n] = r; }, error)) << error;
    EXPECT_EQ(one, four);
    // Two equally incomplete maps would also compare equal, so the count is checked as well.
    EXPECT_EQ(one.size(), levels.size());
}

TEST(SweepTest, ACrashedWorkerNamesItsLevelAndSeed)
{
    auto job = [](int n) -> std::string {
        // Reported before the abort, since this is the only place the seed in the error message
        // can come from.
        Sweep::Progress(4242);
        if (n == 3) {
            // Abort ends the whole process, so this test can go on only because jobs run in
            // processes of their own.
            std::abort();
        }
        return std::to_string(n);
    };
    std::map<int, std::string> results;
    std::string error;
    // With two workers one dies on level 3 and the other must still reach level 5. Only levels 3
    // and 5 are asserted.
    EXPECT_FALSE(Sweep::Run({1, 2, 3, 4, 5}, 2, job, [&](int n, const std::string& r) { results[n] = r; }, error));
    EXPECT_NE(error.find("level 3 seed 4242"), std::string::npos) << error;
    EXPECT_EQ(results.count(3), 0u);
    EXPECT_EQ(results.count(5), 1u) << "the other workers go on";
}

} // namespace
