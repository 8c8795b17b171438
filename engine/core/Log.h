#pragma once
// Logging: info, warning and error lines to stderr and, once a file is set, to a log file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine::log {

enum class Level { INFO, WARNING, ERROR };

// Writes one line. Thread-safe; lines are never interleaved.
void Write(Level level, std::string_view message);

// Also append every line to this file (the data folder's log). An empty path stops file logging.
void SetFile(const std::filesystem::path& path);

// A sink sees every line after it is written; tests use it to assert on log output. Returns the
// previous sink. Pass an empty function to remove it.
using Sink = std::function<void(Level, std::string_view)>;
Sink SetSink(Sink sink);

// Silences stderr (the file and the sink still get every line); tests of noisy failure paths use it.
void SetQuiet(bool quiet);

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::INFO, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::WARNING, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::ERROR, fmt::format(format, std::forward<Args>(args)...));
}

// Collects the lines written while it lives, for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::pair<Level, std::string>>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;

private:
    std::vector<std::pair<Level, std::string>> lines;
    Sink previous;
};

} // namespace engine::log
