/*
 * Builds the whole gallery as a tree of objects and then wires it to one scene controller. Both
 * orientations get their own board set and buttons, created switched off, and the controller later
 * turns on the ones that fit the screen. The two sets share the raycast blocker and the claim
 * panel, so those are created before the sets. The controller object itself stays inactive until
 * its references are filled in, because its startup code reads them. Object names and depths
 * matter here: other code looks objects up by name, and depth decides what covers what.
 */
#include "game/map/PinBoardScene.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Fader.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/SoundManager.h"
#include "game/map/Animals.h"
#include "game/map/MapArt.h"
#include "game/map/MapContent.h"
#include "game/map/PinBoardController.h"
#include "game/map/PinBoardSceneController.h"
#include "game/map/Picture.h"
#include "game/windows/WindowParts.h"

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

namespace {

constexpr const char* CORK = "gallery_cork";
constexpr const char* POLAROID = "gallery_polaroid";
constexpr const char* BACKDROP = "gallery_backdrop";
constexpr float PICTURE_W = 0.17f;
constexpr float PICTURE_H = 0.2f;

void RegisterArt()
{
    // The catalogue entries outlive a single visit to the scene, so building the gallery again
    // skips this work.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    SpriteRecipe cork = SpriteRecipe::Panel(256, 256, Fill(Rgba{214, 164, 104, 255}, Rgba{186, 132, 78, 255}),
                                            Rgba{122, 82, 44, 255}, 10);
    // Specks of the cork.
    for (int i = 0; i < 60; ++i) {
        SpriteLayer l;
        l.kind = LayerKind::CIRCLE;
        // The multipliers scatter the specks in a fixed pattern, the same on every run. For i = 1
        // the speck is at 69, 113 with size 5; the largest possible coordinate is 235 and the
        // largest size 7, so specks end by 242 and stay on the 256 panel.
        float x = static_cast<float>((i * 53) % 220 + 16);
        float y = static_cast<float>((i * 97) % 220 + 16);
        float r = static_cast<float>(3 + (i * 7) % 5);
        l.rect = {x, y, r, r};
        l.fill = Fill(i % 2 == 0 ? Rgba{160, 112, 62, 160} : Rgba{236, 192, 134, 160});
        cork.Add(l);
    }
    ArtCatalogue::Add(CORK, cork);
    SpriteRecipe frame;
    // The 170 by 200 recipe has the same proportions as PICTURE_W by PICTURE_H, so the polaroid is
    // not stretched.
    frame.width = 170;
    frame.height = 200;
    SpriteLayer shade;
    shade.kind = LayerKind::ROUNDED_RECT;
    shade.rect = {4, 8, 164, 190};
    shade.fill = Fill(Rgba{0, 0, 0, 70});
    shade.radius = 6;
    shade.feather = 4;
    frame.Add(shade);
    // Copying the previous layer carries over the settings that are not assigned again: the paper
    // keeps the shade's radius of 6, and the photo below keeps the paper's feather of 1. The shade
    // reaches x 168 and y 198 while the paper stops at 166 and 194, which leaves a thin shadow at
    // two edges.
    SpriteLayer paper = shade;
    paper.rect = {2, 2, 164, 192};
    paper.fill = Fill(Rgba{252, 252, 248, 255});
    paper.feather = 1;
    frame.Add(paper);
    SpriteLayer photo = paper;
    // The photo ends at y 144 and the paper at 194, so a strip of 50 is left for the caption,
    // against 12 on the opposite edge.
    photo.rect = {14, 14, 140, 130};
    photo.fill = Fill(Palette::SKY_TOP, Rgba{170, 220, 140, 255});
    photo.radius = 2;
    frame.Add(photo);
    ArtCatalogue::Add(POLAROID, frame);
    ArtCatalogue::Add(BACKDROP, SpriteRecipe::Gradient(8, 8, Fill(Palette::BLACK)));
}

