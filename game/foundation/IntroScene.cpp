/*
 * Builds the whole intro scene in code: five movies side by side on a strip, a dark frame with
 * progress dots, two skip buttons and the curtain. Register hands Build to the scene manager;
 * Build registers the art, makes sure translations exist and runs one builder per movie. A builder
 * places pictures, attaches animations, passes those its movie component needs to it and ends with
 * Converse. Converse takes the lines from Story and the switch time from MovieTime, so text and
 * timing come from one table.
 */
#include "game/foundation/IntroScene.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/CharacterAnimator.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Conversation.h"
#include "game/foundation/DialogueBox.h"
#include "game/foundation/Fader.h"
#include "game/foundation/IntroSceneController.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Movie1.h"
#include "game/foundation/Movie2.h"
#include "game/foundation/Movie2SecondCamera.h"
#include "game/foundation/Movie3.h"
#include "game/foundation/Movie4.h"
#include "game/foundation/Movie5.h"
#include "game/foundation/MovieProgressDots.h"
#include "game/foundation/MoviesController.h"
#include "game/foundation/OrientationPlacement.h"
#include "game/foundation/SwitchMovie.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::anim::AnimationClip;
using engine::anim::Interpolation;
using engine::anim::Property;
using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

// Depths in a movie: scenery from 0 nearer, bubbles behind the frame in landscape and in front of
// it (over the dark margin) in portrait.
constexpr float FRAME_Z = -5.0f;
// The camera stands at z -100, so a smaller z is nearer: -4 lies behind the frame's -5, and -6
// lies in front of it.
constexpr float BUBBLE_Z_LANDSCAPE = -4.0f;
constexpr float BUBBLE_Z_PORTRAIT = -6.0f;

// Shared by the frame's blocks and the camera's background, so the margin keeps one colour where
// the blocks end.
const Color MARGIN_COLOUR = Color::FromBytes(22, 48, 36);

// The name is the catalogue key that the builders pass to Picture. The emoji stand in the table as
// plain characters, so the compiler has to read this source as UTF-8.
struct EmojiArt {
    const char* name;
    const char* utf8;
};

constexpr EmojiArt EMOJI[] = {
    {"intro_monkey", "🐒"},    {"intro_palm", "🌴"},      {"intro_tree", "🌳"},      {"intro_herb", "🌿"},
    {"intro_walker", "🚶"},    {"intro_camera", "📷"},    {"intro_flash", "📸"},     {"intro_phone", "📱"},
    {"intro_message", "💬"},   {"intro_giraffe", "🦒"},   {"intro_lion", "🦁"},      {"intro_elephant", "🐘"},
    {"intro_panda", "🐼"},     {"intro_fox", "🦊"},       {"intro_tiger", "🐯"},     {"intro_rabbit", "🐰"},
    {"intro_frog", "🐸"},      {"intro_parrot", "🦜"},    {"intro_zebra", "🦓"},     {"intro_sun", "☀️"},
    {"intro_moon", "🌙"},      {"intro_star", "⭐"},      {"intro_sparkles", "✨"},  {"intro_map", "🗺️"},
    {"intro_backpack", "🎒"},  {"intro_hibiscus", "🌺"},  {"intro_butterfly", "🦋"}, {"intro_person", "🧍"},
    {"intro_tent", "⛺"},      {"intro_owl", "🦉"},       {"intro_mountain", "⛰️"},
    {"intro_cactus", "🌵"},    {"intro_hat", "👒"},       {"intro_koala", "🐨"},     {"intro_bell", "🔔"},
};

