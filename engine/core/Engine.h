#pragma once
// Engine runs the frame: it owns the scenes, the component update list, the routines, deferred
// destroys, the presentation systems and (when not headless) the SDL window and renderer.
//
// One frame (Step), always in this order:
//   1. time      Time advances by the frame time (fixed 1/60 s headless, measured when windowed)
//   2. input     SDL events are pumped (window: pause/resume/quit), every system's OnEvent gets each
//                event, then every system's BeginFrame
//   3. start     Start of every active, enabled component that has not started yet and was added
//                before this frame
//   4. update    Update of every active, enabled, started component
//   5. routines  timed routines whose wait is over resume, in start order
//   6. late      LateUpdate of the same components
//   7. post      every system's PostLateUpdate (animation, particles, layout)
//   8. destroy   deferred destroys, and destroy-after-seconds that are due (OnDisable, OnDestroy)
//   9. draw      the screen is cleared, every system's Draw, present
//  10. scene     a requested scene change: old scene destroyed, new one built and activated
// Components run in ascending ExecutionOrder(), ties by creation order. Components added during a
// frame (its input phase included: a click that opens a window) join at step 3 of the next frame. Only one Engine exists at a time; the static facades
// (Time, SceneManager, Application, Destroy, GameObject::Create) use it.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Component;
class GameObject;
class Scene;

struct EngineOptions {
    bool headless = true;
    int width = 540;
    int height = 960;
    std::string title = "Animal Match";
    // Seconds per frame: < 0 chooses 1/60 s headless and measured time when windowed; 0 measures;
    // > 0 fixes it.
    double frameTime = -1.0;
    // Headless only: draw into an off-screen software target of the window size (screenshots).
    bool offscreen = false;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();
    // The running engine; throws std::logic_error when there is none.
    static Engine& Require();

    // One frame.
    void Step();
    void RunFrames(int64_t count);
    // The main loop: frames until Application::Quit or `maxFrames` (< 0: no limit), paced at the
    // target frame rate when windowed; then the quit sequence (pause first, then OnApplicationQuit).
    int Run(int64_t maxFrames = -1);
    // Delivers the end of the application once: a pause (if not paused), then OnApplicationQuit.
    void DeliverQuit();

    bool IsHeadless() const { return options.headless; }
    bool InFrame() const { return inFrame; }
    double FrameTime() const { return frameTime; }
    // 0 measures real time between frames.
    void SetFrameTime(double seconds) { frameTime = seconds < 0.0 ? 0.0 : seconds; }

    // Presentation: the window and renderer (null when headless, the renderer also off-screen).
    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    // The surface SDL's software renderer draws into (the off-screen target, or the window's surface
    // when the window has no accelerated renderer); null otherwise.
    SDL_Surface* SoftwareSurface() const;
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    // Headless: pretend the screen has this size (layout tests); windowed sizes follow the window.
    void SetScreenSize(int width, int height);
    Color ClearColor() const { return clearColor; }
    void SetClearColor(Color color) { clearColor = color; }

    // The engine owns its systems; returns the added one.
    EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const
    {
        for (const auto& s : systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // Queued for the next frame's input phase (tests, bots, headless input).
    void PushEvent(const SDL_Event& event);

    RoutineScheduler& Routines() { return routines; }
    size_t ComponentCount() const;
    size_t PendingDestroyCount() const { return destroyQueue.size() + timedDestroys.size(); }

    // Delivers a pause or a resume: each at most once in a row.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Every object of every scene, depth first (roots in order; persistent scene last).
    template <typename Fn>
    void ForEachObject(Fn&& fn, bool includeInactive = true) const;

    // Holds activation while it lives: objects created or activated meanwhile wake when the last
    // hold ends (scene builders and templates build whole trees before anything wakes).
    class ActivationHold {
    public:
        explicit ActivationHold(Engine& e) : engine(e) { ++engine.holdDepth; }
        ~ActivationHold() { engine.ReleaseHold(); }
        ActivationHold(const ActivationHold&) = delete;
        ActivationHold& operator=(const ActivationHold&) = delete;

    private:
        Engine& engine;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class RoutineScheduler;
    friend void Destroy(Object* object, float seconds);

    struct UpdateEntry {
        int order;
        uint64_t serial;
        Component* component;
    };
    struct TimedDestroy {
        double due;
        Ref<Object> target;
    };
    struct Impl;

    // Objects
    GameObject* CreateObject(std::string name, GameObject* parent);
    void Reparent(GameObject& object, GameObject* newParent, bool keepWorldPlacement);
    void MoveToScene(GameObject& root, Scene& scene);
    void RefreshActivation(GameObject& object);
    void UpdateActiveState(GameObject& object);
    void ReleaseHold();
    void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
    void SetComponentEnabled(Component& component, bool value);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);

    // Destroy
    void RequestDestroy(Object* object, float seconds);
    void ProcessDestroys();
    void DestroyObjects(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component& component);

    // Frame phases
    void PumpEvents();
    void MergePendingComponents();
    void RunStarts();
    void RunUpdates(bool late);
    void Draw();
    void PerformSceneLoad();
    void CompactUpdateList();

    template <typename Fn>
    void ForEachSystem(const char* hook, Fn&& fn, bool reverse = false);
    // Calls one step of a component, logging what it throws.
    template <typename Fn>
    void Guard(Component& component, const char* step, Fn&& fn);

    EngineOptions options;
    std::unique_ptr<Impl> impl;
    double frameTime = 1.0 / 60.0;
    double lastFrameClock = -1.0;
    bool inFrame = false;
    bool paused = false;
    bool quitDelivered = false;
    bool shuttingDown = false;
    int screenWidth = 540;
    int screenHeight = 960;
    Color clearColor = Color::FromBytes(12, 127, 217);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool sdlStarted = false;

    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> activeScene;
    std::unordered_map<std::string, SceneManager::Builder> sceneBuilders;
    std::string pendingScene;
    bool scenePending = false;

    std::vector<UpdateEntry> updateList;
    std::vector<Component*> pendingComponents;
    bool updateListDirty = false;
    uint64_t nextSerial = 1;

    std::vector<Ref<Object>> destroyQueue;
    std::vector<TimedDestroy> timedDestroys;

    int holdDepth = 0;
    std::vector<Ref<GameObject>> heldActivations;

    RoutineScheduler routines;
    std::vector<std::unique_ptr<EngineSystem>> systems;
};

namespace detail {
template <typename Fn>
void VisitObjects(GameObject& object, Fn& fn, bool includeInactive)
{
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return;
    }
    fn(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        VisitObjects(*object.Child(i), fn, includeInactive);
    }
}
} // namespace detail

template <typename Fn>
void Engine::ForEachObject(Fn&& fn, bool includeInactive) const
{
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        if (scene == nullptr) {
            continue;
        }
        for (GameObject* root : scene->RootObjects()) {
            detail::VisitObjects(*root, fn, includeInactive);
        }
    }
}

// Every component of type T on an object active in the hierarchy (or on any object on request).
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> out;
    if (Engine* e = Engine::Current()) {
        e->ForEachObject(
            [&](GameObject& o) {
                for (T* t : o.GetComponents<T>()) {
                    out.push_back(t);
                }
            },
            includeInactive);
    }
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false)
{
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
