#pragma once
// JsonResource: reads a JSON text resource for the loaders of authored content (missions, offers),
// with one clear error line naming the resource and the place when it is missing or cannot be parsed,
// and small typed reads of the members of one entry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class JsonResource {
public:
    JsonResource() = delete;

    // The resource's root object; none, with an error line from `owner`, when the resource is missing,
    // is not JSON (line and column given) or its root is not an object.
    static std::optional<nlohmann::json> Load(std::string_view resourceName, std::string_view owner);
    // The same for a text already read.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view resourceName,
                                               std::string_view owner);

    // A member read the way the engine's JSON utility fills a record: a missing key (or null) leaves
    // `out` at its default and is fine; a value of another type is refused with `why` set.
    static bool ReadInt(const nlohmann::json& entry, const char* key, int32_t& out, std::string& why);
    static bool ReadBool(const nlohmann::json& entry, const char* key, bool& out, std::string& why);
    static bool ReadString(const nlohmann::json& entry, const char* key, std::string& out, std::string& why);
    static bool ReadIntArray(const nlohmann::json& entry, const char* key, std::vector<int32_t>& out,
                             std::string& why);

    // The largest K such that every id 1..K is among `ids` (0 when 1 is not): content whose entries are
    // found by the ids 1 to N keeps the entries up to K.
    static int32_t IdsFromOne(const std::vector<int32_t>& ids);
};
