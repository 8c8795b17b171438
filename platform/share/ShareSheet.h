#pragma once
// The system share sheet, through which the player sends an invitation text.

#include <string>

namespace platform::share {

// Responsibility: the interface of the platform's share sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Share(const std::string& text, const std::string& title, const std::string& subject) = 0;
};

} // namespace platform::share
