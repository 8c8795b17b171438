/*
 * Holds JSON objects inside fixed bounds and reads them back by type. Text enters through
 * FromJson, which parses it and hands the value to FromValue; that one insists on an object and
 * has WithinBounds walk the whole tree before a DataObject is built. The setters for strings,
 * objects and lists check the bounds again and refuse without changing anything. The typed getters
 * look the key up through Find and answer a missing key or a wrong type with nothing instead of
 * throwing.
 */
#include "platform/backend/DataObject.h"

#include <limits>

namespace platform::backend {

namespace {

// Depth of nested objects and lists (an empty object is 1), and whether every string is in bounds.
// Iterative, so a hostile value cannot exhaust the stack.
bool WithinBounds(const DataObject::Json& root, std::string* error)
{
    struct Item {
        const DataObject::Json* value;
        int depth;
    };
    // The items point into root instead of copying it, so the tree must not change during the
    // walk.
    std::vector<Item> stack{{&root, 1}};
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        const auto& v = *item.value;
        if (v.is_string() && v.get_ref<const std::string&>().size() > DataObject::MAX_STRING) {
            if (error) {
                *error = "a string longer than 64 KiB";
            }
            return false;
        }
        if (v.is_structured()) {
            // Only objects and lists count as levels. A number inside the 32nd nested object is
            // pushed with depth 33 and passes, while an empty object in the same place is refused.
            if (item.depth > DataObject::MAX_DEPTH) {
                if (error) {
                    *error = "nested deeper than 32";
                }
                return false;
            }
            for (auto it = v.begin(); it != v.end(); ++it) {
                // An iterator has a key only when it walks an object; asking a list's iterator for
                // one throws, so the type test must come first.
                if (v.is_object() && it.key().size() > DataObject::MAX_STRING) {
                    if (error) {
                        *error = "a key longer than 64 KiB";
                    }
                    return false;
                }
                stack.push_back({&*it, item.depth + 1});
            }
        }
    }
    return true;
}

// The number of nested levels, found with the same kind of explicit stack: a plain value gives 0,
// {} gives 1 and {"a":[1]} gives 2.
int Depth(const DataObject::Json& root)
{
    struct Item {
        const DataObject::Json* value;
        int depth;
    };
    int deepest = 0;
    std::vector<Item> stack{{&root, 1}};
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        if (!item.value->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, item.depth);
        for (const auto& child : *item.value) {
            stack.push_back({&child, item.depth + 1});
        }
    }
    return deepest;
}

} // namespace

std::optional<DataObject> DataObject::FromJson(std::string_view text, std::string* error)
{
    if (text.size() > MAX_TEXT) {
        if (error) {
            *error = "larger than 8 MiB";
        }
        return std::nullopt;
    }
    Json value;
    try {
        // A text far too deep is stopped while parsing; the exact bound is checked after.
        value = Json::parse(
            text,
            [](int depth, Json::parse_event_t, Json&) {
                // Throwing ends the parse at once; returning false would only discard this value
                // and read on through the rest of the text.
                if (depth > MAX_DEPTH + 1) {
                    throw std::length_error("too deep");
                }
                return true;
            });
    } catch (const Json::parse_error& e) {
        if (error) {
            *error = "not JSON at byte " + std::to_string(e.byte);
        }
        return std::nullopt;
    } catch (const std::length_error&) {
        if (error) {
            *error = "nested deeper than 32";
        }
        return std::nullopt;
    }
    return FromValue(std::move(value), error);
}

std::optional<DataObject> DataObject::FromValue(Json value, std::string* error)
{
    if (!value.is_object()) {
        if (error) {
            *error = "not an object";
        }
        return std::nullopt;
    }
    if (!WithinBounds(value, error)) {
        return std::nullopt;
    }
    return DataObject(std::move(value));
}

DataObject& DataObject::SetInt(const std::string& key, int32_t value)
{
    json[key] = value;
    return *this;
}

DataObject& DataObject::SetLong(const std::string& key, int64_t value)
{
    json[key] = value;
    return *this;
}

DataObject& DataObject::SetBool(const std::string& key, bool value)
{
    json[key] = value;
    return *this;
}

bool DataObject::SetString(const std::string& key, std::string value)
{
    // Sizes are in bytes, so text with multi-byte characters reaches the bound with fewer than
    // 65536 of them. A refusal leaves an earlier value of the key as it was.
    if (value.size() > MAX_STRING || key.size() > MAX_STRING) {
        return false;
    }
    json[key] = std::move(value);
    return true;
}

bool DataObject::SetObject(const std::string& key, const DataObject& value)
{
    // The 1 added is this object's own level: a value of depth 31 makes 32 and is stored, one of
    // depth 32 would make 33 and is refused.
    if (key.size() > MAX_STRING || Depth(value.json) + 1 > MAX_DEPTH) {
        return false;
    }
    json[key] = value.json;
    return true;
}

bool DataObject::SetObjectList(const std::string& key, const std::vector<DataObject>& values)
{
    Json list = Json::array();
    for (const DataObject& v : values) {
        list.push_back(v.json);
    }
    // The list is a level too, so objects of depth 30 give a list of 31 and 32 in all, the deepest
    // that is accepted.
    if (key.size() > MAX_STRING || Depth(list) + 1 > MAX_DEPTH) {
        return false;
    }
    json[key] = std::move(list);
    return true;
}

void DataObject::Remove(const std::string& key)
{
    // A key that is not there is no error; the object stays the same.
    json.erase(key);
}

const DataObject::Json* DataObject::Find(std::string_view key) const
{
    // The pointer leads into json and is good only until the object next changes, which is why the
    // getters copy what they return.
    auto it = json.find(std::string(key));
    return it == json.end() ? nullptr : &*it;
}

std::optional<bool> DataObject::GetBool(std::string_view key) const
{
    const Json* v = Find(key);
    return v && v->is_boolean() ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}

std::optional<int32_t> DataObject::GetInt(std::string_view key) const
{
    // Reads the wide value first and then narrows: 2147483648 is found by GetLong but is absent
    // here, never wrapped to a negative number.
    std::optional<int64_t> wide = GetLong(key);
    if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*wide);
}

std::optional<int64_t> DataObject::GetLong(std::string_view key) const
{
    const Json* v = Find(key);
    if (!v) {
        return std::nullopt;
    }
    // The library counts unsigned numbers as integers too, so this case must come before the next
    // one. Otherwise 9223372036854775808, one above the largest int64_t, would be converted to a
    // negative value instead of being absent. A number stored as floating point, even 5.0, matches
    // neither case.
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(u);
    }
    if (v->is_number_integer()) {
        return v->get<int64_t>();
    }
    return std::nullopt;
}

std::optional<std::string> DataObject::GetString(std::string_view key) const
{
    const Json* v = Find(key);
    return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<DataObject> DataObject::GetObject(std::string_view key) const
{
    const Json* v = Find(key);
    return v && v->is_object() ? std::optional<DataObject>(DataObject(*v)) : std::nullopt;
}

std::optional<std::vector<DataObject>> DataObject::GetObjectList(std::string_view key) const
{
    const Json* v = Find(key);
    if (!v || !v->is_array()) {
        return std::nullopt;
    }
    // An empty list gives an empty vector, which callers can tell from a missing key. A single
    // element that is not an object makes the whole list absent, so no shortened list is returned.
    std::vector<DataObject> list;
    for (const Json& element : *v) {
        if (!element.is_object()) {
            return std::nullopt;
        }
        list.push_back(DataObject(element));
    }
    return list;
}

bool DataObject::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

std::vector<std::string> DataObject::Keys() const
{
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

} // namespace platform::backend
