#pragma once
// NeuralNetworkGraphController: the developers' picture of the loaded move network.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Responsibility: loads the network's weights and lays out one neuron object per neuron, a row per
// layer (inputs on top), each tinted by its bias.
class NeuralNetworkGraphController : public engine::Component {
public:
    static constexpr const char* SCENE = "NeuralNetworkGraph";
    static void Register();

    engine::GameObject* neuronPrefab = nullptr; // unused: neurons are built in code
    int neuronCount = 0;
    std::string TypeName() const override { return "NeuralNetworkGraphController"; }

protected:
    void Start() override;
};