// Build calls this first, before it creates an object that names one of these sprites. The static
// flag outlives the scene, so building the scene again adds nothing twice.
void RegisterArt()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    for (const EmojiArt& e : EMOJI) {
        ArtCatalogue::Add(e.name, SpriteRecipe::Emoji(e.utf8, 256));
    }
    // A width of 4 is enough for the skies and grounds, because the colour changes only from top
    // to bottom and Block stretches the sprite to its world size.
    ArtCatalogue::Add("intro_sky_day", SpriteRecipe::Gradient(4, 128, Fill(Rgba{176, 232, 190, 255}, Rgba{88, 176, 104, 255})));
    ArtCatalogue::Add("intro_sky_night", SpriteRecipe::Gradient(4, 128, Fill(Rgba{22, 30, 78, 255}, Rgba{78, 60, 128, 255})));
    ArtCatalogue::Add("intro_sky_savanna", SpriteRecipe::Gradient(4, 128, Fill(Rgba{255, 226, 150, 255}, Rgba{248, 170, 92, 255})));
    ArtCatalogue::Add("intro_sky_sunset", SpriteRecipe::Gradient(4, 128, Fill(Rgba{255, 170, 110, 255}, Rgba{134, 84, 160, 255})));
    ArtCatalogue::Add("intro_sky_leafy", SpriteRecipe::Gradient(4, 128, Fill(Rgba{112, 196, 120, 255}, Rgba{40, 110, 70, 255})));
    ArtCatalogue::Add("intro_ground", SpriteRecipe::Gradient(4, 64, Fill(Palette::GRASS_TOP, Palette::GRASS_BOTTOM)));
    ArtCatalogue::Add("intro_sand", SpriteRecipe::Gradient(4, 64, Fill(Rgba{238, 200, 120, 255}, Rgba{204, 150, 84, 255})));
    ArtCatalogue::Add("intro_card", SpriteRecipe::Panel(256, 256, Palette::WHITE, Palette::PANEL_SHADE, 3));
    ArtCatalogue::Add("intro_screen", SpriteRecipe::Panel(128, 128, Fill(Rgba{120, 210, 255, 255}, Rgba{60, 130, 230, 255}),
                                                          Palette::INK, 3));
    ArtCatalogue::Add("intro_glow", SpriteRecipe::Circle(128, Fill(Palette::WHITE.WithAlpha(110))));

    // The speech bubble: a rounded body with an outline and two small circles trailing below-left.
    SpriteRecipe bubble;
    bubble.width = 640;
    bubble.height = 240;
    // Circles leave the radius at -1, since their rectangle already gives their size; the two
    // rounded bodies pass their own.
    auto add = [&bubble](LayerKind kind, engine::art::RectF rect, Rgba colour, float radius = -1) {
        SpriteLayer layer;
        layer.kind = kind;
        layer.rect = rect;
        layer.fill = Fill(colour);
        layer.radius = radius;
        layer.feather = 1.5f;
        bubble.Add(layer);
    };
    // The three ink shapes come first, then the same three in white and smaller. The body shrinks
    // from 4..636 to 10..630 across, which leaves an outline of 6, and its radius drops by the
    // same 6 to 64. With all ink below all white, the larger white circle also covers the body's
    // outline where they overlap, and the tail joins the bubble.
    add(LayerKind::ROUNDED_RECT, {4, 4, 632, 186}, Palette::INK, 70);
    add(LayerKind::CIRCLE, {86, 166, 56, 56}, Palette::INK);
    add(LayerKind::CIRCLE, {62, 206, 30, 30}, Palette::INK);
    add(LayerKind::ROUNDED_RECT, {10, 10, 620, 174}, Palette::WHITE, 64);
    add(LayerKind::CIRCLE, {92, 172, 44, 44}, Palette::WHITE);
    add(LayerKind::CIRCLE, {67, 211, 20, 20}, Palette::WHITE);
    ArtCatalogue::Add("intro_bubble", bubble);
}

// Position and scale are relative to the parent, and a null parent gives a root object. Only x and
// y are scaled: under a parent scaled by 2.2, a child's depth of -0.02 stays -0.02, so the fine
// layering of pictures survives any size.
GameObject* Node(const std::string& name, GameObject* parent, Vec3 position = {}, float scale = 1.0f)
{
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalScale({scale, scale, 1});
    return o;
}

