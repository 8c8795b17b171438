/*
 * Keeps a number within a range and shows it as a fill and a handle. A press or a held pointer
 * goes through SetFromScreen to SetValue, which clamps, stores and fires the event only on a
 * change. LateUpdate places the two parts from the stored value, so code that sets the value does
 * not have to move them itself.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform* Part(GameObject* parent, const char* name, Color color)
{
    GameObject* o = parent->FindChild(name);
    if (o == nullptr) {
        o = GameObject::Create(name, parent);
        o->AddComponent<Image>()->color = color;
    }
    // The parts take no raycasts, which leaves presses to the image on the slider itself.
    if (auto* image = o->GetComponent<Image>()) {
        image->raycastTarget = false;
    }
    auto* rt = o->GetComponent<RectTransform>();
    return rt != nullptr ? rt : o->AddComponent<RectTransform>();
}

} // namespace

void Slider::Awake()
{
    GameObject* o = GetGameObject();
    if (o->GetComponent<Image>() == nullptr) {
        o->AddComponent<Image>()->color = Color::FromBytes(200, 206, 216);
    }
    fill = Part(o, "Fill", Color::FromBytes(12, 127, 217));
    handle = Part(o, "Handle", Color::White());
    handle->sizeDelta = {16, 8};
}

float Slider::Clamp(float v) const
{
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    // std::clamp would pass a NaN through, and since NaN equals nothing, SetValue would then fire
    // on each such call.
    if (std::isnan(v)) {
        return lo;
    }
    return std::clamp(v, lo, hi);
}

void Slider::SetValue(float v)
{
    v = Clamp(v);
    if (v == value) {
        return;
    }
    value = v;
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) { value = Clamp(v); }

float Slider::NormalizedValue() const
{
    // The span may be negative: on a range from 10 down to 0, a value of 4 gives -6 / -10 = 0.6.
    float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

bool Slider::IsInteractable() const
{
    return interactable && GetGameObject() != nullptr && OpacityGroup::IsInteractable(*GetGameObject());
}

void Slider::SetFromScreen(Vec2 screen)
{
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    Vec3 local = GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = rt->LocalRect();
    // A point 30 into a width of 120 gives t = 0.25, which is 50 on a range of 0 to 200.
    float t = r.width > 0 ? std::clamp((local.x - r.XMin()) / r.width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    if (!IsInteractable()) {
        return;
    }
    dragging = true;
    SetFromScreen(event.screenPosition);
}

void Slider::OnPointerUp(const PointerEvent&) { dragging = false; }

void Slider::Update()
{
    if (dragging && Input::GetPointer() && IsInteractable()) {
        SetFromScreen(Input::PointerPosition());
    }
}

void Slider::LateUpdate()
{
    float t = NormalizedValue();
    if (fill != nullptr) {
        // The fill stretches from the left edge to t; the handle has both x anchors at t and takes
        // its width from sizeDelta.
        fill->SetAnchors({0, 0}, {t, 1});
        fill->anchoredPosition = {0, 0};
        fill->sizeDelta = {0, 0};
    }
    if (handle != nullptr) {
        handle->SetAnchors({t, 0}, {t, 1});
        handle->anchoredPosition = {0, 0};
    }
}

} // namespace engine
