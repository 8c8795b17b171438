#pragma once
// GrassMaker: grass growing into a cell: thirteen leaves appear one by one in an order that runs
// away from the grass it grows from, following the rules' growth.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Responsibility: the look of one growth; the rules own its timing and its callbacks.
class GrassMaker : public engine::Component {
public:
    static constexpr int LEAVES = 13;

    std::string TypeName() const override { return "GrassMaker"; }

    // Follows the growth with that serial into (r, c), growing from the side `dir` points away from.
    void Initialize(int r, int c, int dir, uint64_t serial);
    // Shows the first `leaves` leaves of this growth's order.
    void Sync(int leaves, float progress);

    uint64_t Followed() const { return serial; }
    int Shown() const { return actLeave; }

    std::array<engine::GameObject*, LEAVES> leave{};
    std::array<engine::GameObject*, LEAVES> propLeave{};
    std::array<bool, LEAVES> leaveTriggered{};
    int actLeave = 0;
    float per = 0.0f;
    int r = 0;
    int c = 0;
    bool initialized = false;

private:
    uint64_t serial = 0;
};
