/*
 * Builds a fully connected net with random start values, runs its forward pass and replaces its
 * numbers from text. The flat arrays of the layers are the shared state: Neuron and Synapse hold a
 * net pointer plus indices and read or write those arrays directly. ForwardPropagate carries
 * values from layer to layer, where a layer first receives weighted sums and has them activated
 * while the next layer is summed. LoadNetworkText parses into copies and moves them in at the end.
 */
#include "game/devtools/NeuralNet.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/devtools/Sigmoid.h"

namespace NeuralNetwork {

namespace {

// One engine serves GetRandom and SeedRandom. It is created on first use with a clock seed, which
// a call to SeedRandom then replaces.
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

// Returns a narrower view of the same text without copying. Dropping '\r' lets files with Windows
// line ends parse.
std::string_view Trim(std::string_view s)
{
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Accepts a field only if the number fills it, so "1.5x" is refused. from_chars ignores the locale
// but would read "inf" and "nan", hence the isfinite test; an overflowing "1e999" fails through
// ec.
bool ParseNumber(std::string_view field, double& value)
{
    field = Trim(field);
    if (field.empty()) {
        return false;
    }
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace

// ---- Synapse and Neuron views ----

Neuron Synapse::InputNeuron() const { return Neuron(net, layer - 1, input); }
Neuron Synapse::OutputNeuron() const { return Neuron(net, layer, output); }
// Incoming weights are stored with the output neuron's layer, one row per input. With 3 neurons in
// the layer, the link from input 2 to neuron 1 is at 2 * 3 + 1 = 7. The indices are not checked,
// and layer must be at least 1.
double Synapse::Weight() const
{
    const Layer& l = net->Layers()[static_cast<size_t>(layer)];
    return l.weights[static_cast<size_t>(input) * static_cast<size_t>(l.size) + static_cast<size_t>(output)];
}
void Synapse::SetWeight(double weight) const
{
    Layer& l = net->Layers()[static_cast<size_t>(layer)];
    l.weights[static_cast<size_t>(input) * static_cast<size_t>(l.size) + static_cast<size_t>(output)] = weight;
}

double Neuron::Bias() const { return net->Layers()[static_cast<size_t>(layer)].bias[static_cast<size_t>(index)]; }
void Neuron::SetBias(double bias) const { net->Layers()[static_cast<size_t>(layer)].bias[static_cast<size_t>(index)] = bias; }
// Reads what was stored last: 0 after construction, the activated output after a full pass.
double Neuron::Value() const { return net->Layers()[static_cast<size_t>(layer)].values[static_cast<size_t>(index)]; }

std::vector<Synapse> Neuron::InputSynapses() const
{
    std::vector<Synapse> result;
    if (layer == 0) {
        return result;
    }
    int inputs = net->Layers()[static_cast<size_t>(layer)].inputSize;
    result.reserve(static_cast<size_t>(inputs));
    for (int i = 0; i < inputs; ++i) {
        result.emplace_back(net, layer, i, index);
    }
    return result;
}

// Outgoing links are stored in the following layer, so these synapses carry layer + 1 and have
// this neuron as their input. The output layer gives an empty list.
std::vector<Synapse> Neuron::OutputSynapses() const
{
    std::vector<Synapse> result;
    if (static_cast<size_t>(layer) + 1 >= net->Layers().size()) {
        return result;
    }
    int outputs = net->Layers()[static_cast<size_t>(layer) + 1].size;
    result.reserve(static_cast<size_t>(outputs));
    for (int j = 0; j < outputs; ++j) {
        result.emplace_back(net, layer + 1, index, j);
    }
    return result;
}

// Recomputes one neuron from the stored values of the layer before and stores the result. Those
// values must already be activated, so go layer by layer from the input side. The bias is added
// last here but first in ForwardPropagate, so the last bits can differ.
double Neuron::CalculateValue() const
{
    Layer& l = net->Layers()[static_cast<size_t>(layer)];
    if (layer == 0) {
        return l.values[static_cast<size_t>(index)];
    }
    const Layer& previous = net->Layers()[static_cast<size_t>(layer) - 1];
    double sum = 0.0;
    for (int i = 0; i < l.inputSize; ++i) {
        sum += l.weights[static_cast<size_t>(i) * static_cast<size_t>(l.size) + static_cast<size_t>(index)] *
               previous.values[static_cast<size_t>(i)];
    }
    double value = Sigmoid::Output(sum + l.bias[static_cast<size_t>(index)]);
    l.values[static_cast<size_t>(index)] = value;
    return value;
}

void Neuron::SetBiasAndWeights(std::span<const double> values) const
{
    Layer& l = net->Layers()[static_cast<size_t>(layer)];
    if (values.empty()) {
        return;
    }
    l.bias[static_cast<size_t>(index)] = values[0];
    // The early return for empty input keeps size() - 1 from wrapping around. A short list leaves
    // the remaining weights as they were, and extra values are ignored: 3 values for 5 inputs set
    // the bias and the first two weights.
    size_t weights = std::min(values.size() - 1, static_cast<size_t>(layer == 0 ? 0 : l.inputSize));
    for (size_t i = 0; i < weights; ++i) {
        l.weights[i * static_cast<size_t>(l.size) + static_cast<size_t>(index)] = values[i + 1];
    }
}

// ---- The net ----

double NeuralNet::GetRandom()
{
    // 53 random bits make a uniform double in [0, 1).
    double unit = static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
    // Stretches [0, 1) to [-1, 1): 0 becomes -1 and 0.75 becomes 0.5.
    return 2.0 * unit - 1.0;
}

// Affects later draws only; nets already built keep their weights.
void NeuralNet::SeedRandom(uint64_t seed) { Generator().seed(seed); }

NeuralNet::NeuralNet(int inputSize, int hiddenSize, int outputSize, int numHiddenLayers)
{
    auto addLayer = [this](int size, int inputs) {
        Layer l;
        l.size = size;
        l.inputSize = inputs;
        l.bias.resize(static_cast<size_t>(size));
        l.values.assign(static_cast<size_t>(size), 0.0);
        l.weights.resize(static_cast<size_t>(size) * static_cast<size_t>(inputs));
        // The draw order, bias first and then that neuron's weights, decides which number lands
        // where. Swapping the loops would give a different net for the same seed.
        for (int j = 0; j < size; ++j) {
            l.bias[static_cast<size_t>(j)] = GetRandom();
            for (int i = 0; i < inputs; ++i) {
                l.weights[static_cast<size_t>(i) * static_cast<size_t>(size) + static_cast<size_t>(j)] = GetRandom();
            }
        }
        layers.push_back(std::move(l));
    };
    // The pass does not read the input biases, but they use up draws; leaving them out would shift
    // the numbers that follow for a given seed.
    addLayer(inputSize, 0);
    int previous = inputSize;
    for (int h = 0; h < numHiddenLayers; ++h) {
        addLayer(hiddenSize, previous);
        previous = hiddenSize;
    }
    addLayer(outputSize, previous);
    // Room for the case where no input is 0, so the pass needs no allocation for its list.
    active.assign(static_cast<size_t>(std::max(inputSize, 1)), 0);
}

size_t NeuralNet::WeightCount() const
{
    size_t count = 0;
    for (const Layer& l : layers) {
        count += l.weights.size();
    }
    return count;
}

void NeuralNet::ForwardPropagate(std::span<const double> inputs)
{
    Layer& input = layers[0];
    for (size_t i = 0; i < input.values.size(); ++i) {
        input.values[i] = i < inputs.size() ? inputs[i] : 0.0;
    }
    for (size_t l = 1; l < layers.size(); ++l) {
        Layer& previous = layers[l - 1];
        Layer& layer = layers[l];
        // The kernels add to what is in the output array, so it must start as the biases; this
        // also clears the previous pass.
        std::copy(layer.bias.begin(), layer.bias.end(), layer.values.begin());
        if (l == 1) {
            // The inputs are mostly 0 (one per piece): only the rows of the others are read. They are
            // listed without a branch per input.
            int count = 0;
            // Writes each index to the next free slot but advances only past a nonzero input, so a
            // zero's index is overwritten or left beyond count. Inputs 0, 5, 0, 2 give the list 1,
            // 3 with count 2.
            for (int i = 0; i < previous.size; ++i) {
                active[static_cast<size_t>(count)] = i;
                count += previous.values[static_cast<size_t>(i)] != 0.0 ? 1 : 0;
            }
            AccumulateInputs(previous.values.data(), active.data(), count, layer.weights.data(), layer.size,
                             layer.values.data());
        } else {
            // The layer before still holds its sums: they are activated as they are read.
            AccumulateActivated(previous.values.data(), previous.size, layer.weights.data(), layer.size,
                                layer.values.data());
        }
    }
    Layer& last = layers.back();
    // No later layer activates the output sums, so it happens here.
    if (layers.size() > 1) {
        SigmoidAll(last.values.data(), last.size);
    }
}

// Returns a copy, so the result survives the next pass, which overwrites the values inside the
// net.
std::vector<double> NeuralNet::Compute(std::span<const double> inputs)
{
    ForwardPropagate(inputs);
    return layers.back().values;
}

// The views point at this net and must not outlive it.
std::vector<Neuron> NeuralNet::InputLayer()
{
    std::vector<Neuron> result;
    for (int i = 0; i < layers[0].size; ++i) {
        result.emplace_back(this, 0, i);
    }
    return result;
}

std::vector<std::vector<Neuron>> NeuralNet::HiddenLayers()
{
    std::vector<std::vector<Neuron>> result;
    // Leaves out the first and last layers; a net without hidden layers gives an empty list.
    for (size_t l = 1; l + 1 < layers.size(); ++l) {
        std::vector<Neuron>& row = result.emplace_back();
        for (int i = 0; i < layers[l].size; ++i) {
            row.emplace_back(this, static_cast<int>(l), i);
        }
    }
    return result;
}

std::vector<Neuron> NeuralNet::OutputLayer()
{
    std::vector<Neuron> result;
    int last = static_cast<int>(layers.size()) - 1;
    for (int i = 0; i < layers.back().size; ++i) {
        result.emplace_back(this, last, i);
    }
    return result;
}

// After the header lines comes one line per neuron, hidden layers first and then the output layer:
// the bias, then one weight per input, separated by ";". Input neurons have no line.
bool NeuralNet::LoadNetworkText(std::string_view text, std::string& error)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // Text ending in a newline yields one more empty line, which does no harm after the last
        // neuron because lines beyond the needed ones are not read.
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    size_t neurons = 0;
    for (size_t l = 1; l < layers.size(); ++l) {
        neurons += static_cast<size_t>(layers[l].size);
    }
    size_t needed = static_cast<size_t>(HEADER_LINES) + neurons;
    if (lines.size() < needed) {
        error = "it has " + std::to_string(lines.size()) + " lines, " + std::to_string(needed) + " are needed";
        return false;
    }
    // Read everything into copies first: the layers change only when every line is good.
    std::vector<std::vector<double>> biases;
    std::vector<WeightVector> weights;
    size_t lineIndex = static_cast<size_t>(HEADER_LINES);
    for (size_t l = 1; l < layers.size(); ++l) {
        const Layer& layer = layers[l];
        std::vector<double>& b = biases.emplace_back(static_cast<size_t>(layer.size));
        WeightVector& w = weights.emplace_back(layer.weights.size());
        for (int j = 0; j < layer.size; ++j, ++lineIndex) {
            std::string_view line = Trim(lines[lineIndex]);
            if (line.empty()) {
                error = "line " + std::to_string(lineIndex + 1) + " is empty";
                return false;
            }
            size_t field = 0;
            size_t pos = 0;
            while (true) {
                size_t end = line.find(';', pos);
                std::string_view piece = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
                bool last = end == std::string_view::npos;
                double value = 0.0;
                // With 2 inputs, "0.1;0.2;0.3;" counts three fields and skips the blank end, while
                // "0.1;;0.3" is refused at field 2.
                if (!(last && field > 0 && Trim(piece).empty())) { // one trailing ";" is tolerated
                    if (!ParseNumber(piece, value)) {
                        error = "line " + std::to_string(lineIndex + 1) + ", field " + std::to_string(field + 1) +
                                " is not a finite number";
                        return false;
                    }
                    if (field == 0) {
                        b[static_cast<size_t>(j)] = value;
                    } else if (field <= static_cast<size_t>(layer.inputSize)) {
                        // The file lists weights by neuron, the array by input, so this
                        // transposes. In a layer of 3 neurons, field 3 of neuron 1 goes to (3 - 1)
                        // * 3 + 1 = 7. Surplus fields must still be numbers but are not stored.
                        w[(field - 1) * static_cast<size_t>(layer.size) + static_cast<size_t>(j)] = value;
                    }
                    ++field;
                }
                if (last) {
                    break;
                }
                pos = end + 1;
            }
            if (field < static_cast<size_t>(layer.inputSize) + 1) {
                error = "line " + std::to_string(lineIndex + 1) + " has " + std::to_string(field) + " fields, " +
                        std::to_string(layer.inputSize + 1) + " are needed";
                return false;
            }
        }
    }
    for (int h = 0; h < HEADER_LINES; ++h) {
        engine::log::Info("NeuralNet: {}", Trim(lines[static_cast<size_t>(h)]));
    }
    // The copies have no entry for the input layer, hence l - 1. The sizes match the old arrays,
    // so the layout the kernels rely on stays intact.
    for (size_t l = 1; l < layers.size(); ++l) {
        layers[l].bias = std::move(biases[l - 1]);
        layers[l].weights = std::move(weights[l - 1]);
    }
    return true;
}

// Failure is logged and returned as false, not thrown, and the net remains usable with its current
// weights.
bool NeuralNet::LoadNetwork()
{
    std::optional<std::string> text;
    try {
        text = engine::Resources::TryLoadText(RESOURCE);
    } catch (const std::exception& e) {
        engine::log::Error("NeuralNet: {} can't be read: {}; the weights stay as they are", RESOURCE, e.what());
        return false;
    }
    if (!text) {
        engine::log::Warning("NeuralNet: no {}; the network keeps its random weights", RESOURCE);
        return false;
    }
    std::string error;
    if (!LoadNetworkText(*text, error)) {
        engine::log::Error("NeuralNet: {} is refused ({}); the weights stay as they are", RESOURCE, error);
        return false;
    }
    return true;
}

} // namespace NeuralNetwork
