#pragma once
// ChipChanger: the clonner's colour change over one piece: sparkles going from white to the target's
// colour while the rules' change runs, fading out after it has landed.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

// Responsibility: the look of one colour change; the rules own its timing.
class ChipChanger : public engine::Component {
public:
    using Callback = std::function<void(int, int)>;

    std::string TypeName() const override { return "ChipChanger"; }

    // The end colour of the sparkles for a target colour 1..7; none for any other value.
    static std::optional<engine::Color> EndColour(int colour);

    // Follows the change with that serial on cell (r, c); id1 and id2 the old and the target colour.
    void Initialize(int r, int c, uint64_t serial, int id1, int id2);
    void SetParticlesColor(int color1, int color2);
    // The rules' progress of the change, or none once it has landed.
    void Sync(std::optional<float> progress);

    uint64_t Followed() const { return serial; }
    bool Finished() const { return finished; }

    std::array<engine::ParticleSystem*, 2> particles{};
    float per = 0.0f;
    bool active = false;
    int r = 0;
    int c = 0;

private:
    uint64_t serial = 0;
    bool landed = false;
    bool finished = false;
};
