/*
 * Holds a scripted level's definition against its tutorial script and returns the mismatches as
 * text. The definition is examined first: board size, circled objective, and what the first
 * cut-out shows. Then each seed gets a fresh board without views, which settles and has the
 * script's match swaps forced on it in row order, so every later tip meets the board the earlier
 * swaps left. A stub host stands in for the level and counts spent moves, which is how an accepted
 * swap is told from a refused one. The engine's global random generator is reseeded for each run
 * and put back afterwards.
 */
#include "game/level/TutorialCheck.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/Chip.h"
#include "game/board/IGameController.h"
#include "game/board/Tile.h"
#include "game/level/TutorialScript.h"

namespace {

// Board time advances in fixed steps, so frame limits translate directly: 900 frames are 15
// seconds and 3000 are 50.
constexpr float FRAME = 1.0f / 60.0f;

// The level around the board while the script is played: started, nothing locked, moves counted.
class CheckHost : public IGameController {
public:
    bool IsLevelStarted() const override { return true; }
    bool IsLevelFinished() const override { return false; }
    bool IsLevelFinishedAndFinisherSkiped() const override { return false; }
    bool AnyWindowActive() const override { return false; }
    bool IsAllObjectivesAchieved() const override { return false; }
    bool FruitsObjectiveAchieved() const override { return false; }
    bool ShuldCheckBoostersOnStartup() const override { return false; }
    void GenerateCaption() override {}
    void CheckObjective(int, const BoardVector&, float, int) override {}
    void MakeCoinsCharger(const BoardVector&) override {}
    // The count grows by one per call whatever the argument, and Check compares it before and
    // after a forced swap.
    void DecraseMoves(bool) override { ++movesSpent; }
    void GeneratePointsCaption(int, const BoardVector&, int) override {}
    bool LockTile(int, int) const override { return false; }
    bool AllTipsDone() const override { return false; }
    int movesSpent = 0;
};

// Steps the board before asking whether it is busy, so even an idle board gets one frame and a
// swap just forced has a chance to start. The clock is passed by reference because it must run on
// across calls for the same board. False means the board was still busy after maxFrames.
bool RunUntilIdle(BoardController& board, double& now, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        now += FRAME;
        board.Update(FRAME, now);
        if (!board.Busy()) {
            return true;
        }
    }
    return false;
}

// Gives 0 both for a position without a tile and for a tile without a chip, so the range tests
// below fail on either without a null check.
int Code(const BoardController& board, int r, int c)
{
    const Tile* t = board.GetTile(r, c);
    return t != nullptr && t->chip ? t->chip->id : 0;
}

// The hundreds give the kind of piece and the last two digits its colour from 1 to 7: 101 and 207
// pass, 108 and 200 do not.
bool IsLiner(int code) { return (code >= 101 && code <= 107) || (code >= 201 && code <= 207); }
bool IsBomb(int code) { return code >= 301 && code <= 307; }
bool IsRainbow(int code) { return code == 401; }
bool IsSpecial(int code) { return IsLiner(code) || IsBomb(code) || IsRainbow(code); }

