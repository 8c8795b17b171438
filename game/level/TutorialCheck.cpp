#include "game/level/TutorialCheck.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/Chip.h"
#include "game/board/IGameController.h"
#include "game/board/Tile.h"
#include "game/level/TutorialScript.h"

namespace {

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
    void DecraseMoves(bool) override { ++movesSpent; }
    void GeneratePointsCaption(int, const BoardVector&, int) override {}
    bool LockTile(int, int) const override { return false; }
    bool AllTipsDone() const override { return false; }
    int movesSpent = 0;
};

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

int Code(const BoardController& board, int r, int c)
{
    const Tile* t = board.GetTile(r, c);
    return t != nullptr && t->chip ? t->chip->id : 0;
}

bool IsLiner(int code) { return (code >= 101 && code <= 107) || (code >= 201 && code <= 207); }
bool IsBomb(int code) { return code >= 301 && code <= 307; }
bool IsRainbow(int code) { return code == 401; }
bool IsSpecial(int code) { return IsLiner(code) || IsBomb(code) || IsRainbow(code); }

// The special piece a tip teaches, under its hand before the swap; "" when it holds.
std::string SpecialProblem(int level, int tip, const BoardController& b)
{
    auto at = [&](int r, int c) { return Code(b, r, c); };
    if (level == 2 && tip == 2 && !IsBomb(at(3, 3))) return "no bomb at (3,3)";
    if (level == 2 && tip == 4 && !IsLiner(at(4, 2))) return "no line destroyer at (4,2)";
    if (level == 3 && tip == 1 && !(IsSpecial(at(4, 4)) && IsSpecial(at(3, 4)))) return "no two specials at (4,4) and (3,4)";
    if (level == 3 && tip == 3 && !IsRainbow(at(6, 4))) return "no rainbow at (6,4)";
    if (level == 5 && tip == 1 &&
        !((IsRainbow(at(4, 3)) && IsSpecial(at(4, 4))) || (IsRainbow(at(4, 4)) && IsSpecial(at(4, 3))))) {
        return "no rainbow beside a special at (4,3)-(4,4)";
    }
    return "";
}

// A circled first objective slot must be set and of the kind the tip's text names; "" when it is.
std::string ObjectiveProblem(int level, const LevelDefinition& definition)
{
    const int kind = definition.objective1.size() > 0 ? definition.objective1[0] : 0;
    const int count = definition.objective1.size() > 1 ? definition.objective1[1] : 0;
    if (kind == 0 || count <= 0) {
        return "the circled first objective is empty";
    }
    auto needs = [&](bool ok, const char* what) { return ok ? std::string() : fmt::format("the first objective is no {}", what); };
    switch (level) {
    case 1: return needs(kind >= 1 && kind <= 7, "colour");
    case 7: return needs(kind == 1002, "gold tiles objective");
    case 15: return needs(kind == 1001 && count == 35000, "35000 points objective");
    case 25: return needs(kind == 501, "fruits objective");
    case 40: return needs(kind == 7, "hedgehogs objective");
    case 221: return needs(kind == 1003, "mushrooms objective");
    case 386: return needs(kind == 1006, "green tiles objective");
    default: return "";
    }
}

std::vector<std::pair<int, int>> Pairs(const std::vector<int>& flat)
{
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i + 1 < flat.size(); i += 2) {
        out.emplace_back(flat[i], flat[i + 1]);
    }
    return out;
}

} // namespace

std::vector<std::string> TutorialCheck::Check(int number, const LevelDefinition& level)
{
    std::vector<std::string> problems;
    const std::vector<const TutorialScriptRow*> rows = TutorialScript::RowsOf(number);
    if (rows.empty()) {
        return problems;
    }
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
    for (int seed = 1; seed <= SEEDS; ++seed) {
        engine::RandomGenerator saved = engine::Random::Generator();
        engine::Random::Seed(static_cast<uint64_t>(seed));
        CheckHost host;
        BoardController board(&host);
        board.SetDim(level.boardDim);
        board.CreateBoard();
        double now = 0.0;
        if (!board.LoadBoard(level) || !RunUntilIdle(board, now, 900)) {
            problem(rows[0]->tip, "the board does not load and settle", seed);
            engine::Random::Generator() = saved;
            break;
        }
        for (const TutorialScriptRow* row : rows) {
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
            if (row->closesOn != HIDE_CONDITION::MAKE_MATCH || !row->HasHand()) {
                continue;
            }
            const auto& h = row->hand;
            if (std::string why = SpecialProblem(number, row->tip, board); !why.empty()) {
                problem(row->tip, why, seed);
                break;
            }
            const int spent = host.movesSpent;
            board.ForceSwap(h[0], h[1], h[2], h[3]);
            if (!RunUntilIdle(board, now, 3000) || host.movesSpent != spent + 1) {
                problem(row->tip, fmt::format("the swap ({},{})-({},{}) is no move", h[0], h[1], h[2], h[3]), seed);
                break;
            }
        }
        engine::Random::Generator() = saved;
    }
    return problems;
}
