/*
 * Gathers pointer, key, text and wheel input between frames and turns it, once per frame, into
 * state to poll and calls to handlers. OnEvent only converts and queues; BeginFrame publishes
 * wheel, keys and text, lays out the canvases, then takes actions off the queue until a press or
 * release ends the frame. Apply moves the pointer and settles the hovered object through HitTest
 * before it delivers down, up or click. The state sits in one shared struct that Input reads and
 * fills too, and handlers run in the middle of its updates.
 */
#include "engine/input/InputSystem.h"

#include <exception>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Registry.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// The object whose handlers take an event aimed at `object`: itself or the nearest ancestor with one.
GameObject* HandlerObject(GameObject* object)
{
    // When only a parent has handlers, a press on one child and a release on another both resolve
    // to that parent, so they still make a click.
    for (GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (!o->GetComponents<PointerHandler>().empty()) {
            return o;
        }
    }
    return object;
}

// Handlers are component steps: one that throws is logged with the object's and the component's
// names and the rest of the input phase goes on.
template <typename Fn>
void Deliver(GameObject* object, const char* step, Fn&& fn)
{
    if (object == nullptr) {
        return;
    }
    Ref<GameObject> keep(object);
    for (PointerHandler* h : object->GetComponents<PointerHandler>()) {
        auto* c = dynamic_cast<Component*>(h);
        // Checked for each handler and not once, since an earlier handler may have disabled this
        // component or its object.
        if (!keep || c == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        try {
            fn(*h);
        } catch (const std::exception& ex) {
            log::Error("Exception in {} of '{}' ({}): {}", step, keep ? object->Path() : std::string("?"), c->TypeName(),
                       ex.what());
        } catch (...) {
            log::Error("Exception in {} of '{}' ({})", step, keep ? object->Path() : std::string("?"), c->TypeName());
        }
    }
}

// One enabled catcher is enough: an object whose image ignores raycasts still takes taps through
// its button.
bool CatchesTaps(GameObject& o)
{
    if (auto* image = o.GetComponent<Image>(); image != nullptr && image->raycastTarget && image->IsEnabled()) {
        return true;
    }
    if (auto* label = o.GetComponent<TextLabel>(); label != nullptr && label->raycastTarget && label->IsEnabled()) {
        return true;
    }
    if (auto* button = o.GetComponent<Button>(); button != nullptr && button->IsEnabled()) {
        return true;
    }
    if (auto* group = o.GetComponent<OpacityGroup>(); group != nullptr && group->blockInput && group->IsEnabled()) {
        return true;
    }
    return false;
}

// Walks the subtree in drawing order, parent before children, and overwrites `best` at each hit,
// so the last hit is the top-most. A child can win outside its parent's rectangle unless a mask
// cuts it off.
void HitUI(GameObject& o, Vec2 p, GameObject*& best)
{
    if (!o.ActiveInHierarchy()) {
        return;
    }
    auto* group = o.GetComponent<OpacityGroup>();
    bool passThrough = group != nullptr && group->IsEnabled() && !group->blocksRaycasts;
    auto* rt = o.GetComponent<RectTransform>();
    // Takes the whole subtree out of the search, not just this object.
    if (passThrough) {
        return;
    }
    if (rt != nullptr && o.GetComponent<RectMask>() != nullptr && !rt->ContainsScreenPoint(p)) {
        return;
    }
    if (rt != nullptr && CatchesTaps(o) && rt->ContainsScreenPoint(p)) {
        best = &o;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        HitUI(*o.Child(i), p, best);
    }
}

} // namespace

InputSystem::State& InputSystem::Shared()
{
    static State state;
    return state;
}