// The special piece a tip teaches, under its hand before the swap; "" when it holds.
std::string SpecialProblem(int level, int tip, const BoardController& b)
{
    // Reads the live board, so the answer only means something after the earlier tips' swaps have
    // settled and before this tip's own swap.
    auto at = [&](int r, int c) { return Code(b, r, c); };
    if (level == 2 && tip == 2 && !IsBomb(at(3, 3))) return "no bomb at (3,3)";
    if (level == 2 && tip == 4 && !IsLiner(at(4, 2))) return "no line destroyer at (4,2)";
    if (level == 3 && tip == 1 && !(IsSpecial(at(4, 4)) && IsSpecial(at(3, 4)))) return "no two specials at (4,4) and (3,4)";
    if (level == 3 && tip == 3 && !IsRainbow(at(6, 4))) return "no rainbow at (6,4)";
    // Drops the kind and keeps the colour, so a plain 6 and a special 306 both count as colour 6.
    auto colour = [&](int r, int c) { return at(r, c) % 100; };
    // The piece a tip sets off lies in its cut-out.
    auto inCut = [&](auto is) {
        // Searches all rows that carry this tip number. A tip without cut-out cells finds nothing
        // and is therefore reported.
        for (const TutorialScriptRow* row : TutorialScript::RowsOf(level)) {
            if (row->tip != tip) continue;
            for (size_t i = 0; i + 1 < row->cutOutCells.size(); i += 2) {
                if (is(row->cutOutCells[i], row->cutOutCells[i + 1])) return true;
            }
        }
        return false;
    };
    auto mushroom = [&](int r, int c) {
        const Tile* t = b.GetTile(r, c);
        return t != nullptr && t->chip && t->chip->isMushroom;
    };
    if (level == 40 && tip == 3 && !inCut([&](int r, int c) { return IsLiner(at(r, c)); })) return "no line destroyer in the cut-out";
    if (level == 40 && tip == 5 && !inCut([&](int r, int c) { return IsBomb(at(r, c)); })) return "no bomb in the cut-out";
    if (level == 101 && tip == 3 && !inCut([&](int r, int c) { return IsSpecial(at(r, c)); })) return "no special in the cut-out";
    if (level == 221 && tip == 3 && !inCut(mushroom)) return "no mushroom in the cut-out";
    // Frogs are green, butterflies red.
    if (level == 681 && tip == 2 && colour(2, 3) != 6) return "the hand's piece at (2,3) is no frog";
    if (level == 681 && tip == 3 && colour(2, 3) != 3) return "the hand's piece at (2,3) is no butterfly";
    // The rainbow may lie on either of the two cells. Its partner can be a second rainbow, because
    // IsSpecial accepts 401 too.
    if (level == 5 && tip == 1 &&
        !((IsRainbow(at(4, 3)) && IsSpecial(at(4, 4))) || (IsRainbow(at(4, 4)) && IsSpecial(at(4, 3))))) {
        return "no rainbow beside a special at (4,3)-(4,4)";
    }
    return "";
}

// A circled first objective slot must be set and of the kind the tip's text names; "" when it is.
std::string ObjectiveProblem(int level, const LevelDefinition& definition)
{
    // The first entry is the kind and the second the count. A shorter list reads as 0 and is
    // reported as empty instead of being indexed out of range.
    const int kind = definition.objective1.size() > 0 ? definition.objective1[0] : 0;
    const int count = definition.objective1.size() > 1 ? definition.objective1[1] : 0;
    if (kind == 0 || count <= 0) {
        return "the circled first objective is empty";
    }
    auto needs = [&](bool ok, const char* what) { return ok ? std::string() : fmt::format("the first objective is no {}", what); };
    switch (level) {
    case 1: return needs(kind >= 1 && kind <= 7, "colour");
    case 7: return needs(kind == 1002, "gold tiles objective");
    // The only case that fixes the amount as well: kind 1001 with a count of 34000 fails here.
    case 15: return needs(kind == 1001 && count == 35000, "35000 points objective");
    case 25: return needs(kind == 501, "fruits objective");
    case 40: return needs(kind == 7, "hedgehogs objective");
    case 221: return needs(kind == 1003, "mushrooms objective");
    case 386: return needs(kind == 1006, "green tiles objective");
    default: return "";
    }
}

// Declared ahead because ShowProblem uses it and its body comes after.
std::vector<std::pair<int, int>> Pairs(const std::vector<int>& flat);