// The size comes from the object's scale, so children placed under a picture grow with it. Block
// sets the renderer's size instead and leaves the scale at 1. The flip is on the renderer too and
// does not mirror children.
GameObject* Picture(const std::string& name, GameObject* parent, Vec3 position, float scale, const std::string& sprite,
                    bool flipX = false)
{
    GameObject* o = Node(name, parent, position, scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->flipX = flipX;
    return o;
}

// A plain or gradient rectangle of a world size.
GameObject* Block(const std::string& name, GameObject* parent, Vec3 position, Vec2 size, const std::string& sprite,
                  Color colour = Color::White())
{
    GameObject* o = Node(name, parent, position);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = size;
    r->color = colour;
    return o;
}

// The length is stored under the animation's name before that name is started. The animator is
// returned for the movie components that keep it; callers that only want an idling figure ignore
// it.
engine::CharacterAnimator* Animate(GameObject* o, const std::string& animation, float length)
{
    auto* a = o->AddComponent<engine::CharacterAnimator>();
    a->SetAnimationLength(animation, length);
    a->SetAnimation(0, animation, true);
    return a;
}

// The walk, the parade, the phone and the photo effect pass true and start with their object. The
// focus and frames clips pass false, and their players go to Movie2.
engine::AnimationPlayer* Play(GameObject* o, AnimationClip clip, bool onEnable)
{
    auto* p = o->AddComponent<engine::AnimationPlayer>();
    // The name is copied before the clip is moved into the player, because the moved-from clip
    // can't be relied on to still hold it.
    std::string name = clip.Name();
    p->AddClip(std::move(clip));
    p->SetDefaultClip(name);
    p->playOnEnable = onEnable;
    return p;
}

// The common ground of a movie: sky, a band of ground and the light that frames it.
void Backdrop(GameObject* movie, const std::string& sky, const std::string& ground)
{
    Block("Sky", movie, {0, 0, 2}, {16, 10}, sky);
    Block("Ground", movie, {0, -4, 1.5f}, {16, 2}, ground);
}

// Builds one speech bubble and returns its box for the conversation. The z of the landscape
// argument is not used, as the depth comes from the two bubble constants, so callers pass 0. The
// index names the object and also picks the portrait side: 2 goes below the movie, anything else
// above.
DialogueBox* Bubble(GameObject* movie, int index, Vec3 landscape, bool tailRight)
{
    GameObject* b = Node("Bubble" + std::to_string(index), movie);
    b->AddComponent<engine::SpriteRenderer>("intro_bubble");
    // The body of the bubble art spans 4 to 190 of 240 pixels, so its middle is at 97, which is 23
    // above the middle of the picture. The text is raised to sit in the body and not over the
    // tail.
    GameObject* t = Node("Text", b, {0, 0.24f, -0.01f});
    auto* label = t->AddComponent<engine::TextLabel>();
    label->fontSize = 0.4f;
    label->boxSize = {5.7f, 1.55f};
    label->bold = true;
    label->shrinkToFit = true;
    label->lineSpacing = 0.95f;
    auto* box = b->AddComponent<DialogueBox>();
    box->textMesh = label;

    // Portrait: the first bubble above the movie, the second below it with its tail turned up.
    bool below = index == 2;
    auto* place = b->AddComponent<OrientationPlacement>();
    place->landscape = {{landscape.x, landscape.y, BUBBLE_Z_LANDSCAPE}, 1.0f, tailRight, false};
    place->portrait = {{0, below ? -7.9f : 8.4f, BUBBLE_Z_PORTRAIT}, 2.15f, tailRight, below};
    // Turning the bubble over in portrait puts its body below the middle, so the text offset
    // changes from 0.24 to -0.24. The text's own flip flags stay false in both layouts, which
    // keeps the words readable.
    auto* textPlace = t->AddComponent<OrientationPlacement>();
    textPlace->landscape = {{0, 0.24f, -0.01f}, 1.0f, false, false};
    textPlace->portrait = {{0, below ? -0.24f : 0.24f, -0.01f}, 1.0f, false, false};
    return box;
}

// The lines of a movie and its bubbles in its conversation; the switch time covers every line.
void Converse(GameObject* movie, int index, std::vector<DialogueBox*> boxes)
{
    // The index counts from 0, so the first movie passes 0, and it must have an entry in Story.
    auto* conversation = movie->AddComponent<Conversation>();
    conversation->dialogues = IntroScene::Story()[static_cast<size_t>(index)];
    conversation->dialogueBoxes = std::move(boxes);
    // Build fetches this component right after the builder returns, so a builder that left out
    // Converse would have no SwitchMovie to give to the movies controller.
    movie->AddComponent<SwitchMovie>()->nextMovieTime = IntroScene::MovieTime(index);
}

// A photographer: a standing person with a camera at the chest.
GameObject* Photographer(GameObject* parent, Vec3 position, float scale, const std::string& body = "intro_person",
                         bool flipBody = false)
{
    // Hat and camera hang under one node, so scaling or animating the returned object moves the
    // whole figure. Their z of -0.02 and -0.03 keeps them in front of the body.
    GameObject* p = Node("Photographer", parent, position, scale);
    Picture("Body", p, {0, 0, 0}, 1, body, flipBody);
    Picture("Hat", p, {0.02f, 0.44f, -0.02f}, 0.42f, "intro_hat");
    Picture("Camera", p, {0.16f, 0.05f, -0.03f}, 0.34f, "intro_camera");
    return p;
}

// Two groups make up this movie: what hangs under Zoom grows together, while the sky, the ground,
// the edge trees and the bubbles belong to the movie itself and keep their size.
void BuildMovie1(GameObject* movie)
{
    Backdrop(movie, "intro_sky_day", "intro_ground");
    GameObject* zoom = Node("Zoom", movie);
    Picture("Sun", zoom, {5.6f, 3.4f, 1}, 1.6f, "intro_sun");
    // The zoom grows the container by 18 %: what it holds stays within 6.8 units of the middle so
    // nothing reaches into the next movie; the edge trees outside it frame the clearing.
    for (int i = 0; i < 5; ++i) {
        // The trees stand from -5 to 5 in steps of 2.5. Each is 0.01 nearer than the one on its
        // left, which gives overlapping crowns a fixed order.
        float x = -5.0f + static_cast<float>(i) * 2.5f;
        Picture("Tree" + std::to_string(i), zoom, {x, -1.4f + (i % 2) * 0.3f, 1.0f - 0.01f * i}, 3.2f + (i % 2) * 0.2f,
                i % 2 == 0 ? "intro_palm" : "intro_tree");
    }
    // Kept out of Zoom: at x 6.9 a growth of 18 % would move a tree's middle to about 8.14, past
    // the movie's half width of 8.
    Picture("EdgeLeft", movie, {-6.9f, -0.6f, 0.2f}, 2.2f, "intro_palm", true);
    Picture("EdgeRight", movie, {6.9f, -0.8f, 0.2f}, 2.2f, "intro_tree");
    // A vine from the canopy with the monkey hanging on it.
    GameObject* vine = Node("Vine", zoom, {3.4f, 5.0f, 0.5f});
    // The rope is 3.8 long and centred 1.9 below the vine's origin, so it begins exactly there.
    // The vine object can therefore turn about its upper end and carry rope and monkey along.
    Block("Rope", vine, {0, -1.9f, 0}, {0.08f, 3.8f}, "white", Color::FromBytes(70, 120, 50));
    Picture("Monkey", vine, {0, -4.3f, -0.01f}, 1.8f, "intro_monkey");
    // The length is derived from Movie1's own period, so a change to that constant reaches the
    // animation as well.
    auto* monkeyAnimation = Animate(vine, "Turn", 2.0f * Movie1::MONKEY_PERIOD);
    Picture("Parrot", zoom, {-5.2f, 2.3f, 0.4f}, 0.9f, "intro_parrot", true);
    Picture("Butterfly", zoom, {-1.0f, 1.6f, 0.3f}, 0.6f, "intro_butterfly");
    // Seven bushes run evenly from -5.85 to 5.85, within the 6.8 units allowed to zoomed content,
    // and every second one is mirrored to break up the row.
    for (int i = 0; i < 7; ++i) {
        Picture("Bush" + std::to_string(i), zoom, {-5.85f + static_cast<float>(i) * 1.95f, -4.2f, -1}, 1.8f, "intro_herb",
                i % 2 == 1);
    }
    Picture("Flower", zoom, {1.8f, -3.6f, -1.1f}, 0.7f, "intro_hibiscus");
    // The photographer walks in from the left and stops at the clearing.
    GameObject* walk = Node("Walk", zoom, {-9.5f, -2.1f, -0.5f});
    // The empty path addresses the object that holds the player. The first key equals the x of
    // -9.5 the node is built with, which lies outside the half width of 8, so the figure comes in
    // from behind the frame.
    Play(walk, AnimationClip("photographerArrives").Curve("", Property::POSITION_X, {{0, -9.5f}, {4.2f, -3.6f}}, Interpolation::SMOOTH),
         true);
    // The outer node travels and this inner one plays the step animation, so each movement has an
    // object of its own.
    GameObject* photographer = Photographer(walk, {0, 0, 0}, 2.2f, "intro_walker", true);
    auto* photographerAnimation = Animate(photographer, "Walk", 0.55f);

    auto* m = movie->AddComponent<Movie1>();
    m->monkeyAnimation = monkeyAnimation;
    m->photographerAnimation = photographerAnimation;
    m->container = zoom;
    Converse(movie, 0, {Bubble(movie, 1, {-3.6f, 3.3f, 0}, false), Bubble(movie, 2, {3.8f, 3.3f, 0}, true)});
}

// Lays out three effects, the focus blur, the viewfinder marks and the phone, and gives their
// players to Movie2. The swaying giraffe in the inset goes to Movie2SecondCamera on the inset
// instead.
void BuildMovie2(GameObject* movie)
{
    Backdrop(movie, "intro_sky_night", "intro_ground");
    Picture("Moon", movie, {-6.0f, 3.5f, 1}, 1.2f, "intro_moon");
    for (int i = 0; i < 7; ++i) {
        Picture("Star" + std::to_string(i), movie, {-4.5f + static_cast<float>(i) * 1.7f, 3.9f - (i % 3) * 0.5f, 1},
                0.3f + (i % 2) * 0.12f, "intro_star");
    }
    Picture("Tent", movie, {-5.4f, -2.2f, 0.5f}, 3.0f, "intro_tent");
    Picture("TreeLeft", movie, {6.1f, -1.0f, 0.6f}, 3.6f, "intro_palm");

    // Blur to focus: a soft, enlarged copy of the camp fades out as the sharp picture settles.
    GameObject* blur = Node("Blur", movie, {0, 0, -2.5f});
    // The player sits on Blur, one level up, so the clip can switch Soft off without switching off
    // the object that runs it.
    GameObject* soft = Node("Soft", blur);
    for (int i = 0; i < 9; ++i) {
        Block("Spot" + std::to_string(i), soft, {-6.0f + static_cast<float>(i) * 1.5f, (i % 3 - 1) * 1.8f, 0},
              {4.2f, 4.2f}, "circle_soft", Color::FromBytes(i % 2 ? 60 : 110, 70 + i * 8, 120, 200));
    }
    Block("Veil", soft, {0, 0, -0.1f}, {16, 10}, "white", Color(0.1f, 0.12f, 0.3f, 0.55f));
    // The veil starts at the alpha of 0.55 it was built with and is clear at 1.2, when the scaling
    // ends too. Soft is switched off at 1.25, after both curves have finished.
    auto* blurAnimation =
        Play(blur, AnimationClip("focus").Curve("Soft/Veil", Property::ALPHA, {{0, 0.55f}, {1.2f, 0}}).Scale("Soft", {{0, 1.15f}, {1.2f, 1.6f}})
                       .Active("Soft", {{0, true}, {1.25f, false}}), false);

    // The inset picture: a giraffe by the river, far away, swaying in a frame of its own.
    GameObject* inset = Node("Inset", movie, {3.0f, 0.6f, -1});
    // Small depth steps stack the inset from back to front: border, view, river, giraffe, bush.
    // The border is 0.4 larger than the view each way, which shows as a rim of 0.2.
    Block("Border", inset, {0, 0, 0.02f}, {5.0f, 3.6f}, "intro_card");
    Block("View", inset, {0, 0, 0.01f}, {4.6f, 3.2f}, "intro_sky_savanna");
    Block("River", inset, {0, -1.2f, 0}, {4.6f, 0.8f}, "white", Color::FromBytes(90, 170, 230));
    Picture("Bush", inset, {-1.7f, -1.1f, -0.02f}, 0.8f, "intro_herb");
    GameObject* giraffe = Picture("Giraffe", inset, {0.4f, -0.2f, -0.01f}, 2.0f, "intro_giraffe");
    auto* second = inset->AddComponent<Movie2SecondCamera>();
    second->giraffeAnimation = Animate(giraffe, "Look", 2.0f * Movie2SecondCamera::GIRAFFE_PERIOD);

    // The frames: four corner marks that close in on the inset like a viewfinder.
    GameObject* frames = Node("Frames", inset, {0, 0, -0.05f});
    // The signs go round from top left to top right, bottom right and bottom left. Positions are
    // multiplied by them, so one loop body serves all four corners.
    const float cx[4] = {-1, 1, 1, -1};
    const float cy[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        GameObject* corner = Node("Corner" + std::to_string(i), frames, {cx[i] * 2.7f, cy[i] * 2.0f, 0});
        // Each bar is shifted 0.3 against its corner's sign, so both arms point towards the middle
        // of the inset. At a length of 0.7 they reach 0.05 past the corner and overlap there.
        Block("H", corner, {-cx[i] * 0.3f, 0, 0}, {0.7f, 0.1f}, "white", Color::FromBytes(255, 236, 120));
        Block("V", corner, {0, -cy[i] * 0.3f, 0}, {0.1f, 0.7f}, "white", Color::FromBytes(255, 236, 120));
    }
    AnimationClip framesClip("framesIn");
    for (int i = 0; i < 4; ++i) {
        std::string path = "Corner" + std::to_string(i);
        // The marks travel from 3.6 by 2.8 to 2.5 by 1.85, which brings them to the rim of the 5.0
        // by 3.6 border. The paths must match the corner names given above.
        framesClip.Curve(path, Property::POSITION_X, {{0, cx[i] * 3.6f}, {0.8f, cx[i] * 2.5f}}, Interpolation::SMOOTH);
        framesClip.Curve(path, Property::POSITION_Y, {{0, cy[i] * 2.8f}, {0.8f, cy[i] * 1.85f}}, Interpolation::SMOOTH);
    }
    auto* framesAnimation = Play(frames, std::move(framesClip), false);

    // The phone rises from below with its screen lit and a message on it.
    GameObject* phone = Node("Phone", movie, {-2.6f, -1.0f, -2});
    Block("Glow", phone, {0, 0.2f, 0.05f}, {4.4f, 4.4f}, "intro_glow");
    Picture("Body", phone, {0, 0, 0}, 3.4f, "intro_phone");
    Picture("Message", phone, {0.95f, 1.35f, -0.05f}, 1.2f, "intro_message");
    Picture("Bell", phone, {-0.9f, 1.45f, -0.05f}, 0.7f, "intro_bell");
    // The phone overshoots to -0.6 and settles at -0.9 by 0.75. The message, which has scale 0
    // until 0.8, and the bell's shaking begin only after that, and the glow is full at 1.3. The
    // message ends at 1.2, the scale it was built with.
    auto* phoneAnimation =
        Play(phone, AnimationClip("phoneRings")
                        .Curve("", Property::POSITION_Y, {{0, -7.0f}, {0.6f, -0.6f}, {0.75f, -0.9f}}, Interpolation::SMOOTH)
                        .Scale("Message", {{0, 0}, {0.8f, 0}, {1.05f, 1.35f}, {1.2f, 1.2f}})
                        .Curve("Bell", Property::ROTATION, {{0.8f, 0}, {0.9f, 18}, {1.0f, -18}, {1.1f, 14}, {1.2f, -10}, {1.3f, 0}})
                        .Curve("Glow", Property::ALPHA, {{0, 0}, {0.9f, 0}, {1.3f, 1}}),
             true);
    // Hidden for now. Its clip plays on enable, so switching the object on both shows the phone
    // and starts its rise.
    phone->SetActive(false);

    auto* m = movie->AddComponent<Movie2>();
    m->blurAnimation = blurAnimation;
    m->framesAnimation = framesAnimation;
    m->phoneAnimation = phoneAnimation;
    Converse(movie, 1, {Bubble(movie, 1, {-3.6f, 3.3f, 0}, false), Bubble(movie, 2, {3.6f, 3.3f, 0}, true)});
}

// Depth does the hiding here: the trees stand at z 1, the animals at 0, the leaves at -0.5 in
// front of them and the photographer nearest at -0.6.
void BuildMovie3(GameObject* movie)
{
    Backdrop(movie, "intro_sky_leafy", "intro_ground");
    for (int i = 0; i < 5; ++i) {
        Picture("Tree" + std::to_string(i), movie, {-5.8f + static_cast<float>(i) * 2.9f, 0.6f, 1}, 4.2f, "intro_tree",
                i % 2 == 1);
    }
    // The animals behind the leaves hop up to peek and duck again, forth and back.
    GameObject* hiders = Node("Hiders", movie, {1.0f, -3.15f, 0});
    // The hop grows with the group's scale: big enough for heads to come up over the leaves.
    GameObject* group = Node("Animals", hiders, {0, 0, 0}, 2.2f);
    const char* animals[] = {"intro_lion", "intro_panda", "intro_fox", "intro_elephant", "intro_rabbit"};
    for (int i = 0; i < 5; ++i) {
        // These numbers are multiplied by the group's 2.2: a step of 0.73 becomes about 1.6 units
        // and a size of 0.69 about 1.5. Taking two off the index centres the five animals on the
        // group.
        Picture(std::string("Animal") + std::to_string(i), group, {(static_cast<float>(i) - 2.0f) * 0.73f, (i % 2) * 0.1f, 0},
                0.69f, animals[i]);
    }
    auto* peek = Animate(group, "Jump", Movie3::PERIOD);
    for (int i = 0; i < 9; ++i) {
        // The leaves run from -2.6 to 5.8, and the animals' middles lie between about -2.2 and
        // 4.2, so each animal has leaves in front of it. A new animal at either end needs the row
        // checked.
        Picture("Leaves" + std::to_string(i), movie, {-2.6f + static_cast<float>(i) * 1.05f, -3.5f + (i % 2) * 0.2f, -0.5f},
                2.0f, "intro_herb", i % 2 == 0);
    }
    Picture("Owl", movie, {-5.6f, 2.2f, 0.5f}, 0.9f, "intro_owl");
    GameObject* photographer = Photographer(movie, {-5.4f, -2.0f, -0.6f}, 2.3f);
    Animate(photographer, "Idle", 1.6f);
    movie->AddComponent<Movie3>()->animations = peek;
    Converse(movie, 2, {Bubble(movie, 1, {-3.6f, 3.3f, 0}, false), Bubble(movie, 2, {3.6f, 3.3f, 0}, true)});
}

// The models and the photographer idle on their own from the start. Movie4 receives only the photo
// effect and the time at which it is due.
void BuildMovie4(GameObject* movie)
{
    Backdrop(movie, "intro_sky_savanna", "intro_sand");
    Picture("Mountain", movie, {-5.0f, -1.6f, 1}, 3.6f, "intro_mountain");
    Picture("Tree", movie, {6.2f, -1.0f, 1}, 3.6f, "intro_palm");
    Picture("Cactus", movie, {-1.4f, -3.2f, 0.5f}, 1.0f, "intro_cactus");
    // The models pose on the right.
    GameObject* models = Node("Models", movie, {3.0f, -1.8f, 0});
    Picture("Giraffe", models, {0, 0.6f, 0}, 3.4f, "intro_giraffe");
    Picture("Zebra", models, {-1.9f, -0.5f, -0.1f}, 1.9f, "intro_zebra", true);
    Picture("Koala", models, {1.8f, -0.7f, -0.1f}, 1.5f, "intro_koala");
    Animate(models, "Idle", 1.2f);
    GameObject* photographer = Photographer(movie, {-4.2f, -2.0f, -0.5f}, 2.6f);
    Animate(photographer, "Idle", 1.4f);

    // The photo effect: a white flash over the movie, then the snapshot tumbles onto the scene.
    GameObject* effect = Node("PhotoEffect", movie, {0, 0, -3});
    // Built with alpha 0, the value of the clip's first key, so the white sheet covers nothing
    // before the flash.
    Block("Flash", effect, {0, 0, 0}, {16, 10}, "white", Color(1, 1, 1, 0));
    GameObject* snapshot = Node("Snapshot", effect, {-1.2f, 0.2f, -0.1f});
    Block("Shade", snapshot, {0.12f, -0.14f, 0.01f}, {3.6f, 4.0f}, "white", Color(0, 0, 0, 0.2f));
    Block("Card", snapshot, {0, 0, 0}, {3.6f, 4.0f}, "white");
    Block("Photo", snapshot, {0, 0.3f, -0.01f}, {3.1f, 2.9f}, "intro_sky_savanna");
    Picture("Giraffe", snapshot, {0.2f, 0.3f, -0.02f}, 2.2f, "intro_giraffe");
    Picture("Sparkles", snapshot, {1.3f, 1.6f, -0.03f}, 0.9f, "intro_sparkles");
    Block("Burst", effect, {-3.7f, -1.8f, -0.2f}, {2.6f, 2.6f}, "intro_glow");
    // The flash peaks at 0.06 and is gone at 0.5. The snapshot keeps scale 0 until 0.35, so it
    // begins to grow under the fading white, passes its size at 0.7 and rests at 0.85 with a tilt
    // of -8.
    Play(effect, AnimationClip("photoTaken")
                     .Curve("Flash", Property::ALPHA, {{0, 0}, {0.06f, 1}, {0.5f, 0}})
                     .Scale("Snapshot", {{0, 0}, {0.35f, 0}, {0.7f, 1.1f}, {0.85f, 1}})
                     .Curve("Snapshot", Property::ROTATION, {{0.35f, -40}, {0.85f, -8}}, Interpolation::SMOOTH)
                     .Curve("Burst", Property::ALPHA, {{0, 1}, {0.4f, 0}})
                     .Scale("Burst", {{0, 0.4f}, {0.4f, 1.6f}}),
         true);
    // Off until it is due; the clip plays on enable, so activating the effect runs it from its
    // first key.
    effect->SetActive(false);
    auto* m = movie->AddComponent<Movie4>();
    // The start time set next depends on the story's pace: a delay of 1.0 and 3.0 for the first
    // line put the second line at 4.0, just before 4.2. Changing the first line's extra delay or
    // the order of lines calls for a new value.
    m->photoEffect = effect;
    // The flash comes with the second line, once everybody has said cheese.
    m->photoEffectAnimationStartTime = 4.2f;
    Converse(movie, 3, {Bubble(movie, 1, {-3.6f, 3.3f, 0}, false), Bubble(movie, 2, {3.6f, 3.3f, 0}, true)});
}

// The parade node slides, the group inside it bounces, and the animals keep fixed places in the
// group. The slide runs by itself, while the bouncing animator is handed to Movie5.
void BuildMovie5(GameObject* movie)
{
    Backdrop(movie, "intro_sky_sunset", "intro_ground");
    Picture("Sun", movie, {0.6f, -2.6f, 1.8f}, 3.4f, "intro_sun");
    Picture("Mountain", movie, {-4.6f, -1.4f, 1}, 3.8f, "intro_mountain");
    Picture("Palm", movie, {6.0f, -0.8f, 1}, 3.8f, "intro_palm");
    // The animals come in from the right, bouncing along, and gather round the photographer.
    GameObject* parade = Node("Parade", movie, {0, -2.4f, 0});
    Play(parade, AnimationClip("gather").Curve("", Property::POSITION_X, {{0, 9.0f}, {3.5f, 1.6f}}, Interpolation::SMOOTH), true);
    GameObject* group = Node("Animals", parade, {0, 0, 0}, 1.0f);
    const char* animals[] = {"intro_giraffe", "intro_elephant", "intro_lion", "intro_panda", "intro_monkey", "intro_frog",
                             "intro_tiger"};
    for (int i = 0; i < 7; ++i) {
        // The first two animals, giraffe and elephant, are larger. They are also placed higher, at
        // 0.35 against -0.1, because a bigger picture reaches further down from its middle.
        float size = i < 2 ? 2.2f : 1.4f;
        Picture(std::string("Animal") + std::to_string(i), group, {-3.2f + static_cast<float>(i) * 1.25f, i < 2 ? 0.35f : -0.1f, -0.01f * i},
                size, animals[i]);
    }
    auto* gather = Animate(group, "Jump", 0.7f);
    GameObject* photographer = Photographer(movie, {-5.2f, -2.1f, -0.5f}, 2.4f);
    Picture("Backpack", photographer, {-0.3f, -0.05f, 0.01f}, 0.45f, "intro_backpack");
    Picture("Map", movie, {-3.6f, -3.3f, -0.6f}, 1.1f, "intro_map");
    Picture("Parrot", movie, {-2.4f, 1.8f, 0.2f}, 0.9f, "intro_parrot");
    auto* m = movie->AddComponent<Movie5>();
    m->animations = gather;
    Converse(movie, 4, {Bubble(movie, 1, {-3.6f, 3.3f, 0}, false), Bubble(movie, 2, {3.6f, 3.3f, 0}, true)});
}

// The dark margin around the movie on screen, so neighbouring movies never show.
GameObject* BuildFrame()
{
    GameObject* frame = Node("Frame", nullptr, {0, 0, FRAME_Z});
    // The four blocks leave an opening of 16 by 10. The top one is centred at 25 and 40 high, so
    // it ends at 25 - 20 = 5; the left one ends at -38 + 30 = -8. The side blocks are 12 high and
    // overlap the others by 1, which leaves no gap at the corners.
    Block("Top", frame, {0, 25, 0}, {120, 40}, "white", MARGIN_COLOUR);
    Block("Bottom", frame, {0, -25, 0}, {120, 40}, "white", MARGIN_COLOUR);
    Block("Left", frame, {-38, 0, 0}, {60, 12}, "white", MARGIN_COLOUR);
    Block("Right", frame, {38, 0, 0}, {60, 12}, "white", MARGIN_COLOUR);
    Color edge(1, 1, 1, 0.35f);
    // The lines are 0.06 thick and centred 0.03 outside the opening, so they begin exactly at its
    // edge and cover none of the movie. The extra 0.12 in width closes the corners.
    Block("EdgeTop", frame, {0, 5.03f, -0.01f}, {16.12f, 0.06f}, "white", edge);
    Block("EdgeBottom", frame, {0, -5.03f, -0.01f}, {16.12f, 0.06f}, "white", edge);
    Block("EdgeLeft", frame, {-8.03f, 0, -0.01f}, {0.06f, 10.0f}, "white", edge);
    Block("EdgeRight", frame, {8.03f, 0, -0.01f}, {0.06f, 10.0f}, "white", edge);
    return frame;
}

GameObject* SkipButton(const std::string& name, GameObject* canvas, Vec2 anchor, Vec2 position, IntroSceneController* controller)
{
    GameObject* b = GameObject::Create(name, canvas);
    b->AddComponent<engine::RectTransform>()->Place(anchor, position, {190, 74});
    b->AddComponent<engine::Image>("button_orange");
    // The listener keeps a Ref and not the bare pointer, so a tap that comes after the controller
    // is gone finds null and does nothing.
    engine::Ref<IntroSceneController> ref(controller);
    b->AddComponent<engine::Button>()->AddListener([ref] {
        if (IntroSceneController* c = ref.Get()) {
            c->SkipTapped();
        }
    });
    GameObject* t = GameObject::Create("Text", b);
    t->AddComponent<engine::RectTransform>()->Stretch();
    std::string skip = "Skip";
    if (LocalizationManager* localization = LocalizationManager::instance) {
        skip = localization->LocalizeString(skip);
    }
    // The symbol is added after the translation, so the lookup uses the plain word as its key.
    // Without a manager the English word is shown.
    auto* label = t->AddComponent<engine::TextLabel>(skip + " \xE2\x96\xB6");
    label->fontSize = 34;
    label->bold = true;
    label->outlineWidth = 0.08f;
    label->shrinkToFit = true;
    return b;
}

} // namespace

