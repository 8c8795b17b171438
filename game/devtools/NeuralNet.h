#pragma once
// NeuralNet: the move-predicting network, a fully connected feed-forward net of sigmoid neurons.

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace NeuralNetwork {

// Hands out storage on 64-byte (cache line) boundaries, so the pass's 32-byte loads never straddle
// two lines.
template <class T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t ALIGNMENT{64};
    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), ALIGNMENT)); }
    void deallocate(T* p, size_t) noexcept { ::operator delete(p, ALIGNMENT); }
    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

using WeightVector = std::vector<double, CacheLineAllocator<double>>;

class NeuralNet;
class Neuron;

// One layer as flat arrays: the neurons' biases and values, and the weights of the links from the
// layer before, input-major (weights[i * size + j] links input neuron i to neuron j).
struct Layer {
    int size = 0;
    int inputSize = 0;
    std::vector<double> bias;
    WeightVector weights;
    std::vector<double> values;
};

// Responsibility: a view of one link between two neurons of adjacent layers.
class Synapse {
public:
    Synapse(NeuralNet* net, int layer, int input, int output) : net(net), layer(layer), input(input), output(output) {}
    Neuron InputNeuron() const;
    Neuron OutputNeuron() const;
    double Weight() const;
    void SetWeight(double weight) const;

private:
    NeuralNet* net;
    int layer; // the layer of the output neuron
    int input;
    int output;
};

// Responsibility: a view of one neuron (its bias, value and links) inside the net's flat layers.
class Neuron {
public:
    Neuron(NeuralNet* net, int layer, int index) : net(net), layer(layer), index(index) {}
    int LayerIndex() const { return layer; }
    int Index() const { return index; }
    double Bias() const;
    void SetBias(double bias) const;
    double Value() const;
    std::vector<Synapse> InputSynapses() const;
    std::vector<Synapse> OutputSynapses() const;
    // Value = sigmoid of the weighted inputs, summed in list order, plus the bias.
    double CalculateValue() const;
    // values[0] is the bias, values[1..] the weights of the input synapses in order.
    void SetBiasAndWeights(std::span<const double> values) const;

private:
    NeuralNet* net;
    int layer;
    int index;
};

// Responsibility: holds the network's layers, draws its start weights and runs the forward pass.
class NeuralNet {
public:
    // Builds the layers; biases and weights are drawn from GetRandom in construction order (the
    // input biases, then each neuron's bias followed by its input weights, layer by layer).
    NeuralNet(int inputSize, int hiddenSize, int outputSize, int numHiddenLayers);

    // Runs the pass and returns the output neurons' values.
    std::vector<double> Compute(std::span<const double> inputs);
    // Inputs beyond the input layer's size are ignored; missing ones count as 0.
    void ForwardPropagate(std::span<const double> inputs);
    // Reads the resource "NeuralNetwork/network"; false (weights unchanged) when missing or refused.
    bool LoadNetwork();
    // All or nothing: a file that does not hold every neuron's numbers leaves the weights as they are.
    bool LoadNetworkText(std::string_view text, std::string& error);

    // A value in [-1, 1) from the network's own generator (time-seeded once per process).
    static double GetRandom();
    static void SeedRandom(uint64_t seed);

    std::vector<Neuron> InputLayer();
    std::vector<std::vector<Neuron>> HiddenLayers();
    std::vector<Neuron> OutputLayer();

    // layers[0] is the input layer (biases and values only), the last is the output layer.
    std::vector<Layer>& Layers() { return layers; }
    const std::vector<Layer>& Layers() const { return layers; }
    size_t WeightCount() const;

    static constexpr std::string_view RESOURCE = "NeuralNetwork/network";
    static constexpr int HEADER_LINES = 7;

private:
    std::vector<Layer> layers;
    std::vector<int> active; // scratch: the inputs that are not 0
};

// The input-major kernel: out[j] += sum over the listed inputs i of x[i] * weights[i * m + j].
// Built for AVX2 with FMA where the processor has them, else the baseline build.
void AccumulateInputs(const double* x, const int* activeInputs, int activeCount, const double* weights, int m, double* out);
// The baseline build alone (for comparison).
void AccumulateInputsBaseline(const double* x, const int* activeInputs, int activeCount, const double* weights, int m,
                              double* out);
// The same for a layer fed by hidden neurons: sums holds their n weighted sums plus biases; each
// becomes Sigmoid::Output of itself (the neuron's value) and is added in as above.
void AccumulateActivated(double* sums, int n, const double* weights, int m, double* out);
void AccumulateActivatedBaseline(double* sums, int n, const double* weights, int m, double* out);
// values[j] = Sigmoid::Output(values[j]) for every j, four at a time where the processor allows;
// the results are the scalar ones bit for bit.
void SigmoidAll(double* values, int count);
void SigmoidAllBaseline(double* values, int count);
// Which build AccumulateInputs and SigmoidAll run: "avx2+fma" or "baseline".
std::string_view KernelName();

} // namespace NeuralNetwork
