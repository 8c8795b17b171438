#pragma once
// Test support for the presentation layer: a headless engine of a fixed screen size with the
// presentation systems installed, a main camera, and helpers to build UI and world objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/QuietLog.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace enginetest {

// Writes "name:Event" for each pointer event it gets.
class PointerRecorder : public engine::Component, public engine::PointerHandler {
public:
    std::string name;
    std::vector<std::string>* journal = nullptr;

    void OnPointerEnter(const engine::PointerEvent&) override { Note("Enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { Note("Exit"); }
    void OnPointerDown(const engine::PointerEvent&) override { Note("Down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("Up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Note("Click"); }

private:
    void Note(const char* what)
    {
        if (journal != nullptr) {
            journal->push_back(name + ":" + what);
        }
    }
};

class PresentationFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    void SetUp() override { Start(false); }

    void Start(bool offscreen)
    {
        journal.clear();
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        engine::EngineOptions options;
        options.headless = true;
        options.offscreen = offscreen;
        options.width = WIDTH;
        options.height = HEIGHT;
        engine = std::make_unique<engine::Engine>(options);
        engine::PresentationOptions p;
        p.buildArt = false;
        engine::Presentation::Install(*engine, p);
        cameraObject = engine::GameObject::Create("Camera");
        // In front of everything the tests place (what is nearer than the camera is not seen).
        cameraObject->GetTransform().SetLocalPosition({0, 0, -5000});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5; // 30 pixels per unit on a 300-pixel-high screen
    }

    void TearDown() override { engine.reset(); }

    engine::Canvas* MakeCanvas(int sortingOrder = 0)
    {
        engine::GameObject* o = engine::GameObject::Create("Canvas");
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A UI element placed in pixels (bottom-left origin) under a parent.
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Rect pixels)
    {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->Place({0, 0}, {pixels.x, pixels.y}, {pixels.width, pixels.height}, {0, 0});
        return rt;
    }

    PointerRecorder* Record(engine::GameObject* o, const std::string& name)
    {
        auto* r = o->AddComponent<PointerRecorder>();
        r->name = name;
        r->journal = &journal;
        return r;
    }

    void Tap(engine::Vec2 screen)
    {
        engine::Input::InjectPress(screen);
        engine->Step();
        engine::Input::InjectRelease(screen);
        engine->Step();
    }

    // Declared first: quiet from before the engine starts until after it has gone.
    QuietLog quiet;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::string> journal;
};

} // namespace enginetest

