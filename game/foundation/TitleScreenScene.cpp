/*
 * Builds the title scene's whole object tree in code and wires it to the controller. Register
 * hands Build to the scene manager; Build first registers the pictures, since images refer to them
 * by key, then creates the background, one button set per orientation, the blocking layers, the
 * overlay and the pop-ups. The canvas children are made from back to front. The controller and the
 * overlay are kept inactive while their references are filled in, and the controller is switched
 * on only when the rest of what it points to exists.
 */
#include "game/foundation/TitleScreenScene.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/SepiaEffect.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TitleScreenController.h"
#include "game/foundation/UIOverlay.h"
#include "game/services/NotificationRewardPopup.h"
#include "game/windows/services/WindowNewVersionInfo.h"

namespace {

using engine::Vec2;
using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::Palette;
using engine::art::SpriteRecipe;

// These keys tie the two halves together: RegisterArt stores a recipe under each one and the
// builders below ask for the picture by the same key.
constexpr const char* NAME_PLATE = "title/namePlate";
constexpr const char* SUN = "title/sun";
constexpr const char* CLOUD = "title/cloud";
constexpr const char* TREE = "title/tree";
constexpr const char* LIKE = "title/like";
constexpr const char* PERSON = "title/person";

// Pairs an art key with the UTF-8 bytes of the emoji it is drawn from. The key must start with the
// six characters "title/", because BuildLogo cuts them off to name the object.
struct Peeker {
    const char* sprite;
    const char* emoji;
};
// The animals that peek over the game's name, left to right.
constexpr Peeker PEEKERS[] = {
    {"title/monkey", "\xF0\x9F\x90\xB5"}, // monkey face
    {"title/panda", "\xF0\x9F\x90\xBC"},  // panda face
    {"title/fox", "\xF0\x9F\xA6\x8A"},    // fox face
    {"title/frog", "\xF0\x9F\x90\xB8"},   // frog face
    {"title/tiger", "\xF0\x9F\x90\xAF"},  // tiger face
};
// RegisterArt pairs these with their emoji by index, so a change of order here needs the same
// change there.
constexpr const char* FLOWERS[] = {"title/blossom", "title/tulip", "title/sunflower"};

// Falls back to the English text when there is no localization manager. The text is looked up
// once, while the scene is being built.
std::string Localized(const std::string& english)
{
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(english) : english;
}

// The anchor is a fraction of the parent, with y growing upwards, and the position is an offset
// from that point in canvas units.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    return object;
}

