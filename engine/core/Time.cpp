/*
 * Keeps all clocks in one shared state that BeginFrame advances and the getters read. Game time
 * grows by scaled frame lengths, and the fixed-step clock is derived from it. Real time comes
 * either from a clock reading minus `realStart` or from the sum of unscaled frame lengths.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

struct TimeState {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double gameTime = 0.0;
    double unscaledGameTime = 0.0;
    int64_t fixedSteps = 0;
    double realStart = 0.0;
    double frameRealTime = 0.0;
    bool countFrameTimeAsRealTime = true;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    double timeScale = 1.0;
    Time::Source source;
};

// Created on first use, so it is ready even for calls made during static initialization.
TimeState& State()
{
    static TimeState state;
    return state;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

float Time::DeltaTime() { return static_cast<float>(State().delta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }
float Time::GameTime() { return static_cast<float>(State().gameTime); }
double Time::GameTimeAsDouble() { return State().gameTime; }
float Time::UnscaledGameTime() { return static_cast<float>(State().unscaledGameTime); }
// Multiplying a whole step count avoids the rounding error that repeated adding of 0.02 would
// build up.
float Time::FixedTime() { return static_cast<float>(static_cast<double>(State().fixedSteps) * FIXED_STEP); }

double Time::RealTimeAsDouble()
{
    TimeState& s = State();
    // An injected source wins over frame counting, so it takes effect in fixed-frame runs too.
    if (s.source || !s.countFrameTimeAsRealTime) {
        return ReadRealClock() - s.realStart;
    }
    return s.frameRealTime;
}

float Time::RealTimeSinceStartup() { return static_cast<float>(RealTimeAsDouble()); }
int64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
float Time::TimeScale() { return static_cast<float>(State().timeScale); }

void Time::SetTimeScale(float scale)
{
    // A negative or NaN scale would run game time backwards; treat it as a stop.
    State().timeScale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0;
}

void Time::SetRealTimeSource(Source source)
{
    TimeState& s = State();
    // Must be read before the source changes. With 5 s elapsed and a new source reading 100,
    // `realStart` becomes 95 and real time goes on from 5.
    double before = RealTimeAsDouble();
    s.source = std::move(source);
    // Keep RealTimeSinceStartup continuous across the switch.
    s.realStart = ReadRealClock() - before;
}

bool Time::HasRealTimeSource() { return static_cast<bool>(State().source); }

double Time::ReadRealClock()
{
    TimeState& s = State();
    return s.source ? s.source() : SteadySeconds();
}

void Time::Reset(bool countFrameTimeAsRealTime)
{
    TimeState& s = State();
    // The source and the target frame rate outlive a reset; the time scale goes back to 1. The
    // source has to be restored before `realStart` is read from it below.
    Source source = std::move(s.source);
    int target = s.targetFrameRate;
    s = TimeState{};
    s.source = std::move(source);
    s.targetFrameRate = target;
    s.countFrameTimeAsRealTime = countFrameTimeAsRealTime;
    s.realStart = ReadRealClock();
}

void Time::BeginFrame(double unscaledDelta)
{
    TimeState& s = State();
    // An unusable length adds no time, but the frame is still counted.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) {
        unscaledDelta = 0.0;
    }
    s.unscaledDelta = unscaledDelta;
    // A 0.1 s frame at scale 0.5 adds 0.05 s of game time; from zero that makes two whole steps,
    // so FixedTime gives 0.04.
    s.delta = unscaledDelta * s.timeScale;
    s.unscaledGameTime += unscaledDelta;
    s.gameTime += s.delta;
    s.frameRealTime += unscaledDelta;
    // Whole steps that fit into game time; the tiny tolerance keeps 50 frames of 0.02 s at 1.0 s.
    auto steps = static_cast<int64_t>(std::floor(s.gameTime / FIXED_STEP + 1e-9));
    if (steps > s.fixedSteps) {
        s.fixedSteps = steps;
    }
    ++s.frameCount;
}

} // namespace engine