// What the first tip's cut-out must show at the start, and the cells level 281's first grass growth
// is forced onto (free of grass, or the growth is dropped); "" when the level holds.
std::string ShowProblem(int level, const LevelDefinition& d)
{
    const std::vector<const TutorialScriptRow*> rows = TutorialScript::RowsOf(level);
    if (rows.empty()) {
        return "";
    }
    const std::vector<std::pair<int, int>> cut = Pairs(rows[0]->cutOutCells);
    // The bounds are tested before isTile, so a script cell outside the board never reaches the
    // definition's lookups.
    auto in = [&](int r, int c) { return r >= 0 && c >= 0 && r < d.boardDim && c < d.boardDim && d.isTile(r, c); };
    // Skips cells that are off the board; an empty cut-out gives false.
    auto any = [&](auto shows) {
        for (const auto& [r, c] : cut) {
            if (in(r, c) && shows(r, c)) return true;
        }
        return false;
    };
    // Stricter than any: one cell off the board is enough to fail. An empty cut-out gives true.
    auto every = [&](auto shows) {
        for (const auto& [r, c] : cut) {
            if (!in(r, c) || !shows(r, c)) return false;
        }
        return true;
    };
    // Integer division leaves the hundreds, so 803 gives 8.
    auto kind = [&](int r, int c) { return d.chipId(r, c) / 100; };
    auto need = [](bool ok, const char* what) { return ok ? std::string() : fmt::format("the first tip's cut-out shows no {}", what); };
    switch (level) {
    case 7: return need(any([&](int r, int c) { return d.gooLevel(r, c) > 0; }), "gold");
    case 9: return need(any([&](int r, int c) { return d.chainLevel(r, c) > 0; }), "cage");
    // Only cut-out cells within rows 3-4 and columns 3-4 must be monster tiles; the others are let
    // through. The second test is needed because a cut-out that misses this square would otherwise
    // pass with no monster at all.
    case 14: return need(every([&](int r, int c) { return d.monsterTile(r, c) || !(r >= 3 && r <= 4 && c >= 3 && c <= 4); }) &&
                             any([&](int r, int c) { return d.monsterTile(r, c); }), "monster");
    case 21: return need(any([&](int r, int c) { return d.boxLevel(r, c) > 0; }), "ice");
    case 25: return need(every([&](int r, int c) { return d.chipId(r, c) == 501; }), "fruit");
    case 40: return need(every([&](int r, int c) { return d.chipId(r, c) == 7; }), "hedgehog");
    // The stone and the gold may lie on different cells of the cut-out, since each is searched for
    // separately.
    case 101: return need(any([&](int r, int c) { return d.stoneLevel(r, c) > 0; }) && any([&](int r, int c) { return d.gooLevel(r, c) > 0; }), "stones before gold");
    case 141: return need(any([&](int r, int c) { return d.chipId(r, c) >= 451 && d.chipId(r, c) <= 453; }), "flower");
    case 221: return need(every([&](int r, int c) { return kind(r, c) == 8 && d.chipId(r, c) % 100 <= 6; }), "mushroom");
    // Column 4 divides the cut-out in two, and each side must show grass. The two forced cells are
    // then checked on their own, as they need not belong to the cut-out.
    case 281: {
        if (!any([&](int r, int c) { return d.grass(r, c) && c < 4; }) || !any([&](int r, int c) { return d.grass(r, c) && c >= 4; })) {
            return "the first tip's cut-out shows no grass in both corners";
        }
        for (const auto& [r, c] : {std::pair{6, 2}, std::pair{5, 7}}) {
            if (!in(r, c) || d.grass(r, c)) {
                return fmt::format("the forced grass cell ({},{}) is no free cell", r, c);
            }
        }
        return "";
    }
    case 351: return need(any([&](int r, int c) { return d.chipId(r, c) >= 811 && d.chipId(r, c) <= 816; }) && d.generateThiefs, "thief");
    case 386: return need(any([&](int r, int c) { return d.greenTile(r, c); }), "green tile");
    case 681: return need(any([&](int r, int c) { return d.jellyBlobLevel(r, c) > 0; }), "jelly");
    default: return "";
    }
}

// Turns a flat row, column list into pairs: {3, 3, 3, 4} becomes (3,3) and (3,4). A leftover last
// number is dropped, and writing the bound as i + 1 keeps an empty list from wrapping the unsigned
// size.
std::vector<std::pair<int, int>> Pairs(const std::vector<int>& flat)
{
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i + 1 < flat.size(); i += 2) {
        out.emplace_back(flat[i], flat[i + 1]);
    }
    return out;
}

} // namespace

