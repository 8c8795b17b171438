/*
 * Flies a star image from one UI object to another, then turns it around the target while it
 * fades. Prepare captures both centres in screen pixels and creates the image; Update runs the
 * flight as step 0, the circling as step 1, and rests at step 2. Prepare has to come before the
 * first Update, and each call adds another image child.
 */
#include "game/map/StarMissionTrail.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/windows/WindowArt.h"

using engine::GameObject;
using engine::Vec2;

namespace {

engine::RectTransform* RectOf(GameObject* o) { return o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr; }

// Falls back to 1 when there is no canvas or its factor is not positive, so callers can divide by
// the result.
float Scale(GameObject* o)
{
    engine::Canvas* c = o != nullptr ? engine::Canvas::RootOf(*o) : nullptr;
    return c != nullptr && c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
}

} // namespace

// Turns screen pixels into the parent's units, measured from the corner of its rectangle. With the
// parent at x 100 and a scale of 2, screen x 300 becomes (300 - 100) / 2 = 100.
Vec2 StarMissionTrail::Local(Vec2 screen) const
{
    GameObject* parent = GetGameObject()->Parent();
    engine::RectTransform* p = RectOf(parent);
    const engine::Rect r = p != nullptr ? p->ScreenRect() : engine::Rect{};
    const float s = Scale(GetGameObject());
    return {(screen.x - r.x) / s, (screen.y - r.y) / s};
}

void StarMissionTrail::Prepare(GameObject* from, GameObject* to)
{
    sourceObject = from;
    targetObject = to;
    // Layout is brought up to date first, since the rectangles read below are only as current as
    // the last canvas update.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* t = RectOf(to);
    engine::RectTransform* s = RectOf(from);
    const float scale = Scale(GetGameObject());
    unit = t != nullptr ? t->ScreenRect().height / scale : 40.0f;
    source = s != nullptr ? s->ScreenRect().Center() : Vec2{};
    target = t != nullptr ? t->ScreenRect().Center() : Vec2{};
    if (engine::RectTransform* self = RectOf(GetGameObject())) {
        // Both anchors sit at the parent's origin corner, so anchoredPosition uses the same origin
        // as Local.
        self->SetAnchors({0, 0}, {0, 0});
        self->sizeDelta = {unit, unit};
    }
    GameObject* star = engine::GameObject::Create("Sprite", GetGameObject());
    star->AddComponent<engine::RectTransform>()->Stretch();
    star->AddComponent<engine::Image>(WindowArt::STAR)->raycastTarget = false;
    sprite = star;
    // The slots are flight progress, circling angle in radians and opacity.
    per = {0, 0, 1};
    step = 0;
}

void StarMissionTrail::Update()
{
    engine::RectTransform* self = RectOf(GetGameObject());
    if (self == nullptr || step > 1)
        return;
    // Converted anew on each update, so the path follows a parent that moves or rescales.
    const Vec2 from = Local(source);
    const Vec2 to = Local(target);
    if (step == 0) {
        per[0] = Library::UpdatePer(per[0], 1.0f, 0.03f);
        const float arc = std::sin(per[0] * std::numbers::pi_v<float>);
        // The flight ends half a unit off the target's centre in y, which is where the circle
        // begins: at angle -pi/2 the cosine is 0 and the sine -1. The star therefore does not jump
        // between steps. The arc adds up to two units of offset at mid-flight.
        self->anchoredPosition = {from.x + (to.x - from.x) * per[0],
                                  from.y + (to.y - 0.5f * unit - from.y) * per[0] - 2 * unit * arc};
        // The star shrinks from 1.5 times its size at the start to 0.75 on arrival.
        const float k = (1.0f - 0.5f * per[0]) * 1.5f;
        GetTransform().SetLocalScale({k, k, 1});
        if (per[0] >= 1.0f)
            step = 1;
        return;
    }
    per[1] += 13.0f * engine::Time::DeltaTime();
    const float a = per[1] - std::numbers::pi_v<float> / 2;
    self->anchoredPosition = {to.x + 0.5f * unit * std::cos(a), to.y + 0.5f * unit * std::sin(a)};
    per[2] = Library::UpdatePer(per[2], 0.0f, 0.02f);
    if (GameObject* star = sprite.Get())
        if (auto* image = star->GetComponent<engine::Image>())
            image->color.a = per[2];
    if (per[2] <= 0.0f)
        step = 2; // stays, invisible
}
