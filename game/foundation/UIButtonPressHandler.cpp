/*
 * Passes a pointer press straight on to the OnPress listeners, without the event's details.
 */
#include "game/foundation/UIButtonPressHandler.h"

void UIButtonPressHandler::OnPointerDown(const engine::PointerEvent& /*event*/) { OnPress.Invoke(); }
