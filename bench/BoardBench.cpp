// Headless board speed without views: frames per second at rest and during a cascade on 8x8 and
// 12x12 boards, moves resolved per second by random legal swaps, and moves per second on an 8x8
// board with a monster of each kind that attacks after every move.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/LevelDefinition.h"

namespace {

// Measures the board logic on simulated time: each frame advances a counter by 1/60 s and hands it
// to BoardController::Update, so results do not depend on the wall clock. Set-up is the same
// throughout: seed the generator, build an open level, load it and run frames until the board is
// idle. After that the benchmarks either time single frames or time a swap together with all the
// frames it takes to settle.
constexpr float FRAME = 1.0f / 60.0f;

// Every cell is a tile with the same chip id, and only row 0 is marked as chipCreator.
LevelDefinition OpenLevel(int dim)
{
    LevelDefinition def(dim);
    def.availableChips = {1, 2, 3, 4, 5, 6};
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            def.isTile(r, c) = true;
            def.chipId(r, c) = -1;
            def.chipCreator(r, c) = r == 0;
        }
    }
    return def;
}

struct Board {
    explicit Board(int dim)
    {
        // Seeded before the board is loaded, so that every run starts from the same random draws.
        engine::Random::Seed(1234);
        LevelDefinition def = OpenLevel(dim);
        board.SetDim(dim);
        board.CreateBoard();
        board.LoadBoard(def);
        Settle();
    }

    void Frame()
    {
        now += FRAME;
        board.Update(FRAME, now);
    }

    // Runs a frame before asking Busy, because a swap may need an update to show its effect; the
    // result is therefore at least 1. The cap of 10000 frames, about 167 simulated seconds, keeps
    // a board that never rests from hanging the benchmark.
    int Settle()
    {
        int frames = 0;
        do {
            Frame();
            ++frames;
        } while (board.Busy() && frames < 10000);
        return frames;
    }

    // Clears the lower half of the board as a big match would, so that everything above falls.
    void ClearLowerHalf()
    {
        for (int r = board.Dim() / 2; r < board.Dim(); ++r) {
            for (int c = 0; c < board.Dim(); ++c) {
                // Passes over empty tiles and chips already on their way out, so no chip is
                // destroyed twice. On an 8x8 board this covers rows 4 to 7.
                if (Tile* t = board.GetTile(r, c); t && t->chip && !t->chip->IsDestroing()) {
                    t->DestroyChip();
                }
            }
        }
    }

    BoardController board;
    double now = 0.0;
};

void BM_BoardFrameAtRest(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.Frame();
        benchmark::DoNotOptimize(b.board.Busy());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardFrameAtRest)->Arg(8)->Arg(12);

void BM_BoardFrameInCascade(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)));
    b.ClearLowerHalf();
    for (auto _ : state) {
        b.Frame();
        // Clears again as soon as the board rests, so that the measured frames stay inside a
        // cascade. The clearing itself is timed too.
        if (!b.board.Busy()) {
            b.ClearLowerHalf();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardFrameInCascade)->Arg(8)->Arg(12);

void BM_RandomLegalSwaps(benchmark::State& state)
{
    int dim = static_cast<int>(state.range(0));
    Board b(dim);
    engine::RandomGenerator rng(99);
    int64_t frames = 0;
    for (auto _ : state) {
        // Draws again until the partner lies on the board: with dim 8, row 7 and a downward swap
        // give r2 = 8, which is rejected. Whether the swap makes a match is not tested.
        for (;;) {
            int r = rng.Range(0, dim);
            int c = rng.Range(0, dim);
            bool across = rng.Range(0, 2) == 1;
            int r2 = across ? r : r + 1;
            int c2 = across ? c + 1 : c;
            if (r2 < dim && c2 < dim) {
                b.board.ForceSwap(r, c, r2, c2);
                break;
            }
        }
        frames += b.Settle();
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/move"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RandomLegalSwaps)->Arg(8)->Arg(12);

// An 8x8 board with a monster on the bottom block that attacks after every move and never dies;
// fruits for the gnome, bushes for the volcano.
void BM_MonsterLevelMoves(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    engine::Random::Seed(77);
    LevelDefinition def = OpenLevel(8);
    // Marks the 2x2 block in rows 6 and 7, columns 3 and 4.
    for (int r = 6; r < 8; ++r) {
        for (int c = 3; c < 5; ++c) {
            def.monsterTile(r, c) = true;
        }
    }
    def.chipId(5, 0) = 501;
    def.chipId(5, 7) = 501;
    def.chipId(2, 2) = 451;
    def.haveMonster = true;
    def.monsterParams = {kind, 6, 3, 1000000, 1, 1};
    def.moves = 99;
    // Uses the controller directly because Board loads the plain open level in its constructor,
    // hence the settle loop of its own.
    BoardController board;
    board.SetDim(8);
    board.CreateBoard();
    board.LoadBoard(def);
    double now = 0.0;
    auto settle = [&] {
        int frames = 0;
        do {
            now += FRAME;
            board.Update(FRAME, now);
            ++frames;
        } while (board.Busy() && frames < 10000);
        return frames;
    };
    settle();
    int64_t frames = 0;
    for (auto _ : state) {
        auto move = board.GetAutoplayMove();
        // There may be no move to offer. The iteration then counts down the monster's moves
        // instead, and still enters the rates as one move.
        if (move) {
            board.ForceSwap((*move)[0].r, (*move)[0].c, (*move)[1].r, (*move)[1].c);
        } else {
            board.DecraseMonsterMoves();
        }
        frames += settle();
    }
    state.SetLabel(std::string("monster ") + std::to_string(kind));
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/move"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
// The range includes both ends, so kinds 1 to 9 each get their own run.
BENCHMARK(BM_MonsterLevelMoves)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);

} // namespace
