#pragma once
// PoolTimeObject: one pooled decoration copy and the real time (seconds since start) it was last shown.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct PoolTimeObject {
    engine::Ref<engine::GameObject> obj;
    float startTime = 0.0f;
};
