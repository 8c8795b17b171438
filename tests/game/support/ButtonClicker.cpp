/*
 * Finds an object by path and sends it a press and a release, each followed by one engine step so
 * the two land in separate frames.
 */
#include "game/support/ButtonClicker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace gametest {

bool ButtonClicker::Click(engine::Engine& engine, std::string_view path)
{
    engine::GameObject* object = engine::GameObject::Find(path);
    if (object == nullptr) {
        return false;
    }
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        engine::Vec3 at = object->GetTransform().Position();
        engine::Input::InjectPressWorld({at.x, at.y});
        engine.Step();
        engine::Input::InjectReleaseWorld({at.x, at.y});
        engine.Step();
        return true;
    }
    engine::Rect screen = rect->ScreenRect();
    // The rectangle's origin is a corner, so half the size is added: x 100 with width 40 presses
    // at 120.
    engine::Vec2 centre{screen.x + screen.width / 2, screen.y + screen.height / 2};
    engine::Input::InjectPress(centre);
    engine.Step();
    engine::Input::InjectRelease(centre);
    engine.Step();
    return true;
}

} // namespace gametest
