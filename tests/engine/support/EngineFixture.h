#pragma once
// Shared test support: a headless engine per test, and a component that records its steps.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/QuietLog.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// Records "label:Step" for each step into a journal; a hook per step can act from inside it.
class Recorder : public engine::Component {
public:
    std::string label;
    Journal* journal = nullptr;
    std::map<std::string, std::function<void(Recorder&)>> hooks;

    void Note(const std::string& step)
    {
        if (journal != nullptr) {
            journal->push_back(label + ":" + step);
        }
        auto it = hooks.find(step);
        if (it != hooks.end()) {
            auto hook = it->second;
            hook(*this);
        }
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<engine::Engine>(); }
    void TearDown() override { engine.reset(); }

    // An object with a recorder; created inactive so that the recorder is set up before it wakes,
    // then activated unless `active` is false.
    Recorder* MakeRecorder(const std::string& label, engine::GameObject* parent = nullptr, bool active = true)
    {
        engine::GameObject* o = engine::GameObject::Create(label, parent);
        o->SetActive(false);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        r->journal = &journal;
        if (active) {
            o->SetActive(true);
        }
        return r;
    }

    // Declared first: quiet from before the engine starts until after it has gone.
    QuietLog quiet;
    std::unique_ptr<engine::Engine> engine;
    Journal journal;
};

} // namespace enginetest
