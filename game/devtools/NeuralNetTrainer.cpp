/*
 * Parses recorded boards and trains a fully connected sigmoid network on them, one sample at a
 * time. Train shuffles, holds some samples back and runs Epoch on the rest. For each sample
 * Forward leaves its results in the layers, Backward adds gradients computed from those results to
 * running sums, and ApplyBatch turns the sums into one weight step and clears them, so this order
 * must hold. Start weights, shuffles and augmentation draw from one seeded generator, so adding or
 * moving a draw changes the whole result. WriteNetwork and CopyInto hand the finished weights on.
 */
#include "game/devtools/NeuralNetTrainer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

#include "game/board/BoardController.h"
#include "game/devtools/Sigmoid.h"

namespace NeuralNetwork {

namespace {

// Side of the board. An input index packs colour * 64 + row * 8 + column, with colours 0 to 5
// giving the 384 inputs.
constexpr int D = 8;

// Reads one ";" line of 0/1 values; false when it has another count or any other value.
bool ReadBits(std::string_view line, size_t count, std::vector<uint16_t>& ones)
{
    // Files with Windows line ends leave a '\r' on the last value, which would otherwise match
    // neither "0" nor "1".
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    // The caller reuses its vectors from line to line, so the indices of the previous line must go
    // first.
    ones.clear();
    size_t n = 0;
    size_t pos = 0;
    // The <= lets an empty last field be seen: "1;0;" has a third, empty value and is refused, as
    // is an empty line.
    while (pos <= line.size()) {
        size_t end = line.find(';', pos);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        std::string_view v = line.substr(pos, end - pos);
        if (v == "1") {
            ones.push_back(static_cast<uint16_t>(n));
        } else if (v != "0") {
            return false;
        }
        ++n;
        pos = end + 1;
    }
    return n == count;
}

// Keeps the top 53 bits, as many as a double's mantissa holds, and scales them by 2^-53. The
// result is at least 0 and below 1.
double Unit(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

// The low three bits of symmetry choose the map: 4 swaps row and column, 1 mirrors the rows, 2
// mirrors the columns. The swap comes first, so symmetry 5 takes (1, 2) to (2, 1) and then to (5,
// 1).
std::array<int, 2> MapCell(int r, int c, int symmetry)
{
    if ((symmetry & 4) != 0) {
        std::swap(r, c);
    }
    if ((symmetry & 1) != 0) {
        r = D - 1 - r;
    }
    if ((symmetry & 2) != 0) {
        c = D - 1 - c;
    }
    return {r, c};
}

} // namespace

// Expects an input line followed by its target line. The return value counts skipped lines, not
// samples: a good input line with a bad target line adds 2, since the target line is then tried as
// an input line and fails too.
size_t NeuralNetTrainer::ParseSamples(std::string_view text, std::vector<Sample>& out)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    size_t skipped = 0;
    std::vector<uint16_t> inputs, targets;
    size_t i = 0;
    while (i < lines.size()) {
        // The bounds test comes first, so a last line without a partner is skipped and not read
        // past.
        if (i + 1 < lines.size() && ReadBits(lines[i], INPUTS, inputs) && ReadBits(lines[i + 1], OUTPUTS, targets) &&
            targets.size() == 1) {
            out.push_back({inputs, targets[0]});
            i += 2;
            continue;
        }
        // A damaged line: step over it alone, so the next good pair is found again.
        ++skipped;
        ++i;
    }
    return skipped;
}

namespace {

using Grid = std::array<std::array<int, D>, D>;

// Turns input indices back into a grid where 0 is an empty cell and colours run from 1 to 6. Index
// 200 gives colour 200 / 64 + 1 = 4 at row 8 / 8 = 1, column 0.
Grid Colours(const std::vector<uint16_t>& ones)
{
    Grid colour{};
    for (uint16_t index : ones) {
        colour[static_cast<size_t>(index % 64 / D)][static_cast<size_t>(index % D)] = index / 64 + 1;
    }
    return colour;
}

// Whether the cell is part of three or more of its colour in its row or column.
bool LineAt(const Grid& colour, int r, int c)
{
    auto at = [&](int y, int x) { return colour[static_cast<size_t>(y)][static_cast<size_t>(x)]; };
    int k = at(r, c);
    int run = 1;
    for (int x = c - 1; x >= 0 && at(r, x) == k; --x) {
        ++run;
    }
    for (int x = c + 1; x < D && at(r, x) == k; ++x) {
        ++run;
    }
    if (run >= 3) {
        return true;
    }
    // The column is counted afresh: two in the row and two in the column do not add up to a line.
    run = 1;
    for (int y = r - 1; y >= 0 && at(y, c) == k; --y) {
        ++run;
    }
    for (int y = r + 1; y < D && at(y, c) == k; ++y) {
        ++run;
    }
    return run >= 3;
}

// Tries the swap in the caller's grid and undoes it before returning, which lets LineMoves test
// all moves on one grid.
bool SwapMakesLine(Grid& colour, int move)
{
    std::array<int, 4> m = BoardController::NetworkMoveCells(move);
    int& a = colour[static_cast<size_t>(m[0])][static_cast<size_t>(m[1])];
    int& b = colour[static_cast<size_t>(m[2])][static_cast<size_t>(m[3])];
    // Swapping two equal colours leaves the board as it was, so it does not count even where a
    // line already stands.
    if (a == 0 || b == 0 || a == b) {
        return false;
    }
    std::swap(a, b);
    // Either of the two moved colours can complete a line in its new place, so both cells are
    // tested.
    bool line = LineAt(colour, m[0], m[1]) || LineAt(colour, m[2], m[3]);
    std::swap(a, b);
    return line;
}

} // namespace

bool NeuralNetTrainer::MakesLine(const std::vector<uint16_t>& ones, int move)
{
    Grid colour = Colours(ones);
    return SwapMakesLine(colour, move);
}

std::array<bool, 112> NeuralNetTrainer::LineMoves(const std::vector<uint16_t>& ones)
{
    Grid colour = Colours(ones);
    std::array<bool, 112> lines{};
    for (int move = 0; move < OUTPUTS; ++move) {
        lines[static_cast<size_t>(move)] = SwapMakesLine(colour, move);
    }
    return lines;
}

// Colour k becomes colours[k], so colours must be a permutation of 0 to 5. With colours[3] = 5 and
// symmetry 1, index 200 (colour 3, row 1, column 0) becomes 5 * 64 + 6 * 8 + 0 = 368.
Sample NeuralNetTrainer::Transform(const Sample& sample, int symmetry, const std::array<int, 6>& colours)
{
    Sample result;
    result.ones.reserve(sample.ones.size());
    for (uint16_t index : sample.ones) {
        int k = index / 64;
        auto [r, c] = MapCell(index % 64 / D, index % D, symmetry);
        result.ones.push_back(static_cast<uint16_t>(colours[static_cast<size_t>(k)] * 64 + r * D + c));
    }
    // Mapping upsets the ascending order ReadBits produces, and Sample's == compares the lists
    // element by element.
    std::sort(result.ones.begin(), result.ones.end());
    std::array<int, 4> m = BoardController::NetworkMoveCells(sample.move);
    auto [r1, c1] = MapCell(m[0], m[1], symmetry);
    auto [r2, c2] = MapCell(m[2], m[3], symmetry);
    // A mirror can reverse the pair: (0, 0) and (0, 1) under symmetry 2 become (0, 7) and (0, 6).
    // The lookup has to yield an index for that order too.
    result.move = *BoardController::NetworkMoveIndex(r1, c1, r2, c2);
    return result;
}

NeuralNetTrainer::NeuralNetTrainer(int hiddenSize, int numHiddenLayers, const TrainOptions& options)
    : options(options), random(options.seed)
{
    // With 256 and 3 the sizes are 384, 256, 256, 256, 112.
    std::vector<int> sizes{INPUTS};
    for (int h = 0; h < numHiddenLayers; ++h) {
        sizes.push_back(hiddenSize);
    }
    sizes.push_back(OUTPUTS);
    for (size_t l = 0; l < sizes.size(); ++l) {
        Layer layer;
        layer.size = sizes[l];
        layer.inputSize = l == 0 ? 0 : sizes[l - 1];
        layer.bias.assign(static_cast<size_t>(layer.size), 0.0);
        layer.values.assign(static_cast<size_t>(layer.size), 0.0);
        // Weights are grouped by input: the one from input i to neuron j sits at i * size + j. The
        // input layer gets none.
        layer.weights.resize(static_cast<size_t>(layer.size) * static_cast<size_t>(layer.inputSize));
        // Glorot: uniform in +-sqrt(6 / (fan in + fan out)), biases 0.
        double limit = l == 0 ? 0.0 : std::sqrt(6.0 / static_cast<double>(layer.size + layer.inputSize));
        for (double& w : layer.weights) {
            // Stretches 0..1 to -1..1 and scales it. Between 384 inputs and 256 neurons the limit
            // is sqrt(6 / 640), about 0.097.
            w = (2.0 * Unit(random) - 1.0) * limit;
        }
        gradWeights.emplace_back(layer.weights.size(), 0.0);
        gradBias.emplace_back(layer.bias.size(), 0.0);
        stepWeights.emplace_back(layer.weights.size(), 0.0);
        stepBias.emplace_back(layer.bias.size(), 0.0);
        // Left empty without adaptive steps, so these may be indexed in ApplyBatch's adaptive
        // branch alone.
        squareWeights.emplace_back(options.adaptive ? layer.weights.size() : 0, 0.0);
        squareBias.emplace_back(options.adaptive ? layer.bias.size() : 0, 0.0);
        deltas.emplace_back(layer.bias.size(), 0.0);
        // Moved last, because the buffers above take their sizes from this layer.
        layers.push_back(std::move(layer));
    }
}

void NeuralNetTrainer::Forward(const Sample& sample)
{
    // Clears the ones of the sample before.
    std::fill(layers[0].values.begin(), layers[0].values.end(), 0.0);
    for (uint16_t i : sample.ones) {
        layers[0].values[i] = 1.0;
    }
    for (size_t l = 1; l < layers.size(); ++l) {
        Layer& layer = layers[l];
        const Layer& previous = layers[l - 1];
        const size_t m = static_cast<size_t>(layer.size);
        std::copy(layer.bias.begin(), layer.bias.end(), layer.values.begin());
        double* out = layer.values.data();
        for (size_t i = 0; i < static_cast<size_t>(previous.size); ++i) {
            double x = previous.values[i];
            // A board with one colour per cell sets at most 64 of the 384 inputs, so this saves
            // most of the first layer's work.
            if (x == 0.0) {
                continue;
            }
            const double* row = layer.weights.data() + i * m;
            for (size_t j = 0; j < m; ++j) {
                out[j] += x * row[j];
            }
        }
        for (double& v : layer.values) {
            v = Sigmoid::Output(v);
        }
    }
}

// Needs the layer values Forward left for this same sample. It adds to the gradient sums and
// leaves the weights alone.
void NeuralNetTrainer::Backward(const Sample& sample)
{
    // Sigmoid outputs with cross-entropy on the one-hot target: the output error is y - t.
    size_t last = layers.size() - 1;
    std::array<bool, 112> lines{};
    if (options.targets == TrainOptions::Targets::LINES) {
        lines = LineMoves(sample.ones);
    }
    for (size_t j = 0; j < static_cast<size_t>(OUTPUTS); ++j) {
        // With RECORDED targets lines stays all false, so the recorded move is the single target.
        // With LINES the recorded move counts even if it makes no line.
        bool target = static_cast<int>(j) == sample.move || lines[j];
        deltas[last][j] = layers[last].values[j] - (target ? 1.0 : 0.0);
    }
    for (size_t l = last; l >= 1; --l) {
        const Layer& layer = layers[l];
        const Layer& previous = layers[l - 1];
        const size_t m = static_cast<size_t>(layer.size);
        const double* delta = deltas[l].data();
        double* gw = gradWeights[l].data();
        for (size_t j = 0; j < m; ++j) {
            gradBias[l][j] += delta[j];
        }
        for (size_t i = 0; i < static_cast<size_t>(previous.size); ++i) {
            double x = previous.values[i];
            if (x == 0.0) {
                continue;
            }
            double* g = gw + i * m;
            for (size_t j = 0; j < m; ++j) {
                g[j] += x * delta[j];
            }
        }
        // The input layer has nothing to train, so no error is passed down to it.
        if (l == 1) {
            break;
        }
        for (size_t i = 0; i < static_cast<size_t>(previous.size); ++i) {
            const double* row = layer.weights.data() + i * m;
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
            size_t j = 0;
            // Four sums run side by side, which a compiler may not do by itself because regrouping
            // floating-point additions changes the rounding. Another grouping here would alter the
            // trained weights slightly.
            for (; j + 4 <= m; j += 4) {
                s0 += row[j] * delta[j];
                s1 += row[j + 1] * delta[j + 1];
                s2 += row[j + 2] * delta[j + 2];
                s3 += row[j + 3] * delta[j + 3];
            }
            // Takes what is left when the size is no multiple of 4: with 10 neurons, the last 2.
            for (; j < m; ++j) {
                s0 += row[j] * delta[j];
            }
            double y = previous.values[i];
            // y * (1 - y) is the sigmoid's slope, computed from its output.
            deltas[l - 1][i] = ((s0 + s1) + (s2 + s3)) * y * (1.0 - y);
        }
    }
}

// count is the number of samples summed since the last step. It must be above 0, as both branches
// divide by it.
void NeuralNetTrainer::ApplyBatch(int count)
{
    if (options.adaptive) {
        // First and second gradient moments with their start-up correction.
        constexpr double b1 = 0.9, b2 = 0.999, eps = 1e-8;
        // Raised before the powers are taken; at 0 both corrections would be 0 and the division
        // below would fail.
        ++steps;
        double c1 = 1.0 - std::pow(b1, static_cast<double>(steps));
        double c2 = 1.0 - std::pow(b2, static_cast<double>(steps));
        double rate = options.learningRate;
        double scale = 1.0 / static_cast<double>(count);
        auto apply = [&](auto& w, std::vector<double>& g, std::vector<double>& m, std::vector<double>& v) {
            for (size_t k = 0; k < w.size(); ++k) {
                double grad = g[k] * scale;
                m[k] = b1 * m[k] + (1.0 - b1) * grad;
                v[k] = b2 * v[k] + (1.0 - b2) * grad * grad;
                // On the first step m / c1 is the gradient and v / c2 its square, so a weight
                // moves by about the learning rate whatever the gradient's size. eps keeps a
                // weight with no gradient so far at 0 / eps = 0.
                w[k] -= rate * (m[k] / c1) / (std::sqrt(v[k] / c2) + eps);
                g[k] = 0.0;
            }
        };
        for (size_t l = 1; l < layers.size(); ++l) {
            apply(layers[l].weights, gradWeights[l], stepWeights[l], squareWeights[l]);
            apply(layers[l].bias, gradBias[l], stepBias[l], squareBias[l]);
        }
        return;
    }
    double rate = options.learningRate / static_cast<double>(count);
    double keep = options.momentum;
    auto apply = [rate, keep](auto& w, std::vector<double>& g, std::vector<double>& v) {
        for (size_t k = 0; k < w.size(); ++k) {
            // Here the step vectors hold a velocity. With momentum 0.9 and rate * g steady at
            // 0.01, the steps are -0.01, then -0.019.
            v[k] = keep * v[k] - rate * g[k];
            w[k] += v[k];
            g[k] = 0.0;
        }
    };
    for (size_t l = 1; l < layers.size(); ++l) {
        apply(layers[l].weights, gradWeights[l], stepWeights[l]);
        apply(layers[l].bias, gradBias[l], stepBias[l]);
    }
}

size_t NeuralNetTrainer::Epoch(const std::vector<Sample>& samples)
{
    std::vector<size_t> order(samples.size());
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates shuffle of the indices; the caller's samples stay in place. An empty list skips
    // the loop.
    for (size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[random() % i]);
    }
    int inBatch = 0;
    for (size_t index : order) {
        const Sample* sample = &samples[index];
        Sample transformed;
        if (options.augment != TrainOptions::Augment::NONE) {
            // With SYMMETRY this order stays as it is, so the colours are kept.
            std::array<int, 6> colours{0, 1, 2, 3, 4, 5};
            if (options.augment == TrainOptions::Augment::COLOURS) {
                for (size_t i = colours.size(); i > 1; --i) {
                    std::swap(colours[i - 1], colours[random() % i]);
                }
            }
            transformed = Transform(*sample, static_cast<int>(random() % 8), colours);
            sample = &transformed;
        }
        Forward(*sample);
        Backward(*sample);
        if (++inBatch == options.batch) {
            ApplyBatch(inBatch);
            inBatch = 0;
        }
    }
    // The rest makes a smaller batch with its own average: 100 samples in batches of 32 end with
    // one of 4.
    if (inBatch > 0) {
        ApplyBatch(inBatch);
    }
    return samples.size();
}

