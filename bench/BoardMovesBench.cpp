// The move search on its own: the no-move check, the list of moves and the hint on 8x8 and 12x12
// boards with many moves and with none, one shuffle exchange and a whole shuffle.

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/LevelDefinition.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Random pieces (many moves) or diagonal stripes of three colours (no swap lines up three).
LevelDefinition Level(int dim, bool moves)
{
    LevelDefinition def(dim);
    def.availableChips = {1, 2, 3, 4, 5, 6};
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            def.isTile(r, c) = true;
            def.chipId(r, c) = moves ? -1 : (r + c) % 3 + 1;
        }
    }
    return def;
}

struct Board {
    Board(int dim, bool moves)
    {
        engine::Random::Seed(99);
        board.SetDim(dim);
        board.CreateBoard();
        board.LoadBoard(Level(dim, moves));
    }
    BoardController board;
};

void BM_CheckNoMoves(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)), state.range(1) != 0);
    // A board with moves answers at its first move; one without searches it all and starts a shuffle.
    for (auto _ : state) {
        b.board.needCheckNoMoves = true;
        b.board.noMovesCounter = 0;
        benchmark::DoNotOptimize(b.board.CheckNoMoves());
    }
}
BENCHMARK(BM_CheckNoMoves)->ArgsProduct({{8, 12}, {1, 0}})->ArgNames({"dim", "moves"})->Unit(benchmark::kMicrosecond);

void BM_ListMoves(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.board.ListMoves(true));
    }
}
BENCHMARK(BM_ListMoves)->ArgsProduct({{8, 12}, {1, 0}})->ArgNames({"dim", "moves"})->Unit(benchmark::kMicrosecond);

void BM_GetTipPositions(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.board.GetTipPositions(b.board.cosmeticRandom));
    }
}
BENCHMARK(BM_GetTipPositions)->ArgsProduct({{8, 12}, {1, 0}})->ArgNames({"dim", "moves"})->Unit(benchmark::kMicrosecond);

void BM_UseShufflerExchange(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        b.board.PrepareShuffler();
        state.ResumeTiming();
        b.board.UseShuffler();
    }
}
BENCHMARK(BM_UseShufflerExchange)->Arg(8)->Arg(12)->ArgName("dim")->Unit(benchmark::kMicrosecond);

// A whole shuffle on the runner, one exchange a frame, until it ends.
void BM_WholeShuffle(benchmark::State& state)
{
    Board b(static_cast<int>(state.range(0)), true);
    double now = 0.0;
    for (auto _ : state) {
        b.board.Shuffle();
        int frames = 0;
        while (b.board.HandPowerupId() == 2 && frames < 1000) {
            b.board.Update(FRAME, now += FRAME);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_WholeShuffle)->Arg(8)->Arg(12)->ArgName("dim")->Unit(benchmark::kMicrosecond);

} // namespace
