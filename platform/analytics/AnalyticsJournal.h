#pragma once
// The stand-in analytics services' shared record on the device: one JSON line per event in
// `<data>/kits/analytics/events.jsonl`, kept under 1 MB (the older lines move to events.jsonl.1).
// Every sink writes here, the social network's app events included.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::analytics {

// Responsibility: appends the stand-ins' events to the journal file, from any thread.
class AnalyticsJournal {
public:
    static constexpr size_t MAX_BYTES = 1u << 20;

    // Starts writing to `file` (app start-up: the data folder's kits/analytics/events.jsonl), which
    // is created if missing; earlier lines stay.
    // Until then, and after Close, events are only kept in memory by the recording kits.
    static void Open(const std::filesystem::path& file);
    static void Close();
    static std::filesystem::path File();
    // The default file in the data folder.
    static std::filesystem::path DefaultFile();

    // One line: {"sink": ..., "kind": ..., "frame": N, ...fields}. `fields` is a JSON object.
    static void Append(const std::string& sink, const std::string& kind, const nlohmann::json& fields);

    // The one-line text form of an event, as tests and people read it: the sink ("design", "event",
    // "engine", "social"), the kind unless it is the design event itself, the id or name, then what
    // the id does not already say: a lone value as a number, else the rest as compact JSON.
    // `design Gold:Shop:Displayed`, `event custom RewardedVideoWatched {"PlacementId":"Photo"}`.
    static std::string Text(const std::string& sink, const std::string& kind, const nlohmann::json& fields);
    // Receives the text form of every event appended, in order, whether or not a file is open
    // (tests); empty stops it.
    using Tap = std::function<void(const std::string& text)>;
    static void SetTap(Tap tap);

    // Events reported since Open, and lines written for them (equal unless the disk failed).
    static uint64_t Reported();
    static uint64_t Written();
};

} // namespace platform::analytics
