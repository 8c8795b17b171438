/*
 * Holds a field's text and the single focus shared by all fields. Focus and Unfocus move that
 * focus and switch the platform's text input; while focused, Update appends typed text, applies
 * Backspace and ends the edit on Enter or a tap elsewhere. SetText and typing both go through
 * Change, which applies the limit and fires the event. LateUpdate then derives the label and the
 * background tint from this state, so the caret exists in the label only.
 */
#include "engine/ui/InputField.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Ref<InputField>& FocusedField()
{
    static Ref<InputField> focused;
    return focused;
}

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once.
size_t CodePoints(const std::string& s)
{
    size_t n = 0;
    for (unsigned char ch : s) {
        n += (ch & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// The text without its last code point.
void DropLast(std::string& s)
{
    // Continuation bytes are popped until the byte that starts the code point is gone too: "aé" is
    // three bytes, loses two and leaves "a".
    while (!s.empty()) {
        unsigned char ch = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((ch & 0xC0) != 0x80) {
            return;
        }
    }
}

void SetPlatformTextInput(bool on)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr || engine->Window() == nullptr) {
        return;
    }
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace

void InputField::Awake()
{
    GameObject* o = GetGameObject();
    background = o->GetComponent<Image>();
    if (background == nullptr) {
        background = o->AddComponent<Image>();
    }
    if (o->GetComponent<RectMask>() == nullptr) {
        o->AddComponent<RectMask>();
    }
    GameObject* child = o->FindChild("Text");
    if (child == nullptr) {
        child = GameObject::Create("Text", o);
        auto* rt = child->AddComponent<RectTransform>();
        rt->Stretch();
        rt->sizeDelta = {-16, -4};
    }
    label = child->GetComponent<TextLabel>();
    if (label == nullptr) {
        label = child->AddComponent<TextLabel>();
        label->color = Color::FromBytes(38, 50, 72);
    }
    label->alignment = text::HAlign::LEFT;
    label->wrap = false;
    label->richText = false;
    label->raycastTarget = false;
}

void InputField::SetText(const std::string& value)
{
    Change(value);
}

void InputField::SetTextWithoutNotify(const std::string& value)
{
    text = value;
}

void InputField::Change(std::string value)
{
    if (characterLimit > 0) {
        while (CodePoints(value) > static_cast<size_t>(characterLimit)) {
            DropLast(value);
        }
    }
    // Compared after the trimming, so typing into a full field fires nothing.
    if (value == text) {
        return;
    }
    text = std::move(value);
    // A copy: a handler may set the text again.
    std::string now = text;
    onValueChanged.Invoke(now);
}

bool InputField::IsInteractable() const
{
    return interactable && GetGameObject() != nullptr && OpacityGroup::IsInteractable(*GetGameObject());
}

bool InputField::IsFocused() const { return FocusedField().Get() == this; }

InputField* InputField::Focused() { return FocusedField().Get(); }

void InputField::Focus()
{
    if (!IsInteractable() || !IsActiveAndEnabled() || IsFocused()) {
        return;
    }
    // The other field ends its edit first, so its onEndEdit runs before this one takes the focus.
    if (InputField* other = Focused()) {
        other->Unfocus();
    }
    FocusedField() = Ref<InputField>(this);
    focusFrame = Time::FrameCount();
    SetPlatformTextInput(true);
}

void InputField::Unfocus()
{
    if (!IsFocused()) {
        return;
    }
    // Focus is given up before the event, so a handler sees the field unfocused, and a nested
    // Unfocus does nothing.
    FocusedField() = Ref<InputField>();
    SetPlatformTextInput(false);
    std::string now = text;
    onEndEdit.Invoke(now);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::Update()
{
    if (!IsFocused()) {
        return;
    }
    if (!IsInteractable()) {
        Unfocus();
        return;
    }
    if (Input::GetPointerDown() && Time::FrameCount() != focusFrame && Input::HoveredObject() != GetGameObject()) {
        Unfocus();
        return;
    }
    std::string value = text;
    value += Input::TextTyped();
    // Backspace acts after this frame's typed text: "ab" with "c" typed in the same frame stays
    // "ab".
    if (Input::GetKeyTyped(SDLK_BACKSPACE)) {
        DropLast(value);
    }
    Change(std::move(value));
    // Checked after Change, so that onEndEdit includes the characters typed in the same frame as
    // Enter.
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) {
        Unfocus();
    }
}

void InputField::LateUpdate()
{
    if (background != nullptr) {
        background->stateTint = IsInteractable() ? Color::White() : Color(0.8f, 0.8f, 0.8f, 0.7f);
    }
    if (label == nullptr) {
        return;
    }
    // A caret while focused, blinking twice a second.
    bool caret = IsFocused() && static_cast<int>(Time::RealTimeSinceStartup() * 2) % 2 == 0;
    // Half seconds are counted: at 3.2 s the count is 6, even, and the caret shows; at 3.7 s it is
    // 7 and the caret is hidden.
    std::string shown = caret ? text + "|" : text;
    if (label->text != shown) {
        label->text = shown;
    }
    // While typing, a text wider than the field shows its end, where the caret is.
    auto align = text::HAlign::LEFT;
    if (IsFocused()) {
        auto* rt = label->GetGameObject()->GetComponent<RectTransform>();
        // The label's text was set above, so the measured width includes the caret when it shows.
        if (rt != nullptr && label->PreferredSize().x > rt->Size().x) {
            align = text::HAlign::RIGHT;
        }
    }
    label->alignment = align;
}

void InputField::OnDisable() { Unfocus(); }

void InputField::OnDestroy()
{
    // Releases the focus without firing onEndEdit, unlike Unfocus.
    if (IsFocused()) {
        FocusedField() = Ref<InputField>();
        SetPlatformTextInput(false);
    }
}

Color InputField::BackgroundColor() const { return background != nullptr ? background->color : Color::White(); }

void InputField::SetBackgroundColor(Color color)
{
    if (background != nullptr) {
        background->color = color;
    }
}

} // namespace engine
