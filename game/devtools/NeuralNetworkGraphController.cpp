/*
 * Draws the move network as rows of tinted dots, one dot per neuron. Register describes a scene
 * with a camera sized to the widest row, and Start loads the weights and creates the dots below
 * the controller's object.
 */
#include "game/devtools/NeuralNetworkGraphController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/devtools/DeveloperScenes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"
#include "game/devtools/NeuralNetManager.h"

namespace {

// Negative biases blue, positive red, 0 pale grey.
engine::Color Tint(double bias)
{
    // Biases beyond -1 or 1 get the full colour.
    float t = static_cast<float>(std::clamp(bias, -1.0, 1.0));
    engine::Color grey(0.85f, 0.87f, 0.9f, 1.0f);
    engine::Color to = t < 0 ? engine::Color(0.15f, 0.35f, 0.95f, 1.0f) : engine::Color(0.95f, 0.25f, 0.2f, 1.0f);
    float a = std::abs(t);
    // Blends by the bias's size: -0.5 gives a red part of 0.85 + (0.15 - 0.85) * 0.5 = 0.5.
    return engine::Color(grey.r + (to.r - grey.r) * a, grey.g + (to.g - grey.g) * a, grey.b + (to.b - grey.b) * a, 1.0f);
}

} // namespace

void NeuralNetworkGraphController::Register()
{
    DeveloperScenes::Register(SCENE, [](engine::Scene&) {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        // Frames x from 0 to 383 (the input row) across the screen's width, the five rows in the middle.
        float aspect = std::max(0.1f, static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height())));
        // 191.5 is midway between 0 and 383, and -2 is the middle of rows 0 to -4.
        cameraObject->GetTransform().SetLocalPosition({191.5f, -2.0f, -100});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // Makes half the visible width 193, slightly more than the row's 192, at any aspect.
        camera->orthographicSize = 193.0f / aspect;
        camera->background = engine::Color::FromBytes(24, 28, 40);
        engine::GameObject::Create("NeuralNetworkGraph")->AddComponent<NeuralNetworkGraphController>();
    });
}

void NeuralNetworkGraphController::Start()
{
    NeuralNetManager& manager = NeuralNetManager::instance();
    // Comes before Net() because loading builds a fresh network. If it fails, the random weights
    // are drawn.
    manager.Load();
    NeuralNetwork::NeuralNet& net = manager.Net();
    engine::GameObject* root = GetGameObject();
    const auto& layers = net.Layers();
    for (size_t l = 0; l < layers.size(); ++l) {
        for (int i = 0; i < layers[l].size; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Neuron", root);
            o->GetTransform().SetLocalPosition({static_cast<float>(i), -static_cast<float>(l), 0});
            auto* sprite = o->AddComponent<engine::SpriteRenderer>("circle_soft");
            sprite->size = {0.9f, 0.9f};
            sprite->color = Tint(layers[l].bias[static_cast<size_t>(i)]);
            ++neuronCount;
        }
    }
}
