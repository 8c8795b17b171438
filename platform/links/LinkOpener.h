#pragma once
// Opening links outside the game: web pages in the browser and the game's page in the store.

#include <string>
#include <string_view>

namespace platform::links {

// Responsibility: the interface of the platform's link opener; it refuses anything but web and
// store links before the platform sees them.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Opens an http, https or market link; false (with a log line) for an empty link, another
    // scheme, or one with spaces or control characters.
    bool Open(const std::string& url);

    static bool IsOpenable(std::string_view url);

protected:
    // Only ever called with a link that passed IsOpenable.
    virtual bool OpenChecked(const std::string& url) = 0;
};

} // namespace platform::links
