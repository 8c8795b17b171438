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
#include "game/foundation/LevelManager.h"

namespace {

// Level 4 as it starts: an 8 x 8 board of plain pieces, one input of 384 set per piece.
struct Board {
    Board()
    {
        engine::Random::Seed(5);
        std::optional<LevelDefinition> def = LevelManager::LoadLevel("level4");
        if (def) {
            board.LoadBoard(*def);
        }
    }
    BoardController board;
};

// The committed weights, read once, as the network autoplay uses them.
NeuralNetManager& LoadedManager()
{
    static bool loaded = NeuralNetManager::instance().Load();
    (void)loaded;
    return NeuralNetManager::instance();
}

void BM_NetworkCompute(benchmark::State& state)
{
    Board b;
    LoadedManager();
    std::vector<double> inputs = *b.board.GetNetworkNetInputData();
    if (std::count(inputs.begin(), inputs.end(), 1.0) == 0) {
        state.SkipWithError("level 4 did not load: the board is empty");
        return;
    }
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
    NeuralNetwork::NeuralNet& net = LoadedManager().Net();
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
            NeuralNetwork::SigmoidAllBaseline(out.data(), static_cast<int>(out.size()));
            values = std::move(out);
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_NetworkComputeBaseline)->Unit(benchmark::kMicrosecond);

void BM_GetMoveFromNeuralNet(benchmark::State& state)
{
    Board b;
    LoadedManager();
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