void NeuralNetTrainer::Train(std::vector<Sample> samples)
{
    for (size_t i = samples.size(); i > 1; --i) {
        std::swap(samples[i - 1], samples[random() % i]);
    }
    // Rounded to the nearest whole: 47 samples at 0.1 hold back 5. The share must lie between 0
    // and 1 for the ranges below to stay inside the list.
    size_t held = static_cast<size_t>(std::llround(static_cast<double>(samples.size()) * options.heldOutShare));
    heldOut.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(held));
    training.assign(samples.begin() + static_cast<std::ptrdiff_t>(held), samples.end());
    for (int e = 0; e < options.epochs; ++e) {
        Epoch(training);
    }
}

std::vector<double> NeuralNetTrainer::Outputs(const Sample& sample)
{
    Forward(sample);
    return layers.back().values;
}

Figures NeuralNetTrainer::Evaluate(const std::vector<Sample>& samples)
{
    Figures figures;
    figures.boards = samples.size();
    if (samples.empty()) {
        // All figures stay 0, and the divisions by n are avoided.
        return figures;
    }
    size_t recorded = 0, lines = 0;
    double loss = 0.0;
    for (const Sample& s : samples) {
        Forward(s);
        const std::vector<double>& y = layers.back().values;
        int best = static_cast<int>(std::max_element(y.begin(), y.end()) - y.begin());
        recorded += best == s.move ? 1 : 0;
        lines += MakesLine(s.ones, best) ? 1 : 0;
        for (int j = 0; j < OUTPUTS; ++j) {
            // Keeps log away from 0; one output can add at most about 27.6 to the loss.
            double p = std::clamp(y[static_cast<size_t>(j)], 1e-12, 1.0 - 1e-12);
            // Measured against the recorded move alone, also when training aims at LINES. The sum
            // over the outputs is averaged over boards.
            loss -= j == s.move ? std::log(p) : std::log(1.0 - p);
        }
    }
    double n = static_cast<double>(samples.size());
    figures.loss = loss / n;
    figures.recordedShare = static_cast<double>(recorded) / n;
    figures.lineShare = static_cast<double>(lines) / n;
    return figures;
}

