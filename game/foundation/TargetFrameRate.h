#pragma once
// TargetFrameRate: fixes the application's frame rate at 60 when it is created.

#include "engine/core/Component.h"
#include "engine/core/Time.h"

// Responsibility: the target frame rate of the scene that holds it.
class TargetFrameRate : public engine::Component {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    std::string TypeName() const override { return "TargetFrameRate"; }

protected:
    void Awake() override { engine::Time::SetTargetFrameRate(FRAMES_PER_SECOND); }
};
