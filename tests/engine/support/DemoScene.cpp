/*
 * Builds a complete sample scene in the running engine: generated pictures, a camera, an animated
 * world and a UI canvas on top. Build registers the pictures by name first, since the renderers
 * refer to them by those names, then creates the world objects and the UI tree. World depth comes
 * from z: the camera sits at -100, so a smaller z is nearer to it and in front. The camera, star,
 * button and HUD are kept as pointers for the caller, and button clicks are counted in the scene
 * object.
 */
#include "DemoScene.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaContainer.h"

using namespace engine;
using art::ArtCatalogue;
using art::Fill;
using art::Palette;
using art::SpriteRecipe;

namespace enginetest {

// The hold lasts until this function returns, so the fields set after each AddComponent are in
// place before the components wake. The engine must already exist, and the scene object must stay
// at its address while the button can be clicked.
void DemoScene::Build()
{
    // Everything wakes together once built, as a scene builder does it.
    Engine::ActivationHold hold(Engine::Require());
    ArtCatalogue::Add("demo_tile", SpriteRecipe::Panel(96, 96, Fill(Palette::TILE_LIGHT, Palette::TILE_DARK),
                                                       Palette::WHITE, 3));
    const char* animals[9] = {"\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB0",
                              "\xF0\x9F\x90\xBB", "\xF0\x9F\x90\xBC", "\xF0\x9F\xA6\x8A",
                              "\xF0\x9F\x90\xB8", "\xF0\x9F\x90\xB5", "\xF0\x9F\x90\xB7"};
    for (int i = 0; i < 9; ++i) {
        // The number in the name is the index that the board computes from row and column.
        ArtCatalogue::Add("demo_animal" + std::to_string(i), SpriteRecipe::Emoji(animals[i], 96));
    }

    camera = GameObject::Create("Main Camera");
    camera->GetTransform().SetLocalPosition({0, 0, -100});
    auto* cam = camera->AddComponent<Camera>();
    // The size is half the visible height: 10 units over 640 pixels gives 64 each, and a 360-pixel
    // width shows 5.625 units.
    cam->orthographicSize = 5; // 64 pixels per unit on a 640-pixel-high screen
    cam->background = Color::FromBytes(120, 196, 244);

    GameObject* ground = GameObject::Create("Ground");
    auto* grass = ground->AddComponent<SpriteRenderer>("gradient_grass");
    // Six units wide, a little more than the visible 5.625, so no gap shows at the sides.
    grass->size = {6, 2.5f};
    ground->GetTransform().SetLocalPosition({0, -3.9f, 5});

    // A 3 x 3 board: tiles behind, animals in front.
    GameObject* board = GameObject::Create("Board");
    board->GetTransform().SetLocalPosition({0, 0, 0});
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            float x = c - 1.0f;
            // Row 0 is at the top because y grows upwards: row 2, column 0 lands at (-1, -1) and
            // shows animal 6.
            float y = 1.0f - r;
            GameObject* tile = GameObject::Create("Tile", board);
            tile->GetTransform().SetLocalPosition({x, y, 0});
            // Tiles stand one unit apart, so a size of 0.96 leaves a thin gap of 0.04 between
            // them.
            tile->AddComponent<SpriteRenderer>("demo_tile")->size = {0.96f, 0.96f};
            GameObject* chip = GameObject::Create("Chip", board);
            chip->GetTransform().SetLocalPosition({x, y, -1});
            chip->GetTransform().SetLocalScale({0.85f, 0.85f, 1});
            chip->AddComponent<SpriteRenderer>("demo_animal" + std::to_string(r * 3 + c));
        }
    }

    // A star that pulses on a looping clip, with sparkles.
    star = GameObject::Create("Star");
    star->GetTransform().SetLocalPosition({0, 2.7f, -2});
    star->AddComponent<SpriteRenderer>("star");
    anim::AnimationClip pulse("pulse", true);
    // The first and last keys are equal, so the loop restarts without a jump in size.
    pulse.Scale("", {{0, 1.0f}, {0.5f, 1.25f}, {1.0f, 1.0f}});
    auto* player = star->AddComponent<AnimationPlayer>();
    // The clip is moved into the player, so pulse must not be used after this.
    player->AddClip(std::move(pulse));
    ParticleSettings sparkle;
    sparkle.sprite = "spark";
    sparkle.looping = true;
    sparkle.rate = 12;
    sparkle.shape = EmitterShape::CIRCLE;
    sparkle.shapeRadius = 0.6f;
    sparkle.speedMin = 0.2f;
    sparkle.speedMax = 0.6f;
    sparkle.sizeMin = 0.15f;
    sparkle.sizeMax = 0.3f;
    sparkle.lifetimeMin = 0.6f;
    sparkle.lifetimeMax = 1.0f;
    sparkle.colourA = Color::FromBytes(255, 240, 160);
    GameObject* sparks = GameObject::Create("Sparks", star);
    // Relative to the star: the sparkles follow it and sit half a unit nearer the camera.
    sparks->GetTransform().SetLocalPosition({0, 0, -0.5f});
    sparks->AddComponent<ParticleSystem>(sparkle);

    // A flight with a trail, as an objective flies to its counter.
    GameObject* flyer = GameObject::Create("Flyer");
    // Matches the first keys of both curves below, so the flight does not begin with a jump.
    flyer->GetTransform().SetLocalPosition({-1.8f, -2.55f, -4});
    flyer->AddComponent<SpriteRenderer>("circle_soft")->size = {0.35f, 0.35f};
    auto* trail = flyer->AddComponent<Trail>();
    trail->time = 0.35f;
    trail->startWidth = 0.3f;
    // The second colour has zero alpha, so the trail fades out towards its end.
    trail->SetColors(Color::FromBytes(255, 220, 90), Color::FromBytes(255, 160, 40, 0));
    anim::AnimationClip fly("fly", true);
    // Both curves last 1.2 s and end where they begin. Going right the flyer rises to -2.25 and
    // coming back it dips to -2.85, which makes a closed clockwise loop instead of a line.
    fly.Curve("", anim::Property::POSITION_X, {{0, -1.8f}, {0.6f, 1.8f}, {1.2f, -1.8f}});
    fly.Curve("", anim::Property::POSITION_Y, {{0, -2.55f}, {0.3f, -2.25f}, {0.6f, -2.55f}, {0.9f, -2.85f}, {1.2f, -2.55f}},
              anim::Interpolation::SMOOTH);
    flyer->AddComponent<AnimationPlayer>()->AddClip(std::move(fly));

    // A points caption in the world: bold, outlined, with a vertical gradient.
    GameObject* points = GameObject::Create("Points");
    points->GetTransform().SetLocalPosition({1.6f, -1.9f, -3});
    auto* pointsLabel = points->AddComponent<TextLabel>("+50");
    // World text is sized in units, not pixels: 0.55 x 64 is about 35 pixels, close to the sizes
    // used in the UI below.
    pointsLabel->fontSize = 0.55f;
    pointsLabel->bold = true;
    pointsLabel->SetGradient(Color::FromBytes(255, 246, 120), Color::FromBytes(255, 140, 20));
    pointsLabel->outlineWidth = 0.1f;
    pointsLabel->outlineColor = Color::FromBytes(120, 60, 10);

    // UI: a HUD panel with rich text at the top of the safe area, a button at the bottom.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* safe = GameObject::Create("SafeArea", canvasObject);
    safe->AddComponent<RectTransform>();
    safe->AddComponent<SafeAreaContainer>();

    hud = GameObject::Create("Hud", safe);
    auto* hudRect = hud->AddComponent<RectTransform>();
    // Anchored to the whole top edge, so sizeDelta.x is added to the parent's width: 360 - 20 =
    // 340, a margin of 10 on each side. The height is a plain 70 because both anchors share the
    // same y.
    hudRect->anchorMin = {0, 1};
    hudRect->anchorMax = {1, 1};
    hudRect->pivot = {0.5f, 1};
    hudRect->anchoredPosition = {0, -10};
    hudRect->sizeDelta = {-20, 70};
    hud->AddComponent<Image>("panel");
    GameObject* hudText = GameObject::Create("Text", hud);
    auto* hudTextRect = hudText->AddComponent<RectTransform>();
    hudTextRect->Stretch();
    // Stretched both ways, the text area is smaller than the panel by these amounts: 12 at each
    // side, 7 above and below.
    hudTextRect->sizeDelta = {-24, -14};
    auto* label = hudText->AddComponent<TextLabel>("Level <#e8452c>12</color>  <sprite=star> 3 / 3");
    label->fontSize = 28;
    label->bold = true;
    label->color = Color::FromBytes(38, 50, 72);

    button = GameObject::Create("PlayButton", safe);
    auto* buttonRect = button->AddComponent<RectTransform>();
    // Anchor and pivot are both bottom centre, so the button's lower edge is 40 above the safe
    // area's and it stays centred at any width.
    buttonRect->Place({0.5f, 0}, {0, 40}, {200, 72}, {0.5f, 0});
    button->AddComponent<Image>("button_green");
    auto* b = button->AddComponent<Button>();
    // Captures this scene object by pointer, not a copy, so clicks can be read from outside after
    // a tap.
    b->AddListener([this] { ++clicks; });
    GameObject* caption = GameObject::Create("Caption", button);
    auto* captionRect = caption->AddComponent<RectTransform>();
    captionRect->Stretch();
    // Lifts the caption 3 above the button's centre.
    captionRect->anchoredPosition = {0, 3};
    auto* captionLabel = caption->AddComponent<TextLabel>("Play");
    captionLabel->fontSize = 32;
    captionLabel->bold = true;
    captionLabel->outlineWidth = 0.08f;
    captionLabel->outlineColor = Color::FromBytes(52, 140, 60);
}

} // namespace enginetest
