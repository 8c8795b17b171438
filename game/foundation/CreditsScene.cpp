/*
 * Builds the whole credits scene in code: a picture of four cards on a meadow, the camera tour
 * over them, decorations and a hint on a canvas. Build registers the art, makes sure translations
 * exist, then assembles everything under an inactive root and switches it on once the components
 * have their fields. Small helpers create the nodes, sprites and labels. BuildPicture also fills
 * the controller's anchor list, which sets the order of the tour. Positions under the root are
 * fractions of the visible width, because CreditsController scales the root by it.
 */
#include "game/foundation/CreditsScene.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CreditsController.h"
#include "game/foundation/DestroyAfterParticlesFinish.h"
#include "game/foundation/Fader.h"
#include "game/foundation/InstantiateInRandomPositions.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/MoveFromPointToPoint.h"
#include "game/foundation/ParticlesPlayStop.h"
#include "game/foundation/TargetFrameRate.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::anim::AnimationClip;
using engine::anim::Property;
using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteRecipe;

// The picture is drawn in units of the visible width; a card fits a portrait screen's width and a
// landscape screen's height.
constexpr float CARD_W = 0.82f;
constexpr float CARD_H = 0.56f;
// Cards sit at plus and minus these offsets. Centres 1.1 apart leave 1.1 - 0.82 = 0.28 between
// columns, and 0.8 - 0.56 = 0.24 between rows.
constexpr float COLUMN = 0.55f;
constexpr float ROW = 0.4f;

const Color INK = Color::FromBytes(38, 50, 72);

void RegisterArt()
{
    // The flag outlives the scene, so building it again does not add the same names twice.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    ArtCatalogue::Add("credits_meadow", SpriteRecipe::Gradient(4, 128, Fill(Rgba{150, 214, 250, 255}, Rgba{120, 200, 120, 255})));
    // Fine pixels per unit keep the nine-sliced corners small on a card less than one unit wide.
    SpriteRecipe card = SpriteRecipe::Panel(256, 192, Palette::PANEL, Palette::FRAME);
    card.pixelsPerUnit = 900;
    ArtCatalogue::Add("credits_card", card);
    SpriteRecipe ribbon = SpriteRecipe::Bar(256, 64, Fill(Palette::ORANGE, Palette::ORANGE_DARK));
    // 64 / 600 is about 0.107, close to the 0.11 height the ribbon is given in Card.
    ribbon.pixelsPerUnit = 600;
    ArtCatalogue::Add("credits_ribbon", ribbon);
    const std::pair<const char*, const char*> emoji[] = {
        {"credits_sparkle", "✨"}, {"credits_bird", "🐦"},   {"credits_dog", "🐶"},   {"credits_cat", "🐱"},
        {"credits_fox", "🦊"},     {"credits_panda", "🐼"},  {"credits_frog", "🐸"},  {"credits_tools", "🛠️"},
        {"credits_joystick", "🕹️"}, {"credits_letters", "🔤"}, {"credits_smile", "😊"}, {"credits_heart", "❤️"},
        {"credits_party", "🎉"},   {"credits_flower", "🌼"}, {"credits_tree", "🌳"},  {"credits_cloud", "☁️"},
    };
    // The sprite names used further down must match the names in this list.
    for (const auto& [name, utf8] : emoji) {
        ArtCatalogue::Add(name, SpriteRecipe::Emoji(utf8, 256));
    }
}

// The English text is itself the key, and it is also what shows while there is no manager.
std::string Localize(const std::string& english)
{
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(english) : english;
}

GameObject* Node(const std::string& name, GameObject* parent, Vec3 position = {}, float scale = 1.0f)
{
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    // Only x and y are scaled; depth offsets between children stay as given.
    o->GetTransform().SetLocalScale({scale, scale, 1});
    return o;
}

// Sized through the transform, so anything put under it would be scaled as well. Block is the one
// to use for a parent.
GameObject* Picture(const std::string& name, GameObject* parent, Vec3 position, float scale, const std::string& sprite)
{
    GameObject* o = Node(name, parent, position, scale);
    o->AddComponent<engine::SpriteRenderer>(sprite);
    return o;
}