// Holds one list per movie in strip order; Converse and MovieTime index it, so it needs as many
// lists as there are movies. The last value of a line is extra time, which MovieTime adds to the
// movie's length. The table is built on the first call and lives on, so the returned reference
// stays valid.
const std::vector<std::vector<Dialogue>>& IntroScene::Story()
{
    static const std::vector<std::vector<Dialogue>> story = {
        {
            {1, "At last, the jungle! The rarest animals in the world live here.", 0},
            {2, "Eek! Who is that with the funny black box?", 0},
            {1, "Only a camera, little friend. I'm here to take pictures!", 0},
        },
        {
            {1, "Bzzz! A message from the Animal Club...", 0},
            {1, "\"A shy giraffe was seen by the river. Can you get her picture?\"", 1.0f},
            {2, "A giraffe? I'm on my way!", 0},
        },
        {
            {1, "Hello? Don't be shy, everybody!", 0},
            {2, "Psst... Is it safe? Who is that?", 0},
            {2, "Shh! Stay behind the leaves!", 0},
            {1, "I only want one nice picture. I promise!", 0},
        },
        {
            {1, "Everybody ready? Say cheese!", 0},
            {1, "Click! What a wonderful picture!", 0},
            {2, "Can we see it? Oh, we look great!", 0},
        },
        {
            {2, "Take us with you! We want to be in your album too!", 0},
            {1, "Then come along. The whole world is waiting for us!", 0},
            {2, "Hooray! Let's match our way to adventure!", 0.5f},
        },
    };
    return story;
}

