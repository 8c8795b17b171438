/*
 * Checks DataObject as a typed, ordered JSON object: reads that give nothing on a wrong type,
 * writes that keep key order, and limits on nesting and string length. The limits are tried both
 * on parsed text and on objects built through the setters, since data can enter by either way.
 */
#include "platform/backend/DataObject.h"

#include <gtest/gtest.h>

using platform::backend::DataObject;

namespace {

TEST(DataObjectTest, TypedReadsAreAbsentOnAMissingKeyOrAnotherType)
{
    auto o = DataObject::FromJson(R"({"b": true, "i": 7, "big": 5000000000, "neg": -3, "f": 1.5, "s": "x",
                                       "o": {"k": 1}, "l": [{"a": 1}, {"a": 2}], "mixed": [{"a": 1}, 2], "n": null})");
    ASSERT_TRUE(o);
    struct Row {
        const char* key;
        // Which typed getters must return a value for the key. The sets may overlap: 7 reads as
        // int and as long, while 5000000000 does not fit a 32-bit int and reads as long only.
        bool isBool, isInt, isLong, isString, isObject, isList;
    };
    const Row rows[] = {
        {"b", true, false, false, false, false, false},     {"i", false, true, true, false, false, false},
        {"big", false, false, true, false, false, false},   {"neg", false, true, true, false, false, false},
        {"f", false, false, false, false, false, false},    {"s", false, false, false, true, false, false},
        {"o", false, false, false, false, true, false},     {"l", false, false, false, false, false, true},
        {"mixed", false, false, false, false, false, false}, {"n", false, false, false, false, false, false},
        {"missing", false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(o->GetBool(r.key).has_value(), r.isBool);
        EXPECT_EQ(o->GetInt(r.key).has_value(), r.isInt);
        EXPECT_EQ(o->GetLong(r.key).has_value(), r.isLong);
        EXPECT_EQ(o->GetString(r.key).has_value(), r.isString);
        EXPECT_EQ(o->GetObject(r.key).has_value(), r.isObject);
        EXPECT_EQ(o->GetObjectList(r.key).has_value(), r.isList);
        EXPECT_EQ(o->Has(r.key), std::string(r.key) != "missing");
    }
    EXPECT_EQ(*o->GetLong("big"), 5000000000);
    EXPECT_EQ(o->GetObjectList("l")->at(1).GetInt("a"), 2);
}

TEST(DataObjectTest, KeysKeepTheCallersOrderAndAReplacedKeyKeepsItsPlace)
{
    DataObject o;
    o.SetString("z", "1");
    o.SetInt("a", 2);
    DataObject inner;
    inner.SetLong("t", 9);
    o.SetObject("m", inner);
    // Replaces a string by a number: the type changes, but z stays in front of a.
    o.SetInt("z", 3);
    EXPECT_EQ(o.ToJson(), R"({"z":3,"a":2,"m":{"t":9}})");
    EXPECT_EQ(DataObject::FromJson(o.ToJson())->ToJson(), o.ToJson());
}

TEST(DataObjectTest, DeepNestingAndLongStringsAreRefused)
{
    // Builds depth objects inside each other around the number 1, so nested(2) is {"k":{"k":1}}.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "{\"k\":";
        }
        text += "1";
        for (int i = 0; i < depth; ++i) {
            text += "}";
        }
        return text;
    };
    std::string error;
    EXPECT_TRUE(DataObject::FromJson(nested(32), &error)) << error;
    EXPECT_FALSE(DataObject::FromJson(nested(33), &error));
    EXPECT_EQ(error, "nested deeper than 32");
    // Far beyond the limit, so the refusal must also hold for input that could exhaust the stack
    // of a parser recursing without a bound.
    EXPECT_FALSE(DataObject::FromJson(nested(100000), &error));
    // Valid JSON, but the root has to be an object.
    EXPECT_FALSE(DataObject::FromJson("[1]", &error));
    EXPECT_FALSE(DataObject::FromJson("{\"a\":", &error));

    std::string longText(DataObject::MAX_STRING + 1, 'x');
    EXPECT_FALSE(DataObject::FromJson("{\"s\":\"" + longText + "\"}", &error));
    DataObject o;
    EXPECT_FALSE(o.SetString("s", longText));
    // Dropping one character leaves exactly MAX_STRING, the longest length accepted.
    EXPECT_TRUE(o.SetString("s", longText.substr(1)));

    DataObject deep = *DataObject::FromJson(nested(32));
    DataObject outer;
    // deep already uses all 32 levels, so one more object around it would make 33.
    EXPECT_FALSE(outer.SetObject("d", deep));
}

} // namespace
