#pragma once
// Time holds the engine's clocks as the game reads them: frame time, game time (scaled), the
// fixed-step clock, real time since start, the frame count and the target frame rate. The engine
// advances them once per frame; tests inject the real-time source and the frame time.

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // The fixed-step clock advances in steps of this many seconds.
    static constexpr double FIXED_STEP = 0.02;
    // The frame time of headless runs and tests.
    static constexpr double FIXED_FRAME_TIME = 1.0 / 60.0;
    // A frame that took longer (a stall, a breakpoint) counts as this long.
    static constexpr double MAXIMUM_DELTA_TIME = 0.1;

    // Seconds of game time the current frame advanced (scaled by TimeScale).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Game time at the start of the current frame: the sum of all frame times, scaled.
    static float GameTime();
    static double GameTimeAsDouble();
    static float UnscaledGameTime();
    // The fixed-step clock: the game time rounded down to a whole number of 0.02 s steps.
    static float FixedTime();
    static float FixedDeltaTime() { return static_cast<float>(FIXED_STEP); }
    // Real seconds since the engine started. Headless fixed-frame runs count frame times instead, so
    // that idle timers behave the same on every run, unless a source is injected.
    static float RealTimeSinceStartup();
    static double RealTimeAsDouble();
    // 1 during the first frame, 2 during the second, ... (0 before any frame).
    static int64_t FrameCount();

    // Frames per second the windowed loop paces to; <= 0 means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Real-time source in seconds from any origin; an empty function restores the steady clock.
    using Source = std::function<double()>;
    static void SetRealTimeSource(Source source);
    static bool HasRealTimeSource();
    // Reads the real-time source (the steady clock when none is injected).
    static double ReadRealClock();

    // Engine side: back to zero (a new engine), and the start of a frame of the given real length.
    static void Reset(bool countFrameTimeAsRealTime);
    static void BeginFrame(double unscaledDelta);
};

} // namespace engine
