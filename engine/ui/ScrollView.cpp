/*
 * Scrolls the content by changing its anchoredPosition.y, which is 0 with the top shown and
 * ScrollRange() with the bottom shown. BeginDrag only records the press; Update then turns pointer
 * moves into a drag once they pass the threshold, and after the release lets the measured velocity
 * run out. The wheel acts only between presses, either as a jump or as a glide towards a target.
 * Pointer distances are in screen pixels and are divided by the canvas scale before they move the
 * content.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollView::CanvasScale() const
{
    Canvas* canvas = Canvas::RootOf(*GetGameObject());
    return canvas != nullptr && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
}

float ScrollView::ScrollRange() const
{
    auto* view = GetGameObject()->GetComponent<RectTransform>();
    if (content == nullptr || view == nullptr) {
        return 0;
    }
    return std::max(0.0f, content->Size().y - view->Size().y);
}

// Content that fits has no range to divide by and reports 0. With a range of 400 and y at 100 the
// result is 0.75.
float ScrollView::VerticalNormalizedPosition() const
{
    float range = ScrollRange();
    if (content == nullptr || range <= 0) {
        return 0;
    }
    return 1.0f - content->anchoredPosition.y / range;
}

void ScrollView::SetVerticalNormalizedPosition(float value)
{
    if (content == nullptr) {
        return;
    }
    float range = ScrollRange();
    gliding = false;
    content->anchoredPosition.y = (1.0f - std::clamp(value, 0.0f, 1.0f)) * range;
    content->LayoutNow();
}

// The caller must have checked content. Reaching past an end also drops the velocity, so that
// inertia does not keep pushing against it.
void ScrollView::Clamp()
{
    float range = ScrollRange();
    float y = content->anchoredPosition.y;
    float clamped = std::clamp(y, 0.0f, range);
    if (clamped != y) {
        content->anchoredPosition.y = clamped;
        velocity = 0;
    }
}

void ScrollView::BeginDrag(Vec2 screen)
{
    tracking = true;
    dragging = false;
    pressAt = screen;
    lastY = screen.y;
    velocity = 0;
    gliding = false;
}

void ScrollView::OnDisable()
{
    tracking = false;
    dragging = false;
    velocity = 0;
    gliding = false;
}

void ScrollView::Update()
{
    if (content == nullptr) {
        return;
    }
    float dt = Time::UnscaledDeltaTime();
    if (float wheel = Input::WheelDelta(); wheel != 0 && !tracking) {
        auto* view = GetGameObject()->GetComponent<RectTransform>();
        if (view != nullptr && view->ContainsScreenPoint(Input::PointerPosition())) {
            // Wheel away from the player shows what is above.
            velocity = 0;
            if (wheelGlides) {
                float from = gliding ? glideTarget : content->anchoredPosition.y;
                glideTarget = std::clamp(from - wheel * wheelStep, 0.0f, ScrollRange());
                gliding = true;
            } else {
                content->anchoredPosition.y -= wheel * wheelStep;
                Clamp();
            }
        }
    }
    if (gliding && !tracking && dt > 0) {
        float left = glideTarget - content->anchoredPosition.y;
        if (std::fabs(left) < 0.5f) {
            content->anchoredPosition.y = glideTarget;
            gliding = false;
        } else {
            // The exponential makes the pace independent of the frame rate: at rate 14 and 60
            // frames a second, each frame covers about 21 percent of what is left.
            content->anchoredPosition.y += left * (1.0f - std::exp(-wheelGlideRate * dt));
        }
        Clamp();
    }
    if (tracking) {
        Vec2 p = Input::PointerPosition();
        if (!dragging && std::fabs(p.y - pressAt.y) > dragThreshold) {
            dragging = true;
            Input::CancelClick();
            // Measuring from here leaves the threshold distance out, so the content does not jump
            // when the drag begins.
            lastY = p.y;
        }
        if (dragging) {
            float delta = (p.y - lastY) / CanvasScale();
            lastY = p.y;
            content->anchoredPosition.y += delta;
            if (dt > 0) {
                // Smoothed, so one jerky frame does not fling the content.
                velocity = velocity * 0.6f + (delta / dt) * 0.4f;
            }
            Clamp();
        }
        if (!Input::GetPointer()) {
            tracking = false;
            dragging = false;
            if (!inertia) {
                velocity = 0;
            }
        }
    } else if (velocity != 0) {
        content->anchoredPosition.y += velocity * dt;
        // At the default rate of 0.135 a speed of 1000 falls to 135 after one second, however many
        // frames that takes.
        velocity *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity) < 1.0f) {
            velocity = 0;
        }
        Clamp();
    }
}

} // namespace engine
