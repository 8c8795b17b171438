/*
 * Injects presses into a running engine and checks how the menu button looks and what a tap does.
 * HudButton receives the press and, through its action, calls Clicked on MenuButton. The boardBusy
 * callback then decides between calling openSettings and playing the wiggle clip. The growth and
 * the wiggle are seen on the child sprite, not on the object that carries the collider.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/support/PresentationFixture.h"
#include "game/level/HudButton.h"
#include "game/level/MenuButton.h"

namespace {

class MenuButtonTest : public enginetest::PresentationFixture {};

TEST_F(MenuButtonTest, HeldItGrowsATapOpensSettingsOrOnABusyBoardOnlyWiggles)
{
    engine::GameObject* o = engine::GameObject::Create("Menu");
    // The object stays inactive until the sprite, callbacks and collider are in place, so that
    // nothing wakes half wired.
    o->SetActive(false);
    engine::GameObject* look = engine::GameObject::Create("Sprite", o);
    MenuButton::AddClips(*look->AddComponent<engine::AnimationPlayer>());
    auto* menu = o->AddComponent<MenuButton>();
    menu->spriteContainer = look;
    bool busy = true;
    int opened = 0;
    menu->boardBusy = [&busy] { return busy; };
    menu->openSettings = [&opened] { ++opened; };
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* press = o->AddComponent<HudButton>();
    press->canHold = [] { return true; };
    press->action = [menu] { menu->Clicked(); };
    o->SetActive(true);

    engine::Input::InjectPressWorld({0, 0});
    engine->RunFrames(40);
    EXPECT_GT(look->GetTransform().LocalScale().x, 1.25f); // towards 1.3 while held
    engine::Input::InjectReleaseWorld({0, 0});
    engine->Step();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(menu->myAnimation->IsPlaying("menuButtonWiggle"));

    // The lambda captured busy by reference, so this changes the answer for the next tap without
    // touching the button.
    busy = false;
    engine::Input::InjectPressWorld({0, 0});
    engine->Step();
    engine::Input::InjectReleaseWorld({0, 0});
    engine->Step();
    EXPECT_EQ(opened, 1);
    engine->RunFrames(60);
    EXPECT_NEAR(look->GetTransform().LocalScale().x, 1.0f, 0.01f); // back at rest once let go
}

} // namespace
