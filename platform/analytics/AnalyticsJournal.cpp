/*
 * Writes analytics events as JSON lines to one file, with all state in a single process-wide
 * struct behind one mutex. Append builds its line before taking the lock, then hands the text form
 * to the tap, counts the event, moves a full file aside and writes. Open must come first for
 * anything to reach the disk, and it also resets the counters and the failure flag. After a
 * failure Append goes on counting events but writes nothing until the next Open.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <cmath>
#include <fstream>
#include <map>
#include <vector>
#include <mutex>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/kit/KitFiles.h"

namespace platform::analytics {

namespace {

struct Journal {
    std::mutex mutex;
    // An empty path means closed.
    std::filesystem::path file;
    bool failed = false;
    uint64_t reported = 0;
    uint64_t written = 0;
    AnalyticsJournal::Tap tap;
};

// Built on first use, which C++ makes thread-safe, so callers need no set-up order.
Journal& State()
{
    static Journal journal;
    return journal;
}

// A whole number without its fraction, any other in the library's shortest form.
std::string NumberText(const nlohmann::json& value)
{
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The bound keeps the cast well inside long long: 5.0 gives "5" where dump would give
        // "5.0", while 2.5 and infinities fall through to dump.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<long long>(d));
        }
    }
    return value.dump();
}

} // namespace

std::string AnalyticsJournal::Text(const std::string& sink, const std::string& kind, const nlohmann::json& fields)
{
    // Fields that the id or name already spells out, by sink and kind. A progression
    // "Start:Level:12" loses its three parts here, but a score would stay visible.
    static const std::map<std::string, std::vector<std::string>> summarised = {
        {"design/resource", {"flow", "currency", "itemType", "itemId", "amount"}},
        {"design/progression", {"status", "progression01", "progression02"}},
        {"design/business", {"currency", "amount", "itemType", "itemId"}},
        {"design/dimension", {"dimension", "value"}},
        {"events/levelUp", {"level"}},
    };
    std::string label = sink == "events" ? "event" : sink;
    std::string text = label;
    // Sink and kind "design" give just "design"; sink "events" with kind "custom" gives "event
    // custom".
    if (kind != label) {
        text += " " + kind;
    }
    nlohmann::json rest = fields.is_object() ? fields : nlohmann::json::object();
    // Id goes before name. An empty text is removed without leaving a double space, and one that
    // is not a string stays among the rest.
    for (const char* key : {"id", "name"}) {
        auto it = rest.find(key);
        if (it != rest.end() && it->is_string()) {
            if (!it->get<std::string>().empty()) {
                text += " " + it->get<std::string>();
            }
            rest.erase(it);
        }
    }
    // The lookup uses the raw sink, "events/levelUp", not the shortened label.
    if (auto it = summarised.find(sink + "/" + kind); it != summarised.end()) {
        for (const auto& key : it->second) {
            rest.erase(key);
        }
    }
    if (rest.empty()) {
        return text;
    }
    if (rest.size() == 1 && rest.contains("value") && rest["value"].is_number()) {
        return text + " " + NumberText(rest["value"]);
    }
    // Unwraps a lone params object, copying it first because it lives inside the value being
    // replaced. Empty params still print as {}, since the emptiness test is already past.
    if (rest.size() == 1 && rest.contains("params") && rest["params"].is_object()) {
        rest = nlohmann::json(rest["params"]);
    }
    // Invalid UTF-8 is replaced; the default handler would throw.
    return text + " " + rest.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsJournal::SetTap(Tap tap)
{
    auto& j = State();
    std::lock_guard lock(j.mutex);
    // Append calls the tap under this same lock, so once SetTap returns the old tap is no longer
    // running. A tap must not call back into the journal, or it would deadlock.
    j.tap = std::move(tap);
}

void AnalyticsJournal::Open(const std::filesystem::path& file)
{
    auto& j = State();
    std::lock_guard lock(j.mutex);
    j.file = file;
    j.failed = false;
    j.reported = 0;
    j.written = 0;
    // Append mode creates a missing file and keeps existing lines. The stream closes at the end of
    // this function; Append opens its own each time.
    std::ofstream touch(file, std::ios::app | std::ios::binary);
    if (!touch) {
        j.failed = true;
        engine::log::Error("Can't open the analytics journal {}", file.string());
    }
}

uint64_t AnalyticsJournal::Reported()
{
    auto& j = State();
    std::lock_guard lock(j.mutex);
    return j.reported;
}

uint64_t AnalyticsJournal::Written()
{
    auto& j = State();
    std::lock_guard lock(j.mutex);
    return j.written;
}

void AnalyticsJournal::Close()
{
    auto& j = State();
    std::lock_guard lock(j.mutex);
    // The counters stay readable until the next Open.
    j.file.clear();
}

std::filesystem::path AnalyticsJournal::File()
{
    auto& j = State();
    std::lock_guard lock(j.mutex);
    return j.file;
}

std::filesystem::path AnalyticsJournal::DefaultFile() { return kit::KitFiles::Folder("analytics") / "events.jsonl"; }

void AnalyticsJournal::Append(const std::string& sink, const std::string& kind, const nlohmann::json& fields)
{
    nlohmann::json line = nlohmann::json::object();
    line["sink"] = sink;
    line["kind"] = kind;
    if (engine::Engine::Current() != nullptr) {
        line["frame"] = engine::Time::FrameCount();
    }
    // Copied last, so a field called "sink", "kind" or "frame" replaces the value set above.
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            line[key] = value;
        }
    }
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    auto& j = State();
    std::lock_guard lock(j.mutex);
    if (j.tap) {
        j.tap(Text(sink, kind, fields));
    }
    if (j.file.empty()) {
        return;
    }
    // Counted before the failure check, so Reported runs ahead of Written once writing has failed.
    ++j.reported;
    if (j.failed) {
        return;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(j.file, ec);
    // With 1048000 bytes on disk, a 600-byte line would pass 1048576, so the file moves first;
    // reaching the limit exactly does not move it. The rename replaces an earlier ".1", and if it
    // fails the line still goes to the current file.
    if (!ec && size + text.size() > MAX_BYTES) {
        std::filesystem::path older = j.file;
        older += ".1";
        std::filesystem::rename(j.file, older, ec);
    }
    std::ofstream out(j.file, std::ios::app | std::ios::binary);
    out << text;
    if (out) {
        ++j.written;
    } else {
        // Once: a full disk must not flood the log.
        j.failed = true;
        engine::log::Error("Can't append to the analytics journal {}", j.file.string());
    }
}

} // namespace platform::analytics
