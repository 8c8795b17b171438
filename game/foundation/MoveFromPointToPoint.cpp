/*
 * Each frame moves `per` toward the target `dPer` and places the object that fraction of the way
 * from pointA to pointB. Start chooses the first fraction and heading; Update chooses the next
 * target on arrival.
 */
#include "game/foundation/MoveFromPointToPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/foundation/Library.h"

void MoveFromPointToPoint::Face(bool towardA)
{
    if (objectToMove != nullptr) {
        objectToMove->GetTransform().SetLocalScale({towardA ? -1.0f : 1.0f, 1, 1});
    }
}

void MoveFromPointToPoint::Start()
{
    if (!randomizeAtStart) {
        per = startPer;
        return;
    }
    // The upper bound is exclusive, so the first target is 0 (toward A) or 1 (toward B).
    if (bounce) {
        dPer = static_cast<float>(engine::Random::Range(0, 2));
    }
    per = static_cast<float>(engine::Random::Range(1, 1000)) / 1000.0f;
    if (dPer == 0.0f && considerDirection) {
        Face(true);
    }
}

void MoveFromPointToPoint::Update()
{
    per = Library::UpdatePer(per, dPer, Library::TimeToPerStep(speed, 60));
    if (per == dPer) {
        if (bounce) {
            dPer = dPer == 0.0f ? 1.0f : 0.0f;
        } else {
            per = 0.0f;
        }
        if (considerDirection) {
            Face(dPer == 0.0f);
        }
    }
    if (objectToMove == nullptr || pointA == nullptr || pointB == nullptr) {
        return;
    }
    // Local positions are blended: a.x = 2, b.x = 10 and `per` = 0.25 give x = 4.
    engine::Vec3 a = pointA->GetTransform().LocalPosition();
    engine::Vec3 b = pointB->GetTransform().LocalPosition();
    objectToMove->GetTransform().SetLocalPosition(a + (b - a) * per);
}