// Sized through the renderer, leaving the transform's scale at 1. Children keep their own size,
// which is why the ribbon can carry the heading text.
GameObject* Block(const std::string& name, GameObject* parent, Vec3 position, Vec2 size, const std::string& sprite,
                  Color colour = Color::White())
{
    GameObject* o = Node(name, parent, position);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = size;
    r->color = colour;
    return o;
}

engine::TextLabel* Text(GameObject* parent, Vec3 position, const std::string& text, float size, bool bold = false,
                        Color colour = INK)
{
    GameObject* o = Node("Text", parent, position);
    auto* label = o->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = colour;
    // 0.82 - 0.08 = 0.74, which leaves 0.04 free on each side of a centred label. With shrinking
    // off, a text keeps the size its caller chose.
    label->boxSize = {CARD_W - 0.08f, 0};
    label->shrinkToFit = false;
    return label;
}

// One card of the picture with a ribbon heading; returns its anchor (the card's centre).
GameObject* Card(GameObject* picture, int index, Vec3 at, const std::string& heading)
{
    GameObject* card = Node("Card" + std::to_string(index), picture, at);
    // The camera stands at negative z, so a smaller z is nearer to it: shadow 0.02, body 0.01,
    // ribbon 0, heading -0.01.
    Block("Shadow", card, {0.01f, -0.012f, 0.02f}, {CARD_W, CARD_H}, "credits_card", Color(0, 0, 0, 0.22f));
    Block("Body", card, {0, 0, 0.01f}, {CARD_W, CARD_H}, "credits_card");
    // The centre is at 0.28 - 0.02 = 0.26 and the height is 0.11, so the ribbon runs from 0.205 to
    // 0.315 and straddles the card's top edge at 0.28.
    GameObject* ribbon = Block("Ribbon", card, {0, CARD_H / 2 - 0.02f, 0}, {0.56f, 0.11f}, "credits_ribbon");
    Text(ribbon, {0, 0.004f, -0.01f}, heading, 0.05f, true, Color::White());
    return card;
}

