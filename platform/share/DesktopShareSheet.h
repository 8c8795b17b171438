#pragma once
// The desktop's share sheet: the text goes to the clipboard in a window, and to the log always.

#include <string>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace platform::share {

// Responsibility: stands in for the system share sheet on desktop and in headless runs.
class DesktopShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string text;
        std::string title;
        std::string subject;
    };

    void Share(const std::string& text, const std::string& title, const std::string& subject) override;

    const std::vector<Shared>& Shares() const { return shares; }

private:
    std::vector<Shared> shares;
};

} // namespace platform::share
