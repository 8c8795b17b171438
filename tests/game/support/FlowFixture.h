#pragma once
// Test support for scene-flow tests: a headless engine with the presentation systems, a data folder
// of its own, an injected local clock and real-time clock, and the cross-scene object with its
// play-period state open to the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/foundation/PersistenceObject.h"
#include "platform/clock/DateTime.h"
#include "support/QuietLog.h"

namespace gametest {

// The cross-scene object with its run state settable by the test; it does none of the start-up or
// per-frame work, so the test drives what it checks.
class TestPersistence : public PersistenceObject {
public:
    void Awake() override { ClaimInstance(); }
    void Update() override {}
    void LateUpdate() override {}
    void OnApplicationPause(bool) override {}

    void SetReady(bool ready) { firstRunSession = !ready; }
    void SetPaused(bool paused) { applicationPaused = paused; }
    void SetRunTimestamp(platform::DateTime t) { runTimestamp = t; }
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Local date-time now of the device, and the real-time clock in seconds.
    platform::DateTime now = platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0);
    double realTime = 1000.0;

    void Advance(double seconds)
    {
        now = now.AddSeconds(seconds);
        realTime += seconds;
    }
    // Makes the cross-scene object (surviving scene loads).
    TestPersistence* MakePersistence();

    QuietLog quiet;
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path folder;
    engine::ApplicationSettings previous;
};

} // namespace gametest
