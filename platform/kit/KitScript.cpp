#include "platform/kit/KitScript.h"

#include <algorithm>

namespace platform::kit {

// A std::mutex can't be copied, so the members start from their defaults and the assignment copies
// the rest under lock.
KitScript::KitScript(const KitScript& other)
{
    *this = other;
}

KitScript& KitScript::operator=(const KitScript& other)
{
    // Self-assignment must leave here, as the line below would lock the same mutex twice.
    if (this == &other) {
        return *this;
    }
    // Locks both without deadlock, even when two threads assign a pair of scripts to each other.
    // Each object keeps its own mutex.
    std::scoped_lock lock(mutex, other.mutex);
    latency = other.latency;
    offline = other.offline;
    seed = other.seed;
    fails = other.fails;
    drops = other.drops;
    delays = other.delays;
    values = other.values;
    return *this;
}

void KitScript::SetLatency(int frames)
{
    std::lock_guard lock(mutex);
    latency = std::max(1, frames);
}

int KitScript::Latency() const
{
    std::lock_guard lock(mutex);
    return latency;
}

void KitScript::SetOffline(bool value)
{
    std::lock_guard lock(mutex);
    offline = value;
}

bool KitScript::Offline() const
{
    std::lock_guard lock(mutex);
    return offline;
}

void KitScript::SetSeed(uint64_t value)
{
    std::lock_guard lock(mutex);
    seed = value;
}

uint64_t KitScript::Seed() const
{
    std::lock_guard lock(mutex);
    return seed;
}

// Faults of one name queue up and play in order: two with error "a", then one with "b", fail three
// calls as a, a, b.
void KitScript::FailNext(const std::string& operation, int count, std::string error)
{
    if (count <= 0) {
        return;
    }
    std::lock_guard lock(mutex);
    fails[operation].push_back(Fault{count, std::move(error), DropWhen::BEFORE_APPLY, 0});
}

void KitScript::DropNext(const std::string& operation, int count, DropWhen when)
{
    if (count <= 0) {
        return;
    }
    std::lock_guard lock(mutex);
    drops[operation].push_back(Fault{count, {}, when, 0});
}

void KitScript::DelayNext(const std::string& operation, int count, int frames)
{
    // A delay of no frames would use up its count without any effect, so it isn't stored.
    if (count <= 0 || frames <= 0) {
        return;
    }
    std::lock_guard lock(mutex);
    delays[operation].push_back(Fault{count, {}, DropWhen::BEFORE_APPLY, frames});
}

void KitScript::ClearFaults()
{
    std::lock_guard lock(mutex);
    fails.clear();
    drops.clear();
    delays.clear();
}

// Uses up one count of the oldest fault under `name` and copies it to `taken`; false leaves both
// untouched. The caller must hold the mutex. An empty name, such as Next's default key, matches
// nothing.
bool KitScript::Take(Faults& faults, std::string_view name, Fault* taken)
{
    if (name.empty()) {
        return false;
    }
    auto it = faults.find(name);
    if (it == faults.end() || it->second.empty()) {
        return false;
    }
    // Copied before counting down, because the erase below destroys the entry `front` refers to. A
    // count of 2 drops to 1 on the first call; the second removes the entry, and the name too once
    // its list is empty.
    Fault& front = it->second.front();
    *taken = front;
    if (--front.count <= 0) {
        it->second.erase(it->second.begin());
        if (it->second.empty()) {
            faults.erase(it);
        }
    }
    return true;
}

KitDecision KitScript::Next(std::string_view operation, std::string_view key)
{
    std::lock_guard lock(mutex);
    KitDecision d;
    d.latencyFrames = latency;
    if (offline) {
        d.offline = true;
        return d;
    }
    auto take = [&](Faults& faults, Fault* fault) {
        // The first match ends the search, so a call uses at most one fault of each kind and the
        // less specific counts stay whole. With one fault under "Login" and one under "*", the
        // first Login call takes its own and the second takes the "*" one.
        return Take(faults, key, fault) || Take(faults, operation, fault) || Take(faults, ANY, fault);
    };
    Fault fault;
    if (take(fails, &fault)) {
        d.fail = true;
        d.error = fault.error;
    }
    // Failures, drops and delays are looked up independently, so one call can use up one of each.
    if (take(drops, &fault)) {
        d.drop = true;
        d.dropWhen = fault.when;
    }
    // A latency of 2 with a scripted delay of 30 gives 32 frames.
    if (take(delays, &fault)) {
        d.latencyFrames += fault.frames;
    }
    return d;
}

void KitScript::SetValue(const std::string& name, nlohmann::json value)
{
    std::lock_guard lock(mutex);
    values[name] = std::move(value);
}

std::optional<nlohmann::json> KitScript::Value(const std::string& name) const
{
    std::lock_guard lock(mutex);
    auto it = values.find(name);
    if (it == values.end()) {
        return std::nullopt;
    }
    return it->second;
}

double KitScript::Number(const std::string& name, double fallback) const
{
    auto v = Value(name);
    // Value returns a copy made under the lock, so it is read here without one. A missing name or
    // another JSON type gives the fallback; whole numbers count as numbers too.
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool KitScript::Flag(const std::string& name, bool fallback) const
{
    auto v = Value(name);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string KitScript::Text(const std::string& name, const std::string& fallback) const
{
    auto v = Value(name);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

namespace {

// Accepts whole numbers from 0 to 1000000 and leaves `out` alone otherwise. The range is checked
// in 64 bits before narrowing to int; 2.0 is refused because JSON holds it as a float.
bool ReadCount(const nlohmann::json& value, int& out)
{
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1000000) {
        return false;
    }
    out = value.get<int>();
    return true;
}

} // namespace

// Takes no lock of its own: each setter locks separately, so another thread may see a script half
// applied. Settings and values overwrite, but faults add to those pending, so applying the same
// script twice doubles its counts.
void KitScript::Apply(const nlohmann::json& script, std::vector<std::string>& errors)
{
    if (!script.is_object()) {
        errors.push_back("(script): not an object");
        return;
    }
    for (const auto& [member, value] : script.items()) {
        if (member == "latencyFrames") {
            int frames = 0;
            // SetLatency would raise 0 to 1; a script that says 0 is reported instead.
            if (ReadCount(value, frames) && frames >= 1) {
                SetLatency(frames);
            } else {
                errors.push_back("latencyFrames: not a whole number of frames from 1");
            }
        } else if (member == "offline") {
            if (value.is_boolean()) {
                SetOffline(value.get<bool>());
            } else {
                errors.push_back("offline: not true or false");
            }
        } else if (member == "seed") {
            // The parser stores whole numbers from 0 up as unsigned, so 7 passes while -1 and 7.0
            // don't.
            if (value.is_number_unsigned()) {
                SetSeed(value.get<uint64_t>());
            } else {
                errors.push_back("seed: not a whole number from 0");
            }
        } else if (member == "fail" || member == "drop" || member == "delay") {
            if (!value.is_object()) {
                errors.push_back(member + ": not an object of operations");
                continue;
            }
            for (const auto& [operation, entry] : value.items()) {
                std::string place = member + "." + operation;
                int count = 0;
                std::string error;
                DropWhen when = DropWhen::BEFORE_APPLY;
                int frames = 0;
                bool ok = true;
                if (entry.is_object()) {
                    // Each check runs only while `ok` holds, and contains comes first because
                    // operator[] on a const object needs the key to exist. A count of 0 is valid
                    // but adds no fault.
                    ok = entry.contains("count") && ReadCount(entry["count"], count);
                    if (ok && entry.contains("error")) {
                        ok = entry["error"].is_string();
                        if (ok) {
                            error = entry["error"].get<std::string>();
                        }
                    }
                    if (ok && entry.contains("when")) {
                        // A value that isn't a string compares unequal to both words and is
                        // refused without throwing.
                        ok = entry["when"] == "before" || entry["when"] == "after";
                        when = entry["when"] == "after" ? DropWhen::AFTER_APPLY : DropWhen::BEFORE_APPLY;
                    }
                    if (ok && member == "delay") {
                        ok = entry.contains("frames") && ReadCount(entry["frames"], frames) && frames > 0;
                    }
                } else {
                    // The short form is a bare count, as in "Login": 1. A delay has none, since it
                    // also needs its frames.
                    ok = member != "delay" && ReadCount(entry, count);
                }
                if (!ok) {
                    errors.push_back(place + ": not a count or an entry with a valid count" +
                                     (member == "delay" ? ", frames" : member == "drop" ? ", when" : ", error"));
                    continue;
                }
                if (member == "fail") {
                    FailNext(operation, count, error);
                } else if (member == "drop") {
                    DropNext(operation, count, when);
                } else {
                    DelayNext(operation, count, frames);
                }
            }
        } else if (member == "values") {
            if (!value.is_object()) {
                errors.push_back("values: not an object");
                continue;
            }
            // Any JSON type is stored; the type matters only when Number, Flag or Text reads it.
            for (const auto& [name, v] : value.items()) {
                SetValue(name, v);
            }
        } else {
            errors.push_back(member + ": unknown member");
        }
    }
}

} // namespace platform::kit
