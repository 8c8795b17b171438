/*
 * Checks the path's status first, so that a missing file, a folder and a device or pipe each get
 * their own wording, then reads the file in blocks of 64 KiB. When it returns false, content is
 * empty; when it returns true, error is left as it was.
 */
#include "engine/core/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

bool FileReader::ReadAll(const fs::path& path, std::string& content, std::string& error, size_t maxBytes)
{
    content.clear();
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = ec && ec != std::errc::no_such_file_or_directory ? ec.message() : "no such file";
        return false;
    }
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    // stdio rather than streams: a read error is an errno here, never an exception.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n > 0) {
            // Tested before appending, so content stays within the limit; a file of exactly
            // maxBytes bytes passes.
            if (content.size() + n > maxBytes) {
                content.clear();
                error = fmt::format("is too large (more than {} bytes)", maxBytes);
                return false;
            }
            content.append(buffer, n);
        }
        // A short read means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes needs a second read, which returns 0.
        if (n < sizeof buffer) {
            if (std::ferror(file.get()) != 0) {
                error = std::strerror(errno);
                content.clear();
                return false;
            }
            return true;
        }
    }
}

} // namespace engine
