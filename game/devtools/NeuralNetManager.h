#pragma once
// NeuralNetManager: the one move-predicting network of the process and its sample list.

#include <memory>
#include <span>
#include <vector>

#include "game/devtools/DataSet.h"
#include "game/devtools/NeuralNet.h"

// Responsibility: creates the network on first use, loads its weights and answers the board's queries.
class NeuralNetManager {
public:
    static constexpr int inputSize = 384;
    static constexpr int hiddenSize = 256;
    static constexpr int outputSize = 112;
    static constexpr int numHiddenLayers = 3;

    static NeuralNetManager& instance();

    // The 112 outputs for 384 inputs.
    std::vector<double> Compute(std::span<const double> values);
    // A fresh network of the same shape with the weight resource read into it; false when the
    // resource is missing or refused (the fresh network keeps its random weights).
    bool Load();
    // Loads once, on the first call (the network autoplay's first move).
    void EnsureLoaded();
    bool Loaded() const { return loaded; }
    void AddDataSet(std::vector<double> values, std::vector<double> targets);

    NeuralNetwork::NeuralNet& Net() { return *neuralNet; }
    std::vector<NeuralNetwork::DataSet> dataSets;

private:
    NeuralNetManager();
    std::unique_ptr<NeuralNetwork::NeuralNet> neuralNet;
    bool loaded = false;
    bool loadTried = false;
};
