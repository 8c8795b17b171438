/*
 * Checks the points label, which pads its number to six digits. SetImmediately shows a value at
 * once, while Set gives a target that the label climbs to frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/level/PointsLabel.h"

namespace {

TEST(PointsLabelTest, SixDigitsCountingUpByOneStepAFrame)
{
    engine::Engine engine;
    engine::GameObject* o = engine::GameObject::Create("Points");
    o->SetActive(false);
    auto* points = o->AddComponent<PointsLabel>();
    points->label = o->AddComponent<engine::TextLabel>();
    o->SetActive(true);
    EXPECT_EQ(points->label->text, "000000"); // shown when it wakes

    struct Case {
        int value;
        const char* text;
    };
    // The last case does not fit into six digits and is held at 999999.
    for (const Case& c : {Case{0, "000000"}, Case{250, "000250"}, Case{999999, "999999"}, Case{1000000, "999999"}}) {
        points->SetImmediately(c.value);
        EXPECT_EQ(points->label->text, c.text) << c.value;
    }

    // The climb goes by 50 a frame: 50, then 100, then 120, because a full step to 150 would pass
    // the target.
    points->SetImmediately(0);
    points->Set(120);
    engine.Step();
    EXPECT_EQ(points->label->text, "000050");
    engine.RunFrames(2);
    EXPECT_EQ(points->label->text, "000120"); // the last step stops at the target
    points->Set(70);                          // a lower target is shown in one frame
    engine.Step();
    EXPECT_EQ(points->label->text, "000070");
}

} // namespace