GameObject* InputSystem::HitTest(Vec2 screen, bool* isUI)
{
    // UI: canvases in drawing order, the last element drawn under the point wins.
    auto canvases = Registry<Canvas>::Snapshot();
    // Stable, so canvases with equal sorting order keep the order of the snapshot.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* ui = nullptr;
    for (Canvas* canvas : canvases) {
        if (canvas->IsRoot() && !canvas->behindWorld) {
            HitUI(*canvas->GetGameObject(), screen, ui);
        }
    }
    if (ui != nullptr) {
        if (isUI != nullptr) {
            *isUI = true;
        }
        return HandlerObject(ui);
    }
    if (isUI != nullptr) {
        *isUI = false;
    }
    Camera* camera = Camera::Main();
    Engine* engine = Engine::Current();
    if (camera == nullptr || engine == nullptr) {
        return nullptr;
    }
    Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    GameObject* best = nullptr;
    float bestZ = 0;
    engine->ForEachObject(
        [&](GameObject& o) {
            for (const auto& component : o.Components()) {
                auto* c = dynamic_cast<Collider2D*>(component.get());
                if (c == nullptr || !c->IsEnabled() || !c->OverlapPoint(world)) {
                    continue;
                }
                // With the camera at z -10, a collider at -12 is skipped and one at -3 beats one
                // at 0.
                float z = o.GetTransform().Position().z;
                if (!camera->InView(z)) {
                    continue;
                }
                // Nearer (more negative) wins; on a tie the later object in the hierarchy.
                if (best == nullptr || z <= bestZ) {
                    best = &o;
                    bestZ = z;
                }
            }
        },
        false);
    if (best != nullptr) {
        // World hits do not go through HandlerObject: events go to the collider's own object, not
        // to an ancestor with handlers.
        return best;
    }
    // Backdrops lie behind the world: they catch only what no world collider took.
    GameObject* backdrop = nullptr;
    for (Canvas* canvas : canvases) {
        if (canvas->IsRoot() && canvas->behindWorld) {
            HitUI(*canvas->GetGameObject(), screen, backdrop);
        }
    }
    if (backdrop != nullptr) {
        if (isUI != nullptr) {
            *isUI = true;
        }
        return HandlerObject(backdrop);
    }
    return nullptr;
}

