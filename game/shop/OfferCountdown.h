#pragma once
// OfferCountdown: the time left on the current special offer as "HH:MM:SS" (whole hours, not limited
// to 24), recomputed every frame and redrawn only when the whole number of seconds changes.

#include <string>

#include "platform/clock/DateTime.h"

// Responsibility: turns an offer's end and the clock into the countdown text, once per second.
class OfferCountdown {
public:
    // Forces the next Tick to redraw.
    void Reset() { shown = -1; }
    // True when the text changed (and must be drawn).
    bool Tick(platform::DateTime end, platform::DateTime now);
    bool Tick(platform::DateTime end) { return Tick(end, platform::DateTime::Now()); }
    const std::string& Text() const { return text; }
    int Shown() const { return shown; }

    // Whole seconds from now to the end, the fraction cut off, clamped to 0 .. 2147483647.
    static int SecondsLeft(platform::DateTime end, platform::DateTime now);
    // "{hours:D2}:{minutes:D2}:{seconds:D2}".
    static std::string Format(int seconds);

private:
    int shown = -1;
    std::string text;
};
