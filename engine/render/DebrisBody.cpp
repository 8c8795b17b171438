/*
 * Steps the motion on copies of the transform's position and rotation, writes both back, then
 * destroys the object once expired.
 */
#include "engine/render/DebrisBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void DebrisBody::Update()
{
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    float r = t.Rotation();
    motion.Step(Time::DeltaTime(), p, r);
    t.SetPosition(p);
    t.SetRotation(r);
    if (destroyOnExpire && motion.Expired()) {
        Destroy(GetGameObject());
    }
}

} // namespace engine
