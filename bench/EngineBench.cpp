/*
 * Measures what the component loop costs by stepping an engine filled with small behaviours.
 * BuildObjects hangs the pieces under one root object, each with a mover, a spinner and either a
 * late-update counter or a timed coroutine, so the two frame benchmarks differ only in that third
 * component. They build once and time the steps, while the last benchmark times building,
 * destroying the root and a frame together.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace {

// Three small per-frame behaviours, like a piece view: move, spin, and a late bookkeeping step.
class Mover : public engine::Component {
protected:
    void Update() override
    {
        engine::Vec3 p = GetTransform().LocalPosition();
        p.x += 0.01f;
        GetTransform().SetLocalPosition(p);
    }
};

class Spinner : public engine::Component {
protected:
    void Update() override { GetTransform().SetLocalRotation(GetTransform().LocalRotation() + 1.0f); }
};

class Counter : public engine::Component {
public:
    int64_t frames = 0;

protected:
    void LateUpdate() override { ++frames; }
};

class Pulser : public engine::Component {
public:
    // Never returns: each pass sleeps a tenth of a second and then grows the scale by 0.01
    // percent, so in frames between two wake-ups the routine changes nothing.
    engine::Routine Pulse()
    {
        for (;;) {
            co_await engine::WaitSeconds(0.1f);
            GetTransform().SetLocalScale(GetTransform().LocalScale() * 1.0001f);
        }
    }

protected:
    void Start() override { StartRoutine(Pulse()); }
};

void BuildObjects(int count, bool withRoutines)
{
    engine::GameObject* board = engine::GameObject::Create("board");
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("piece", board);
        o->AddComponent<Mover>();
        o->AddComponent<Spinner>();
        if (withRoutines) {
            o->AddComponent<Pulser>();
        } else {
            o->AddComponent<Counter>();
        }
    }
}

// The frame cost of 1,000 objects with three components each, headless.
void BM_FrameThousandObjects(benchmark::State& state)
{
    engine::log::SetQuiet(true);
    engine::Engine e;
    BuildObjects(static_cast<int>(state.range(0)), false);
    // One step runs before timing, so the cost of the objects' first frame stays out of the
    // result.
    e.Step();
    for (auto _ : state) {
        e.Step();
    }
    // Counts component updates rather than frames: 1000 objects with three components make 3000
    // items a step.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    engine::log::SetQuiet(false);
}
BENCHMARK(BM_FrameThousandObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with a timed routine per object in place of the late step.
void BM_FrameThousandObjectsWithRoutines(benchmark::State& state)
{
    engine::log::SetQuiet(true);
    engine::Engine e;
    BuildObjects(static_cast<int>(state.range(0)), true);
    e.Step();
    for (auto _ : state) {
        e.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    engine::log::SetQuiet(false);
}
BENCHMARK(BM_FrameThousandObjectsWithRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Creating and destroying 1,000 three-component objects (a board rebuilt, a scene change).
void BM_CreateAndDestroyThousandObjects(benchmark::State& state)
{
    engine::log::SetQuiet(true);
    engine::Engine e;
    for (auto _ : state) {
        BuildObjects(1000, false);
        // The root is found by the name BuildObjects gives it, so the two strings must stay the
        // same.
        engine::Destroy(engine::GameObject::Find("board"));
        e.Step();
    }
    engine::log::SetQuiet(false);
}
BENCHMARK(BM_CreateAndDestroyThousandObjects)->Unit(benchmark::kMillisecond);

} // namespace
