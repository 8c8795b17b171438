/*
 * Feeds one moves panel a run of counts and checks its text, its pulse clip and its scale after
 * each. The clip plays from 3 down to 1 and is stopped at 0 and above 3.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/level/MovesPanel.h"

namespace {

TEST(MovesPanelTest, PulsesAtThreeToOneAndRestsOtherwise)
{
    engine::Engine engine;
    engine::GameObject* o = engine::GameObject::Create("Moves");
    o->SetActive(false);
    auto* moves = o->AddComponent<MovesPanel>();
    moves->label = o->AddComponent<engine::TextLabel>();
    o->SetActive(true);
    struct Case {
        int count;
        bool pulse;
    };
    // The order matters because the panel keeps its state: 5 to 3 starts the pulse, 1 to 0 stops
    // it, and the second 2 must start it again.
    for (const Case& c : {Case{5, false}, Case{3, true}, Case{2, true}, Case{1, true}, Case{0, false}, Case{2, true},
                          Case{5, false}}) {
        SCOPED_TRACE(c.count);
        moves->Set(c.count);
        engine.RunFrames(5);
        EXPECT_EQ(moves->label->text, std::to_string(c.count));
        EXPECT_EQ(moves->myAnimation->IsPlaying("MovesPulse"), c.pulse);
        if (!c.pulse) {
            EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 1.0f); // back at rest
        }
    }
}

} // namespace
