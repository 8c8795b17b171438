#pragma once
// EngineSystem is the extension point for the presentation layer (input, animation, particles, UI
// layout, drawing, audio): a system registered with the Engine gets called at fixed places of every
// frame (see the frame order in Engine.h). Systems run in ascending Order(), then registration order.

union SDL_Event;
struct SDL_Renderer;

namespace engine {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual int Order() const { return 0; }
    // Once, when added to the engine.
    virtual void Attach(Engine& engine) { (void)engine; }
    // Input phase: every event of this frame (window, mouse, touch, keys; also the ones a test
    // pushed with Engine::PushEvent), before BeginFrame.
    virtual void OnEvent(const SDL_Event& event) { (void)event; }
    // Input phase, after the events: before any component's Start or Update.
    virtual void BeginFrame() {}
    // After all late updates: animation clips, particles, layout.
    virtual void PostLateUpdate() {}
    // Drawing phase, after deferred destroys. `renderer` is null when headless without an
    // off-screen target. The screen is already cleared; the engine presents afterwards.
    virtual void Draw(SDL_Renderer* renderer) { (void)renderer; }
    // True when this system clears the screen itself in software drawing (with the engine's clear
    // colour, before anything else is drawn), so that the engine need not clear it first.
    virtual bool ClearsSoftwareTarget() const { return false; }
    // Once, when the engine shuts down (reverse order), before the scenes are destroyed.
    virtual void Shutdown() {}
};

} // namespace engine
