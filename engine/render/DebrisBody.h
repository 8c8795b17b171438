#pragma once
// A simple physical body for debris: falls under gravity, takes a one-time force and a torque, and
// removes its object when its lifetime ends (when destroyOnExpire is set).

#include "engine/core/Component.h"
#include "engine/render/DebrisMotion.h"

namespace engine {

class DebrisBody : public Component {
public:
    DebrisMotion motion;
    bool destroyOnExpire = true;

    std::string TypeName() const override { return "DebrisBody"; }
    void AddForce(Vec2 force) { motion.AddForce(force); }
    void AddTorque(float torque) { motion.AddTorque(torque); }

protected:
    void Update() override;
};

} // namespace engine