engine::GameObject* BuildSet(engine::GameObject* parent, GUI_MODE mode, engine::GameObject* blocker,
                             engine::GameObject* claimPanel)
{
    bool landscape = mode == GUI_MODE::LANDSCAPE_NARROW;
    // Columns times rows must equal PICTURES_PER_BOARD, here 12 in both layouts; a larger page
    // would place pictures below the cork.
    const int cols = landscape ? 4 : 3;
    const int rows = landscape ? 3 : 4;
    const float boardW = landscape ? 1.0f : 0.7f;
    const float boardH = landscape ? 0.62f : 1.05f;
    // Neighbouring boards are 0.6 apart edge to edge, so portrait boards stand at x 0, 1.3, 2.6
    // and so on.
    const float spacing = boardW + 0.6f;
    engine::GameObject* set = engine::GameObject::Create(landscape ? "BoardLandscape" : "BoardPortrait", parent);
    // Kept off while it is being filled, since OnEnable of the controller walks the picture list.
    // The scene controller switches on the set that is needed.
    set->SetActive(false);
    auto* controller = set->AddComponent<PinBoardController>();
    controller->guiMode = mode;
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", set);
    // Lies between pinned pictures, which are close to depth 0, and a zoomed one at -50, so it
    // darkens the former and not the latter. It hangs on the set and not on the container, so it
    // does not slide away with the boards.
    backdrop->GetTransform().SetLocalPosition({0, 0, -40});
    auto* backdropRenderer = backdrop->AddComponent<engine::SpriteRenderer>(BACKDROP);
    backdropRenderer->size = {6, 6};
    // Starts fully transparent; the pictures of this set share it and drive its alpha during a
    // zoom.
    backdropRenderer->color = engine::Color(0, 0, 0, 0);
    backdrop->SetActive(false);
    engine::GameObject* container = engine::GameObject::Create("Container", set);
    controller->container = container;
    for (int b = 0; b < PinBoardScene::BOARDS; ++b) {
        // MoveInstantToAnimal reads the number back out of this name, so the "Board" prefix and
        // the count from 1 must stay in step with it. The pictures must also remain direct
        // children of the board.
        engine::GameObject* board = engine::GameObject::Create("Board" + std::to_string(b + 1), container);
        board->GetTransform().SetLocalPosition({spacing * static_cast<float>(b), 0, 0});
        engine::GameObject* cork = engine::GameObject::Create("Cork", board);
        cork->GetTransform().SetLocalPosition({0, 0, 1});
        cork->AddComponent<engine::SpriteRenderer>(CORK)->size = {boardW, boardH};
        controller->boards.push_back(board);
        for (int k = 0; k < PinBoardScene::PICTURES_PER_BOARD; ++k) {
            // Ids run on from board to board, starting at 1: board index 2 with k = 3 gives 2 * 12
            // + 3 + 1 = 28.
            int id = b * PinBoardScene::PICTURES_PER_BOARD + k + 1;
            // When the animals run out the rest of the board stays empty, but the board itself
            // still exists and can be paged to.
            if (id > MapContent::ANIMALS) {
                break;
            }
            int col = k % cols;
            int row = k / cols;
            // Puts the picture in the middle of its cell, measured from the board's centre and
            // filled from the top left. In portrait k = 5 is column 2, row 1, which gives x of
            // about 0.233 and y of about 0.131.
            float x = (static_cast<float>(col) + 0.5f) * boardW / static_cast<float>(cols) - boardW * 0.5f;
            float y = boardH * 0.5f - (static_cast<float>(row) + 0.5f) * boardH / static_cast<float>(rows);
            engine::GameObject* picture = engine::GameObject::Create("Picture (" + std::to_string(id) + ")", board);
            // Stays hidden until RefreshPictures finds its animal in the profile. Picture::Awake
            // reads the pose, the backdrop and the "Name" child, so these have to be set up before
            // the picture is first activated.
            picture->SetActive(false);
            // Each further picture sits 0.01 nearer to the camera, so overlapping corners have a
            // fixed order. The parts of a picture are offset by at most 0.003, so they stay behind
            // the paper of the next one.
            picture->GetTransform().SetLocalPosition({x, y, -static_cast<float>(k) * 0.01f});
            // A tilt from -6 to 6 degrees that depends only on the id, so a picture leans the same
            // way in both layouts: id 1 gives 37 % 13 - 6 = 5, id 13 gives -6.
            picture->GetTransform().SetLocalRotation(static_cast<float>((id * 37) % 13) - 6.0f);
            // A landscape cell is only about 0.207 high, which a polaroid of 0.2 would nearly
            // fill; at 0.86 it takes 0.172.
            float s = landscape ? 0.86f : 1.0f;
            picture->GetTransform().SetLocalScale({s, s, 1});
            picture->AddComponent<engine::SpriteRenderer>(POLAROID)->size = {PICTURE_W, PICTURE_H};
            engine::GameObject* animal = engine::GameObject::Create("Animal", picture);
            animal->GetTransform().SetLocalPosition({0, 0.018f, -0.001f});
            auto* animalRenderer = animal->AddComponent<engine::SpriteRenderer>(Animals::Sprite(id));
            animalRenderer->size = {0.12f, 0.12f};
            animalRenderer->color = Animals::Tint(id);
            engine::GameObject* name = engine::GameObject::Create("Name", picture);
            name->GetTransform().SetLocalPosition({0, -0.074f, -0.002f});
            // The text is left blank because Picture::Start writes the localised caption. Long
            // names shrink to the box, which is a little narrower than the paper.
            auto* label = name->AddComponent<engine::TextLabel>("");
            label->fontSize = 0.022f;
            label->bold = true;
            label->color = engine::Color::FromBytes(38, 50, 72);
            label->shrinkToFit = true;
            label->boxSize = {0.15f, 0.03f};
            engine::GameObject* pin = engine::GameObject::Create("Pin", picture);
            pin->GetTransform().SetLocalPosition({0.0f, PICTURE_H * 0.46f, -0.003f});
            pin->AddComponent<engine::SpriteRenderer>(MapArt::EmojiSprite("\xF0\x9F\x93\x8C"))->size = {0.045f, 0.045f};
            // Covers the whole paper, so the pointer counts as over the picture on its caption as
            // well as on its photo.
            picture->AddComponent<engine::BoxCollider2D>()->size = {PICTURE_W, PICTURE_H};
            auto* component = picture->AddComponent<Picture>();
            component->guiMode = mode;
            component->animalId = id;
            component->bg = backdrop;
            component->uiRaycastBlocker = blocker;
            component->claimButtonPanel = claimPanel;
            controller->pictures.push_back(component);
        }
    }
    return set;
}

