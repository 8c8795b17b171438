// The move network: the sigmoid's ends, the layer shapes and draw order, the fast forward pass
// against the neuron-by-neuron definition, and the weight file taken whole or not at all.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Resources.h"
#include "game/devtools/NeuralNet.h"
#include "game/devtools/NeuralNetManager.h"
#include "game/devtools/Sigmoid.h"
#include "support/QuietLog.h"

using NeuralNetwork::NeuralNet;
using NeuralNetwork::Sigmoid;

namespace {

// A file for a tiny net: seven header lines, then one line per neuron with the given text.
std::string TinyFile(int inputs, int hidden, int outputs, const std::string& field = "0.5")
{
    // TinyFile(2, 2, 1) gives ten lines: seven of header, two hidden neurons and one output, each
    // neuron with three fields. There is one hidden layer only, so it fits nets built with a layer
    // count of 1.
    std::string text;
    for (int h = 0; h < 7; ++h) {
        text += fmt::format("header {}\n", h);
    }
    // The bias comes first, then one field per weight.
    auto line = [&](int weights) {
        std::string s = field;
        for (int i = 0; i < weights; ++i) {
            s += ";" + field;
        }
        return s + "\n";
    };
    for (int j = 0; j < hidden; ++j) {
        text += line(inputs);
    }
    for (int j = 0; j < outputs; ++j) {
        text += line(hidden);
    }
    return text;
}

} // namespace

TEST(NeuralNetTest, SigmoidEndsAndMiddle)
{
    // 1 / (1 + e^46) is about 1e-20, so an exact 0.0 can come only from a cut-off and not from the
    // formula.
    EXPECT_EQ(Sigmoid::Output(-46.0), 0.0);
    EXPECT_EQ(Sigmoid::Output(46.0), 1.0);
    EXPECT_EQ(Sigmoid::Output(0.0), 0.5);
    // e^-x in single precision (the float nearest e^-1), not the double-precision value.
    EXPECT_EQ(Sigmoid::Output(1.0), 1.0 / (1.0 + static_cast<double>(static_cast<float>(std::exp(-1.0)))));
    // Shows that the two precisions really differ at 1.0, without which the check above would
    // prove nothing.
    EXPECT_NE(Sigmoid::Output(1.0), 1.0 / (1.0 + std::exp(-1.0)));
    EXPECT_TRUE(std::isnan(Sigmoid::Output(std::nan(""))));
    // Derivative takes a value that has already been through the sigmoid: 0.25 * (1 - 0.25) =
    // 0.1875.
    EXPECT_DOUBLE_EQ(Sigmoid::Derivative(0.25), 0.1875);
}

TEST(NeuralNetTest, SingleExpIsTheNearestFloat)
{
    // Across the whole range the sigmoid uses, e^x rounded once to a float.
    int mismatches = 0;
    // About 126,000 points. The mismatches are counted, so a bad approximation gives one failure
    // instead of thousands.
    for (float x = -45.0f; x <= 45.0f; x += 0.000713f) {
        mismatches += Sigmoid::SingleExp(x) != static_cast<float>(std::exp(static_cast<double>(x))) ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(Sigmoid::SingleExp(0.0f), 1.0f);
    // The summed steps need not land exactly on the ends of the range, so both are checked by
    // themselves.
    EXPECT_EQ(Sigmoid::SingleExp(45.0f), static_cast<float>(std::exp(45.0)));
    EXPECT_EQ(Sigmoid::SingleExp(-45.0f), static_cast<float>(std::exp(-45.0)));
}

TEST(NeuralNetTest, VectorSigmoidMatchesTheScalarOneBitForBit)
{
    // Values just inside, on and just outside the cut-offs at -45 and 45, both zeros, tiny and
    // huge numbers, and NaN: the places where a vector version's comparisons and masks can part
    // from the scalar branches.
    std::vector<double> x = {-45.0, 45.0, -45.000000001, 45.000000001, -44.99999, 44.99999, 0.0, -0.0, 1e-300,
                             -1e-9, 3.0, -7.25, std::nan(""), 1e6, -1e6};
    for (double v = -46.0; v <= 46.0; v += 0.00917) {
        x.push_back(v);
    }
    std::vector<double> fast = x;
    // Works in place, which is why x is kept as the untouched inputs for the scalar side.
    NeuralNetwork::SigmoidAll(fast.data(), static_cast<int>(fast.size()));
    for (size_t j = 0; j < x.size(); ++j) {
        double slow = Sigmoid::Output(x[j]);
        // NaN is not equal to itself, so it needs a test of its own.
        if (std::isnan(slow)) {
            EXPECT_TRUE(std::isnan(fast[j])) << x[j];
        } else {
            ASSERT_EQ(fast[j], slow) << "at " << x[j] << " (" << NeuralNetwork::KernelName() << ")";
        }
    }
}

TEST(NeuralNetTest, HandComputedTwoTwoOne)
{
    // The arguments are inputs, neurons per hidden layer, outputs and number of hidden layers.
    NeuralNet net(2, 2, 1, 1);
    auto hidden = net.HiddenLayers()[0];
    // The list holds the bias first and then the weights in input order. For inputs 1.0 and 0.5
    // the sums are 1.0 - 0.5 + 0.5 = 1.0 here and 2.0 + 0.125 - 0.5 = 1.625 for the second neuron.
    hidden[0].SetBiasAndWeights(std::vector<double>{0.5, 1.0, -1.0});
    hidden[1].SetBiasAndWeights(std::vector<double>{-0.5, 2.0, 0.25});
    net.OutputLayer()[0].SetBiasAndWeights(std::vector<double>{0.1, 1.5, -2.0});
    std::vector<double> out = net.Compute(std::vector<double>{1.0, 0.5});
    double h0 = Sigmoid::Output(1.0 * 1.0 + -1.0 * 0.5 + 0.5);
    double h1 = Sigmoid::Output(2.0 * 1.0 + 0.25 * 0.5 - 0.5);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0], Sigmoid::Output(1.5 * h0 - 2.0 * h1 + 0.1), 1e-15);
    // Compute also leaves each hidden neuron's value readable afterwards.
    EXPECT_NEAR(net.HiddenLayers()[0][1].Value(), h1, 1e-15);
}

