// Headless moves per second when the moves make lines, specials and combinations: a random policy
// that prefers combinations of specials, then swaps that make a line, on 8x8 and 12x12 boards.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/LevelDefinition.h"

namespace {

// Plays a greedy random policy and measures whole moves, each timed from the search for a swap
// until the board is idle. Move sorts the possible swaps into three lists, picks one, forces it
// and settles the board. MakesLine judges a swap through IdAfterSwap, which looks at the board as
// if the swap had been made, so nothing is changed until the choice has fallen. The search is
// therefore part of the measured time.
constexpr float FRAME = 1.0f / 60.0f;

struct SpecialsBoard {
    // The policy draws from its own generator, so its choices do not use up numbers from
    // engine::Random, which is seeded separately.
    explicit SpecialsBoard(int dim) : rng(77)
    {
        engine::Random::Seed(4321);
        LevelDefinition def(dim);
        def.availableChips = {1, 2, 3, 4, 5};
        for (int r = 0; r < dim; ++r) {
            for (int c = 0; c < dim; ++c) {
                def.isTile(r, c) = true;
                def.chipId(r, c) = -1;
                def.chipCreator(r, c) = r == 0;
            }
        }
        board.SetDim(dim);
        board.CreateBoard();
        board.LoadBoard(def);
        Settle();
    }

    int Settle()
    {
        int frames = 0;
        do {
            now += FRAME;
            board.Update(FRAME, now);
            ++frames;
        } while (board.Busy() && frames < 20000);
        return frames;
    }

    // Asking for one end of the swap reads the tile at the other end; other cells read themselves.
    // -1 stands for a missing tile, an empty one or one whose chip cannot match.
    int IdAfterSwap(const std::array<int, 4>& s, int r, int c) const
    {
        if (r == s[0] && c == s[1]) {
            r = s[2], c = s[3];
        } else if (r == s[2] && c == s[3]) {
            r = s[0], c = s[1];
        }
        const Tile* t = board.GetTile(r, c);
        return t != nullptr && t->chip && t->CanMatchChip() ? t->chip->id : -1;
    }

    // Tests both ends, since either chip can complete a line. Each direction counts at most 2
    // equal neighbours, and opposite directions are added: one on the left and one on the right
    // give 2, which with the chip itself makes three in a row.
    bool MakesLine(const std::array<int, 4>& s) const
    {
        for (int i : {0, 2}) {
            int r = s[static_cast<size_t>(i)], c = s[static_cast<size_t>(i) + 1];
            int id = IdAfterSwap(s, r, c);
            auto run = [&](int dr, int dc) {
                int n = 0;
                for (int k = 1; k <= 2 && Chip::ChipsMatches(IdAfterSwap(s, r + dr * k, c + dc * k), id); ++k) {
                    ++n;
                }
                return n;
            };
            if (id >= 0 && (run(0, -1) + run(0, 1) >= 2 || run(-1, 0) + run(1, 0) >= 2)) {
                return true;
            }
        }
        return false;
    }

    // One move of the policy, played until the board is idle again.
    void Move()
    {
        combos.clear();
        lines.clear();
        legal.clear();
        const int dim = board.Dim();
        for (int r = 0; r < dim; ++r) {
            for (int c = 0; c < dim; ++c) {
                for (int k = 0; k < 2; ++k) {
                    // k = 0 pairs the cell with its right neighbour and k = 1 with the one below,
                    // so each adjacent pair is looked at once.
                    std::array<int, 4> s{r, c, r + k, c + 1 - k};
                    const Tile* a = board.GetTile(s[0], s[1]);
                    const Tile* b = board.GetTile(s[2], s[3]);
                    if (a == nullptr || b == nullptr || !a->chip || !b->chip || !a->CanSwapChip() || !b->CanSwapChip()) {
                        continue;
                    }
                    int x = a->chip->id, y = b->chip->id;
                    // Ids 101 and 205 pass the first test, 401 and 3 pass by the 401 rule, and 101
                    // and 3 fail and must make a line to be preferred.
                    if ((x > 100 && x <= 450 && y > 100 && y <= 450) || (x == 401 && y <= 450) || (y == 401 && x <= 450)) {
                        combos.push_back(s);
                    } else if (MakesLine(s)) {
                        lines.push_back(s);
                    }
                    legal.push_back(s);
                }
            }
        }
        // With combinations at hand they are chosen two times in three. Otherwise lines come
        // first, and `legal`, which holds every swap, serves only when there are none; so an empty
        // list here means that no swap exists.
        auto& from = !combos.empty() && rng.Range(0, 3) != 0 ? combos : (!lines.empty() ? lines : legal);
        if (from.empty()) {
            return;
        }
        const auto& s = from[static_cast<size_t>(rng.Range(0, static_cast<int>(from.size())))];
        board.ForceSwap(s[0], s[1], s[2], s[3]);
        frames += Settle();
    }

    BoardController board;
    engine::RandomGenerator rng;
    double now = 0.0;
    long frames = 0;
    // Kept as members so that clearing them between moves keeps their memory.
    std::vector<std::array<int, 4>> combos, lines, legal;
};

void BM_MovesWithSpecials(benchmark::State& state)
{
    SpecialsBoard b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.Move();
    }
    // The max avoids dividing by zero when no iteration ran.
    state.counters["frames/move"] = static_cast<double>(b.frames) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MovesWithSpecials)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace
