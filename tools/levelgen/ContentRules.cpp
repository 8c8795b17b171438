/*
 * Tests one level definition against a chain of rules and gathers a line of text for each breach.
 * The game's own validation runs first and is the one test that ends the chain; the later rules
 * run whatever the earlier ones found, so one call can name several problems. Small helpers count
 * cells, add up layers and search for a falling path, and the rules compare their results with the
 * objectives and the game's tables. Nothing is kept between calls, and the level is only read.
 */
#include "tools/levelgen/ContentRules.h"

#include <algorithm>
#include <fmt/format.h>

#include "game/foundation/Constans.h"
#include "game/foundation/LevelManager.h"
#include "game/level/TutorialCheck.h"
#include "game/level/TutorialScript.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/LevelRecipe.h"
#include "tools/levelgen/Measure.h"

namespace {

constexpr int POINTS = 1001;

// Adds up the last two decimal digits of each cell, so cells holding 2, 103 and 0 give 2 + 3 + 0 =
// 5. The total is the most that a gold, cage, ice or jelly objective may ask for.
int SumLayers(const Array2D<int>& grid, int dim)
{
    int s = 0;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            s += grid(r, c) % 100;
        }
    }
    return s;
}

// isTile is asked before f, so the predicate is not called for a hole and need not test for one
// itself. A predicate that returns true just counts the tiles.
template <typename F> int CountCells(const LevelDefinition& l, F f)
{
    int n = 0;
    for (int r = 0; r < l.boardDim; ++r) {
        for (int c = 0; c < l.boardDim; ++c) {
            n += l.isTile(r, c) && f(r, c) ? 1 : 0;
        }
    }
    return n;
}

// Whether a piece entering at (r, c) can fall (straight or diagonally) to a cell with none below.
bool ReachesBottom(const LevelDefinition& l, int r0, int c0)
{
    const int n = l.boardDim;
    std::vector<bool> seen(static_cast<size_t>(n * n), false);
    // Depth-first search. Each step goes one row down, so it must end, and `seen` stops a cell
    // that can be entered from up to three cells above from being expanded twice.
    std::vector<std::pair<int, int>> open{{r0, c0}};
    while (!open.empty()) {
        auto [r, c] = open.back();
        open.pop_back();
        if (seen[static_cast<size_t>(r * n + c)]) {
            continue;
        }
        seen[static_cast<size_t>(r * n + c)] = true;
        // A stone below still counts as a tile, so a piece resting on one has not left the board.
        // A spawner is no way out even with nothing below it; from there a diagonal step has to
        // lead on.
        const bool below = r + 1 < n && l.isTile(r + 1, c);
        if (!below && !l.chipCreator(r, c)) {
            return true;
        }
        for (int dc : {0, -1, 1}) {
            const int rr = r + 1;
            const int cc = c + dc;
            // A stone cannot be entered: with one at (5,3), a piece at (4,3) can go on only to
            // (5,2) or (5,4).
            if (rr < n && cc >= 0 && cc < n && l.isTile(rr, cc) && l.stoneLevel(rr, cc) == 0) {
                open.emplace_back(rr, cc);
            }
        }
    }
    return false;
}

} // namespace