std::string NeuralNetTrainer::WriteNetwork(const std::vector<std::string>& header) const
{
    std::string text;
    text.reserve(3u << 20);
    // Missing header lines are written empty and surplus ones dropped, so the weights start at the
    // same line whatever is passed.
    for (size_t h = 0; h < static_cast<size_t>(NeuralNet::HEADER_LINES); ++h) {
        text += h < header.size() ? header[h] : std::string();
        text += '\n';
    }
    for (size_t l = 1; l < layers.size(); ++l) {
        const Layer& layer = layers[l];
        for (size_t j = 0; j < static_cast<size_t>(layer.size); ++j) {
            text += fmt::format("{:.6g}", layer.bias[j]);
            for (size_t i = 0; i < static_cast<size_t>(layer.inputSize); ++i) {
                text += ';';
                // Steps across the by-input layout to collect one neuron's weights: in a layer of
                // 256, neuron 3's weight from input 2 is at 2 * 256 + 3 = 515.
                text += fmt::format("{:.6g}", layer.weights[i * static_cast<size_t>(layer.size) + j]);
            }
            text += '\n';
        }
    }
    return text;
}

// Copies at full precision, unlike the text file. Layer sizes are not compared, so the caller must
// pass a net of the same shape.
void NeuralNetTrainer::CopyInto(NeuralNet& net) const
{
    for (size_t l = 1; l < layers.size() && l < net.Layers().size(); ++l) {
        net.Layers()[l].bias = layers[l].bias;
        net.Layers()[l].weights = layers[l].weights;
    }
}

} // namespace NeuralNetwork
