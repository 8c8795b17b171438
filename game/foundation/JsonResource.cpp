/*
 * Turns a text resource into a JSON object and reads typed members out of its entries. Load
 * fetches the text and passes it to Parse, which logs what is wrong and returns nothing on
 * failure. The Read functions log nothing: they report a wrong type through their result and
 * `why`, leaving the message to the caller.
 */
#include "game/foundation/JsonResource.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// 1-based line and column of a byte offset.
void Place(std::string_view text, size_t offset, size_t& line, size_t& column)
{
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

bool IsInt32(const nlohmann::json& value)
{
    // Unsigned values are tested first because is_number_integer is true for them as well, and one
    // above the int64_t range would turn negative in the conversion below. 2147483647 passes and
    // 2147483648 does not; 1.0 is stored as a floating-point number and is refused too.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

} // namespace

std::optional<nlohmann::json> JsonResource::Load(std::string_view resourceName, std::string_view owner)
{
    std::optional<std::string> text = engine::Resources::TryLoadText(resourceName);
    if (!text) {
        engine::log::Error("{}: the resource {} is missing", owner, resourceName);
        return std::nullopt;
    }
    return Parse(*text, resourceName, owner);
}

std::optional<nlohmann::json> JsonResource::Parse(std::string_view text, std::string_view resourceName,
                                                  std::string_view owner)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        size_t line = 0;
        size_t column = 0;
        // `byte` is the 1-based position of the character that stopped the parser.
        Place(text, error.byte > 0 ? error.byte - 1 : 0, line, column);
        engine::log::Error("{}: the resource {} is not valid JSON at line {}, column {}: {}", owner, resourceName, line,
                           column, error.what());
        return std::nullopt;
    }
    // Valid JSON such as [] or 5 parses without an error but has no members to look up by key.
    if (!document.is_object()) {
        engine::log::Error("{}: the resource {} does not hold a JSON object at line 1, column 1", owner, resourceName);
        return std::nullopt;
    }
    return document;
}

bool JsonResource::ReadInt(const nlohmann::json& entry, const char* key, int32_t& out, std::string& why)
{
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return true;
    if (!IsInt32(*it)) {
        // On a refusal `out` keeps its earlier value, and `why` names the key so the caller can
        // add which entry it came from.
        why = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    out = it->get<int32_t>();
    return true;
}

bool JsonResource::ReadBool(const nlohmann::json& entry, const char* key, bool& out, std::string& why)
{
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return true;
    if (!it->is_boolean()) {
        why = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool JsonResource::ReadString(const nlohmann::json& entry, const char* key, std::string& out, std::string& why)
{
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return true;
    if (!it->is_string()) {
        why = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool JsonResource::ReadIntArray(const nlohmann::json& entry, const char* key, std::vector<int32_t>& out,
                                std::string& why)
{
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return true;
    if (!it->is_array()) {
        why = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // Collected apart from `out`, so a bad element halfway through leaves the caller's list whole.
    // A list that is present replaces the old contents, even when it is empty.
    std::vector<int32_t> values;
    for (const auto& value : *it) {
        if (!IsInt32(value)) {
            why = std::string("\"") + key + "\" holds something other than whole numbers";
            return false;
        }
        values.push_back(value.get<int32_t>());
    }
    out = std::move(values);
    return true;
}

int32_t JsonResource::IdsFromOne(const std::vector<int32_t>& ids)
{
    // `reach` is the largest id up to which no gap was found: {2, 1, 4, 2} gives 2, because 3 is
    // absent. Order and duplicates do not matter. Each step searches the whole list again, which
    // suits short lists.
    int32_t reach = 0;
    while (std::find(ids.begin(), ids.end(), reach + 1) != ids.end())
        ++reach;
    return reach;
}