std::vector<std::string> ContentRules::Check(int number, const LevelDefinition& l, bool shipped)
{
    std::vector<std::string> problems;
    auto fail = [&](const std::string& rule, const std::string& what) { problems.push_back(rule + ": " + what); };

    std::string error;
    // The checks below index the objectives, monsterParams and the grids without testing their
    // sizes, so nothing more runs on a level the game refuses.
    if (!LevelManager::Validate(l, error)) {
        fail("game check", error);
        return problems;
    }
    const int n = l.boardDim;
    const std::vector<const std::vector<int>*> objectives{&l.objective1, &l.objective2, &l.objective3};
    // Sums the counts of the slots with this kind, or gives -1 when no slot has it. The max lifts
    // that -1 to 0 before the first addition, so a single slot asking 3 gives 3 and not 2.
    auto objectiveCount = [&](int kind) {
        int count = -1;
        for (const auto* o : objectives) {
            if ((*o)[0] == kind) {
                count = std::max(count, 0) + (*o)[1];
            }
        }
        return count;
    };

    // Board size and shape.
    const int largest = number <= 100 ? 8 : (number < 300 ? 10 : 12);
    const int smallest = number <= 100 ? 8 : 7;
    // Up to level 100 both limits are 8, so only 8x8 passes; levels 101 to 299 may have 7 to 10,
    // and from 300 on 7 to 12.
    if (n < smallest || n > largest) {
        fail("board size", fmt::format("{0}x{0} on level {1}, allowed {2} to {3}", n, number, smallest, largest));
    }
    for (int r = 0; r < n; ++r) {
        // Only the left half is walked. On a board of 7, columns 0 to 2 are compared with 6 to 4,
        // and the middle column is its own mirror.
        for (int c = 0; c < n / 2; ++c) {
            if (l.isTile(r, c) != l.isTile(r, n - 1 - c)) {
                fail("mirror shape", fmt::format("cell ({},{}) has no mirror", r, c));
                // Ends the outer loop too, so a lopsided board is reported once and not for every
                // unmatched cell.
                r = n;
                break;
            }
        }
    }

    // Introduction order (levels 1 to 5 teach the special pieces and points themselves).
    for (ContentKind kind : LevelRecipe::KindsOf(l)) {
        if (number > 5 && !LevelPlan::Allows(number, kind)) {
            fail("introduction order", fmt::format("{} before level {}", LevelPlan::KindName(kind), LevelPlan::IntroLevel(kind)));
        }
    }

    // The monster: exactly the table's, with its objective and its block alone flagged.
    const auto pin = Constans::levelsWithMonster.find(number);
    if (pin != Constans::levelsWithMonster.end()) {
        if (!l.haveMonster || l.monsterParams[0] != static_cast<int>(pin->second)) {
            fail("monster pin", fmt::format("level {} must have monster {}", number, static_cast<int>(pin->second)));
        }
        // Catches both a missing objective (-1) and one that asks for 0.
        if (objectiveCount(1005) <= 0) {
            fail("monster pin", "no MONSTER objective");
        }
    } else if (l.haveMonster) {
        fail("monster pin", fmt::format("level {} is no monster level", number));
    }
    if (l.haveMonster) {
        const int mr = l.monsterParams[1];
        const int mc = l.monsterParams[2];
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // The block is 2x2 from its top left cell: parameters 3 and 4 give rows 3 to 4 and
                // columns 4 to 5. Unflagged cells inside it and flagged cells outside it are both
                // reported.
                const bool block = r >= mr && r < mr + 2 && c >= mc && c < mc + 2;
                if (l.monsterTile(r, c) != block) {
                    fail("monster block", fmt::format("cell ({},{})", r, c));
                }
            }
        }
    } else if (CountCells(l, [&](int r, int c) { return l.monsterTile(r, c); }) > 0) {
        fail("monster block", "monster cells without a monster");
    }

    // Colours: four to six of 1..6, never the hedgehog.
    const auto& colours = l.availableChips;
    if (std::find(colours.begin(), colours.end(), 7) != colours.end()) {
        fail("colours", "hedgehogs never refill (7 listed)");
    }
    if (colours.size() < 4 || colours.size() > 6) {
        fail("colours", fmt::format("{} colours", colours.size()));
    }

    // Objectives the board can produce.
    const int hedgehogs = CountCells(l, [&](int r, int c) { return l.chipId(r, c) == 7 || l.chipId(r, c) % 100 == 7; });
    const int tiles = CountCells(l, [](int, int) { return true; });
    for (const auto* o : objectives) {
        const int kind = (*o)[0];
        const int count = (*o)[1];
        // Kind 0 marks an unused objective slot.
        if (kind == 0) {
            continue;
        }
        bool ok = true;
        std::string why;
        switch (kind) {
        case 7: ok = count <= hedgehogs; why = fmt::format("{} hedgehogs asked, {} placed", count, hedgehogs); break;
        // A level that generates bushes can supply any count, so the placed ones are counted only
        // when it does not. Mushrooms follow the same rule.
        case 451: ok = l.generateBush || CountCells(l, [&](int r, int c) { return l.chipId(r, c) >= 451 && l.chipId(r, c) <= 453; }) >= count; why = "no bushes"; break;
        case 501: ok = l.generateFruits && CountCells(l, [&](int r, int c) { return l.fruitsCatcher(r, c); }) > 0; why = "no fruits or no catcher"; break;
        case 1002: ok = count <= SumLayers(l.gooLevel, n); why = "more gold asked than laid"; break;
        case 1003: ok = l.generateMushrooms || CountCells(l, [&](int r, int c) { return l.chipId(r, c) >= 801 && l.chipId(r, c) <= 806; }) >= count; why = "no mushrooms"; break;
        case 1004: ok = CountCells(l, [&](int r, int c) { return l.grass(r, c); }) > 0; why = "no grass"; break;
        case 1005: ok = l.haveMonster; why = "no monster"; break;
        case 1006: ok = count <= tiles && CountCells(l, [&](int r, int c) { return l.greenTile(r, c); }) > 0; why = "green tiles cannot spread that far"; break;
        case 1007: ok = count <= SumLayers(l.chainLevel, n); why = "more cages asked than laid"; break;
        case 1008: ok = count <= SumLayers(l.boxLevel, n); why = "more ice asked than laid"; break;
        case 1009: ok = count <= SumLayers(l.jellyBlobLevel, n); why = "more jelly asked than laid"; break;
        // Points and listed colours pass at any count, since neither is limited by what is laid on
        // the board. An unknown kind fails here as well.
        default: ok = kind == POINTS || std::find(colours.begin(), colours.end(), kind) != colours.end(); why = "the colour never comes"; break;
        }
        if (!ok) {
            fail("objective", fmt::format("{} {}: {}", kind, count, why));
        }
    }
    // The goal must stand in the first slot; the same goal in slot 2 or 3 is refused.
    if (number == 15 && !(l.objective1[0] == POINTS && l.objective1[1] == 35000)) {
        fail("points level", "level 15 asks POINTS 35000");
    }

    // The power-up's level: the whole 8x8 board.
    if (TutorialScript::IsPowerupLevel(number) && tiles != 64) {
        fail("power-up level", "the board must be 8x8 with every cell");
    }

    // The daily coin must be able to leave wherever it enters.
    if (std::find(Constans::coinExcludedLevels.begin(), Constans::coinExcludedLevels.end(), number) ==
        Constans::coinExcludedLevels.end()) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // Each spawner is searched by itself, because one open column does not help a coin
                // that enters in a sealed one.
                if (l.isTile(r, c) && l.chipCreator(r, c) && !ReachesBottom(l, r, c)) {
                    fail("coin way out", fmt::format("sealed spawner ({},{})", r, c));
                }
            }
        }
    }

    if (shipped) {
        if (l.moves < Measure::MIN_MOVES || l.moves > Measure::MAX_MOVES) {
            fail("moves", fmt::format("{} moves", l.moves));
        }
        if (l.star1 < 500 || l.star2 <= l.star1 || l.star3 <= l.star2) {
            fail("stars", fmt::format("{} {} {} do not rise from 500", l.star1, l.star2, l.star3));
        }
        const int points = objectiveCount(POINTS);
        // Without a points objective the count is -1 and star1 is free. With a goal of 35000,
        // star1 must be exactly 35000.
        if (points > 0 && l.star1 != points) {
            fail("stars", fmt::format("star1 {} is not the points goal {}", l.star1, points));
        }
    }

    // These run for unshipped candidates too, so a board that breaks its tutorial can be turned
    // down before it is measured.
    for (const std::string& p : TutorialCheck::Check(number, l)) {
        fail("tutorial", p);
    }
    return problems;
}
