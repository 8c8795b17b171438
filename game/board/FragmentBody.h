#pragma once
// One fragment of a broken layer, flying under gravity.

// Responsibility: a fragment's place in its burst and the push it gets when the burst starts.
struct FragmentBody {
    float localX = 0.0f;
    float localY = 0.0f;
    float gravityScale = 1.0f;
    float forceX = 0.0f;
    float forceY = 0.0f;
    float torque = 0.0f;
};
