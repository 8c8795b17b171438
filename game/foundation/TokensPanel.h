#pragma once
// TokensPanel: the token counter of the map. It rises to the map's count at once and counts spent
// tokens down one by one on the fixed-step clock.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: shows the tokens the map counts, counting spends down visibly.
class TokensPanel : public engine::Component {
public:
    // Seconds of the fixed-step clock between two steps of the count-down.
    static constexpr float COUNT_DOWN_STEP = 0.05f;

    // A token counter (token, number) under a UI parent.
    static TokensPanel* Build(engine::GameObject* parent);

    engine::TextLabel* tokensText = nullptr;
    int tokensCount = 0;
    float time = 0.0f;

    std::string TypeName() const override { return "TokensPanel"; }

protected:
    void Start() override;
    void Update() override;

private:
    // The map's count; without a map, the profile's tokens.
    static int Source();
    void Write();
};
