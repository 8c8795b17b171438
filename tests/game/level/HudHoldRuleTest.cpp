// The HUD buttons' hold rule: a tap acts on release only if the press began over the element and it
// stayed pressable on every frame of the press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/HudHoldRule.h"

namespace {

// One frame of a pointer script: over the element, pointer held, released this frame, pressable.
struct Step {
    bool over;
    bool held;
    bool released;
    bool pressable;
};

TEST(HudHoldRuleTest, PointerScripts)
{
    struct Case {
        const char* what;
        std::vector<Step> script;
        int actions;
    };
    const Step pressOn{true, true, false, true};
    const Step releaseOn{true, false, true, true};
    const Step holdOff{false, true, false, true};
    const Case cases[] = {
        {"a tap on the element", {pressOn, pressOn, releaseOn}, 1},
        {"a press from the board slides on", {holdOff, holdOff, pressOn, releaseOn}, 0},
        {"off and back on", {pressOn, holdOff, pressOn, releaseOn}, 0},
        {"stops being pressable while held", {pressOn, {true, true, false, false}, pressOn, releaseOn}, 0},
        {"released elsewhere", {pressOn, holdOff, {false, false, true, true}}, 0},
        {"a second tap after a cancelled one", {pressOn, holdOff, {false, false, true, true}, pressOn, releaseOn}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudHoldRule rule;
        int actions = 0;
        for (const Step& s : c.script) {
            rule.over = s.over;
            actions += rule.Step(s.released, s.held, s.over && s.pressable) ? 1 : 0;
        }
        EXPECT_EQ(actions, c.actions);
    }
}

} // namespace