// An unscripted level returns at once with no problems, and a board of the wrong size ends the
// check because the script's coordinates assume 8x8. Objective and cut-out problems are only
// collected, so the play-through still runs. With seeds at 0 just these definition checks take
// place.
std::vector<std::string> TutorialCheck::Check(int number, const LevelDefinition& level, int seeds)
{
    std::vector<std::string> problems;
    const std::vector<const TutorialScriptRow*> rows = TutorialScript::RowsOf(number);
    if (rows.empty()) {
        return problems;
    }
    // Without a seed the message leaves it out, which marks problems that do not depend on chance.
    auto problem = [&](int tip, const std::string& why, int seed = -1) {
        problems.push_back(seed < 0 ? fmt::format("level {} tip {}: {}", number, tip, why)
                                    : fmt::format("level {} tip {} seed {}: {}", number, tip, seed, why));
    };
    if (level.boardDim != TutorialScript::BOARD_SIZE) {
        problem(rows[0]->tip, fmt::format("the board is {0}x{0}, the script needs 8x8", level.boardDim));
        return problems;
    }
    for (const TutorialScriptRow* row : rows) {
        if (row->circle == CircleTarget::FIRST_OBJECTIVE) {
            if (std::string why = ObjectiveProblem(number, level); !why.empty()) {
                problem(row->tip, why);
            }
        }
    }
    if (std::string why = ShowProblem(number, level); !why.empty()) {
        problem(rows[0]->tip, why);
    }
    for (int seed = 1; seed <= seeds; ++seed) {
        // A copy of the global generator, taken before reseeding so that the caller's random
        // sequence continues unchanged.
        engine::RandomGenerator saved = engine::Random::Generator();
        engine::Random::Seed(static_cast<uint64_t>(seed));
        // Declared before the board, which is given its address, so that it is destroyed after the
        // board.
        CheckHost host;
        BoardController board(&host);
        board.SetDim(level.boardDim);
        board.CreateBoard();
        double now = 0.0;
        if (!board.LoadBoard(level) || !RunUntilIdle(board, now, 900)) {
            problem(rows[0]->tip, "the board does not load and settle", seed);
            // Restored here as well because the break leaves the seed loop and skips the restore
            // at its end. No further seeds are tried after a failed load.
            engine::Random::Generator() = saved;
            break;
        }
        for (const TutorialScriptRow* row : rows) {
            // The named cells and the power-up fit are looked at for the first seed only, so the
            // same problem is not listed once per seed.
            if (seed == 1) {
                // Every cell the tip names is a cell of this board.
                std::vector<std::pair<int, int>> cells = Pairs(row->reactingCells);
                for (const auto& c : Pairs(row->cutOutCells)) cells.push_back(c);
                if (row->HasHand()) {
                    cells.emplace_back(row->hand[0], row->hand[1]);
                    cells.emplace_back(row->hand[2], row->hand[3]);
                }
                for (const auto& [r, c] : cells) {
                    if (board.GetTile(r, c) == nullptr) {
                        problem(row->tip, fmt::format("({},{}) is no cell of the board", r, c));
                    }
                }
                // Both loops stop at the first cell that accepts the power-up; one is enough.
                if (TutorialScript::IsPowerupLevel(number) && row->closesOn == HIDE_CONDITION::POWERUP_SELLECTED) {
                    bool fits = false;
                    for (int r = 0; r < board.Dim() && !fits; ++r) {
                        for (int c = 0; c < board.Dim() && !fits; ++c) {
                            const Tile* t = board.GetTile(r, c);
                            fits = t != nullptr && board.CanUseHandPowerupOnTile(row->circleIndex, *t);
                        }
                    }
                    if (!fits) {
                        problem(row->tip, fmt::format("power-up {} fits no cell at the start", row->circleIndex));
                    }
                }
            }
            // Only match tips with a hand change the board here. The others are passed over and
            // leave it as it is for the next row.
            if (row->closesOn != HIDE_CONDITION::MAKE_MATCH || !row->HasHand()) {
                continue;
            }
            const auto& h = row->hand;
            // Must come before the swap, which may set off the very piece being looked for.
            if (std::string why = SpecialProblem(number, row->tip, board); !why.empty()) {
                problem(row->tip, why, seed);
                // Later tips build on this one, so the rest of the script is dropped for this
                // seed; the generator is still restored below.
                break;
            }
            const int spent = host.movesSpent;
            board.ForceSwap(h[0], h[1], h[2], h[3]);
            // The swap has to cost exactly one move: from 2 spent, only 3 passes. A refused swap
            // leaves the count alone, and a board that never settles fails first.
            if (!RunUntilIdle(board, now, 3000) || host.movesSpent != spent + 1) {
                problem(row->tip, fmt::format("the swap ({},{})-({},{}) is no move", h[0], h[1], h[2], h[3]), seed);
                break;
            }
        }
        engine::Random::Generator() = saved;
    }
    return problems;
}
