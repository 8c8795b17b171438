// Grass that spreads after each move and thieves that steal moves: the two after-move steps, their
// growths and flights as records on the board.

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"

namespace {

// Grows grass and lets thieves steal moves after a move, in two halves with one pattern. A check,
// CheckGrassExpansion or CheckThiefsCounters, uses up a flag raised by EndOfMove, picks cells and
// adds timed records. UpdateGrassAndThiefRecords advances those records and, at the end of each,
// calls a finish method that looks the cell up again by row and column, since the piece may have
// changed meanwhile. grassMakersCount and stolenMovesCounter hold the number of records still
// under way, so every start needs exactly one finish.
constexpr int GRASS_GROWTH_MS = 1000;
constexpr int LEAVES = 13;
// A stolen move flies fifty nominal frames.
constexpr float THIEF_FLIGHT_SPEED = 0.02f;

// Chains and grass are not counted as layers here; callers that care about them test them
// separately.
bool Layered(const Tile& t) { return t.boxLevel > 0 || t.jellyBlobLevel > 0 || t.stoneLevel > 0 || t.monsterTile; }

} // namespace

// Each row holds 0 to 12 exactly once. Row 1 is row 0 reversed and row 3 is row 2 reversed, so an
// edit to one row of a pair has to be mirrored in the other.
const std::array<std::array<int, 13>, 4>& BoardController::GrassLeafOrder()
{
    static const std::array<std::array<int, 13>, 4> order{{
        {0, 6, 4, 12, 5, 1, 10, 3, 11, 7, 8, 9, 2},
        {2, 9, 8, 7, 11, 3, 10, 1, 5, 12, 4, 6, 0},
        {1, 8, 6, 11, 12, 7, 10, 9, 2, 0, 4, 5, 3},
        {3, 5, 4, 0, 2, 9, 10, 7, 12, 11, 6, 8, 1},
    }};
    return order;
}

// The more grass there is, the slower it spreads. With draws of 1 to 1000, a ratio of 0.5 gives
// one growth about one time in three, 0.35 about two times in three, and 0.2 gives none, one or
// two with about equal odds.
int BoardController::GrassGrowthCount(double ratio, int draw)
{
    if (ratio >= 0.6) {
        return 0;
    }
    if (ratio >= 0.45) {
        return draw <= 665 ? 0 : 1;
    }
    if (ratio >= 0.3) {
        return draw <= 332 ? 0 : 1;
    }
    return draw <= 332 ? 0 : (draw <= 665 ? 1 : 2);
}

// CheckGrassExpansion also asks about neighbours beyond the edge of the board, which the null test
// turns down.
bool BoardController::CanMakeGrassOnTile(int r, int c) const
{
    const Tile* t = GetTile(r, c);
    return t != nullptr && !Layered(*t) && t->chainLevel <= 0 && !t->grass && t->chip;
}

// A cell bordered by several grass cells is listed once, with the first direction found, so it is
// no likelier to be drawn than the others.
void BoardController::AddGrassPosition(int r, int c, int dir)
{
    for (const auto& p : grassesPositions) {
        if (p[0] == r && p[1] == c) {
            return;
        }
    }
    grassesPositions.push_back({r, c, dir});
}

// Only stores the request: it is used up by the next CheckGrassExpansion that finds
// needCheckGrasses set, and a second call before then replaces the first.
void BoardController::ForceGrassOnPositions(int r1, int c1, int d1, int r2, int c2, int d2)
{
    forcedGrassPositions = {{{r1, c1, d1}, {r2, c2, d2}}};
    forceGrassOnPositions = true;
}