GameObject* BuildPicture(GameObject* root, std::vector<GameObject*>& anchors)
{
    GameObject* picture = Node("Picture", root);
    Block("Meadow", picture, {0, 0.6f, 0.1f}, {6.0f, 4.4f}, "credits_meadow");
    Block("Grass", picture, {0, -1.6f, 0.1f}, {6.0f, 1.6f}, "white", Color::FromBytes(120, 200, 120));
    // The remainders vary height and size so that the rows look uneven. The clouds run from -1.4
    // to -1.4 + 6 * 0.47 = 1.42, well past the cards on both sides.
    for (int i = 0; i < 7; ++i) {
        Picture("Cloud" + std::to_string(i), picture, {-1.4f + static_cast<float>(i) * 0.47f, 0.72f + (i % 2) * 0.18f, 0.09f},
                0.16f + (i % 3) * 0.03f, "credits_cloud");
        Picture("Tree" + std::to_string(i), picture, {-1.5f + static_cast<float>(i) * 0.5f, -0.78f - (i % 2) * 0.08f, 0.08f},
                0.22f, "credits_tree");
        Picture("Flower" + std::to_string(i), picture, {-1.3f + static_cast<float>(i) * 0.43f, -0.06f + (i % 3 - 1) * 0.05f, 0.08f},
                0.06f, "credits_flower");
    }

    // Card 1: the game's name with its animals.
    GameObject* title = Card(picture, 1, {-COLUMN, ROW, 0}, Localize("Credits"));
    engine::TextLabel* name = Text(title, {0, 0.08f, -0.01f}, "Animal Match", 0.092f, true, Color::White());
    name->SetGradient(Color::FromBytes(255, 222, 80), Color::FromBytes(255, 150, 40));
    name->outlineWidth = 0.12f;
    const char* animals[] = {"credits_dog", "credits_cat", "credits_fox", "credits_panda", "credits_frog"};
    for (int i = 0; i < 5; ++i) {
        GameObject* animal = Picture(std::string("Animal") + std::to_string(i), title,
                                     {-0.28f + static_cast<float>(i) * 0.14f, -0.13f, -0.01f}, 0.11f, animals[i]);
        auto* bob = animal->AddComponent<engine::AnimationPlayer>();
        // The curve sets the local y itself, not an offset, so its first and last keys repeat the
        // -0.13 the animal was placed at. Moving the row means changing both.
        bob->AddClip(AnimationClip("bob", true).Curve("", Property::POSITION_Y, {{0, -0.13f}, {0.4f, -0.1f}, {0.8f, -0.13f}}));
        // The loop lasts 0.8 s and five animals start 0.16 s apart, so 5 * 0.16 spreads them
        // evenly over it as a wave. The state exists only once the clip has been added.
        bob->GetState("bob")->time = 0.16f * static_cast<float>(i);
        bob->SetDefaultClip("bob");
    }

    // Card 2: the engine.
    GameObject* engineCard = Card(picture, 2, {COLUMN, ROW, 0}, Localize("Made with"));
    Picture("Tools", engineCard, {-0.26f, 0.02f, -0.01f}, 0.16f, "credits_tools");
    Picture("Joystick", engineCard, {0.26f, 0.02f, -0.01f}, 0.16f, "credits_joystick");
    Text(engineCard, {0, -0.13f, -0.01f}, Localize("Made with our own engine on SDL2"), 0.045f, true);

    // Card 3: the fonts.
    GameObject* fonts = Card(picture, 3, {COLUMN, -ROW, 0}, Localize("Fonts"));
    Picture("Letters", fonts, {0, 0.09f, -0.01f}, 0.13f, "credits_letters");
    Text(fonts, {0, -0.05f, -0.01f}, "DejaVu Sans", 0.055f, true);
    Text(fonts, {0, -0.15f, -0.01f}, "Noto Color Emoji \xF0\x9F\x98\x8A", 0.05f, false);

    // Card 4: thanks.
    GameObject* thanks = Card(picture, 4, {-COLUMN, -ROW, 0}, "\xF0\x9F\x8E\x89");
    // The beat scales the holder, the picture keeps its own size inside it.
    GameObject* heart = Node("Heart", thanks, {0, 0.07f, -0.01f});
    Picture("Picture", heart, {}, 0.14f, "credits_heart");
    auto* beat = heart->AddComponent<engine::AnimationPlayer>();
    beat->AddClip(engine::anim::ClipLibrary::Pulse("beat", "", 0.15f, 0.9f));
    beat->SetDefaultClip("beat");
    Text(thanks, {0, -0.12f, -0.01f}, Localize("Thanks for playing!"), 0.07f, true);

    // The camera visits the cards in this order: top left, top right, bottom right, bottom left,
    // then round again. Each step goes to a neighbouring card.
    anchors = {title, engineCard, fonts, thanks};
    return picture;
}

// Settings shared by both card showers, which differ in colour alone. The emission box is the size
// of a card, so the emitter belongs at a card's centre.
engine::ParticleSettings Shower(const std::string& sprite, Color a, Color b)
{
    engine::ParticleSettings s;
    s.looping = true;
    // The showers must not start on their own; the "turns" clip in Build starts and stops them.
    s.playOnAwake = false;
    s.duration = 3.0f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.0f;
    s.speedMin = 0.03f;
    s.speedMax = 0.08f;
    s.sizeMin = 0.02f;
    s.sizeMax = 0.04f;
    // At 14 a second and lives of 1.2 to 2 s, roughly 17 to 28 particles are alive at once.
    s.rate = 14;
    s.shape = engine::EmitterShape::BOX;
    s.boxSize = {CARD_W, CARD_H};
    s.direction = 90;
    s.spread = 40;
    s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    s.colourA = a;
    s.colourB = b;
    s.sprite = sprite;
    s.worldSpace = false;
    s.sortingOrder = 5;
    return s;
}

} // namespace

// Hands over the builder only; the art and objects are made when Build runs.
void CreditsScene::Register() { engine::SceneManager::Register(NAME, Build); }

