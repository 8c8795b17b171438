#pragma once
// EditorWorldButton: a small button standing in the world (on the level editor's monster marker):
// a box collider, a picture and a label; a click runs its handler.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

class EditorWorldButton : public engine::Component, public engine::PointerHandler {
public:
    std::function<void()> onClick;

    std::string TypeName() const override { return "EditorWorldButton"; }
    void OnPointerClick(const engine::PointerEvent& event) override;

    // A button of size w x h (local units) at (x, y, z) under the parent, with a caption.
    static EditorWorldButton* Create(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                     float x, float y, float z, float w, float h, std::function<void()> onClick);
    static engine::TextLabel* LabelOf(engine::GameObject* button);
};