TEST(NeuralNetTest, ZeroWeightsGiveOneHalfEverywhere)
{
    NeuralNet net(384, 256, 112, 3);
    for (auto& layer : net.Layers()) {
        std::fill(layer.bias.begin(), layer.bias.end(), 0.0);
        std::fill(layer.weights.begin(), layer.weights.end(), 0.0);
    }
    // Each sum is exactly 0, whose sigmoid is exactly 0.5, so no tolerance is needed.
    for (double v : net.Compute(std::vector<double>(384, 0.0))) {
        EXPECT_EQ(v, 0.5);
    }
}

TEST(NeuralNetTest, ShapeCountsAndDrawOrder)
{
    NeuralNet::SeedRandom(7);
    NeuralNet net(384, 256, 112, 3);
    // 384 * 256 + 2 * 256 * 256 + 256 * 112 = 258,048 weights. Biases are not counted.
    EXPECT_EQ(net.WeightCount(), 258048u);
    EXPECT_EQ(net.InputLayer().size(), 384u);
    ASSERT_EQ(net.HiddenLayers().size(), 3u);
    EXPECT_EQ(net.OutputLayer().size(), 112u);
    EXPECT_EQ(net.HiddenLayers()[0][0].InputSynapses().size(), 384u);
    EXPECT_EQ(net.HiddenLayers()[2][5].OutputSynapses().size(), 112u);
    EXPECT_TRUE(net.InputLayer()[3].InputSynapses().empty());
    // The first draw after construction marks how far the generator has moved, so a constructor
    // that draws too many or too few numbers is caught below.
    double next = NeuralNet::GetRandom();

    // The same seed again: 384 input biases, then each neuron's bias and its weights in input order.
    NeuralNet::SeedRandom(7);
    std::vector<double> draws;
    // 258,048 weights and 384 + 768 + 112 = 1,264 biases make 259,312 draws. Input neurons draw a
    // bias as well, although they have no input synapses.
    for (int i = 0; i < 259312; ++i) {
        draws.push_back(NeuralNet::GetRandom());
    }
    EXPECT_EQ(NeuralNet::GetRandom(), next) << "construction takes 259,312 draws";
    EXPECT_EQ(net.InputLayer()[383].Bias(), draws[383]);
    auto first = net.HiddenLayers()[0][0];
    // After the input biases in draws 0 to 383, the first hidden neuron takes draw 384 for its
    // bias and 385 to 768 for its weights, so the next neuron starts at 769. Changing this order
    // would give a different net for the same seed.
    EXPECT_EQ(first.Bias(), draws[384]);
    EXPECT_EQ(first.InputSynapses()[0].Weight(), draws[385]);
    EXPECT_EQ(first.InputSynapses()[383].Weight(), draws[768]);
    EXPECT_EQ(net.HiddenLayers()[0][1].Bias(), draws[769]);
    EXPECT_EQ(net.OutputLayer()[111].InputSynapses()[255].Weight(), draws.back());
    for (double d : draws) {
        ASSERT_TRUE(d >= -1.0 && d < 1.0);
    }
}

