/*
 * Keeps one shared network and a list of data sets; Compute does not load weights, so call
 * EnsureLoaded first.
 */
#include "game/devtools/NeuralNetManager.h"

NeuralNetManager& NeuralNetManager::instance()
{
    static NeuralNetManager manager;
    return manager;
}

NeuralNetManager::NeuralNetManager()
    : neuralNet(std::make_unique<NeuralNetwork::NeuralNet>(inputSize, hiddenSize, outputSize, numHiddenLayers))
{
}

std::vector<double> NeuralNetManager::Compute(std::span<const double> values) { return neuralNet->Compute(values); }

bool NeuralNetManager::Load()
{
    // A failed load therefore leaves new random weights, and views of the old net become invalid.
    neuralNet = std::make_unique<NeuralNetwork::NeuralNet>(inputSize, hiddenSize, outputSize, numHiddenLayers);
    // Set before the outcome is known, so EnsureLoaded does not retry.
    loadTried = true;
    loaded = neuralNet->LoadNetwork();
    return loaded;
}

void NeuralNetManager::EnsureLoaded()
{
    if (!loadTried) {
        Load();
    }
}

void NeuralNetManager::AddDataSet(std::vector<double> values, std::vector<double> targets)
{
    dataSets.emplace_back(std::move(values), std::move(targets));
}
