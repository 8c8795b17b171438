/*
 * Builds a switch row out of plain UI parts and changes a switch without telling its listeners.
 * Row puts the Toggle on the track and hands it the knob's rectangle and the caller's handler;
 * SetSilently later works on that same Toggle, typically while a window loads saved values.
 */
#include "game/windows/services/SettingsToggles.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/SettingsArt.h"

engine::GameObject* SettingsToggles::Row(engine::GameObject* area, const std::string& name, const char* icon,
                                         const std::string& caption, float yMin, float yMax,
                                         std::function<void(bool)> onChange)
{
    WindowParts::Picture(area, name + "Icon", icon, {0.1f, yMin}, {0.24f, yMax})->preserveAspect = true;
    WindowParts::Label(area, name + "Caption", caption, WindowParts::TEXT_SIZE, {0.28f, yMin}, {0.6f, yMax});
    // The switch is inset by a fifth of the row's height at each end: a row from 0.52 to 0.63 gets
    // a track from 0.542 to 0.608.
    engine::GameObject* track = WindowParts::Box(area, name + "Toggle", {0.64f, yMin + (yMax - yMin) * 0.2f},
                                                 {0.9f, yMax - (yMax - yMin) * 0.2f});
    track->AddComponent<engine::Image>(SettingsArt::SWITCH_TRACK);
    engine::GameObject* knob = engine::GameObject::Create("Knob", track);
    auto* knobRect = knob->AddComponent<engine::RectTransform>();
    // Both x anchors are 0, so the width comes from sizeDelta alone, while the height follows the
    // track.
    knobRect->anchorMin = {0, 0.04f};
    knobRect->anchorMax = {0, 0.96f};
    knobRect->pivot = {0, 0.5f};
    knobRect->sizeDelta = {46, 0};
    auto* knobImage = knob->AddComponent<engine::Image>(SettingsArt::SWITCH_KNOB);
    knobImage->preserveAspect = true;
    // Clicks must pass through the knob to the track, which carries the Toggle.
    knobImage->raycastTarget = false;
    auto* toggle = track->AddComponent<engine::Toggle>();
    toggle->knob = knobRect;
    toggle->OnValueChanged().Subscribe(toggle, std::move(onChange));
    return track;
}

void SettingsToggles::SetSilently(engine::Toggle* toggle, bool value)
{
    // One event serves all calls, so nothing may ever subscribe to it.
    static const std::shared_ptr<engine::Toggle::ChangeEvent> emptyToggleEvent =
        std::make_shared<engine::Toggle::ChangeEvent>();
    if (toggle == nullptr) {
        return;
    }
    std::shared_ptr<engine::Toggle::ChangeEvent> own = toggle->SwapValueChanged(emptyToggleEvent);
    toggle->SetIsOn(value);
    toggle->SwapValueChanged(own);
}
