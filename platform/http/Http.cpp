/*
 * Encodes query parts and checks addresses by scanning characters, without fully parsing them.
 * Query relies on Encode for keys and values, and IsWebAddress on Scheme; the HTTP client tests an
 * address here before fetching it.
 */
#include "platform/http/Http.h"

#include <cctype>

namespace platform::http {

std::string Http::Encode(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // As a plain char, a byte above 0x7F could be negative, which isalnum does not accept and
        // which would break the table index below.
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // A space, 0x20, takes digits 2 and 0 and becomes %20.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

std::string Http::Query(const Pairs& pairs)
{
    std::string out;
    for (const auto& [key, value] : pairs) {
        out += out.empty() ? '?' : '&';
        out += Encode(key);
        out += '=';
        out += Encode(value);
    }
    return out;
}

std::string Http::WithoutQuery(std::string_view url)
{
    // Without a match, cut is npos and the whole address is kept.
    size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

std::string Http::Scheme(std::string_view url)
{
    size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (char ch : url.substr(0, colon)) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool Http::IsWebAddress(std::string_view url)
{
    std::string scheme = Scheme(url);
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    std::string_view rest = url.substr(scheme.size() + 3);
    size_t hostEnd = rest.find_first_of("/?#");
    return !rest.substr(0, hostEnd).empty();
}

} // namespace platform::http
