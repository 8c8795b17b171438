/*
 * Sends each message to stderr unless quiet, to a file if one is open, and to a sink if one is
 * set. One shared State holds these behind a mutex. Capture installs its own sink and puts the
 * earlier one back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::log {

namespace {

struct State {
    std::mutex mutex;
    std::ofstream file;
    Sink sink;
    bool quiet = false;
};

State& GetState()
{
    // Built on first use, so logging already works while other files' static objects are being
    // constructed.
    static State state;
    return state;
}

const char* Prefix(Level level)
{
    switch (level) {
    case Level::INFO:
        return "info";
    case Level::WARNING:
        return "warning";
    case Level::ERROR:
        return "error";
    }
    return "?";
}

} // namespace

void Write(Level level, std::string_view message)
{
    State& state = GetState();
    Sink sink;
    {
        std::lock_guard lock(state.mutex);
        if (!state.quiet) {
            std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        }
        if (state.file.is_open()) {
            state.file << '[' << Prefix(level) << "] " << message << '\n';
            state.file.flush();
        }
        // Copied here and called after the lock is released: the mutex is not recursive, so a sink
        // that logs or calls SetSink under it would deadlock.
        sink = state.sink;
    }
    if (sink) {
        sink(level, message);
    }
}

void SetFile(const std::filesystem::path& path)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) {
        state.file.close();
    }
    if (!path.empty()) {
        state.file.open(path, std::ios::app);
    }
}

Sink SetSink(Sink sink)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

void SetQuiet(bool quiet)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.quiet = quiet;
}

Capture::Capture()
{
    previous = SetSink([this](Level level, std::string_view message) { lines.emplace_back(level, std::string(message)); });
}

Capture::~Capture() { SetSink(std::move(previous)); }

bool Capture::Contains(std::string_view text) const
{
    for (const auto& line : lines) {
        if (line.second.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine::log