// Pictures are decoration: with raycastTarget off, a tap on an icon goes to the button beneath it.
engine::Image* Picture(engine::GameObject* object, const char* sprite)
{
    auto* image = object->AddComponent<engine::Image>(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// The label stretches over its whole parent, and shrinkToFit treats the given size as an upper
// limit, so a longer translation still fits on the button.
engine::TextLabel* Label(engine::GameObject* parent, const std::string& text, float size, engine::Color outline)
{
    engine::GameObject* object = engine::GameObject::Create("Text", parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = object->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->bold = true;
    label->shrinkToFit = true;
    label->outlineWidth = 0.1f;
    label->outlineColor = outline;
    return label;
}

// A button with its sprite, a label and an optional picture on its left.
engine::GameObject* MakeButton(const std::string& name, engine::GameObject* parent, Vec2 anchor, Vec2 size,
                               const char* sprite, const std::string& text, float fontSize, engine::Color outline,
                               const char* icon, TitleScreenController* controller, void (TitleScreenController::*handler)())
{
    // The offset is zero, so the anchor alone places the button. Handlers are passed as member
    // pointers, which lets Play, Login and Like share this one function.
    engine::GameObject* object = Element(name, parent, anchor, {0, 0}, size);
    object->AddComponent<engine::Image>(sprite);
    auto* button = object->AddComponent<engine::Button>();
    // The listener holds a Ref and resolves it at the tap, so a tap after the controller is gone
    // does nothing.
    button->AddListener([controller = engine::Ref<TitleScreenController>(controller), handler] {
        if (TitleScreenController* c = controller.Get()) {
            (c->*handler)();
        }
    });
    engine::TextLabel* label = Label(object, text, fontSize, outline);
    if (icon != nullptr) {
        // The icon is measured from the button's height: at 76 it sits 41.8 from the left edge and
        // is about 47 on a side. The small rise of 4 is fixed.
        engine::GameObject* picture = Element("Icon", object, {0, 0.5f}, {size.y * 0.55f, 4}, {size.y * 0.62f, size.y * 0.62f});
        Picture(picture, icon);
        auto* labelRect = label->GetGameObject()->GetComponent<engine::RectTransform>();
        // Moves only the left edge of the text area to make room for the icon: in a button 270
        // wide the area starts at 81.
        labelRect->anchorMin = {0.3f, 0};
    }
    return object;
}

// Where the parts of one set go. The logo, play, login and like points are anchors, fractions of
// the canvas, while the widths and sizes are in canvas units. Login and Like share smallSize.
struct SetLayout {
    Vec2 logo;
    float logoWidth;
    Vec2 play;
    Vec2 playSize;
    Vec2 login;
    Vec2 like;
    Vec2 smallSize;
};

// The game's name on its plate, with the animals' heads peeking over its top edge.
void BuildLogo(engine::GameObject* set, Vec2 anchor, float width)
{
    // All the logo's main measures derive from its width, so the two sets can use different widths
    // and keep the same proportions.
    float height = width * 0.42f;
    engine::GameObject* logo = Element("Logo", set, anchor, {0, 0}, {width, height});
    float head = width * 0.2f;
    int count = static_cast<int>(std::size(PEEKERS));
    for (int i = 0; i < count; ++i) {
        // Centres the row on the logo. With five heads and a width of 480 the offsets are -182.4,
        // -91.2, 0, 91.2 and 182.4; a head is 96 wide, so neighbours overlap slightly. Dividing by
        // 2.0f keeps an even number of heads centred as well.
        float x = (static_cast<float>(i) - (count - 1) / 2.0f) * width * 0.19f;
        // Alternate heights and a slight tilt: they peek, they do not stand in a row.
        float y = height * 0.36f + ((i % 2) == 0 ? head * 0.12f : -head * 0.02f);
        // Skips "title/", so the object for "title/monkey" is named "monkey".
        engine::GameObject* animal = Element(PEEKERS[i].sprite + 6, logo, {0.5f, 0.5f}, {x, y}, {head, head});
        Picture(animal, PEEKERS[i].sprite);
        // The tilts run -8, 0, 8, -8, 0 from left to right.
        animal->GetTransform().SetLocalRotation(static_cast<float>((i % 3) - 1) * 8.0f);
        auto* player = animal->AddComponent<engine::AnimationPlayer>();
        engine::anim::AnimationClip bob("peek", true);
        // Each head gets a longer period than the one before, from 1.6 up to 2.52, so they do not
        // bob in step.
        float period = 1.6f + 0.23f * static_cast<float>(i);
        // The curve sets the position itself, not an offset, so its keys are built on y. The first
        // and last keys are equal, which lets the loop close without a jump.
        bob.Curve("", engine::anim::Property::POSITION_Y, {{0, y}, {period * 0.5f, y + head * 0.08f}, {period, y}},
                  engine::anim::Interpolation::SMOOTH);
        player->AddClip(bob);
        player->SetDefaultClip("peek");
    }
    // Made after the heads so that it covers their lower part. At a width of 480 its top edge lies
    // near 44 above the logo's centre, while the heads reach down to between 23 and 36. Raising
    // the heads or lowering the plate by much would open a gap.
    engine::GameObject* plate = Element("NamePlate", logo, {0.5f, 0.5f}, {0, -height * 0.12f}, {width, height * 0.68f});
    plate->AddComponent<engine::Image>(NAME_PLATE)->raycastTarget = false;
    engine::GameObject* nameObject = Element("Name", plate, {0.5f, 0.5f}, {0, 2}, {width * 0.9f, height * 0.5f});
    auto* name = nameObject->AddComponent<engine::TextLabel>(TitleScreenScene::GAME_NAME);
    name->fontSize = width * 0.13f;
    name->bold = true;
    name->shrinkToFit = true;
    name->SetGradient(engine::Color::FromBytes(255, 236, 120), engine::Color::FromBytes(255, 160, 40));
    name->outlineWidth = 0.14f;
    name->outlineColor = engine::Color::FromBytes(120, 60, 20);
}

// Builds one full orientation set under its own root, so the controller can switch it as a whole.
// The copy number is the slot in the controller's two-element button arrays and must be 0 or 1,
// with a different one for each set.
engine::GameObject* BuildSet(const char* name, engine::GameObject* canvas, const SetLayout& layout,
                             TitleScreenController* controller, int copy)
{
    engine::GameObject* set = engine::GameObject::Create(name, canvas);
    set->AddComponent<engine::RectTransform>()->Stretch();
    BuildLogo(set, layout.logo, layout.logoWidth);

    engine::Color greenEdge = engine::Color::FromBytes(30, 100, 36);
    engine::Color blueEdge = engine::Color::FromBytes(24, 70, 140);
    engine::GameObject* play = MakeButton("PlayButton", set, layout.play, layout.playSize, "button_green", Localized("Play"),
                                          layout.playSize.y * 0.5f, greenEdge, nullptr, controller,
                                          &TitleScreenController::PlayClicked);
    auto* pulse = play->AddComponent<engine::AnimationPlayer>();
    pulse->AddClip(engine::anim::ClipLibrary::Pulse("playPulse", "", 0.05f, 1.4f));
    pulse->SetDefaultClip("playPulse");

    engine::GameObject* login = MakeButton("LoginButton", set, layout.login, layout.smallSize, "button_blue",
                                           Localized("Login"), layout.smallSize.y * 0.42f, blueEdge, PERSON, controller,
                                           &TitleScreenController::LoginClicked);
    engine::GameObject* like = MakeButton("LikeButton", set, layout.like, layout.smallSize, "button_blue",
                                          Localized("Like"), layout.smallSize.y * 0.42f, blueEdge, LIKE, controller,
                                          &TitleScreenController::LikeClicked);
    // Both start hidden; the controller's Start shows them according to the sign-in states, so
    // neither flashes up wrongly before that.
    login->SetActive(false);
    like->SetActive(false);
    controller->loginButtons[static_cast<size_t>(copy)] = login;
    controller->likeButtons[static_cast<size_t>(copy)] = like;
    return set;
}

// Shared by both orientations: everything hangs on anchors, so it needs no second copy. All its
// images ignore taps.
void BuildBackground(engine::GameObject* canvas)
{
    engine::GameObject* sky = engine::GameObject::Create("Sky", canvas);
    sky->AddComponent<engine::RectTransform>()->Stretch();
    sky->AddComponent<engine::Image>("gradient_sky")->raycastTarget = false;

    engine::GameObject* sun = Element("Sun", canvas, {0.86f, 0.91f}, {0, 0}, {124, 124});
    Picture(sun, SUN);
    auto* spin = sun->AddComponent<engine::AnimationPlayer>();
    engine::anim::AnimationClip glow("sunGlow", true);
    // Swells by 6 percent and returns over a loop of 4 seconds, ending on the scale it began with.
    glow.Scale("", {{0, 1}, {2, 1.06f}, {4, 1}});
    spin->AddClip(glow);
    spin->SetDefaultClip("sunGlow");

    struct Cloud {
        Vec2 anchor;
        float size;
        float drift;
    };
    // The drifts have opposite signs, so the clouds move in opposite directions: the larger goes
    // 30 units one way and back in 12 seconds, the smaller 24 the other way.
    for (const Cloud& c : {Cloud{{0.2f, 0.92f}, 170, 30}, Cloud{{0.55f, 0.86f}, 120, -24}}) {
        engine::GameObject* cloud = Element("Cloud", canvas, c.anchor, {0, 0}, {c.size, c.size * 0.7f});
        Picture(cloud, CLOUD)->color = engine::Color(1, 1, 1, 0.92f);
        auto* player = cloud->AddComponent<engine::AnimationPlayer>();
        engine::anim::AnimationClip drift("drift", true);
        // The keys start at 0 because Element placed the cloud with a zero offset from its anchor;
        // another offset there would be overwritten by the curve.
        drift.Curve("", engine::anim::Property::POSITION_X, {{0, 0}, {6, c.drift}, {12, 0}}, engine::anim::Interpolation::SMOOTH);
        player->AddClip(drift);
        player->SetDefaultClip("drift");
    }

    engine::GameObject* grass = engine::GameObject::Create("Grass", canvas);
    auto* grassRect = grass->AddComponent<engine::RectTransform>();
    // Stretched between anchors with no extra size, the grass fills the bottom fifth of the canvas
    // at any resolution.
    grassRect->SetAnchors({0, 0}, {1, 0.2f});
    grassRect->sizeDelta = {0, 0};
    grass->AddComponent<engine::Image>("gradient_grass")->raycastTarget = false;
    for (float x : {0.06f, 0.94f}) {
        // Anchored on the upper edge of the grass and raised by 60. With half its height being 85,
        // the foot of the tree sinks 25 below that edge and does not float.
        engine::GameObject* tree = Element("Tree", canvas, {x, 0.2f}, {0, 60}, {170, 170});
        Picture(tree, TREE);
    }
    for (int i = 0; i < 9; ++i) {
        // The nine flowers spread from 0.08 to 0.92 of the width.
        float x = 0.08f + 0.105f * static_cast<float>(i);
        // The remainder runs 0, 1, 2 and repeats, giving heights of 0.04, 0.085 and 0.13, all
        // below the grass's edge at 0.2. It keeps step with i % 3 below, so each kind of flower
        // has its own height.
        float y = 0.04f + ((i * 7) % 3) * 0.045f;
        engine::GameObject* flower = Element("Flower", canvas, {x, y}, {0, 0}, {54, 54});
        Picture(flower, FLOWERS[i % 3]);
    }
}

} // namespace

void TitleScreenScene::RegisterArt()
{
    // Build calls this on each load of the scene; the flag keeps the recipes from being added more
    // than once in a run of the program.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    for (const Peeker& p : PEEKERS) {
        ArtCatalogue::Add(p.sprite, SpriteRecipe::Emoji(p.emoji, 160));
    }
    ArtCatalogue::Add(SUN, SpriteRecipe::Emoji("\xF0\x9F\x8C\x9E", 192));          // sun with face
    ArtCatalogue::Add(CLOUD, SpriteRecipe::Emoji("\xE2\x98\x81\xEF\xB8\x8F", 192)); // cloud
    ArtCatalogue::Add(TREE, SpriteRecipe::Emoji("\xF0\x9F\x8C\xB3", 192));         // tree
    ArtCatalogue::Add(FLOWERS[0], SpriteRecipe::Emoji("\xF0\x9F\x8C\xBC", 96));    // blossom
    ArtCatalogue::Add(FLOWERS[1], SpriteRecipe::Emoji("\xF0\x9F\x8C\xB7", 96));    // tulip
    ArtCatalogue::Add(FLOWERS[2], SpriteRecipe::Emoji("\xF0\x9F\x8C\xBB", 96));    // sunflower
    ArtCatalogue::Add(LIKE, SpriteRecipe::Emoji("\xF0\x9F\x91\x8D", 96));          // thumbs up
    ArtCatalogue::Add(PERSON, SpriteRecipe::Emoji("\xF0\x9F\x91\xA4", 96));        // silhouette
    // The plate is the one picture here drawn as a panel and not from an emoji.
    ArtCatalogue::Add(NAME_PLATE, SpriteRecipe::Panel(480, 140, Fill({255, 150, 70, 255}, {226, 84, 52, 255}),
                                                      {150, 52, 30, 255}, 6));
}

void TitleScreenScene::Register() { engine::SceneManager::Register(NAME, Build); }

void TitleScreenScene::Build(engine::Scene& /*scene*/)
{
    RegisterArt();
    // A sound manager that already exists is kept, so coming back to the title does not add a
    // second one.
    if (SoundManager::instance == nullptr) {
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    engine::Engine::Require().SetClearColor(engine::Color::FromBytes(120, 196, 244));
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    cameraObject->AddComponent<SepiaEffect>();

    engine::GameObject* controllerObject = engine::GameObject::Create("TitleScreenController");
    // Switched off before the component is added, so that Start does not run while the sets,
    // windows and lockers are still missing. Layout would then find no set to show.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<TitleScreenController>();

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    BuildBackground(canvasObject);

    // Portrait stacks everything on the middle line, from the logo at 0.7 down to Like at 0.205.
    // Landscape puts the logo on the left at 0.29 and the buttons in a column at 0.75.
    SetLayout portrait{{0.5f, 0.7f}, 480, {0.5f, 0.42f}, {330, 124}, {0.5f, 0.29f}, {0.5f, 0.205f}, {270, 76}};
    SetLayout landscape{{0.29f, 0.55f}, 430, {0.75f, 0.55f}, {300, 116}, {0.75f, 0.37f}, {0.75f, 0.245f}, {250, 66}};
    // Both sets are active when built; Layout, called from the controller's Start, switches off
    // the one that does not match the screen.
    controller->portraits.emplace_back(BuildSet("Portrait", canvasObject, portrait, controller, 0));
    controller->landscapes.emplace_back(BuildSet("Landscape", canvasObject, landscape, controller, 1));

    engine::GameObject* version = engine::GameObject::Create("Version", canvasObject);
    auto* versionRect = version->AddComponent<engine::RectTransform>();
    // Anchor and pivot are both the lower right corner, so the label stays 12 units in and 10 up
    // whatever the screen's shape.
    versionRect->Place({1, 0}, {-12, 10}, {200, 30}, {1, 0});
    auto* versionLabel = version->AddComponent<engine::TextLabel>("v" + engine::Application::Version());
    versionLabel->fontSize = 20;
    versionLabel->alignment = engine::text::HAlign::RIGHT;
    versionLabel->color = engine::Color(1, 1, 1, 0.8f);

    // Blocking layers: while one is up the title holds its pop-ups back and no tap reaches below.
    engine::GameObject* locker = engine::GameObject::Create("UILocker", canvasObject);
    locker->AddComponent<engine::RectTransform>()->Stretch();
    // Fully transparent: this layer is there to catch taps, not to be seen.
    locker->AddComponent<engine::Image>("white")->color = engine::Color(0, 0, 0, 0);
    locker->SetActive(false);
    controller->uiLocker = locker;

    // Made after the button sets and before the strip and the new-version window, so it can darken
    // the former while the latter stay above it.
    engine::GameObject* dim = engine::GameObject::Create("Dim", canvasObject);
    dim->AddComponent<engine::RectTransform>()->Stretch();
    dim->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    dim->SetActive(false);
    LivesCoinsPanel* strip = LivesCoinsPanel::Build(canvasObject);

    engine::GameObject* overlayObject = engine::GameObject::Create("UIOverlay");
    // Kept inactive until its dimmer, camera, strip and window list are filled in.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<UIOverlay>();
    overlay->imageGO = dim;
    overlay->myCamera = cameraObject;
    overlay->livesCoinsPanel = strip->GetGameObject();
    // Has to come before the loop below, which reads this reference to decide whether the window
    // joins the list.
    controller->newVersionWindow = WindowNewVersionInfo::Build(canvasObject)->GetGameObject();
    // The sign-in and new-version windows join the dimmer's list when this scene holds them.
    for (const engine::Ref<engine::GameObject>* window : {&controller->loginWindow, &controller->newVersionWindow}) {
        if (window->Get() != nullptr) {
            overlay->windows.push_back(*window);
        }
    }
    overlayObject->SetActive(true);
    controller->uiOverlay = overlay;

    NotificationRewardPopup* popup = NotificationRewardPopup::Build();
    controller->notificationRewardPopup = popup;
    // The pop-up's own blocker serves as the second locker, so Idle is false while it is up and no
    // other pop-up comes on top.
    controller->chestUiLocker = popup->raycastBlocker;

    // All references are in place by now, so Start and the first Update find a complete scene.
    controllerObject->SetActive(true);
    // May come after the controller, which looks up Fader::instance anew each time it needs it.
    Fader::AddToScene();
}
