#pragma once
// The faults and timings a stand-in kit plays on demand: the latency of its answers in frames, the
// next N calls of an operation (or event key) failing, dropped or delayed, being offline, and named
// values a stand-in reads (an eCPM, whether a purchase is approved, ...). Tests set it directly; a
// run reads it from `--kits FILE` (see KitScripts). Thread-safe: some kits call from worker threads.
//
// JSON form of one kit's script (every member optional):
//   {"latencyFrames": 2, "offline": false, "seed": 7,
//    "fail":  {"UPDATE_PROFILE": 1, "Login": {"count": 2, "error": "network down"}},
//    "drop":  {"GET_PROFILE": 1, "UPDATE_PROFILE": {"count": 1, "when": "after"}},
//    "delay": {"GraphGet": {"count": 3, "frames": 30}},
//    "values": {"ecpm": 1.15, "approve": false}}

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::kit {

// Whether a dropped backend request had been applied on the server before its reply was lost.
enum class DropWhen { BEFORE_APPLY, AFTER_APPLY };

// What the stand-in does with one call.
struct KitDecision {
    bool offline = false;
    bool fail = false;
    std::string error;             // the failure's text ("" = the stand-in's own)
    bool drop = false;             // no answer at all
    DropWhen dropWhen = DropWhen::BEFORE_APPLY;
    int latencyFrames = 2;         // frames until the answer (latency plus any scripted delay)

    bool Answers() const { return !drop; }
};

// Responsibility: one stand-in's fault script, consumed call by call.
class KitScript {
public:
    static constexpr int DEFAULT_LATENCY = 2;
    // The name that matches every operation.
    static constexpr const char* ANY = "*";

    KitScript() = default;
    KitScript(const KitScript& other);
    KitScript& operator=(const KitScript& other);

    void SetLatency(int frames);
    int Latency() const;
    void SetOffline(bool offline);
    bool Offline() const;
    void SetSeed(uint64_t seed);
    uint64_t Seed() const;

    // The next `count` calls of `operation` (an operation name, an event key or ANY) fail.
    void FailNext(const std::string& operation, int count = 1, std::string error = {});
    // The next `count` calls get no answer; the backend applies them first when `when` says so.
    void DropNext(const std::string& operation, int count = 1, DropWhen when = DropWhen::BEFORE_APPLY);
    // The next `count` calls answer `frames` frames later than the latency.
    void DelayNext(const std::string& operation, int count, int frames);
    // Forgets every pending fault (latency, offline and values stay).
    void ClearFaults();

    // Decides one call and uses up what it matched: the key's own entries first (an event key), then
    // the operation's, then ANY's. Offline decides nothing else.
    KitDecision Next(std::string_view operation, std::string_view key = {});

    // Named values of the stand-in.
    void SetValue(const std::string& name, nlohmann::json value);
    std::optional<nlohmann::json> Value(const std::string& name) const;
    double Number(const std::string& name, double fallback) const;
    bool Flag(const std::string& name, bool fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;

    // Applies a JSON script (form above) over this one. Every member that is not understood is
    // reported in `errors` as "place: why" (place like "fail.UPDATE_PROFILE") and skipped; the rest
    // applies.
    void Apply(const nlohmann::json& script, std::vector<std::string>& errors);

private:
    struct Fault {
        int count = 0;
        std::string error;
        DropWhen when = DropWhen::BEFORE_APPLY;
        int frames = 0;
    };
    using Faults = std::map<std::string, std::vector<Fault>, std::less<>>;

    static bool Take(Faults& faults, std::string_view name, Fault* taken);

    mutable std::mutex mutex;
    int latency = DEFAULT_LATENCY;
    bool offline = false;
    uint64_t seed = 1;
    Faults fails;
    Faults drops;
    Faults delays;
    std::map<std::string, nlohmann::json> values;
};

} // namespace platform::kit
