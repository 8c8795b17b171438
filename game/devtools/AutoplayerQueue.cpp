/*
 * Turns a JSON text into a list of timed swaps. Load fetches the text for a level and gives it to
 * Parse, which checks each element and uses ReadCell for the coordinates. One bad element refuses
 * the whole queue, so a returned queue is never a partial one. Parse only describes the cause in
 * error; Load is what logs it.
 */
#include "game/devtools/AutoplayerQueue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Writes cell only on success. Whether the cell lies on a board is not decided here.
bool ReadCell(const nlohmann::json& value, VectorGeneric2<int>& cell)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
        return false;
    }
    long long r = value[0].get<long long>();
    long long c = value[1].get<long long>();
    // Tested on the wide values, so that the casts to int below cannot lose digits.
    if (r < -1000000 || r > 1000000 || c < -1000000 || c > 1000000) {
        return false;
    }
    cell = {static_cast<int>(r), static_cast<int>(c)};
    return true;
}

} // namespace

std::string AutoplayerQueue::ResourceName(int level) { return "AutoplayerQueue/AutoplayerQueue" + std::to_string(level); }

std::optional<AutoplayerQueue> AutoplayerQueue::Parse(std::string_view json, std::string& error)
{
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto it = root.find("queue");
    if (it == root.end() || !it->is_array()) {
        error = "no \"queue\" array";
        return std::nullopt;
    }
    if (it->size() > MAX_ELEMENTS) {
        error = "more than " + std::to_string(MAX_ELEMENTS) + " elements";
        return std::nullopt;
    }
    AutoplayerQueue result;
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& e = (*it)[i];
        AutoplayerQueueElement element;
        auto delay = e.is_object() ? e.find("delay") : e.end();
        // The element is const, and operator[] on a const object needs an existing key, so the
        // contains tests must come first.
        if (!e.is_object() || !e.contains("tile1") || !e.contains("tile2") || !ReadCell(e["tile1"], element.tile1) ||
            !ReadCell(e["tile2"], element.tile2)) {
            error = "element " + std::to_string(i) + " needs \"tile1\" and \"tile2\" as [row, column]";
            return std::nullopt;
        }
        // A missing delay keeps the default of 0. A value of 1500 is accepted, while 1.5 or -1
        // refuses the queue; the upper limit is one hour.
        if (delay != e.end()) {
            if (!delay->is_number_integer() || delay->get<long long>() < 0 || delay->get<long long>() > 3600000) {
                error = "element " + std::to_string(i) + " has a \"delay\" that is not 0 to 3600000 ms";
                return std::nullopt;
            }
            element.delay = static_cast<int>(delay->get<long long>());
        }
        result.queue.push_back(element);
    }
    return result;
}

std::optional<AutoplayerQueue> AutoplayerQueue::Load(int level)
{
    std::string name = ResourceName(level);
    std::optional<std::string> text;
    // A resource that fails to read is logged as an error, one that does not exist only as a
    // warning; both give no queue.
    try {
        text = engine::Resources::TryLoadText(name);
    } catch (const std::exception& e) {
        engine::log::Error("AutoplayerQueue: {} can't be read: {}", name, e.what());
        return std::nullopt;
    }
    if (!text) {
        engine::log::Warning("AutoplayerQueue: no {}; autoplay plays hint moves", name);
        return std::nullopt;
    }
    std::string error;
    std::optional<AutoplayerQueue> queue = Parse(*text, error);
    if (!queue) {
        engine::log::Error("AutoplayerQueue: {} is refused: {}; autoplay plays hint moves", name, error);
    }
    return queue;
}

// The pointer leads into the vector, so it is valid only until queue is changed or destroyed.
const AutoplayerQueueElement* AutoplayerQueue::Get(size_t index) const
{
    return index < queue.size() ? &queue[index] : nullptr;
}
