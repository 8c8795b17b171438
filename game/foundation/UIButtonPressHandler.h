#pragma once
// UIButtonPressHandler: raises an event as soon as its element is pressed, before the click completes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"

// Responsibility: tells listeners the moment a button goes down.
class UIButtonPressHandler : public engine::Component, public engine::PointerHandler {
public:
    using ButtonPressEvent = engine::Event<>;
    ButtonPressEvent OnPress;

    // The engine's pointer is the primary one (left button or touch); others never reach here.
    void OnPointerDown(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "UIButtonPressHandler"; }
};
