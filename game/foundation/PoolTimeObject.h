#pragma once
// PoolTimeObject: one pooled decoration copy and the real time (seconds since start) it was last shown.
// The handle type is the caller's (the engine's weak object handle), so the record stays plain.

template <typename ObjectHandle>
struct PoolTimeObject {
    ObjectHandle obj{};
    float startTime = 0.0f;
};
