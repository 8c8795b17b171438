#pragma once
// The backend's data object: an ordered JSON object (keys keep the order they were added in, which
// the server and the logs see). Reads by key are typed and give nothing when the key is missing or
// holds another type. Objects from outside are bounded: nesting deeper than 32 and strings longer than
// 64 KiB are refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::backend {

// Responsibility: one ordered key-value object of the backend, with typed, bounded access.
class DataObject {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int MAX_DEPTH = 32;
    static constexpr size_t MAX_STRING = 64 * 1024;
    // A whole JSON text larger than this is refused before parsing.
    static constexpr size_t MAX_TEXT = 8u << 20;

    DataObject() : json(Json::object()) {}

    // Parses an object; nothing (and `error` says why) for bad JSON, a non-object or a value over
    // the bounds.
    static std::optional<DataObject> FromJson(std::string_view text, std::string* error = nullptr);
    // Checks a JSON value against the same rules.
    static std::optional<DataObject> FromValue(Json value, std::string* error = nullptr);

    // Writes, in the caller's order; setting a present key replaces its value in place. A string over
    // the bound or an object that would nest too deep is refused (false).
    DataObject& SetInt(const std::string& key, int32_t value);
    DataObject& SetLong(const std::string& key, int64_t value);
    DataObject& SetBool(const std::string& key, bool value);
    bool SetString(const std::string& key, std::string value);
    bool SetObject(const std::string& key, const DataObject& value);
    bool SetObjectList(const std::string& key, const std::vector<DataObject>& values);
    void Remove(const std::string& key);

    std::optional<bool> GetBool(std::string_view key) const;
    // Whole numbers only; a value outside 32 bits is absent for GetInt.
    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<int64_t> GetLong(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<DataObject> GetObject(std::string_view key) const;
    // A list whose every element is an object; absent otherwise.
    std::optional<std::vector<DataObject>> GetObjectList(std::string_view key) const;

    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;
    bool Empty() const { return json.empty(); }
    std::string ToJson() const { return json.dump(); }
    const Json& Value() const { return json; }

    bool operator==(const DataObject& other) const { return json == other.json; }

private:
    explicit DataObject(Json value) : json(std::move(value)) {}
    const Json* Find(std::string_view key) const;

    Json json;
};

} // namespace platform::backend