TEST(NeuralNetTest, FastPassEqualsTheNeuronByNeuronLoop)
{
    NeuralNet::SeedRandom(11);
    NeuralNet net(384, 256, 112, 3);
    // Small weights keep the neurons off the sigmoid's flat ends, so the comparison means something.
    for (auto& layer : net.Layers()) {
        for (double& w : layer.weights) {
            w *= 0.1;
        }
    }
    std::vector<double> inputs(384, 0.0);
    // Mostly zeros with 55 ones, and 0.25 at an index the loop doesn't reach. The fraction catches
    // a fast pass that treats any nonzero input as 1.
    for (int i = 0; i < 384; i += 7) {
        inputs[static_cast<size_t>(i)] = 1.0;
    }
    inputs[5] = 0.25;
    std::vector<double> fast = net.Compute(inputs);
    // The definition: each neuron sums its input synapses in list order, layer by layer.
    for (auto& layer : net.HiddenLayers()) {
        // CalculateValue stores its result, and the next layer reads it, so the layers must run
        // from front to back. The input values are still those set by Compute.
        for (auto& neuron : layer) {
            neuron.CalculateValue();
        }
    }
    std::vector<double> slow;
    for (auto& neuron : net.OutputLayer()) {
        slow.push_back(neuron.CalculateValue());
    }
    ASSERT_EQ(fast.size(), slow.size());
    // Outputs all close to 0.5 would agree whatever the weights did, so at least one must lie more
    // than 0.001 away from it.
    double spread = 0.0;
    for (size_t j = 0; j < fast.size(); ++j) {
        EXPECT_NEAR(fast[j], slow[j], 1e-12) << j;
        spread = std::max(spread, std::abs(fast[j] - 0.5));
    }
    EXPECT_GT(spread, 1e-3) << "the outputs differ from one another";

    // Both builds of the kernel agree too, for row groups of four and the rows and outputs left over.
    for (int m : {1, 3, 4, 8, 19, 112}) {
        // Multiples of four and sizes that leave a remainder are mixed on both axes, and a count
        // of 0 must leave the sums alone.
        for (int count : {0, 1, 3, 4, 5, 9, 13}) {
            std::vector<double> x(20);
            std::vector<int> active;
            for (int i = 0; i < count; ++i) {
                // The active indices run downwards from 19, so the kernels can't rely on ascending
                // order or on the inputs being side by side. At i = 4 the value is exactly 0, and
                // after that it is negative.
                active.push_back(19 - i);
                x[static_cast<size_t>(19 - i)] = 0.5 - 0.125 * i;
            }
            std::vector<double> w(static_cast<size_t>(20 * m));
            for (size_t k = 0; k < w.size(); ++k) {
                w[k] = static_cast<double>(k % 97) * 0.01 - 0.3;
            }
            // The sums start at 1.0, so a build that overwrites them instead of adding would
            // differ from one that adds.
            std::vector<double> a(static_cast<size_t>(m), 1.0), b(static_cast<size_t>(m), 1.0);
            NeuralNetwork::AccumulateInputs(x.data(), active.data(), count, w.data(), m, a.data());
            NeuralNetwork::AccumulateInputsBaseline(x.data(), active.data(), count, w.data(), m, b.data());
            for (size_t j = 0; j < a.size(); ++j) {
                ASSERT_NEAR(a[j], b[j], 1e-14) << m << " outputs, " << count << " inputs, output " << j;
            }
            // Sums of a hidden layer, activated as they are read.
            std::vector<double> sa(static_cast<size_t>(count)), sb;
            for (int i = 0; i < count; ++i) {
                sa[static_cast<size_t>(i)] = 3.0 * i - 10.0;
            }
            // Each call replaces the sums it is given with their sigmoids, so each build needs its
            // own copy.
            sb = sa;
            NeuralNetwork::AccumulateActivated(sa.data(), count, w.data(), m, a.data());
            NeuralNetwork::AccumulateActivatedBaseline(sb.data(), count, w.data(), m, b.data());
            for (int i = 0; i < count; ++i) {
                // The activation must match the scalar sigmoid exactly. The weighted sums below
                // get a tolerance, since adding in another order rounds differently.
                ASSERT_EQ(sa[static_cast<size_t>(i)], Sigmoid::Output(3.0 * i - 10.0)) << count << " inputs, input " << i;
                ASSERT_EQ(sb[static_cast<size_t>(i)], sa[static_cast<size_t>(i)]);
            }
            for (size_t j = 0; j < a.size(); ++j) {
                ASSERT_NEAR(a[j], b[j], 1e-14) << m << " outputs, " << count << " activated inputs, output " << j;
            }
        }
    }
}

