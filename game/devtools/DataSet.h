#pragma once
// DataSet: one training sample of the move-predicting network.

#include <utility>
#include <vector>

namespace NeuralNetwork {

// Responsibility: holds a board's inputs and the expected outputs (one-hot on the move made).
class DataSet {
public:
    DataSet(std::vector<double> values, std::vector<double> targets) : Values(std::move(values)), Targets(std::move(targets)) {}

    std::vector<double> Values;
    std::vector<double> Targets;
};

} // namespace NeuralNetwork
