// The charger components: the trail colours, the token arcs alternating across the run, arrival once
// and removal one second after the frame that follows it.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/ObjectiveCharger.h"
#include "game/level/TokenCharger.h"
#include "game/support/FlowFixture.h"

namespace {

using gametest::FlowFixture;

TEST(ObjectiveChargerColours, TrailsFollowTheObjectiveOrTheJellysColour)
{
    struct Case {
        int kind;
        OBCECTIVE_CHARGER_COLOR colour;
    };
    // Both ranges of kinds lead to the same colours: 1 and 1005 each give yellow, so the mapping
    // has to handle the small ids and those from 1005 up.
    const Case cases[] = {{3, OBCECTIVE_CHARGER_COLOR::RED},          {1, OBCECTIVE_CHARGER_COLOR::YELLOW},
                          {1008, OBCECTIVE_CHARGER_COLOR::BLUE},      {1006, OBCECTIVE_CHARGER_COLOR::GREEN},
                          {1007, OBCECTIVE_CHARGER_COLOR::WHITE},     {1005, OBCECTIVE_CHARGER_COLOR::YELLOW},
                          {4, OBCECTIVE_CHARGER_COLOR::PURPLE},       {2, OBCECTIVE_CHARGER_COLOR::ORANGE}};
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectiveCharger::ColorFor(c.kind), c.colour) << c.kind;
    }
    auto red = ObjectiveCharger::TrailColors(OBCECTIVE_CHARGER_COLOR::RED);
    EXPECT_EQ(red[0], engine::Color::FromBytes(255, 198, 198));
    EXPECT_EQ(red[1], engine::Color::FromBytes(244, 5, 5));
    // The cast value 9 has no trail of its own and must come back as fully transparent black.
    auto none = ObjectiveCharger::TrailColors(static_cast<OBCECTIVE_CHARGER_COLOR>(9));
    EXPECT_EQ(none[0], engine::Color(0, 0, 0, 0));
}

class LevelChargerTest : public FlowFixture {};

TEST_F(LevelChargerTest, TokenFlightsAlternateTheirArcAndDisappearASecondAfterLanding)
{
    // The direction is static and carries over from chargers made earlier, so it is set here;
    // starting from 1 the three flights get 1, -1 and 1.
    TokenCharger::lastDirection = 1.0f;
    int arrivals = 0;
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<const ChargerFlight*> flights;
    for (int i = 0; i < 3; ++i) {
        TokenCharger* charger = TokenCharger::Create({0, 0, -92}, 0.5f);
        charger->Initialize({2, 0, -92}, [&arrivals] { ++arrivals; });
        // The Ref turns null once the object is destroyed, which lets the removal be checked
        // below. The raw flight pointers have no such guard and are read before any frame runs.
        objects.emplace_back(charger->GetGameObject());
        flights.push_back(charger->Flight());
    }
    EXPECT_EQ(flights[0]->direction, 1.0f);
    EXPECT_EQ(flights[1]->direction, -1.0f);
    EXPECT_EQ(flights[2]->direction, 1.0f);
    // The flight of 0.5 seconds takes 30 frames, so after 14 it is close to the middle, where the
    // arc stands well off the straight line.
    engine->RunFrames(14);
    EXPECT_GT(objects[0]->GetTransform().Position().y, 0.2f) << "the first bends up";
    EXPECT_LT(objects[1]->GetTransform().Position().y, -0.2f) << "the second down";
    engine->RunFrames(16);
    EXPECT_EQ(arrivals, 3);
    // The second runs from the frame after the landing: 30 + 1 + 60 = 91. The object is therefore
    // still there at frame 89 and gone by frame 92.
    engine->RunFrames(59);
    EXPECT_NE(objects[0].Get(), nullptr) << "still there for a second after landing";
    engine->RunFrames(3);
    EXPECT_EQ(objects[0].Get(), nullptr);
    EXPECT_EQ(arrivals, 3);
}

TEST_F(LevelChargerTest, AChargerRemovedInFlightNeverCallsBack)
{
    int arrivals = 0;
    TokenCharger* charger = TokenCharger::Create({0, 0, -92}, 0.5f);
    charger->Initialize({2, 0, -92}, [&arrivals] { ++arrivals; });
    engine->RunFrames(5);
    engine::Destroy(charger->GetGameObject());
    // Sixty frames run well past the landing due at frame 30, so a callback that outlived its
    // object would be counted.
    engine->RunFrames(60);
    EXPECT_EQ(arrivals, 0);
}

} // namespace