engine::GameObject* Button(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                           engine::Vec2 size, const std::string& sprite, const std::string& text, std::function<void()> onClick)
{
    engine::Button* button = WindowParts::TextButton(parent, name, sprite, text, anchor, anchor, std::move(onClick));
    auto* rect = button->GetGameObject()->GetComponent<engine::RectTransform>();
    // Sets the final position and size after the shared helper has made the button with the anchor
    // alone.
    rect->Place(anchor, at, size);
    return button->GetGameObject();
}

engine::AnimationPlayer* HideClip(engine::GameObject* target)
{
    auto* player = target->AddComponent<engine::AnimationPlayer>();
    // The clip must wait for a tap: if it ran on enable, the panel would shrink away as soon as it
    // was shown.
    player->playOnEnable = false;
    // Swells to 1.1 at 0.12 seconds and shrinks to nothing at 0.35. The scene controller keeps the
    // panel active until this has finished.
    player->AddClip(engine::anim::AnimationClip(PinBoardSceneController::HIDE_CLIP)
                        .Scale("", {{0, 1.0f}, {0.12f, 1.1f}, {0.35f, 0.0f}}));
    return player;
}

} // namespace

void PinBoardScene::Register() { engine::SceneManager::Register(NAME, Build); }

void PinBoardScene::Build(engine::Scene& /*scene*/)
{
    // A sound manager may already be present on arrival, so one is made only if none exists.
    if (SoundManager::instance == nullptr) {
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    RegisterArt();
    MapArt::Register();
    engine::Engine::Require().SetClearColor(engine::Color::FromBytes(92, 70, 58));
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // Depth falls towards the camera: the coin burst at -60 is in front of a zoomed picture at
    // -50, which is in front of the backdrop at -40.
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->background = engine::Color::FromBytes(92, 70, 58);

    engine::GameObject* controllerObject = engine::GameObject::Create("PinBoardSceneController");
    // Held inactive so that its Awake finds the panels and the reward label already assigned; it
    // is switched on near the end of Build.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<PinBoardSceneController>();
    engine::Ref<PinBoardSceneController> c(controller);

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
    engine::GameObject* safe = engine::GameObject::Create("SafeAreaUIContainer", canvas);
    safe->AddComponent<engine::RectTransform>()->Stretch();
    // Turns a handler of the controller into a click callback. The callback holds a Ref and asks
    // it for the controller at each tap, so a tap that finds no controller does nothing.
    auto call = [c](void (PinBoardSceneController::*handler)()) {
        return [c, handler] {
            if (PinBoardSceneController* s = c.Get()) {
                (s->*handler)();
            }
        };
    };
    auto page = [c](bool next) {
        return [c, next] {
            if (PinBoardSceneController* s = c.Get()) {
                // The set is looked up at the tap and not when the button is made, so paging
                // follows a change of orientation.
                if (PinBoardController* set = s->Current()) {
                    next ? set->MoveToNext() : set->MoveToPrev();
                }
            }
        };
    };
    // The assignments at the end of the loop body store each button in the field for its layout,
    // which is how the controller can swap the groups later.
    for (bool landscape : {false, true}) {
        std::string suffix = landscape ? "Landscape" : "Portrait";
        engine::GameObject* back = Button(safe, "BackButton" + suffix, {0, 1}, {90, -60}, {150, 76}, "button_blue",
                                          WindowParts::Text("Map"), call(&PinBoardSceneController::BackTapped));
        auto* pulse = back->AddComponent<engine::AnimationPlayer>();
        // The pulse is played by the scene controller after the claim panel has closed, to draw
        // the eye to the way back.
        pulse->playOnEnable = false;
        pulse->AddClip(engine::anim::AnimationClip(PinBoardSceneController::BACK_CLIP).Scale("", {{0, 1}, {0.2f, 1.15f}, {0.4f, 1}}));
        engine::Vec2 arrows = landscape ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{0.5f, 0};
        float dx = landscape ? 420.0f : 190.0f;
        float y = landscape ? 0.0f : 150.0f;
        engine::GameObject* prev = Button(safe, "PrevButton" + suffix, arrows, {-dx, y}, {96, 96}, MapArt::HUD_BUTTON,
                                          "\xE2\x97\x80", page(false));
        engine::GameObject* next = Button(safe, "NextButton" + suffix, arrows, {dx, y}, {96, 96}, MapArt::HUD_BUTTON,
                                          "\xE2\x96\xB6", page(true));
        (landscape ? controller->backButtonLandscape : controller->backButtonPortrait) = back;
        (landscape ? controller->prevButtonLandscape : controller->prevButtonPortrait) = prev;
        (landscape ? controller->nextButtonLandscape : controller->nextButtonPortrait) = next;
        back->SetActive(false);
        prev->SetActive(false);
        next->SetActive(false);
    }
    // Behind a zoomed picture nothing else takes a tap (Back included, so a new picture's coins are
    // always claimed first).
    engine::GameObject* blocker = engine::GameObject::Create("UIRaycastBlocker", canvas);
    // Its place among the canvas children matters: it comes after the page and back buttons and so
    // covers them, but before the claim and close panels, which stay tappable above it.
    blocker->AddComponent<engine::RectTransform>()->Stretch();
    // Fully transparent, yet still an image that can receive taps.
    blocker->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    blocker->SetActive(false);

    engine::GameObject* claimPanel = engine::GameObject::Create("ClaimButtonPanel", canvas);
    claimPanel->AddComponent<engine::RectTransform>()->Place({0.5f, 0.12f}, {0, 0}, {300, 110});
    engine::GameObject* claimBody = engine::GameObject::Create("Body", claimPanel);
    claimBody->AddComponent<engine::RectTransform>()->Stretch();
    HideClip(claimBody);
    Button(claimBody, "Claim", {0.5f, 0.5f}, {0, 0}, {300, 110}, "button_green", WindowParts::Text("Claim"),
           call(&PinBoardSceneController::ClaimTapped));
    engine::GameObject* reward = engine::GameObject::Create("Reward", claimBody);
    reward->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, 30}, {200, 56});
    // Has to come before the coin sprite is used by the image here and by the particles further
    // down.
    FoundationArt::Register();
    engine::GameObject* coin = engine::GameObject::Create("Coin", reward);
    coin->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {40, 0}, {52, 52});
    // The coin is decoration and must not take taps.
    coin->AddComponent<engine::Image>(FoundationArt::COIN)->raycastTarget = false;
    engine::GameObject* rewardText = engine::GameObject::Create("RewardText", reward);
    rewardText->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {24, 0}, {110, 56});
    // This text is replaced when the controller starts and writes the actual reward.
    auto* rewardLabel = rewardText->AddComponent<engine::TextLabel>("25");
    rewardLabel->fontSize = 44;
    rewardLabel->bold = true;
    rewardLabel->outlineWidth = 0.12f;
    claimPanel->SetActive(false);

    engine::GameObject* closePanel = engine::GameObject::Create("CloseButtonPanel", canvas);
    closePanel->AddComponent<engine::RectTransform>()->Place({0.5f, 0.12f}, {0, 0}, {240, 96});
    engine::GameObject* closeBody = engine::GameObject::Create("Body", closePanel);
    closeBody->AddComponent<engine::RectTransform>()->Stretch();
    HideClip(closeBody);
    Button(closeBody, "Close", {0.5f, 0.5f}, {0, 0}, {240, 96}, "button_orange", WindowParts::Text("Close"),
           call(&PinBoardSceneController::CloseTapped));
    closePanel->SetActive(false);

    engine::GameObject* boards = engine::GameObject::Create("Boards");
    // Both sets receive the same blocker and claim panel, so a zoom carried over from one layout
    // to the other finds them in the same state.
    engine::GameObject* portrait = BuildSet(boards, GUI_MODE::PORTRAIT, blocker, claimPanel);
    engine::GameObject* landscape = BuildSet(boards, GUI_MODE::LANDSCAPE_NARROW, blocker, claimPanel);
    controller->boardPortrait = portrait->GetComponent<PinBoardController>();
    controller->boardLandscape = landscape->GetComponent<PinBoardController>();

    engine::GameObject* burst = engine::GameObject::Create("CoinsParticle");
    burst->GetTransform().SetPosition({0, -3.2f, -60});
    engine::ParticleSettings settings;
    // No looping, no start on awake and a rate of 0 leave the system idle; coins appear only when
    // ClaimTapped emits them.
    settings.looping = false;
    settings.playOnAwake = false;
    settings.rate = 0;
    settings.lifetimeMin = 0.6f;
    settings.lifetimeMax = 1.1f;
    settings.speedMin = 3;
    settings.speedMax = 6;
    settings.spread = 50;
    settings.gravity = 0.6f;
    settings.sizeMin = 0.35f;
    settings.sizeMax = 0.5f;
    settings.sprite = FoundationArt::COIN;
    controller->coinsParticle = burst->AddComponent<engine::ParticleSystem>(settings);

    controller->claimButtonPanel = claimPanel;
    controller->closeButtonPanel = closePanel;
    controller->rewardTextGO = rewardText;
    // From here on the controller can run, so references it needs at startup must be assigned
    // above this line.
    controllerObject->SetActive(true);
    Fader::AddToScene();
}