float IntroScene::MovieTime(int index)
{
    const std::vector<Dialogue>& lines = Story()[static_cast<size_t>(index)];
    float time = 1.0f + END_PAUSE; // the conversation's start delay
    for (const Dialogue& line : lines) {
        time += 3.0f + line.extraDelay;
    }
    return time;
}

void IntroScene::Register() { engine::SceneManager::Register(NAME, Build); }

void IntroScene::Build(engine::Scene& /*scene*/)
{
    RegisterArt();
    // Started on its own (a developer's --scene), the scene brings the translations it needs; its
    // labels are set while it is built, before anything wakes.
    if (LocalizationManager::instance == nullptr) {
        auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        localization->LoadLanguage(LocalizationManager::LanguageCode(engine::Application::Language()));
        // Set by hand, because the skip buttons look the manager up through this pointer later in
        // the same build.
        LocalizationManager::instance = localization;
    }
    GameObject* cameraObject = Node("Main Camera", nullptr, {0, 0, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Matches the 5 units from the middle of a movie to the edge of the frame's opening.
    camera->orthographicSize = 5.0f;
    camera->background = MARGIN_COLOUR;

    GameObject* controllerObject = GameObject::Create("IntroSceneController");
    // Created early because the skip buttons need its pointer, but kept inactive until the movies,
    // the frame and the buttons exist and its fields are filled.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<IntroSceneController>();

    GameObject* movies = GameObject::Create("Movies");
    auto* moviesController = movies->AddComponent<MoviesController>();
    GameObject* strip = Node("Strip", movies);
    moviesController->moviesContainer = strip;
    // The order fixes which movie stands where and must follow Story. More builders than MOVIES
    // would not compile, but fewer would leave null entries that the loop then calls.
    void (*builders[MOVIES])(GameObject*) = {BuildMovie1, BuildMovie2, BuildMovie3, BuildMovie4, BuildMovie5};
    for (int i = 0; i < MOVIES; ++i) {
        GameObject* movie = Node("Movie" + std::to_string(i + 1), strip, {MoviesController::MOVIE_SPACING * static_cast<float>(i), 0, 0});
        builders[i](movie);
        moviesController->movies.push_back(movie->GetComponent<SwitchMovie>());
        // Switched off only after its builder has run and its SwitchMovie is in the list; the
        // first movie alone stays active.
        movie->SetActive(i == 0);
    }
    GameObject* frame = BuildFrame();
    // Over the movie, in the margin that portrait screens show: a dot per movie.
    GameObject* progress = Node("Progress", frame, {0, 12.6f, -0.02f});
    auto* dots = progress->AddComponent<MovieProgressDots>();
    dots->movies = moviesController;
    for (int i = 0; i < MOVIES; ++i) {
        // Taking two off the index centres five dots, from -2.6 to 2.6; another number of movies
        // needs another offset. As children of the frame, the dots are scaled along with it.
        GameObject* dot = Block("Dot" + std::to_string(i + 1), progress, {(static_cast<float>(i) - 2.0f) * 1.3f, 0, 0},
                                {0.6f, 0.6f}, "circle");
        dots->dots.push_back(dot->GetComponent<engine::SpriteRenderer>());
    }

    GameObject* canvasObject = GameObject::Create("IntroCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    // This is the outer Movies object, while the movies controller holds the inner Strip, so each
    // controller has a transform of its own to work on.
    controller->moviesContainer = movies;
    controller->scaledWithStrip = {frame};
    // Both buttons are built now, one placed for each orientation, and both call the same
    // controller method.
    controller->skipButtonPortrait = SkipButton("SkipPortrait", canvasObject, {0.5f, 0}, {0, 62}, controller);
    controller->skipButtonLandscape = SkipButton("SkipLandscape", canvasObject, {1, 0}, {-120, 56}, controller);
    controllerObject->SetActive(true);

    // The curtain brings its own canvas with a sorting order of 10000, so it covers the skip
    // buttons as well.
    Fader::AddToScene();
}
