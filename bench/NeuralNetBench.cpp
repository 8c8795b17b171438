// The move network: one forward pass on a real 8 x 8 board (both kernel builds), the board's ranked
// move query, and the trainer's samples per second.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/devtools/NeuralNetManager.h"
#include "game/devtools/NeuralNetTrainer.h"
#include "game/devtools/Sigmoid.h"
#include "game/foundation/LevelDefinition.h"

namespace {

struct Board {
    Board()
    {
        engine::Random::Seed(5);
        LevelDefinition def(8);
        def.availableChips = {1, 2, 3, 4, 5};
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                def.isTile(r, c) = true;
                def.chipId(r, c) = -1;
            }
        }
        board.SetDim(8);
        board.CreateBoard();
        board.LoadBoard(def);
    }
    BoardController board;
};

void BM_NetworkCompute(benchmark::State& state)
{
    Board b;
    std::vector<double> inputs = *b.board.GetNetworkNetInputData();
    NeuralNetManager& manager = NeuralNetManager::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.Compute(inputs));
    }
    state.SetLabel(std::string(NeuralNetwork::KernelName()));
}
BENCHMARK(BM_NetworkCompute)->Unit(benchmark::kMicrosecond);

// The same pass with the baseline kernel alone: what a processor without AVX2 and FMA gets.
void BM_NetworkComputeBaseline(benchmark::State& state)
{
    Board b;
    std::vector<double> inputs = *b.board.GetNetworkNetInputData();
    NeuralNetwork::NeuralNet& net = NeuralNetManager::instance().Net();
    std::vector<int> active;
    for (auto _ : state) {
        std::vector<double> values = inputs;
        for (size_t l = 1; l < net.Layers().size(); ++l) {
            NeuralNetwork::Layer& layer = net.Layers()[l];
            active.clear();
            for (size_t i = 0; i < values.size(); ++i) {
                if (values[i] != 0.0) {
                    active.push_back(static_cast<int>(i));
                }
            }
            std::vector<double> out = layer.bias;
            NeuralNetwork::AccumulateInputsBaseline(values.data(), active.data(), static_cast<int>(active.size()),
                                                    layer.weights.data(), layer.size, out.data());
            for (double& v : out) {
                v = NeuralNetwork::Sigmoid::Output(v);
            }
            values = std::move(out);
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_NetworkComputeBaseline)->Unit(benchmark::kMicrosecond);

void BM_GetMoveFromNeuralNet(benchmark::State& state)
{
    Board b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.board.GetMoveFromNeuralNet(1));
    }
}
BENCHMARK(BM_GetMoveFromNeuralNet)->Unit(benchmark::kMicrosecond);

// One epoch over 256 drawn boards; the rate is boards trained per second.
void BM_TrainerSamples(benchmark::State& state)
{
    std::vector<NeuralNetwork::Sample> samples;
    uint64_t x = 1;
    for (int s = 0; s < 256; ++s) {
        NeuralNetwork::Sample sample;
        for (uint16_t cell = 0; cell < 64; ++cell) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            sample.ones.push_back(static_cast<uint16_t>((x >> 33) % 5 * 64 + cell));
        }
        std::sort(sample.ones.begin(), sample.ones.end());
        sample.move = static_cast<int>((x >> 20) % 112);
        samples.push_back(std::move(sample));
    }
    NeuralNetwork::NeuralNetTrainer trainer(NeuralNetManager::hiddenSize, NeuralNetManager::numHiddenLayers, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(trainer.Epoch(samples));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 256);
}
BENCHMARK(BM_TrainerSamples)->Unit(benchmark::kMillisecond);

} // namespace