bool BoardController::CheckGrassExpansion()
{
    if (!needCheckGrasses) {
        return false;
    }
    needCheckGrasses = false;
    int n = 0;
    if (forceGrassOnPositions) {
        forceGrassOnPositions = false;
        grassesPositions.clear();
        for (const auto& p : forcedGrassPositions) {
            // Covered or empty cells take it; a hole, a cell off the grid or one with grass already
            // would raise the objective with nothing new to clear.
            const Tile* t = GetTile(p[0], p[1]);
            if (t == nullptr || t->grass) {
                engine::log::Warning("BoardController: forced grass at ({}, {}) dropped: {}", p[0], p[1],
                    t == nullptr ? "no cell there" : "the cell has grass already");
                continue;
            }
            grassesPositions.push_back(p);
        }
        n = 2;
    } else {
        int g = 0;
        int f = 0;
        for (const auto& slot : grid) {
            if (!slot || Layered(*slot)) {
                continue;
            }
            if (slot->grass) {
                ++g;
            } else if (slot->chainLevel == 0 && slot->chip) {
                ++f;
            }
        }
        if (g == 0) {
            return false;
        }
        // Grass cells are measured against cells that could still take grass: 4 against 20 gives
        // 0.2. With no such cell left the ratio becomes 1.0, which avoids a division by zero and
        // means no growth.
        const double ratio = f == 0 ? 1.0 : static_cast<double>(g) / static_cast<double>(f);
        n = ratio >= 0.6 ? 0 : GrassGrowthCount(ratio, engine::Random::Range(1, 1000));
        if (n == 0) {
            return false;
        }
        grassesPositions.clear();
        for (int r = 0; r < boardDim; ++r) {
            for (int c = 0; c < boardDim; ++c) {
                const Tile* t = GetTile(r, c);
                if (t == nullptr || Layered(*t) || !t->grass) {
                    continue;
                }
                // Left, right, up, down: dir is the side of the old grass on which the new cell
                // lies.
                static constexpr int NR[4] = {0, 0, -1, 1};
                static constexpr int NC[4] = {-1, 1, 0, 0};
                for (int dir = 0; dir < 4; ++dir) {
                    if (CanMakeGrassOnTile(r + NR[dir], c + NC[dir])) {
                        AddGrassPosition(r + NR[dir], c + NC[dir], dir);
                    }
                }
            }
        }
    }
    // Drawn entries leave the list, so two growths never start on the same cell; the loop stops
    // early when the list runs out.
    for (int started = 0; started < n && !grassesPositions.empty(); ++started) {
        const size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(grassesPositions.size())));
        const auto p = grassesPositions[i];
        grassesPositions.erase(grassesPositions.begin() + static_cast<std::ptrdiff_t>(i));
        StartGrassGrowth(p[0], p[1], p[2]);
    }
    lockNextGlobalCaption = true;
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->ivyGrowth, false);
    }
    return true;
}

void BoardController::StartGrassGrowth(int r, int c, int dir)
{
    ++grassMakersCount;
    GrassGrowth growth;
    growth.r = r;
    growth.c = c;
    growth.dir = std::clamp(dir, 0, 3);
    // recordSerial is shared with the thief, tool and colour records, so a serial is not reused
    // between the kinds.
    growth.serial = ++recordSerial;
    grassGrowths.push_back(growth);
}

bool BoardController::AnyGrassMakerActive() const { return grassMakersCount > 0; }

// The objective rises at the halfway point, before GrassMakerOnFinish has put any grass on the
// cell.
void BoardController::GrassMakerOnHalf() { Host().IncreaseObjective(ToInt(OBJECTIVE_ID::GRASS)); }

void BoardController::GrassMakerOnFinish(int r, int c)
{
    if (Tile* t = GetTile(r, c)) {
        t->SowGrass();
    }
    // Counted down even if the cell is gone, or AnyGrassMakerActive would stay true.
    --grassMakersCount;
}

// ---------------------------------------------------------------------------------------------
// Thieves

void BoardController::DecraseThiefsMoves()
{
    for (const auto& slot : grid) {
        if (slot && slot->chip && slot->chip->isThief && slot->chainLevel <= 0 && !Layered(*slot) && !slot->grass) {
            slot->chip->DecraseThiefCounter();
        }
    }
}

