#pragma once
// A drop-down list: shows the selected option's text in its child label "Label"; a tap opens the
// list of options over everything else (a tap on an option selects it, a tap elsewhere closes it).
// A change of the selected index, picked or set by code, fires the changed event.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class GameObject;
class TextLabel;

class Dropdown : public Component, public PointerHandler {
public:
    bool interactable = true;
    Event<int> onValueChanged;
    // Colours of the list.
    Color listColor = Color::FromBytes(250, 246, 236);
    Color itemTextColor = Color::FromBytes(38, 50, 72);

    std::string TypeName() const override { return "Dropdown"; }

    const std::vector<std::string>& Options() const { return options; }
    // Replaces the options; the selection is kept when still in range, else the first option.
    void SetOptions(std::vector<std::string> values);
    int Value() const { return value; }
    // Clamped to the options; fires the changed event when the index differs.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The selected option's text; empty without options.
    std::string SelectedText() const;
    // The index of the option with this text, or -1.
    int IndexOf(const std::string& option) const;

    bool IsInteractable() const;
    bool IsOpen() const { return static_cast<bool>(list); }
    void Show();
    void Hide();
    // The list's option object i while open (a button named "Item i"), else null.
    GameObject* Item(int index) const;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Clamp(int index) const;

    std::vector<std::string> options;
    int value = 0;
    TextLabel* label = nullptr;
    Ref<GameObject> list;
};

} // namespace engine
