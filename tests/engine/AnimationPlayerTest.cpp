/*
 * Checks animation playback by stepping an engine frame by frame and reading back transforms,
 * sprites, colours and received events. Most tests build an object, give its player one or more
 * clips, start one by activation or Play and then compare the state after a counted number of
 * frames. The first step after a start shows the clip at time 0, and each further step adds a
 * sixtieth of a second, so 1 + 30 frames stand at 0.5 s. The last tests do the same for
 * CharacterAnimator, which is driven by animation names instead of clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/CharacterAnimator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PresentationFixture.h"

using engine::AnimationPlayer;
using engine::GameObject;
using engine::anim::AnimationClip;
using engine::anim::Interpolation;
using engine::anim::Property;
using enginetest::PresentationFixture;

namespace {

// Sits on the same object as the player and keeps the events in the order they arrive. The name is
// stored before the hook runs, so an event whose hook throws or deactivates the object is still in
// the list.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> names;
    std::function<void(const std::string&)> hook;
    void OnAnimationEvent(const std::string& name) override
    {
        names.push_back(name);
        if (hook) {
            hook(name);
        }
    }
};

class AnimationPlayerTest : public PresentationFixture {
protected:
    // A 1-second clip moving x from 0 to 10 with events at 0, 0.5 and 1.
    AnimationClip Move(const std::string& name, bool loop = false)
    {
        AnimationClip clip(name, loop);
        clip.Curve("", Property::POSITION_X, {{0, 0}, {1, 10}});
        clip.Event(0, "start").Event(0.5f, "half").Event(1, "end");
        return clip;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }
};

TEST_F(AnimationPlayerTest, TrackSamplingByInterpolation)
{
    // The track holds 2 at time 0 and 10 at time 1. Times outside the keys take the nearest key's
    // value. SMOOTH at 0.25 gives 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625 of the way, so 2 + 8 *
    // 0.15625 = 3.25. STEP keeps the old value until the next key's exact time.
    struct Case {
        Interpolation interpolation;
        float time;
        float expected;
    };
    const Case cases[] = {
        {Interpolation::LINEAR, -1, 2},  {Interpolation::LINEAR, 0.25f, 4}, {Interpolation::LINEAR, 5, 10},
        {Interpolation::SMOOTH, 0.25f, 2 + 8 * 0.15625f}, {Interpolation::SMOOTH, 0.5f, 6},
        {Interpolation::STEP, 0.99f, 2}, {Interpolation::STEP, 1.0f, 10},
    };
    for (const Case& c : cases) {
        engine::anim::Track track;
        // Both keys carry the same interpolation, so the result does not depend on which end of
        // the segment decides it.
        track.keys = {{0, 2, c.interpolation, {}}, {1, 10, c.interpolation, {}}};
        EXPECT_NEAR(track.Sample(c.time), c.expected, 1e-4) << static_cast<int>(c.interpolation) << " at " << c.time;
    }
}

TEST_F(AnimationPlayerTest, EventsFireOnceAndNormalisedTimeGrowsPastOne)
{
    GameObject* o = GameObject::Create("o");
    // Built inactive because the player starts its default clip on being enabled; the clip and the
    // receiver have to be there by then.
    o->SetActive(false);
    auto* log = o->AddComponent<EventLog>();
    auto* player = o->AddComponent<AnimationPlayer>();
    player->AddClip(Move("move"));
    o->SetActive(true); // plays the default clip

    engine->Step();
    EXPECT_TRUE(player->IsPlaying("move"));
    EXPECT_EQ(log->names, (std::vector<std::string>{"start"}));
    Frames(30);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 5, 0.01);
    EXPECT_EQ(log->names, (std::vector<std::string>{"start", "half"}));
    // 70 frames after time 0 are about 1.17 s, past the end of the one-second clip.
    Frames(40);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(log->names, (std::vector<std::string>{"start", "half", "end"}));
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().x, 10); // held at the end pose
    // Time goes on counting after a clip that does not loop has ended: about 1.17 here and about
    // 1.33 ten frames later, although IsPlaying is already false.
    float n1 = player->NormalizedTime("move");
    Frames(10);
    EXPECT_GT(n1, 1.0f);
    EXPECT_GT(player->NormalizedTime("move"), n1);
    // After the end the clip no longer applies: the game may move the object.
    o->GetTransform().SetLocalPosition({3, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().x, 3);
    EXPECT_EQ(log->names.size(), 3u);
}

TEST_F(AnimationPlayerTest, PlayStopsOthersKeepsARunningClipAndLoopsRepeatEvents)
{
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    auto* log = o->AddComponent<EventLog>();
    auto* player = o->AddComponent<AnimationPlayer>();
    // Otherwise activation would start a clip by itself and the check that nothing plays would
    // fail.
    player->playOnEnable = false;
    player->AddClip(Move("a"));
    player->AddClip(Move("spin", true));
    o->SetActive(true);
    EXPECT_FALSE(player->IsPlaying());

    player->Play("a");
    // One step at time 0 and 30 more bring the clip to 0.5 s, far enough from 0 for a rewind to
    // show.
    Frames(31);
    float t = player->Time("a");
    player->Play("a"); // already playing: no rewind
    EXPECT_FLOAT_EQ(player->Time("a"), t);
    player->Play("spin");
    EXPECT_FALSE(player->IsPlaying("a"));
    EXPECT_TRUE(player->IsPlaying("spin"));
    // Drops the events of "a", so that the counts below belong to "spin" alone.
    log->names.clear();
    Frames(1 + 160); // two and two-thirds cycles
    EXPECT_TRUE(player->IsPlaying("spin"));
    // The loop stops at 2.67 s: "half" was passed at 0.5, 1.5 and 2.5, "start" at 0, 1 and 2, and
    // the next start at 3 is not reached.
    EXPECT_EQ(std::count(log->names.begin(), log->names.end(), "half"), 3);
    EXPECT_EQ(std::count(log->names.begin(), log->names.end(), "start"), 3);

    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // Stop also rewinds, unlike a clip that runs out and keeps counting.
    EXPECT_FLOAT_EQ(player->Time("spin"), 0);
    EXPECT_FALSE(player->Play("missing"));
}

TEST_F(AnimationPlayerTest, TracksDriveChildrenColourActiveAndSprites)
{
    GameObject* root = GameObject::Create("window");
    GameObject* icon = GameObject::Create("icon", root);
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>("star");
    GameObject* badge = GameObject::Create("badge", icon);
    AnimationClip clip("open");
    // Tracks find their object by a path of names below the player's object: "icon" is a child,
    // "icon/badge" a grandchild, and the empty path used in other tests is the object itself.
    clip.Scale("icon", {{0, 0}, {0.5f, 1}})
        .Curve("icon", Property::ALPHA, {{0, 0}, {0.5f, 1}})
        .Active("icon/badge", {{0, false}, {0.25f, true}})
        .Sprites("icon", {{0, "star_empty"}, {0.4f, "star"}});
    auto* player = root->AddComponent<AnimationPlayer>();
    player->AddClip(std::move(clip));
    player->Play("open");
    engine->Step();
    // The badge began active and the sprite as "star", so these values can only come from the keys
    // at time 0.
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(sprite->sprite, "star_empty");
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    // Reaches 0.5 s, the time of the last scale and alpha keys; the badge's key at 0.25 and the
    // sprite's at 0.4 are then behind.
    Frames(30);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(sprite->sprite, "star");
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(AnimationPlayerTest, ClipAskedForBeforeThePlayerIsEnabledWinsOverTheDefault)
{
    // A window's own activation plays its opening clip; the player's enable must not replace it.
    class Window : public engine::Component {
    public:
        AnimationPlayer* player = nullptr;
        void OnEnable() override { player->Play("open"); }
    };
    GameObject* o = GameObject::Create("window");
    o->SetActive(false);
    // Added ahead of the player, so that its OnEnable asks for "open" before the player itself is
    // enabled.
    auto* window = o->AddComponent<Window>();
    auto* player = o->AddComponent<AnimationPlayer>();
    player->AddClip(Move("idle", true));
    player->AddClip(Move("open"));
    // Has to be set before activation, as OnEnable uses the pointer without a check.
    window->player = player;
    o->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("open"));
    EXPECT_FALSE(player->IsPlaying("idle"));
    o->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationPlayerTest, PositionTracksOnUiElementsSurviveTheLayout)
{
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect("panel", canvas->GetGameObject(), {100, 100, 50, 50});
    AnimationClip fall("fall");
    // Ends at 100, the panel's own y in the layout, so the final position agrees with where it was
    // placed.
    fall.Curve("", Property::POSITION_Y, {{0, 300}, {0.5f, 100}});
    auto* player = panel->GetGameObject()->AddComponent<AnimationPlayer>();
    player->AddClip(std::move(fall));
    player->Play("fall");
    Frames(10);
    // The tenth frame stands at 0.15 s of 0.5 s. A layout that overrode the track would give 100
    // here; the wide bounds leave the exact shape of the curve open.
    float midway = panel->ScreenRect().y;
    EXPECT_GT(midway, 120);
    EXPECT_LT(midway, 290);
    Frames(30);
    EXPECT_FLOAT_EQ(panel->ScreenRect().y, 100);
}

TEST_F(AnimationPlayerTest, LibraryMotionsEndAtRest)
{
    using engine::anim::ClipLibrary;
    struct Case {
        AnimationClip clip;
        float scale, y, alpha; // at the end
    };
    Case cases[] = {
        {ClipLibrary::PopIn("in"), 1, 0, 1},
        {ClipLibrary::FallDown("fall", "", 5), 1, 0, 1},
        {ClipLibrary::FadeOut("out"), 0.9f, 0, 0},
    };
    // Taken by reference and not const, because each clip is moved into its player.
    for (Case& c : cases) {
        GameObject* o = GameObject::Create("o");
        auto* sprite = o->AddComponent<engine::SpriteRenderer>("white");
        auto* player = o->AddComponent<AnimationPlayer>();
        // Copied before the move, after which the clip's name can no longer be relied on.
        std::string name = c.clip.Name();
        player->AddClip(std::move(c.clip));
        player->Play(name);
        // 40 frames reach 0.65 s, by which time each of the three clips must have ended.
        Frames(40);
        EXPECT_FALSE(player->IsPlaying()) << name;
        EXPECT_NEAR(o->GetTransform().LocalScale().x, c.scale, 1e-4) << name;
        EXPECT_NEAR(o->GetTransform().LocalPosition().y, c.y, 1e-4) << name;
        EXPECT_NEAR(sprite->color.a, c.alpha, 1e-4) << name;
    }
    // A looping clip has no end pose to compare, so only its loop flag is checked.
    EXPECT_TRUE(ClipLibrary::Pulse("beat").Loop());
}

TEST_F(AnimationPlayerTest, EventThatDeactivatesThePlayerStopsIt)
{
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    auto* log = o->AddComponent<EventLog>();
    // Deactivates the object from inside the event call, while the player is still in the middle
    // of its update.
    log->hook = [o](const std::string& name) {
        if (name == "half") {
            o->SetActive(false);
        }
    };
    auto* player = o->AddComponent<AnimationPlayer>();
    player->AddClip(Move("move"));
    o->SetActive(true);
    // Runs past the one-second end, so an "end" event would be in the list if the player had gone
    // on.
    Frames(80);
    EXPECT_EQ(log->names, (std::vector<std::string>{"start", "half"}));
    EXPECT_FALSE(player->IsPlaying());
}

// A receiver that throws is a failed step of its component: logged with its names; its own clip and
// the other players go on.
TEST_F(AnimationPlayerTest, ThrowingEventReceiverIsLoggedAndPlayersGoOn)
{
    std::vector<EventLog*> logs;
    for (const char* name : {"a", "b"}) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        logs.push_back(o->AddComponent<EventLog>());
        o->AddComponent<AnimationPlayer>()->AddClip(Move("move"));
        o->SetActive(true);
    }
    // The receiver of the first object created throws, so the second player's "start" in the same
    // step shows that the update carried on past the exception.
    logs[0]->hook = [](const std::string& name) {
        if (name == "start") {
            throw std::runtime_error("receiver failed");
        }
    };
    // Must exist before the step, as it has to be listening when the exception is logged.
    engine::log::Capture capture;
    engine->Step();
    EXPECT_EQ(logs[1]->names, (std::vector<std::string>{"start"}));
    // The message is checked in two pieces because what the log prints in front of the class name
    // EventLog is left open.
    EXPECT_TRUE(capture.Contains("Exception in animation event \"start\" of 'a' ("));
    EXPECT_TRUE(capture.Contains("EventLog): receiver failed"));
    // Ends at about 0.67 s, between "half" and "end": the clip whose receiver threw has moved on
    // to its next event.
    Frames(40);
    EXPECT_EQ(logs[0]->names, (std::vector<std::string>{"start", "half"}));
}

TEST_F(AnimationPlayerTest, CharacterAnimatorMovesTheSpriteAndRestsAtTheEnd)
{
    GameObject* o = GameObject::Create("animal");
    GameObject* body = GameObject::Create("body", o);
    body->AddComponent<engine::SpriteRenderer>("circle");
    auto* character = o->AddComponent<engine::CharacterAnimator>();
    character->target = "body";
    // Half a second is 30 frames, so the 15 below look at the middle of the jump and the 20 after
    // them run past its end.
    character->SetAnimationLength("jump", 0.5f);
    engine->Step();
    character->SetAnimation(0, "jump", false);
    EXPECT_TRUE(character->IsPlaying());
    EXPECT_EQ(character->CurrentAnimation(), "jump");
    Frames(15);
    EXPECT_GT(body->GetTransform().LocalPosition().y, 0.1f);
    Frames(20);
    EXPECT_FALSE(character->IsPlaying());
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 0);
    character->timeScale = 2;
    character->SetAnimation(0, "idle", true);
    // Far more than one cycle at double speed; a looped animation has to be playing still.
    Frames(100);
    EXPECT_TRUE(character->IsPlaying());
    character->Stop();
    EXPECT_FALSE(character->IsPlaying());
    // Stopping in the middle of a cycle must put the height back to its rest value, not leave the
    // pose of the last frame.
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().y, 1);
}

// The characters name their animations with capitals; each still gets its own motion.
TEST_F(AnimationPlayerTest, CharacterAnimationsAreKnownByNameInAnyCase)
{
    GameObject* o = GameObject::Create("animal");
    // No target is named, so the motion shows on the object's own transform, which is what the
    // loop reads.
    auto* character = o->AddComponent<engine::CharacterAnimator>();
    engine->Step();
    struct Case {
        const char* name;
        bool squashes; // blink: the height shrinks, the object stays in place
        bool turns;    // look-around: a rotation
    };
    const Case cases[] = {{"Blink", true, false}, {"Idle_Blink", true, false}, {"Vision", false, true},
                          {"Left", false, true}, {"blink", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character->SetAnimationLength(c.name, 1.0f);
        character->SetAnimation(0, c.name, true);
        Frames(12); // a fifth of the cycle
        auto& t = o->GetTransform();
        // Each condition is compared with its flag, so an animation that should not squash or turn
        // fails if it does.
        EXPECT_EQ(t.LocalScale().y < 0.99f && t.LocalPosition().y == 0, c.squashes);
        EXPECT_EQ(std::fabs(t.LocalRotation()) > 1.0f, c.turns);
        // Back to rest, so that the pose of one case cannot count for the next.
        character->Stop();
    }
    // Backwards: a bob stays above the rest position instead of dipping below it.
    character->timeScale = -1;
    character->SetAnimation(0, "Action", true);
    Frames(12);
    EXPECT_GT(o->GetTransform().LocalPosition().y, 0.0f);
}

} // namespace
