#pragma once
// EditorCheckBox: an on/off box of the level editor's panel: a tap flips it; its child "Tick" shows
// while it is on; a change, tapped or set by code, fires the changed event.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"

class EditorCheckBox : public engine::Component, public engine::PointerHandler {
public:
    bool interactable = true;
    engine::Event<bool> onValueChanged;

    std::string TypeName() const override { return "EditorCheckBox"; }
    bool IsOn() const { return on; }
    void SetIsOn(bool value);
    bool IsInteractable() const;
    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    void LateUpdate() override;

private:
    bool on = false;
};
