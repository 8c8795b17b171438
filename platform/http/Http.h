#pragma once
// Helpers for building and quoting addresses. Outside values (ids, tokens, numbers) reach a query
// string only through Query, so a value cannot add keys or change the path.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::http {

// Responsibility: percent-encoding of query values and safe forms of addresses for the log.
class Http {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // "?k1=v1&k2=v2" with keys and values percent-encoded (everything but A-Z a-z 0-9 - . _ ~).
    static std::string Query(const Pairs& pairs);
    // One percent-encoded component.
    static std::string Encode(std::string_view text);
    // The address without its query and fragment: what the log may show.
    static std::string WithoutQuery(std::string_view url);
    // The lower-case scheme before "://", or "" when there is none.
    static std::string Scheme(std::string_view url);
    // http or https with a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);
};

} // namespace platform::http
