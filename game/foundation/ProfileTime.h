#pragma once
// SavedDateTime and SavedTimeSpan: the dates and time spans of the profile as the save file holds
// them (ticks and kind in the open, so the stream binds them), converting to and from the clock's
// platform::DateTime and platform::TimeSpan wherever one is expected.

#include <cstdint>

#include "platform/clock/DateTime.h"
#include "platform/clock/TimeSpan.h"

struct SavedDateTime {
    int64_t ticks = 0; // 100 ns from 0001-01-01
    uint8_t kind = 0;  // 0 unspecified, 1 UTC, 2 local

    constexpr SavedDateTime() = default;
    constexpr SavedDateTime(int64_t ticks, uint8_t kind) : ticks(ticks), kind(kind) {}
    SavedDateTime(const platform::DateTime& value) : ticks(value.Ticks()), kind(static_cast<uint8_t>(value.Kind())) {}
    operator platform::DateTime() const { return Get(); }
    platform::DateTime Get() const { return platform::DateTime(ticks, static_cast<platform::DateTimeKind>(kind)); }

    friend bool operator==(const SavedDateTime&, const SavedDateTime&) = default;
};

struct SavedTimeSpan {
    int64_t ticks = 0;

    constexpr SavedTimeSpan() = default;
    constexpr explicit SavedTimeSpan(int64_t ticks) : ticks(ticks) {}
    SavedTimeSpan(const platform::TimeSpan& value) : ticks(value.Ticks()) {}
    operator platform::TimeSpan() const { return Get(); }
    platform::TimeSpan Get() const { return platform::TimeSpan(ticks); }

    friend bool operator==(const SavedTimeSpan&, const SavedTimeSpan&) = default;
};
