#pragma once
// NeuralNetTrainer: trains the move network from recorded samples and writes its weight file.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/devtools/NeuralNet.h"

namespace NeuralNetwork {

// One recorded board (the indices of its inputs that are 1) and the move made on it (0 to 111).
struct Sample {
    std::vector<uint16_t> ones;
    int move = 0;
    friend bool operator==(const Sample&, const Sample&) = default;
};

struct TrainOptions {
    uint64_t seed = 20261227;
    int epochs = 12;
    int batch = 32;
    double learningRate = 0.001;
    // Share of the last step kept in the next (0: plain gradient descent).
    double momentum = 0.0;
    // Per-weight step sizes from running gradient moments (learningRate is then the step's scale).
    bool adaptive = true;
    double heldOutShare = 0.1;
    // Each epoch shows every board under a drawn mirror/turn of the 8 x 8 grid, and with COLOURS
    // also under a drawn order of the six colours.
    enum class Augment { NONE, SYMMETRY, COLOURS };
    Augment augment = Augment::NONE;
    // RECORDED: the one-hot recorded move. LINES: every swap that lines up three on the recorded
    // board (the recorded move among them), the noise-free form of what the bots' uniform pick
    // among those swaps teaches.
    enum class Targets { RECORDED, LINES };
    Targets targets = Targets::LINES;
};

// How the net does on boards it was not trained on.
struct Figures {
    size_t boards = 0;
    double loss = 0.0;        // mean cross-entropy over the 112 outputs
    double recordedShare = 0.0; // the best move is the one recorded
    double lineShare = 0.0;   // the best move lines up three of a colour
};

// Responsibility: reads samples, trains a net of the game's shape by mini-batch gradient descent
// from a fixed seed and writes the weight file the game loads.
class NeuralNetTrainer {
public:
    static constexpr int INPUTS = 384;
    static constexpr int OUTPUTS = 112;

    // Appends the good samples of a sample file's text; returns how many were skipped (lines that
    // do not hold 384 and 112 values of 0 or 1 with one 1 among the outputs, as a killed run leaves).
    static size_t ParseSamples(std::string_view text, std::vector<Sample>& out);
    // Whether swapping the move's cells on the board of a sample's inputs lines up three of a colour.
    static bool MakesLine(const std::vector<uint16_t>& ones, int move);
    // MakesLine for every move at once, by output number.
    static std::array<bool, 112> LineMoves(const std::vector<uint16_t>& ones);
    // The same board and move under one of the 8 symmetries of the square and a colour order.
    static Sample Transform(const Sample& sample, int symmetry, const std::array<int, 6>& colours);

    NeuralNetTrainer(int hiddenSize, int numHiddenLayers, const TrainOptions& options);

    // Splits off the held-out share (after a seeded shuffle) and trains on the rest.
    void Train(std::vector<Sample> samples);
    // Trains one epoch on the given boards; returns the boards seen.
    size_t Epoch(const std::vector<Sample>& samples);
    Figures Evaluate(const std::vector<Sample>& samples);
    const std::vector<Sample>& HeldOut() const { return heldOut; }
    const std::vector<Sample>& Training() const { return training; }

    // The net's outputs for a sample's board.
    std::vector<double> Outputs(const Sample& sample);
    // The weight file: seven header lines, then one line per neuron (bias; weights), six significant digits.
    std::string WriteNetwork(const std::vector<std::string>& header) const;
    // Copies the weights into a game network of the same shape.
    void CopyInto(NeuralNet& net) const;

private:
    void Forward(const Sample& sample);
    void Backward(const Sample& sample);
    void ApplyBatch(int count);

    TrainOptions options;
    std::mt19937_64 random;
    std::vector<Layer> layers; // layers[0] is the input layer
    std::vector<std::vector<double>> gradWeights, gradBias, deltas, stepWeights, stepBias, squareWeights, squareBias;
    long long steps = 0;
    std::vector<Sample> training, heldOut;
};

} // namespace NeuralNetwork