void CreditsScene::Build(engine::Scene& /*scene*/)
{
    // Comes first because the objects below refer to their sprites by name.
    RegisterArt();
    // Started on its own (a developer's --scene), the scene brings the translations it needs; its
    // labels are set while it is built, before anything wakes.
    if (LocalizationManager::instance == nullptr) {
        auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        localization->LoadLanguage(LocalizationManager::LanguageCode(engine::Application::Language()));
        // Set by hand because Localize reads it while the cards are built; with a null instance
        // their texts would stay English.
        LocalizationManager::instance = localization;
    }
    GameObject* cameraObject = Node("Main Camera", nullptr, {0, 0, CreditsController::REST_Z});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Half the visible height, so 10 units are visible. On a 9:16 screen the root's scale becomes
    // 10 * 0.5625 = 5.625, and a card is 0.82 * 5.625, about 4.6 units wide. The camera is not
    // under the root, so this scale does not touch it.
    camera->orthographicSize = 5.0f;
    camera->background = Color::FromBytes(120, 196, 120);

    GameObject* root = GameObject::Create("Credits");
    // Stays off until the controller, sparkles, bird and showers have all their fields; the
    // matching SetActive(true) follows the confetti.
    root->SetActive(false);
    root->AddComponent<TargetFrameRate>();
    auto* controller = root->AddComponent<CreditsController>();
    controller->myCamera = cameraObject;
    // Fills the anchors in place. Without them, or without myCamera, the controller leaves the
    // camera where it is.
    BuildPicture(root, controller->anchors);

    // Sparkles pop up round the cards.
    auto* sparkles = root->AddComponent<InstantiateInRandomPositions>();
    sparkles->frequency = 700;
    // Matches the 2.4 s of the twinkle clip, which ends at scale 0, so a sparkle has shrunk away
    // when its time is up. Change the two together.
    sparkles->objectLifeTime = 2400;
    const Vec2 points[] = {{-0.95f, 0.66f}, {-0.15f, 0.7f}, {0.95f, 0.68f}, {0.15f, 0.1f},  {-0.95f, -0.1f},
                           {0.95f, -0.12f}, {-0.2f, -0.66f}, {0.2f, -0.7f},  {-0.55f, 0.05f}, {0.55f, 0.02f}};
    int n = 0;
    for (Vec2 p : points) {
        sparkles->spawnPoints.push_back(Node("SparklePoint" + std::to_string(n++), root, {p.x, p.y, -0.05f}));
    }
    // Runs after Build has returned, so it captures nothing and refers to no local of this
    // function.
    sparkles->objectToInstantiate = [] {
        GameObject* s = GameObject::Create("Sparkle");
        s->GetTransform().SetLocalScale({0.09f, 0.09f, 1});
        s->AddComponent<engine::SpriteRenderer>("credits_sparkle");
        auto* twinkle = s->AddComponent<engine::AnimationPlayer>();
        // The scale keys start from 0 and replace the 0.09 set above as soon as the clip plays.
        twinkle->AddClip(AnimationClip("twinkle")
                             .Scale("", {{0, 0}, {0.4f, 0.11f}, {1.2f, 0.08f}, {2.0f, 0.1f}, {2.4f, 0}})
                             .Curve("", Property::ROTATION, {{0, -30}, {2.4f, 30}}));
        twinkle->SetDefaultClip("twinkle");
        return s;
    };

    // A bird crosses the picture back and forth.
    GameObject* flight = Node("Flight", root, {0, 0, -0.2f});
    GameObject* a = Node("PointA", flight, {-1.5f, 0.02f, 0});
    GameObject* b = Node("PointB", flight, {1.5f, 0.1f, 0});
    // The holder is what travels between the points, while the picture inside it flaps. On a
    // single object both motions would write the same y position.
    GameObject* bird = Node("Bird", flight);
    GameObject* birdPicture = Picture("Picture", bird, {}, 0.1f, "credits_bird");
    birdPicture->GetComponent<engine::SpriteRenderer>()->flipX = true; // the picture faces left
    auto* flap = birdPicture->AddComponent<engine::AnimationPlayer>();
    flap->AddClip(AnimationClip("flap", true).Curve("", Property::POSITION_Y, {{0, 0}, {0.3f, 0.02f}, {0.6f, 0}}));
    flap->SetDefaultClip("flap");
    auto* mover = flight->AddComponent<MoveFromPointToPoint>();
    mover->objectToMove = bird;
    mover->pointA = a;
    mover->pointB = b;
    mover->speed = 9000;

    // Twinkling showers over the engine and fonts cards, taking turns.
    GameObject* showers = Node("Showers", root, {0, 0, -0.1f});
    // Repeats the centre of the engine card, and the next shower that of the fonts card; if COLUMN
    // or ROW changes, both follow.
    GameObject* engineShower = Node("EngineShower", showers, {COLUMN, ROW, 0});
    engineShower->AddComponent<engine::ParticleSystem>(Shower("spark", Color::FromBytes(255, 230, 120), Color::White()));
    GameObject* fontsShower = Node("FontsShower", showers, {COLUMN, -ROW, 0});
    fontsShower->AddComponent<engine::ParticleSystem>(Shower("spark", Color::FromBytes(160, 220, 255), Color::White()));
    auto* playStop = showers->AddComponent<ParticlesPlayStop>();
    // The order counts: the 0 and 1 in the events below stand for the engine shower and the fonts
    // shower.
    playStop->objects = {engineShower, fontsShower};
    auto* turns = showers->AddComponent<engine::AnimationPlayer>();
    // The first shower runs from 0 to 3 s and the second from 3 to 5.99 s, then the loop begins
    // again. The player sits on the same object as ParticlesPlayStop, which is to receive the
    // events.
    turns->AddClip(AnimationClip("turns", true)
                       .Event(0.0f, "StartParticles:0")
                       .Event(3.0f, "StopParticles:0")
                       .Event(3.0f, "StartParticles:1")
                       .Event(5.99f, "StopParticles:1"));
    turns->SetDefaultClip("turns");

    // A welcome burst of confetti over the title card, removed once it has settled.
    GameObject* confetti = Node("Confetti", root, {-COLUMN, ROW, -0.3f});
    engine::ParticleSettings burst;
    burst.duration = 0.5f;
    // No steady stream: all 60 pieces come from the one burst at time 0, and the longest-lived
    // last 2.2 s.
    burst.rate = 0;
    burst.bursts = {{0.0f, 60}};
    burst.lifetimeMin = 1.2f;
    burst.lifetimeMax = 2.2f;
    burst.speedMin = 0.25f;
    burst.speedMax = 0.55f;
    burst.gravity = 0.04f;
    burst.drag = 0.8f;
    burst.sizeMin = 0.025f;
    burst.sizeMax = 0.045f;
    burst.spread = 70;
    burst.angularSpeedMin = -360;
    burst.angularSpeedMax = 360;
    burst.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    burst.colourA = Color::FromBytes(255, 150, 190);
    burst.colourB = Color::FromBytes(255, 230, 110);
    burst.worldSpace = false;
    burst.sprite = "star";
    burst.sortingOrder = 6;
    confetti->AddComponent<engine::ParticleSystem>(burst);
    confetti->AddComponent<DestroyAfterParticlesFinish>();
    // Everything under the root is now in place, so its components find their fields set when they
    // start.
    root->SetActive(true);

    // The hint along the bottom of the screen.
    GameObject* canvasObject = GameObject::Create("CreditsCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    GameObject* strip = GameObject::Create("HintStrip", canvasObject);
    auto* stripRect = strip->AddComponent<engine::RectTransform>();
    // Anchored to both bottom corners, the strip spans the screen at any width; the 0 in sizeDelta
    // adds nothing to it. The pivot on the lower edge makes the 104 units of height grow upward.
    stripRect->SetAnchors({0, 0}, {1, 0});
    stripRect->pivot = {0.5f, 0};
    stripRect->sizeDelta = {0, 104};
    auto* shade = strip->AddComponent<engine::Image>("white");
    shade->color = Color(0.05f, 0.1f, 0.2f, 0.28f);
    shade->raycastTarget = false;
    GameObject* hint = GameObject::Create("Hint", canvasObject);
    // 520 of the 540 reference units leave a margin of 10 on each side.
    hint->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 54}, {520, 56});
    auto* label = hint->AddComponent<engine::TextLabel>(Localize("Tap to continue"));
    label->fontSize = 30;
    label->bold = true;
    label->outlineWidth = 0.1f;
    // Unlike the card texts, the hint may shrink, so a longer translation still fits its box.
    label->shrinkToFit = true;
    auto* pulse = hint->AddComponent<engine::AnimationPlayer>();
    pulse->AddClip(engine::anim::ClipLibrary::Pulse("hintPulse", "", 0.06f, 1.4f));
    pulse->SetDefaultClip("hintPulse");

    // The tap back to the map goes through Fader::instance, and CreditsController ignores taps
    // while that is null.
    Fader::AddToScene();
}
