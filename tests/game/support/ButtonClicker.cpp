#include "game/support/ButtonClicker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace gametest {

bool ButtonClicker::Click(engine::Engine& engine, std::string_view path)
{
    engine::GameObject* object = engine::GameObject::Find(path);
    auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return false;
    }
    engine::Rect screen = rect->ScreenRect();
    engine::Vec2 centre{screen.x + screen.width / 2, screen.y + screen.height / 2};
    engine::Input::InjectPress(centre);
    engine.Step();
    engine::Input::InjectRelease(centre);
    engine.Step();
    return true;
}

} // namespace gametest