void InputSystem::OnEvent(const SDL_Event& event)
{
    Engine* engine = Engine::Current();
    float h = engine != nullptr ? static_cast<float>(engine->ScreenHeight()) : 0.0f;
    // Mouse events come in window points; the screen may have more pixels (high-density displays).
    float kx = 1;
    float ky = 1;
    if (engine != nullptr && engine->Window() != nullptr) {
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(engine->Window(), &ww, &wh);
        if (ww > 0 && wh > 0) {
            kx = static_cast<float>(engine->ScreenWidth()) / static_cast<float>(ww);
            ky = static_cast<float>(engine->ScreenHeight()) / static_cast<float>(wh);
        }
    }
    // SDL's y runs down from the top, the engine's up from the bottom. With a 400 x 800 window on
    // an 800 x 1600 screen both factors are 2, so (100, 300) becomes (200, 1600 - 600) = (200,
    // 1000).
    auto at = [&](int x, int y) { return Vec2{x * kx, h - y * ky}; };
    State& s = Shared();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            s.queue.push_back({Action::PRESS, at(event.button.x, event.button.y)});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            s.queue.push_back({Action::RELEASE, at(event.button.x, event.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        s.queue.push_back({Action::MOVE, at(event.motion.x, event.motion.y)});
        break;
    case SDL_KEYDOWN:
        // Repeats are kept but flagged: GetKeyTyped accepts them, GetKeyDown filters them out.
        s.pendingKeys.push_back({static_cast<int>(event.key.keysym.sym), event.key.repeat != 0});
        break;
    case SDL_TEXTINPUT:
        s.pendingText += event.text.text;
        break;
    case SDL_MOUSEWHEEL:
        s.pendingWheel += event.wheel.preciseY;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Queued and not applied at once, so it ends the press in order, after the input that came
        // before it.
        s.queue.push_back({Action::CANCEL, {}});
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            s.queue.push_back({Action::CANCEL, {}});
        }
        break;
    default:
        break;
    }
}

// Sends exit to the old object and enter to the new one, and nothing while the hovered object
// stays the same. The state switches between the two calls, so an exit handler that polls Input
// still sees the old object.
void InputSystem::UpdateHover(Vec2 screen)
{
    State& s = Shared();
    bool ui = false;
    GameObject* now = HitTest(screen, &ui);
    GameObject* before = s.hovered.Get();
    if (now == before) {
        return;
    }
    PointerEvent e{screen, Camera::Main() != nullptr ? Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{},
                   before};
    Deliver(before, "OnPointerExit", [&](PointerHandler& h) { h.OnPointerExit(e); });
    s.hovered = now;
    s.hoveredIsUI = ui;
    e.target = now;
    Deliver(now, "OnPointerEnter", [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

void InputSystem::Apply(const Queued& q)
{
    State& s = Shared();
    // A cancel carries no position, so the press ends at the last known one. The nested release
    // sends OnPointerUp but, with the flag set, no click.
    if (q.action == Action::CANCEL) {
        if (s.held) {
            s.clickCancelled = true;
            Apply({Action::RELEASE, s.position});
        }
        return;
    }
    s.position = q.screen;
    s.located = true;
    UpdateHover(q.screen);
    PointerEvent e{q.screen,
                   Camera::Main() != nullptr ? Camera::Main()->ScreenToWorldPoint({q.screen.x, q.screen.y, 0}) : Vec3{},
                   s.hovered.Get()};
    switch (q.action) {
    case Action::MOVE:
    case Action::CANCEL:
        break;
    case Action::PRESS: {
        if (s.held) {
            break; // a second press without a release: keep the first
        }
        s.down = true;
        s.held = true;
        // A cancel left over from an earlier press must not swallow this one's click.
        s.clickCancelled = false;
        s.pressed = s.hovered;
        GameObject* target = s.pressed.Get();
        Deliver(target, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(e); });
        // A press on UI starts a drag only in the scroll view around its target. A press on the
        // world or on nothing starts one in each active view that has dragsOverWorld set and
        // contains the point.
        if (target != nullptr && s.hoveredIsUI) {
            if (auto* scroll = target->GetComponentInParent<ScrollView>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
                scroll->BeginDrag(q.screen);
            }
        } else {
            for (ScrollView* scroll : FindObjectsOfType<ScrollView>()) {
                auto* rt = scroll->GetGameObject()->GetComponent<RectTransform>();
                if (scroll->dragsOverWorld && scroll->IsActiveAndEnabled() && rt != nullptr &&
                    rt->ContainsScreenPoint(q.screen)) {
                    scroll->BeginDrag(q.screen);
                }
            }
        }
        break;
    }
    case Action::RELEASE: {
        if (!s.held) {
            break;
        }
        s.up = true;
        s.held = false;
        GameObject* target = s.pressed.Get();
        e.target = target;
        Deliver(target, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(e); });
        // The cancel flag and the hovered object are read after OnPointerUp has run, so an up
        // handler that calls CancelClick still stops the click.
        if (target != nullptr && target == s.hovered.Get() && !s.clickCancelled) {
            Deliver(target, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
        s.pressed = nullptr;
        break;
    }
    }
}

void InputSystem::BeginFrame()
{
    State& s = Shared();
    s.down = false;
    s.up = false;
    s.wheel = s.pendingWheel;
    s.pendingWheel = 0;
    // After the swap the pending list is free again, so keys or text that a handler injects during
    // this phase wait for the next frame.
    s.keys.swap(s.pendingKeys);
    s.pendingKeys.clear();
    s.text.swap(s.pendingText);
    s.pendingText.clear();
    // Layout first, so taps meet the rectangles the player sees.
    Canvas::ForceUpdateCanvases();
    if (s.queue.empty()) {
        // Objects may have moved under a still pointer.
        if (s.located) {
            UpdateHover(s.position);
        }
        return;
    }
    // The frame ends its input at a press or release, and a release waits a frame after moves made
    // while held: a quick tap (press and release in one frame, or a synthetic click) and a fast drag
    // would otherwise never be seen, by components that poll the pointer, as held where they were
    // pressed and where they went. What is left waits, in order, for the next frames.
    bool movedWhileHeld = false;
    while (!s.queue.empty()) {
        const Queued& next = s.queue.front();
        // A press while held, or a release while not held, changes nothing and so does not end the
        // frame. Press, move and release queued together take three frames: the press ends the
        // first, the move sets movedWhileHeld and holds the release back in the second, and the
        // third applies the release.
        bool transition = next.action == Action::PRESS ? !s.held : (next.action != Action::MOVE && s.held);
        if (transition && next.action != Action::PRESS && movedWhileHeld) {
            break;
        }
        // Copied because pop_front destroys the element `next` refers to; `transition` is likewise
        // worked out before Apply changes `held`.
        Queued q = next;
        s.queue.pop_front();
        movedWhileHeld = movedWhileHeld || (q.action == Action::MOVE && s.held);
        Apply(q);
        if (transition) {
            break;
        }
    }
}

// The state is static and outlives the engine, so queued input and object references are dropped
// here.
void InputSystem::Shutdown()
{
    State& s = Shared();
    s = State{};
}

} // namespace engine
