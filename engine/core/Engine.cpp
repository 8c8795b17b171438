/*
 * Runs the game loop and owns the object tree. Step drives one frame: it merges new components,
 * pumps events, calls Start, Update and LateUpdate with routines ticked in between, frees what was
 * destroyed, draws, and then switches scene if asked. Callbacks may create, disable or destroy
 * things while lists are being walked, so additions wait in a pending list, removals leave empty
 * slots or queue up, and loops hold weak refs that they check again. Activation goes through one
 * recursive function that compares wanted with current state, and flags on each component keep
 * Awake, OnEnable, OnDisable and OnDestroy paired.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Not an owner: the constructor sets it near its end and the destructor clears it as its last
// step, so at most one engine is registered at a time.
Engine* currentEngine = nullptr;
// Destroy callbacks that keep destroying more objects end after this many rounds in one frame.
constexpr int MAX_DESTROY_ROUNDS = 64;
} // namespace

struct Engine::Impl {
    // Filled by PushEvent and emptied by the next PumpEvents, which handles these after SDL's own
    // events.
    std::vector<SDL_Event> pushedEvents;
    // Owned here. The software renderer draws into it, so the destructor frees it after that
    // renderer.
    SDL_Surface* offscreenSurface = nullptr;
};

// Runs one component callback and turns anything it throws into a log line, so one failing
// component does not end the frame for the others. Callers set their state flags before calling
// this, so a callback that throws still counts as made and is not retried.
template <typename Fn>
void Engine::Guard(Component& component, const char* step, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        GameObject* o = component.gameObject;
        log::Error("Exception in {} of '{}' ({}): {}", step, o != nullptr ? o->Path() : std::string("?"),
                   component.TypeName(), e.what());
    } catch (...) {
        GameObject* o = component.gameObject;
        log::Error("Exception in {} of '{}' ({})", step, o != nullptr ? o->Path() : std::string("?"),
                   component.TypeName());
    }
}

// Calls one hook on the systems in list order, or backwards for shutdown. A std::exception from
// one system is logged and the next one still gets its turn.
template <typename Fn>
void Engine::ForEachSystem(const char* hook, Fn&& fn, bool reverse)
{
    // A snapshot: a hook may add systems.
    std::vector<EngineSystem*> list;
    list.reserve(systems.size());
    for (const auto& s : systems) {
        list.push_back(s.get());
    }
    if (reverse) {
        std::reverse(list.begin(), list.end());
    }
    for (EngineSystem* s : list) {
        try {
            fn(*s);
        } catch (const std::exception& e) {
            log::Error("Exception in a system's {}: {}", hook, e.what());
        }
    }
}

Engine::Engine(EngineOptions engineOptions) : options(std::move(engineOptions)), impl(std::make_unique<Impl>())
{
    if (currentEngine != nullptr) {
        throw std::logic_error("an Engine is already running");
    }
    // A negative option means "choose for me": the fixed step when headless, 0 when there is a
    // window. From here on 0 means that Step measures the real clock, while a value such as 0.02
    // makes each frame advance by exactly 0.02 seconds. An explicit 0 selects the real clock in
    // headless mode too.
    frameTime = options.frameTime < 0.0 ? (options.headless ? Time::FIXED_FRAME_TIME : 0.0) : options.frameTime;
    screenWidth = std::max(1, options.width);
    screenHeight = std::max(1, options.height);

    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            throw std::runtime_error(fmt::format("cannot start SDL video: {}", SDL_GetError()));
        }
        sdlStarted = true;
        // No high-DPI back buffer: pointer events and the drawing then share one pixel grid.
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth,
                                  screenHeight, SDL_WINDOW_RESIZABLE);
        // Smooth scaling of sprites drawn at other sizes than their textures.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (window == nullptr) {
            // The message is copied before the cleanup, because later SDL calls may overwrite
            // SDL's error text. The destructor does not run when a constructor throws, so this
            // path has to undo SDL_Init itself.
            std::string error = SDL_GetError();
            SDL_Quit();
            throw std::runtime_error(fmt::format("cannot open the window: {}", error));
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        // Reached with null only when both the accelerated and the software attempt failed.
        if (renderer == nullptr) {
            std::string error = SDL_GetError();
            SDL_DestroyWindow(window);
            SDL_Quit();
            throw std::runtime_error(fmt::format("cannot create a renderer: {}", error));
        }
        // The real output size can differ from the one asked for, so the members take what the
        // renderer reports.
        SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight);
    } else if (options.offscreen) {
        // A failure here is not fatal: the renderer stays null, a warning is logged, and Draw
        // skips its own clear and present.
        impl->offscreenSurface = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (impl->offscreenSurface != nullptr) {
            renderer = SDL_CreateSoftwareRenderer(impl->offscreenSurface);
        }
        if (renderer == nullptr) {
            log::Warning("No off-screen renderer: {}", SDL_GetError());
        }
    }

    // Set after the window and renderer steps that can throw, so a failed start does not block a
    // later Engine from being created.
    currentEngine = this;
    Application::ResetRunState();
    Time::Reset(frameTime > 0.0);
    lastFrameClock = Time::ReadRealClock();
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", true);
    // A root object can become active only while its scene is marked loaded, see
    // UpdateActiveState. These two scenes have no build phase, so they are marked at once. The
    // unnamed active scene gives CreateObject a place for roots before the first scene load.
    persistentScene->loaded = true;
    activeScene = std::make_unique<Scene>("");
    activeScene->loaded = true;
}

Engine::~Engine()
{
    // Systems stop in reverse order, while the objects and the renderer still exist.
    ForEachSystem("Shutdown", [](EngineSystem& s) { s.Shutdown(); }, true);
    // Scenes go with their callbacks (a test may check OnDestroy); the persistent scene last.
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        // With the flag off, a new root that an OnDestroy callback creates in this scene does not
        // wake up.
        scene->loaded = false;
        DestroyObjects(scene->RootObjects());
    }
    shuttingDown = true;
    routines.Clear();
    activeScene.reset();
    persistentScene.reset();
    systems.clear();
    // Reverse order of creation: the renderer goes before the surface or window it draws to.
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (impl->offscreenSurface != nullptr) {
        SDL_FreeSurface(impl->offscreenSurface);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    // Cleared last, so the OnDestroy callbacks above can still reach the engine through Current.
    currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

// Returns the surface that software drawing ends up in, or null when there is none, as with an
// accelerated renderer. The off-screen surface comes first; a window's surface is returned only if
// SDL reports the renderer under the name "software". The engine or SDL keeps ownership, so
// callers must not free it.
SDL_Surface* Engine::SoftwareSurface() const
{
    if (impl->offscreenSurface != nullptr) {
        return impl->offscreenSurface;
    }
    if (window == nullptr || renderer == nullptr) {
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || std::string_view(info.name) != "software") {
        return nullptr;
    }
    return SDL_GetWindowSurface(window);
}

// Like Current, but for callers that cannot go on without an engine: it throws instead of
// returning null.
Engine& Engine::Require()
{
    if (currentEngine == nullptr) {
        throw std::logic_error("no Engine is running");
    }
    return *currentEngine;
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Step()
{
    // A nested frame would walk the update list inside a walk already under way, and could free
    // objects whose callbacks are still on the stack.
    if (inFrame) {
        throw std::logic_error("Engine::Step called from inside a frame");
    }
    // Serves a load requested before the first frame or between frames, so that this frame already
    // runs in the new scene.
    if (scenePending) {
        PerformSceneLoad();
    }
    inFrame = true;
    // Reset even if something unexpected (out of memory) escapes the frame.
    struct FrameFlag {
        bool& flag;
        ~FrameFlag() { flag = false; }
    } frameFlag{inFrame};

    double now = Time::ReadRealClock();
    double delta = frameTime;
    if (delta <= 0.0) {
        // Real-clock mode. The clamp keeps a long stall from becoming one huge step: after five
        // seconds in a debugger, delta is at most MAXIMUM_DELTA_TIME. A clock that runs backwards
        // gives 0.
        delta = std::clamp(now - lastFrameClock, 0.0, Time::MAXIMUM_DELTA_TIME);
    }
    lastFrameClock = now;
    Time::BeginFrame(delta);

    // Components added from here on (pointer handlers, clicks) wait for the next frame.
    MergePendingComponents();
    PumpEvents();
    ForEachSystem("BeginFrame", [&](EngineSystem& s) { s.BeginFrame(); });

    // All due Starts come before the first Update, so a newly merged component gets both in the
    // same frame. Routines tick between Update and LateUpdate, which lets LateUpdate see the
    // results of both.
    RunStarts();
    RunUpdates(false);
    routines.Tick();
    RunUpdates(true);

    ForEachSystem("PostLateUpdate", [&](EngineSystem& s) { s.PostLateUpdate(); });

    // Destroyed objects stay in memory through the callbacks above and are freed here, before
    // drawing, so they do not appear in this frame's picture. The slots they leave in the update
    // list are removed right after.
    ProcessDestroys();
    CompactUpdateList();
    Draw();
    // A load requested during the frame waits until no component loop is running, since it frees
    // the whole active scene.
    if (scenePending) {
        PerformSceneLoad();
    }
}

// Runs exactly count frames, without pacing and without looking at quit requests; zero or a
// negative count does nothing.
void Engine::RunFrames(int64_t count)
{
    for (int64_t i = 0; i < count; ++i) {
        Step();
    }
}

// Runs until quit is requested or maxFrames is reached; a negative maxFrames means no limit. Quit
// is checked between frames, so the frame that asks for it still completes. The quit callbacks are
// delivered even when maxFrames is 0.
int Engine::Run(int64_t maxFrames)
{
    for (int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        if (Application::IsQuitRequested()) {
            break;
        }
        uint64_t start = SDL_GetPerformanceCounter();
        Step();
        int target = Time::TargetFrameRate();
        if (!options.headless && target > 0) {
            double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            double budget = 1.0 / target;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            // Sleep the bulk, then spin the last millisecond for even pacing.
            while (spent < budget) {
                double left = budget - spent;
                // At 60 frames per second the budget is about 16.67 ms. If the step took 4 ms,
                // 12.67 ms are left, so the delay is 11 ms after rounding down. That leaves about
                // 1.67 ms, which is under the 2 ms limit and is spun away. SDL_Delay may
                // oversleep, hence the spare millisecond.
                if (left > 0.002) {
                    SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
                }
                spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            }
        }
    }
    DeliverQuit();
    return 0;
}

void Engine::DeliverQuit()
{
    // The flag is set before any callback, so the quit callbacks go out once per engine even if
    // one of them leads back here.
    if (quitDelivered) {
        return;
    }
    quitDelivered = true;
    // Components hear about the pause before the quit; if already paused, this sends nothing.
    SetPaused(true);
    std::vector<Component*> list;
    for (const auto& entry : updateList) {
        if (entry.component != nullptr) {
            list.push_back(entry.component);
        }
    }
    // Components not merged yet may already be awake and enabled, so they are told as well.
    for (Component* c : pendingComponents) {
        list.push_back(c);
    }
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    // Each ref is checked just before its call, because an earlier callback may have disabled or
    // freed that component.
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            Guard(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
    Application::NotifyQuit();
}

// Tells active, enabled components and then the application that the pause state changed. Step
// does not look at the flag, so frames go on running while paused.
void Engine::SetPaused(bool value)
{
    // One user action can send several events: minimizing may report both a lost focus and a
    // minimized window. Only the first one changes the state and reaches the callbacks.
    if (paused == value) {
        return;
    }
    paused = value;
    std::vector<Ref<Component>> refs;
    for (const auto& entry : updateList) {
        if (entry.component != nullptr) {
            refs.emplace_back(entry.component);
        }
    }
    for (Component* c : pendingComponents) {
        refs.emplace_back(c);
    }
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            Guard(*c, "OnApplicationPause", [c, value] { c->OnApplicationPause(value); });
        }
    }
    Application::NotifyPause(value);
}

// Gathers the events first and handles them afterwards. An event pushed by a handler therefore
// waits for the next frame instead of extending this loop. Headless, just the pushed events are
// seen.
void Engine::PumpEvents()
{
    std::vector<SDL_Event> events;
    if (sdlStarted) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            events.push_back(event);
        }
    }
    events.insert(events.end(), impl->pushedEvents.begin(), impl->pushedEvents.end());
    impl->pushedEvents.clear();

    for (const SDL_Event& event : events) {
        switch (event.type) {
        case SDL_QUIT:
            // This is only a request; Run notices it before starting another frame.
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (renderer != nullptr && window != nullptr) {
                    SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight);
                } else {
                    // With no window and renderer to ask, the size comes from the event itself, so
                    // a pushed event can resize a headless screen. The minimum of 1 guards against
                    // a zero size.
                    screenWidth = std::max(1, event.window.data1);
                    screenHeight = std::max(1, event.window.data2);
                }
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
        // Systems get the event after the engine has handled it, so on a resize they already see
        // the new screen size.
        ForEachSystem("OnEvent", [&](EngineSystem& s) { s.OnEvent(event); });
    }
}

void Engine::PushEvent(const SDL_Event& event) { impl->pushedEvents.push_back(event); }

// Both sides are raised to at least 1. With a window and a renderer, the size is then read back,
// because the window system may not grant what was asked.
void Engine::SetScreenSize(int width, int height)
{
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    if (window != nullptr) {
        SDL_SetWindowSize(window, screenWidth, screenHeight);
        if (renderer != nullptr) {
            SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight);
        }
    }
}

void Engine::Draw()
{
    bool cleared = false;
    // On a software target a system may do the clearing itself; one that says so is enough to skip
    // the full clear here.
    if (renderer != nullptr && SoftwareSurface() != nullptr) {
        for (const auto& system : systems) {
            cleared = cleared || system->ClearsSoftwareTarget();
        }
    }
    if (renderer != nullptr && !cleared) {
        SDL_SetRenderDrawColor(renderer, Color::ToByte(clearColor.r), Color::ToByte(clearColor.g),
                               Color::ToByte(clearColor.b), 255);
        SDL_RenderClear(renderer);
    }
    // Systems are called even without a renderer, so their Draw must accept a null pointer.
    ForEachSystem("Draw", [&](EngineSystem& s) { s.Draw(renderer); });
    if (renderer != nullptr) {
        SDL_RenderPresent(renderer);
    }
}

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system)
{
    EngineSystem* raw = system.get();
    int order = raw->Order();
    // Keeps the list sorted by Order, with equal orders in the sequence they were added. Adding 10
    // to 0, 10, 20 places it after the existing 10 and before 20.
    auto at = std::upper_bound(systems.begin(), systems.end(), order,
                               [](int o, const std::unique_ptr<EngineSystem>& s) { return o < s->Order(); });
    systems.insert(at, std::move(system));
    // Called after the insertion, so the system is already in the list if Attach leads to a hook
    // or adds another system.
    raw->Attach(*this);
    return raw;
}

// ---------------------------------------------------------------------------------------------
// Update list

void Engine::RegisterComponent(Component& component)
{
    // Stored once because it is part of the sort key: UnregisterComponent finds the entry by this
    // value, so it must not change while the component is registered.
    component.executionOrder = component.ExecutionOrder();
    component.registered = true;
    pendingComponents.push_back(&component);
}

void Engine::UnregisterComponent(Component& component)
{
    if (!component.registered) {
        return;
    }
    component.registered = false;
    // A component still waiting can be erased directly, since the frame loops do not walk the
    // pending list.
    auto pending = std::find(pendingComponents.begin(), pendingComponents.end(), &component);
    if (pending != pendingComponents.end()) {
        pendingComponents.erase(pending);
        return;
    }
    // Binary search on order, then instance id. The comparison must match the one in
    // MergePendingComponents. Emptied slots keep their order and serial, so the list stays sorted
    // for this search.
    UpdateEntry key{component.executionOrder, component.InstanceId(), nullptr};
    auto it = std::lower_bound(updateList.begin(), updateList.end(), key, [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
    if (it != updateList.end() && it->component == &component) {
        // The slot is emptied rather than erased, because RunStarts or RunUpdates may be walking
        // the list by index at this moment.
        it->component = nullptr;
        updateListDirty = true;
    }
}

size_t Engine::ComponentCount() const
{
    size_t n = pendingComponents.size();
    for (const auto& e : updateList) {
        n += e.component != nullptr ? 1 : 0;
    }
    return n;
}

// Moves waiting components into the sorted list. Sorting shifts entries, so this may run only when
// no loop over updateList is active; Step calls it before any component callback of the frame.
// Lower orders come first, and equal orders go by instance id.
void Engine::MergePendingComponents()
{
    if (pendingComponents.empty()) {
        return;
    }
    CompactUpdateList();
    for (Component* c : pendingComponents) {
        updateList.push_back({c->executionOrder, c->InstanceId(), c});
    }
    pendingComponents.clear();
    std::sort(updateList.begin(), updateList.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
}

void Engine::CompactUpdateList()
{
    if (!updateListDirty) {
        return;
    }
    std::erase_if(updateList, [](const UpdateEntry& e) { return e.component == nullptr; });
    updateListDirty = false;
}

namespace {
// Decides whether Start and the update callbacks may run. A destroy request counts at once, so a
// component stops updating right after Destroy although its memory is released later in the frame.
bool Runnable(const Component& c)
{
    const GameObject* o = c.GetGameObject();
    return c.IsEnabled() && o != nullptr && o->ActiveInHierarchy() && !c.IsDestroyRequested() &&
           !o->IsDestroyRequested() && !o->IsDestroying();
}
} // namespace

void Engine::RunStarts()
{
    // Indices stay valid: additions wait in pendingComponents, removals leave null slots.
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i].component;
        // A component that is disabled or inactive now is simply looked at again next frame, so
        // its Start waits until it can run.
        if (c != nullptr && !c->started && c->awakened && Runnable(*c)) {
            c->started = true;
            Guard(*c, "Start", [c] { c->Start(); });
        }
    }
}

// Runnable is tested right before each call, so a component switched off by an earlier one in the
// same pass is skipped.
void Engine::RunUpdates(bool late)
{
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i].component;
        if (c != nullptr && c->started && Runnable(*c)) {
            if (late) {
                Guard(*c, "LateUpdate", [c] { c->LateUpdate(); });
            } else {
                Guard(*c, "Update", [c] { c->Update(); });
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects and activation

GameObject* Engine::CreateObject(std::string name, GameObject* parent)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr && !parent->destroying) {
        raw->parent = parent;
        parent->children.push_back(std::move(object));
    } else {
        raw->scene = activeScene.get();
        activeScene->roots.push_back(std::move(object));
    }
    RefreshActivation(*raw);
    return raw;
}

void Engine::Reparent(GameObject& object, GameObject* newParent, bool keepWorldPlacement)
{
    if (object.destroying) {
        log::Warning("Re-parenting '{}' while it is being destroyed is ignored", object.Path());
        return;
    }
    if (newParent != nullptr && newParent->destroying) {
        // It would be freed with the parent, without its own disable and destroy steps.
        log::Warning("Re-parenting '{}' under '{}', which is being destroyed, is ignored", object.Path(),
                     newParent->Path());
        return;
    }
    if (newParent == object.parent && newParent != nullptr) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(&object)) {
        log::Error("Cannot make '{}' a child of its own descendant '{}'", object.Path(), newParent->Path());
        return;
    }
    // Read while the old parent is still in place, since the world matrix depends on it.
    Affine2 world = object.transform.LocalToWorld();
    Scene* scene = object.GetScene();

    // Take the object out of where it is now.
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == &object) {
                // Ownership moves out before the slot is erased; erasing first would free the
                // object.
                owned = std::move(*it);
                list.erase(it);
                return;
            }
        }
    };
    if (object.parent != nullptr) {
        take(object.parent->children);
    } else if (scene != nullptr) {
        if (newParent == nullptr) {
            return; // already a root
        }
        take(scene->roots);
    }
    if (!owned) {
        return;
    }

    if (newParent != nullptr) {
        object.parent = newParent;
        object.scene = nullptr;
        newParent->children.push_back(std::move(owned));
    } else {
        object.parent = nullptr;
        object.scene = scene != nullptr ? scene : activeScene.get();
        object.scene->roots.push_back(std::move(owned));
    }
    // Must come after the parent pointer has changed and before the world matrix is put back,
    // which has to be worked out under the new parent. With keepWorldPlacement an object at world
    // x 12 stays at 12.
    Transform::HierarchyChanged();
    if (keepWorldPlacement) {
        object.transform.SetWorldMatrix(world);
    }
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActivation(object);
}

// Works on roots only; children follow because they belong to the root. For a child, or a root
// already in that scene, it does nothing.
void Engine::MoveToScene(GameObject& root, Scene& scene)
{
    Scene* from = root.scene;
    if (root.parent != nullptr || from == nullptr || from == &scene) {
        return;
    }
    for (auto it = from->roots.begin(); it != from->roots.end(); ++it) {
        if (it->get() == &root) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            from->roots.erase(it);
            root.scene = &scene;
            scene.roots.push_back(std::move(owned));
            break;
        }
    }
    RefreshActivation(root);
}

// While a hold is in force the object is only noted down, so a group of objects can be built
// completely before the first Awake runs.
void Engine::RefreshActivation(GameObject& object)
{
    if (holdDepth > 0) {
        heldActivations.emplace_back(&object);
        return;
    }
    UpdateActiveState(object);
}

void Engine::ReleaseHold()
{
    // Holds nest: with two open, the first release lowers the depth from 2 to 1 and returns, and
    // the second one wakes the waiting objects.
    if (--holdDepth > 0) {
        return;
    }
    // Activations requested while waking may hold again; loop until nothing is left.
    while (!heldActivations.empty() && holdDepth == 0) {
        std::vector<Ref<GameObject>> batch;
        // Swapped out because waking an object can add to heldActivations, which would invalidate
        // a loop over it. An object listed twice does no harm: the second pass finds its flags
        // already set.
        batch.swap(heldActivations);
        for (auto& ref : batch) {
            if (GameObject* o = ref.Get()) {
                UpdateActiveState(*o);
            }
        }
    }
}

void Engine::UpdateActiveState(GameObject& object)
{
    if (object.destroying) {
        return;
    }
    // A root counts as having an active parent when its scene is loaded, which keeps objects
    // asleep while a scene is being built.
    bool parentActive = object.parent != nullptr ? object.parent->activeInHierarchy
                                                 : (object.scene != nullptr && object.scene->loaded);
    bool desired = object.activeSelf && parentActive;
    if (desired && !object.activeInHierarchy) {
        // Nothing below an object already condemned wakes (a second singleton copy's children).
        for (const GameObject* o = &object; o != nullptr; o = o->parent) {
            if (o->IsDestroyRequested()) {
                return;
            }
        }
    }

    // Each step may activate, deactivate or destroy anything, this object included; the flags keep
    // every call paired, and the loops stop once this object's state has moved on.
    std::vector<Ref<Component>> comps(object.components.size());
    for (size_t i = 0; i < object.components.size(); ++i) {
        comps[i].Reset(object.components[i].get());
    }

    if (desired) {
        bool changed = !object.activeInHierarchy;
        object.activeInHierarchy = true;
        // Two passes: each component of the object gets Awake before the first one gets OnEnable,
        // so OnEnable can rely on its siblings being awake. Flags are set before the calls, so a
        // nested pass does not repeat them.
        for (auto& ref : comps) {
            if (!object.activeInHierarchy || object.destroying || object.IsDestroyRequested()) {
                return;
            }
            Component* c = ref.Get();
            if (c != nullptr && !c->awakened && !c->IsDestroyRequested() && c->gameObject == &object) {
                c->awakened = true;
                Guard(*c, "Awake", [c] { c->Awake(); });
            }
        }
        for (auto& ref : comps) {
            if (!object.activeInHierarchy || object.destroying || object.IsDestroyRequested()) {
                return;
            }
            Component* c = ref.Get();
            if (c != nullptr && c->awakened && c->enabled && !c->enableCalled && !c->IsDestroyRequested() &&
                c->gameObject == &object) {
                c->enableCalled = true;
                Guard(*c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
        // The object was already active and only had new components to wake, so its children need
        // no visit.
        if (!changed) {
            return;
        }
    } else {
        if (!object.activeInHierarchy) {
            return;
        }
        object.activeInHierarchy = false;
        for (auto& ref : comps) {
            if (object.activeInHierarchy) {
                return;
            }
            Component* c = ref.Get();
            if (c == nullptr) {
                continue;
            }
            // Also routines started in Awake by a component that never got enabled.
            routines.StopAll(*c);
            if (c->enableCalled) {
                c->enableCalled = false;
                Guard(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }

    std::vector<Ref<GameObject>> kids(object.children.size());
    for (size_t i = 0; i < object.children.size(); ++i) {
        kids[i].Reset(object.children[i].get());
    }
    for (auto& ref : kids) {
        GameObject* child = ref.Get();
        // A callback may have moved the child elsewhere. The recursion reads this object's current
        // flag, so children get the right state even if that flag has changed since.
        if (child != nullptr && child->parent == &object) {
            UpdateActiveState(*child);
        }
    }
}

void Engine::AttachComponent(GameObject& object, std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->gameObject = &object;
    object.components.push_back(std::move(component));
    RegisterComponent(*raw);
    // An inactive object needs no work now, because its components wake when it does. During a
    // hold it is queued anyway, since it may be active by the time of the release.
    if (object.activeInHierarchy || holdDepth > 0) {
        RefreshActivation(object);
    }
}

void Engine::SetComponentEnabled(Component& component, bool value)
{
    if (component.enabled == value) {
        return;
    }
    component.enabled = value;
    GameObject* object = component.gameObject;
    // Only the flag is stored here; UpdateActiveState calls OnEnable when the object becomes
    // active.
    if (object == nullptr || !object->activeInHierarchy || object->destroying) {
        return;
    }
    if (value) {
        if (holdDepth > 0 || !component.awakened) {
            // Goes through the full activation, so that Awake comes before OnEnable and a hold is
            // respected.
            RefreshActivation(*object);
        } else if (!component.enableCalled && !component.IsDestroyRequested()) {
            component.enableCalled = true;
            Guard(component, "OnEnable", [&component] { component.OnEnable(); });
        }
    } else {
        routines.StopAll(component);
        if (component.enableCalled) {
            component.enableCalled = false;
            Guard(component, "OnDisable", [&component] { component.OnDisable(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Destroy

void Destroy(Object* object, float seconds)
{
    Engine* e = Engine::Current();
    if (object == nullptr || e == nullptr) {
        return;
    }
    e->RequestDestroy(object, seconds);
}

void Engine::RequestDestroy(Object* object, float seconds)
{
    if (!object->Lifeline()->alive || object->IsDestroyRequested()) {
        return;
    }
    // At game time 2.0 a delay of 0.5 is due at 2.5. The object is not marked until then, so it
    // keeps running and can still be destroyed earlier. Zero or a negative delay takes effect in
    // the next ProcessDestroys.
    if (seconds > 0.0f) {
        timedDestroys.push_back({Time::GameTimeAsDouble() + seconds, Ref<Object>(object)});
        return;
    }
    object->Lifeline()->destroyRequested = true;
    destroyQueue.emplace_back(object);
}

void Engine::ProcessDestroys()
{
    if (!timedDestroys.empty()) {
        // The tiny margin lets a due time that rounding has put just above the current time fire
        // in this frame.
        double now = Time::GameTimeAsDouble() + 1e-9;
        for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
            if (it->due <= now) {
                if (Object* o = it->target.Get()) {
                    // With a delay of 0 this adds to destroyQueue and leaves timedDestroys alone,
                    // so the iterator stays valid.
                    RequestDestroy(o, 0.0f);
                }
                it = timedDestroys.erase(it);
            } else if (!it->target) {
                it = timedDestroys.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Callbacks may request more destroys, which land in the emptied queue and are handled in the
    // next round of the same frame. What is left after the last round stays queued.
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue);
        std::vector<GameObject*> objects;
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (o == nullptr) {
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                objects.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
        // An object whose ancestor goes too is destroyed with it.
        std::unordered_set<GameObject*> batchSet(objects.begin(), objects.end());
        // If A, its child B and an unrelated C are in the batch, B is dropped and A and C remain.
        // Keeping B would make it a separate root to free although A already owns it.
        std::erase_if(objects, [&](GameObject* go) {
            for (GameObject* p = go->parent; p != nullptr; p = p->parent) {
                if (batchSet.contains(p)) {
                    return true;
                }
            }
            return false;
        });
        DestroyObjects(objects);
    }
    if (!destroyQueue.empty()) {
        log::Warning("Destroy callbacks keep destroying objects; {} left for the next frame", destroyQueue.size());
    }
}

namespace {
// Lists a parent before its children, the order in which DestroyObjects then disables them.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        CollectSubtree(*object.Child(i), out);
    }
}
} // namespace

void Engine::DestroyObjects(const std::vector<GameObject*>& roots)
{
    if (roots.empty()) {
        return;
    }
    // 1. Mark every object first so that no callback can wake any of them again.
    std::vector<GameObject*> all;
    for (GameObject* r : roots) {
        CollectSubtree(*r, all);
    }
    for (GameObject* o : all) {
        o->destroying = true;
        o->Lifeline()->destroyRequested = true;
    }
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());

    // 2. Disable, parents before children.
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (o == nullptr) {
            continue;
        }
        o->activeInHierarchy = false;
        // A fresh list of refs per object, because OnDisable may add or remove components while
        // the loop runs.
        std::vector<Ref<Component>> comps(o->components.size());
        for (size_t i = 0; i < o->components.size(); ++i) {
            comps[i].Reset(o->components[i].get());
        }
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (c != nullptr && c->enableCalled) {
                // Cleared before the call, so OnDisable runs once for each OnEnable.
                c->enableCalled = false;
                routines.StopAll(*c);
                Guard(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    // 3. OnDestroy of every component that was ever awake.
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (o == nullptr) {
            continue;
        }
        std::vector<Ref<Component>> comps(o->components.size());
        for (size_t i = 0; i < o->components.size(); ++i) {
            comps[i].Reset(o->components[i].get());
        }
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (c != nullptr) {
                // Stops routines again, including those of components that were never enabled and
                // those started in OnDisable.
                routines.StopAll(*c);
                if (c->awakened) {
                    c->awakened = false;
                    Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
                }
            }
        }
    }
    // 4. Free. Roots leave their scene or parent; children go with them.
    for (GameObject* r : roots) {
        Ref<GameObject> ref(r);
        // A callback may already have led to this object being freed, so the raw pointer is used
        // only after this check.
        if (!ref) {
            continue;
        }
        std::unique_ptr<GameObject> owned;
        auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == r) {
                    owned = std::move(*it);
                    list.erase(it);
                    return;
                }
            }
        };
        if (r->parent != nullptr) {
            take(r->parent->children);
        } else if (r->scene != nullptr) {
            take(r->scene->roots);
        }
        // Released after its slot has left the list, so the destructors do not run in the middle
        // of an erase.
        owned.reset();
    }
}

// Removes one component and leaves its object alive. OnDisable runs only if OnEnable was called,
// and OnDestroy only if Awake was.
void Engine::DestroyComponentNow(Component& component)
{
    GameObject* object = component.gameObject;
    Ref<Component> ref(&component);
    if (component.enableCalled) {
        component.enableCalled = false;
        routines.StopAll(component);
        Guard(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    // The ref is tested after each callback, since the component may be gone by then.
    if (ref && component.awakened) {
        component.awakened = false;
        routines.StopAll(component);
        Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    if (!ref || object == nullptr) {
        return;
    }
    for (auto it = object->components.begin(); it != object->components.end(); ++it) {
        if (it->get() == &component) {
            std::unique_ptr<Component> owned = std::move(*it);
            object->components.erase(it);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::PerformSceneLoad()
{
    // Taken down before anything else, so a load requested by a callback below is kept for the
    // next check in Step.
    scenePending = false;
    std::string name = std::move(pendingScene);
    pendingScene.clear();
    auto it = sceneBuilders.find(name);
    if (it == sceneBuilders.end()) {
        // An unknown name leaves the current scene running untouched.
        log::Error("Cannot load scene '{}': no scene is registered under that name", name);
        return;
    }
    // A copy, so the builder stays valid even if the registered builders change while it runs.
    SceneManager::Builder builder = it->second;

    // The old scene goes completely before anything of the new one exists.
    activeScene->loaded = false;
    DestroyObjects(activeScene->RootObjects());
    activeScene.reset();

    activeScene = std::make_unique<Scene>(name);
    Scene& scene = *activeScene;
    {
        // Nothing wakes while the builder runs, so an Awake can find objects created later in the
        // same build. The hold ends with this block.
        ActivationHold hold(*this);
        try {
            builder(scene);
        } catch (const std::exception& e) {
            // What was built before the exception is kept, and is activated like a complete scene.
            log::Error("Exception while building scene '{}': {}", name, e.what());
        }
        // Set before the hold ends, since roots of an unloaded scene would stay inactive. Roots
        // are queued here in case one is not waiting yet.
        scene.loaded = true;
        for (GameObject* root : scene.RootObjects()) {
            heldActivations.emplace_back(root);
        }
    }
    log::Info("Scene '{}' loaded", name);
}

} // namespace engine
