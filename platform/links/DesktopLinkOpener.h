#pragma once
// The desktop's link opener: the system's default handler in a window, a record otherwise.

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"

namespace platform::links {

// Responsibility: hands checked links to SDL_OpenURL in a window (never a shell); headless runs and
// CI only record them.
class DesktopLinkOpener : public LinkOpener {
public:
    // The links handed over or recorded, in order.
    const std::vector<std::string>& Opened() const { return opened; }

protected:
    bool OpenChecked(const std::string& url) override;

private:
    std::vector<std::string> opened;
};

} // namespace platform::links
