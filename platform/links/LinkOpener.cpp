/*
 * Decides by length, scheme and characters whether a link may leave the game, and hands only those
 * that pass to the subclass's OpenChecked().
 */
#include "platform/links/LinkOpener.h"

#include "engine/core/Log.h"
#include "platform/http/Http.h"

namespace platform::links {

namespace {
constexpr size_t maxLinkLength = 2048;
}

bool LinkOpener::IsOpenable(std::string_view url)
{
    if (url.empty() || url.size() > maxLinkLength) {
        return false;
    }
    if (http::Http::IsWebAddress(url)) {
        return true;
    }
    if (http::Http::Scheme(url) != "market") {
        return false;
    }
    std::string_view rest = url.substr(std::string_view("market://").size());
    if (rest.empty()) {
        return false;
    }
    // Only market links get here. The cast keeps bytes from 0x80 up above the 0x20 test where char
    // is signed, so UTF-8 text passes.
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool LinkOpener::Open(const std::string& url)
{
    if (!IsOpenable(url)) {
        std::string scheme = http::Http::Scheme(url);
        engine::log::Warning("Link not opened: {}", url.empty() ? std::string("the link is empty")
                                                                 : "only http, https and market links are opened (scheme '" +
                                                                       scheme + "')");
        return false;
    }
    return OpenChecked(url);
}

} // namespace platform::links