bool BoardController::CheckThiefsCounters()
{
    // Between checks the result tells whether stolen moves are still in flight; the call that runs
    // the check returns true in any case.
    if (!needCheckThiefsCounters) {
        return stolenMovesCounter > 0;
    }
    needCheckThiefsCounters = false;
    stolenMovesCounter = 0;
    int delay = 300;
    const BoardVector start = ToLocal(Host().GetThiefChargerStartPosition());
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t == nullptr || !t->chip || !t->chip->isThief || t->chip->thiefCounter >= 1) {
                continue;
            }
            t->chip->StartThiefEffect();
            const BoardVector to = t->GetPosition();
            // Five flights per thief, 200 ms apart. The first thief's leave at 300 to 1100 ms, and
            // the 1300 added below makes the next thief's start at 1600, after them.
            for (int offset = 0; offset <= 800; offset += 200) {
                ++stolenMovesCounter;
                ThiefFlight flight;
                flight.r = r;
                flight.c = c;
                flight.from = {start.x, start.y, -50.0f};
                flight.to = {to.x, to.y, -50.0f};
                flight.delayStep = Library::TimeToPerStep(delay + offset, 60.0f);
                flight.direction = static_cast<float>(thiefChargerDir);
                flight.serial = ++recordSerial;
                thiefFlights.push_back(flight);
            }
            thiefChargerDir = thiefChargerDir == -1 ? 1 : -1;
            delay += 1300;
        }
    }
    return true;
}

void BoardController::ThiefChargerOnEnd(int r, int c)
{
    --stolenMovesCounter;
    Tile* t = GetTile(r, c);
    if (t != nullptr && t->chip && t->chip->isThief) {
        t->chip->IncreaseThiefCounter();
    }
}

void BoardController::UpdateGrassAndThiefRecords()
{
    const float growthStep = Library::TimeToPerStep(GRASS_GROWTH_MS, 60.0f);
    for (size_t i = 0; i < grassGrowths.size();) {
        GrassGrowth& g = grassGrowths[i];
        g.per = Advance(g.per, 1.0f, growthStep, frameTime);
        // At most one leaf is added per update. The thirteenth needs a sine above 12/14, reached
        // about a third of the way through, so the leaves are normally all out before the half.
        if (g.leaves < LEAVES
            && std::sin(std::numbers::pi_v<float> * g.per) > static_cast<float>(g.leaves) / static_cast<float>(LEAVES + 1)) {
            ++g.leaves;
        }
        // The margin absorbs rounding in the summed steps. Since this test comes before the end
        // test, one long frame still runs the half step before the finish.
        if (g.per >= 0.5f - 1e-4f && !g.halfDone) {
            g.halfDone = true;
            GrassMakerOnHalf();
        }
        if (g.per < 1.0f) {
            ++i;
            continue;
        }
        // Copied because the erase invalidates g; the index stays put, as the next record has
        // moved into its place.
        const GrassGrowth done = g;
        grassGrowths.erase(grassGrowths.begin() + static_cast<std::ptrdiff_t>(i));
        GrassMakerOnFinish(done.r, done.c);
    }
    for (size_t i = 0; i < thiefFlights.size();) {
        ThiefFlight& f = thiefFlights[i];
        f.per[0] = Advance(f.per[0], 1.0f, f.delayStep, frameTime);
        if (f.per[0] >= 1.0f && !f.startFly) {
            // startFly makes the move be taken once, when the delay ends and before the flight
            // itself begins.
            f.startFly = true;
            Host().StoleMove();
        }
        if (f.startFly) {
            f.per[1] = Advance(f.per[1], 1.0f, THIEF_FLIGHT_SPEED, frameTime);
            if (f.per[1] >= 0.9f) {
                // Ten times the flight speed, so a full unit takes five nominal frames, about as
                // long as the last tenth of the flight.
                f.per[2] = Advance(f.per[2], 0.0f, 10.0f * THIEF_FLIGHT_SPEED, frameTime);
            }
        }
        if (f.per[1] < 1.0f) {
            ++i;
            continue;
        }
        const ThiefFlight arrived = f;
        thiefFlights.erase(thiefFlights.begin() + static_cast<std::ptrdiff_t>(i));
        ThiefChargerOnEnd(arrived.r, arrived.c);
    }
}