TEST(NeuralNetTest, WeightFileIsTakenWholeOrNotAtAll)
{
    QuietLog quiet;
    std::string good = TinyFile(2, 2, 1);
    // The cause need only be part of the message, and the empty cause of a file that loads matches
    // any text.
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* cause;
    };
    std::string crlf;
    for (char ch : good) {
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    std::string extra = TinyFile(2, 2, 1, "0.5");
    // Only the last line changes, and it gets two fields more than the three it needs.
    extra.replace(extra.rfind("0.5\n"), 4, "0.5;9;9\n");
    std::string shortLine = good;
    shortLine.replace(shortLine.rfind("0.5;0.5;0.5\n"), 12, "0.5;0.5\n");
    std::string comma = good;
    comma.replace(comma.rfind("0.5\n"), 4, "0,5\n");
    const Case cases[] = {
        {"valid", good, true, ""},
        {"CRLF line ends and blanks", crlf, true, ""},
        {"extra fields are read and not used", extra, true, ""},
        {"a short line", shortLine, false, "line 10 has 2 fields, 3 are needed"},
        {"NaN", TinyFile(2, 2, 1, "nan"), false, "line 8, field 1 is not a finite number"},
        {"infinity", TinyFile(2, 2, 1, "inf"), false, "not a finite number"},
        {"a decimal comma", comma, false, "line 10, field 3"},
        {"an empty neuron line", good.substr(0, good.rfind("0.5;0.5;0.5\n")), false, "line 10 is empty"},
        {"a missing neuron line", good.substr(0, good.rfind("0.5;0.5;0.5\n") - 1), false, "it has 9 lines, 10 are needed"},
    };
    for (const Case& k : cases) {
        NeuralNet net(2, 2, 1, 1);
        net.HiddenLayers()[0][0].SetBias(7.0);
        std::string error;
        EXPECT_EQ(net.LoadNetworkText(k.text, error), k.loads) << k.name << ": " << error;
        EXPECT_NE(error.find(k.cause), std::string::npos) << k.name << ": " << error;
        EXPECT_EQ(net.HiddenLayers()[0][0].Bias(), k.loads ? 0.5 : 7.0) << k.name << ": nothing is half applied";
    }
}

TEST(NeuralNetTest, TheGamesFileNeedsEveryLine)
{
    QuietLog quiet;
    NeuralNet net(384, 256, 112, 3);
    std::string error;
    // 886 lines: one neuron short of the 887 the game's shape needs.
    std::string lines;
    // 887 is 7 header lines, 768 hidden neurons and 112 outputs. These lines are also too short
    // for their neurons, yet the error expected is the line count, so the count must be checked
    // first.
    for (int h = 0; h < 886; ++h) {
        lines += "0\n";
    }
    lines.pop_back();
    EXPECT_FALSE(net.LoadNetworkText(lines, error));
    EXPECT_NE(error.find("886 lines, 887 are needed"), std::string::npos) << error;
}

TEST(NeuralNetTest, ManagerLoadsTheWeightResource)
{
    QuietLog quiet;
    NeuralNetManager& manager = NeuralNetManager::instance();
    EXPECT_EQ(&manager, &NeuralNetManager::instance());
    // The manager can compute before any weights have been loaded through Load.
    EXPECT_EQ(manager.Compute(std::vector<double>(384, 0.0)).size(), 112u);
    std::string text;
    for (int h = 0; h < 7; ++h) {
        text += "h\n";
    }
    auto line = [](int n, const char* v) {
        std::string s = "0";
        for (int i = 0; i < n; ++i) {
            s += std::string(";") + v;
        }
        return s + "\n";
    };
    for (int j = 0; j < 768; ++j) {
        // The first 256 neurons read the 384 inputs, and the other 512 read the 256 neurons of the
        // layer before them.
        text += line(j < 256 ? 384 : 256, "0");
    }
    for (int j = 0; j < 112; ++j) {
        text += line(256, "0");
    }
    engine::Resources::RegisterText(NeuralNet::RESOURCE, text);
    EXPECT_TRUE(manager.Load());
    // With all weights zero even inputs of 1.0 give 0.5, which shows that the loaded file replaced
    // the earlier weights.
    for (double v : manager.Compute(std::vector<double>(384, 1.0))) {
        EXPECT_EQ(v, 0.5);
    }
    // Takes the text away again so that later tests don't load it. The manager is shared by the
    // whole process and keeps its zero weights.
    engine::Resources::Unregister(NeuralNet::RESOURCE);
    manager.AddDataSet({1.0}, {0.0});
    // Holds only while nothing else in the same process has added a data set to the shared
    // manager.
    EXPECT_EQ(manager.dataSets.size(), 1u);
}
