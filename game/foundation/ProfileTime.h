#pragma once
// The date and time-span types the profile stores: ticks of 100 ns from 0001-01-01 and a kind.

#include "platform/nrbf/DateTimeValue.h"

using DateTime = platform::nrbf::DateTimeValue;
using TimeSpan = platform::nrbf::TimeSpanValue;

// The device's local time now.
DateTime LocalNow();
