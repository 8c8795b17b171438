#pragma once
// AutoplayerQueue: a recorded list of swaps for the autoplay of one level, read from the resource
// "AutoplayerQueue/AutoplayerQueue" followed by the level number, as JSON
// {"queue": [{"tile1": [r, c], "tile2": [r, c], "delay": ms}]}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/VectorGeneric2.h"

// One queued swap: the two cells (row, column) and the wait before it in milliseconds.
struct AutoplayerQueueElement {
    VectorGeneric2<int> tile1;
    VectorGeneric2<int> tile2;
    int delay = 0;
};

// Responsibility: holds one level's queued autoplay swaps and hands them out by index.
class AutoplayerQueue {
public:
    // The most elements a queue may hold (larger files are refused).
    static constexpr size_t MAX_ELEMENTS = 100000;

    static std::string ResourceName(int level);
    // None (with a line naming the cause) when the resource is missing or not a queue.
    static std::optional<AutoplayerQueue> Load(int level);
    static std::optional<AutoplayerQueue> Parse(std::string_view json, std::string& error);

    // The element at index, or none past the end.
    const AutoplayerQueueElement* Get(size_t index) const;
    size_t Length() const { return queue.size(); }

    std::vector<AutoplayerQueueElement> queue;
};
