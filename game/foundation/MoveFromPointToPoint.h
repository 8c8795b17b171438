#pragma once
// MoveFromPointToPoint: carries an object between two points, one pass taking `speed` ms, back and
// forth (bounce) or always from A to B, facing its way when asked.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Responsibility: a decoration moving to and fro between two points.
class MoveFromPointToPoint : public engine::Component {
public:
    engine::GameObject* objectToMove = nullptr;
    engine::GameObject* pointA = nullptr;
    engine::GameObject* pointB = nullptr;
    int speed = 1000;
    bool randomizeAtStart = true;
    bool considerDirection = true;
    bool bounce = true;
    float startPer = 0.0f;

    float per = 0.0f;
    float dPer = 1.0f;

    std::string TypeName() const override { return "MoveFromPointToPoint"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Face(bool towardA);
};
