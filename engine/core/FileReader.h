#pragma once
// FileReader reads a whole file the user named (a level on the command line, a tool's input) and
// says in plain words why it could not: missing, a folder, unreadable, too large.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class FileReader {
public:
    // The whole file into `content`; false with `error` ("is a folder", "No such file or
    // directory", ...) without naming the file, so the caller can put the name first.
    static bool ReadAll(const std::filesystem::path& path, std::string& content, std::string& error,
                        size_t maxBytes = 64u * 1024u * 1024u);
};

} // namespace engine
