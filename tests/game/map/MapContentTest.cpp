/*
 * Checks how the map's JSON text becomes lists of animals, gates and chests. MapContent::Parse
 * drops each entry that breaks a rule and, when given a list, reports it there, so one bad entry
 * does not cost the rest. The shipped resource must pass without a report, a made-up text
 * exercises the rules one by one, and unusable text gives an empty map. The last test covers the
 * small lookups by pin name and animal id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/map/Animals.h"
#include "game/map/MapContent.h"
#include "game/map/MapLevelNumber.h"
#include "game/map/Picture.h"
#include "support/QuietLog.h"

namespace {

TEST(MapContentTest, TheShippedContentIsClean)
{
    QuietLog quiet;
    std::vector<std::string> problems;
    MapContent content = MapContent::Parse(engine::Resources::LoadText(MapContent::RESOURCE), &problems);
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(content.animals.size(), 114u);
    // The first photograph is within reach: the shark by pin 5 for 10 tokens.
    EXPECT_EQ(content.animals[0].id, 1);
    EXPECT_EQ(content.animals[0].level, 5);
    EXPECT_EQ(content.animals[0].tokens, 10);
    EXPECT_EQ(content.animals[19].level, 100);
    EXPECT_EQ(content.animals[20].level, 107);
    EXPECT_EQ(content.animals[113].level, 816);
    EXPECT_EQ(content.chests.size(), 34u);
    EXPECT_FALSE(content.gates.empty());
}

TEST(MapContentTest, EntriesBreakingTheFormsAreLeftOut)
{
    QuietLog quiet;
    // Only animals 1 and 4 stand. The others repeat an id, have an id outside 1 to 114, a level
    // past 820, a price of zero or an id given as text. Of the gates, the second at 30 is a
    // repeat, 40 asks for three animals where two exist, 8 and 1 ask for more than stand before
    // them, and 25 asks for none.
    const std::string text = R"({
      "animals": [
        {"id": 1, "level": 5, "tokens": 10}, {"id": 1, "level": 6}, {"id": 0, "level": 5}, {"id": 115, "level": 5},
        {"id": 2, "level": 821}, {"id": 3, "level": 15, "tokens": 0}, {"id": 4, "level": 20}, {"id": "5", "level": 3}
      ],
      "gates": [
        {"level": 30, "requiredAnimals": 2}, {"level": 30, "requiredAnimals": 1}, {"level": 40, "requiredAnimals": 3},
        {"level": 8, "requiredAnimals": 2}, {"level": 25, "requiredAnimals": 0}, {"level": 1, "requiredAnimals": 1}
      ],
      "chests": [
        {"id": 1, "level": 9, "rewards": [{"type": 8, "count": 20}, {"type": 10, "count": 1}, {"type": 6, "count": 0}]},
        {"id": 1, "level": 12}, {"id": 2, "level": 900}, {"id": 3, "level": 14}
      ]
    })";
    std::vector<std::string> problems;
    MapContent content = MapContent::Parse(text, &problems);
    ASSERT_EQ(content.animals.size(), 2u); // ids 1 and 4
    EXPECT_EQ(content.animals[1].id, 4);
    EXPECT_EQ(content.animals[1].tokens, MapContent::DEFAULT_PRICE);
    // Before 30 stand animals 1 (10) and 4 (35): both cost 45, within two stars on 29 levels.
    ASSERT_EQ(content.gates.size(), 1u);
    EXPECT_EQ(content.gates[0].level, 30);
    ASSERT_EQ(content.chests.size(), 2u);
    EXPECT_EQ(content.chests[0].rewards.size(), 1u); // the bad items go, the chest stays
    EXPECT_EQ(content.chests[1].id, 3);
    // One report for each thing dropped: six animals, five gates, and for the chests two reward
    // items, the repeated id 1 and the level 900.
    EXPECT_EQ(problems.size(), 6u + 5u + 4u);
    // A gate that two stars a level cannot pay for.
    MapContent dear = MapContent::Parse(R"({"animals": [{"id": 1, "level": 2, "tokens": 90}],
                                            "gates": [{"level": 10, "requiredAnimals": 1}]})");
    // Nine levels lie before the gate, so two stars each give 18, far short of the 90 the animal
    // costs.
    EXPECT_TRUE(dear.gates.empty());
}

TEST(MapContentTest, AMissingOrBrokenResourceGivesAnEmptyMap)
{
    QuietLog quiet;
    // Three ways to fail: text that is not JSON, JSON that is not an object, and an object whose
    // list is a number. The list of problems is left out here, as it is optional.
    for (const char* text : {"not json", "[1, 2]", "{\"animals\": 5}"}) {
        MapContent content = MapContent::Parse(text);
        EXPECT_TRUE(content.animals.empty() && content.gates.empty() && content.chests.empty()) << text;
    }
}

TEST(MapContentTest, NamesNumbersAndCaptionsGuardTheirInput)
{
    QuietLog quiet;
    struct Case {
        const char* name;
        // Zero stands for a name without a usable number; digits must fill the brackets
        // completely.
        int number;
    } cases[] = {{"Level (12)", 12}, {"Level (820)", 820}, {"Level 12", 0}, {"Level ()", 0}, {"Level (1a)", 0}, {"Pin", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapLevelNumber::ParseName(c.name), c.number) << c.name;
    }
    EXPECT_EQ(Animals::names.size(), 114u);
    // The trailing space belongs to the stored name, and ids 22 and 85 share it.
    EXPECT_EQ(Animals::Name(22), "Clownfish ");
    EXPECT_EQ(Animals::Name(85), "Clownfish ");
    // One past the last of the 114 animals: an empty caption instead of a read beyond the names.
    EXPECT_EQ(Picture::Caption(115), "");
    EXPECT_EQ(Picture::Caption(1), "Shark");
}

} // namespace
