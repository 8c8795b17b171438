#pragma once
// SettingsToggles: the sound and music rows both settings windows share, and setting a switch in
// code without its change handler running (the handler would save the profile and click).

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Toggle;
} // namespace engine

// Responsibility: builds a settings switch row and sets switches silently.
class SettingsToggles {
public:
    SettingsToggles() = delete;

    // A row between two heights of the panel: icon, caption and a switch named `name` + "Toggle"
    // (returned) whose change runs `onChange`.
    static engine::GameObject* Row(engine::GameObject* area, const std::string& name, const char* icon,
                                   const std::string& caption, float yMin, float yMax, std::function<void(bool)> onChange);
    // Swaps the switch's change event for one empty event, sets the value and puts the event back.
    static void SetSilently(engine::Toggle* toggle, bool value);
};
