#pragma once
// A one-line text input: a tap focuses it, typed text (the platform's text input, or injected text)
// is appended, Backspace takes the last character, Enter or a tap elsewhere ends the edit. Its text
// is shown left-aligned in the child label "Text", clipped to the field; the background is the image
// on the field's object. A change of the text, typed or set by code, fires the changed event.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Image;
class TextLabel;

class InputField : public Component, public PointerHandler {
public:
    bool interactable = true;
    // Most characters (code points) the field takes; 0 for no limit.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    // The edit ended (Enter, a tap elsewhere, focus lost), with the text at that moment.
    Event<const std::string&> onEndEdit;

    std::string TypeName() const override { return "InputField"; }

    const std::string& Text() const { return text; }
    // Fires the changed event when the text differs.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool IsInteractable() const;
    bool IsFocused() const;
    void Focus();
    void Unfocus();
    // The one field that takes typed text, or null.
    static InputField* Focused();

    // The background image's colour (white when the field has no image).
    Color BackgroundColor() const;
    void SetBackgroundColor(Color color);
    TextLabel* Label() const { return label; }

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Change(std::string value);

    std::string text;
    Image* background = nullptr;
    TextLabel* label = nullptr;
    // The frame focus came, so that the tap that focused does not end the edit at once.
    int64_t focusFrame = -1;
};

} // namespace engine
