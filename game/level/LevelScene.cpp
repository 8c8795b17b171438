/*
 * Builds the level scene's whole object tree in code: camera, board, a portrait and a landscape
 * HUD, the canvas with its windows, the overlay and the tutorial. The small helpers make nodes,
 * sprites and labels, the builders above them assemble panels, and the scene's build function runs
 * them in a fixed order. The game controller is the shared hub: builders store the parts they make
 * in its fields, and buttons call back into it or its rules through lambdas. It stays inactive
 * until the tree is complete, so it wakes with those fields filled.
 */
#include "game/level/LevelScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/CoreGameScene.h"
#include "game/devtools/CheatsConsole.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/SepiaEffect.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UIOverlay.h"
#include "game/level/BackgroundDecor.h"
#include "game/level/GameController.h"
#include "game/level/HudButton.h"
#include "game/level/MenuButton.h"
#include "game/level/MovesPanel.h"
#include "game/level/Objective.h"
#include "game/level/PointsLabel.h"
#include "game/level/PointsProgress.h"
#include "game/level/PowerupButton.h"
#include "game/level/SkipFinisherButton.h"
#include "game/level/Star.h"
#include "game/level/TutorialOverlay.h"
#include "game/windows/level/WindowActivateBoosters.h"
#include "game/windows/level/WindowGameOver.h"
#include "game/shop/WindowBuyPowerupsNew.h"
#include "game/windows/level/WindowGetMoreMoves.h"
#include "game/windows/level/WindowGiveUp.h"
#include "game/windows/level/WindowLevelFailed.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "game/shop/WindowBuyBoosters.h"
#include "game/shop/WindowBuyPowerups.h"
#include "game/shop/WindowShop.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "game/windows/level/WindowSettings.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color INK = Color::FromBytes(38, 50, 72);
const Color MOVES_BLUE = Color::FromBytes(12, 127, 217);

// A function-local static is constructed on the first call, so it doesn't depend on the
// initialization order of globals in other source files. It returns a reference, which lets the
// scene's build function assign through it.
engine::Ref<GameController>& Built()
{
    static engine::Ref<GameController> controller;
    return controller;
}

// The position is local to the parent, so a panel can be moved as a whole and its contents follow.
GameObject* Node(GameObject* parent, const std::string& name, Vec3 at)
{
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    return o;
}

// The size goes to the renderer and not to the transform's scale, so children added to the same
// node aren't stretched. Parts are layered by z: with the camera at z -100, backs sit at positive
// z and labels at negative z, nearer to it.
engine::SpriteRenderer* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                               Vec2 size, Color color = Color::White())
{
    auto* r = Node(parent, name, at)->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = size;
    r->color = color;
    return r;
}

engine::TextLabel* Label(GameObject* parent, const std::string& name, const std::string& text, Vec3 at, float size,
                         Color color, bool bold = true)
{
    auto* l = Node(parent, name, at)->AddComponent<engine::TextLabel>(text);
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    return l;
}

// The moves counter: a round badge with the moves left, pressable (opens the get-more-moves window).
MovesPanel* BuildMoves(GameObject* panel, const std::string& name, Vec3 at, float size, GameController* controller)
{
    // Every measure below is a fraction of `size`, so the portrait badge (0.19) and the landscape
    // badge (0.13) keep the same proportions. For 0.19 the count is drawn at 0.42 * 0.19, about
    // 0.08, and the caption at about 0.03.
    GameObject* o = Node(panel, name, at);
    Sprite(o, "Badge", "circle", {0, 0, 0.1f}, {size, size}, MOVES_BLUE);
    Label(o, "Caption", "Moves", {0, size * 0.27f, -0.1f}, size * 0.16f, Color::White());
    auto* moves = o->AddComponent<MovesPanel>();
    moves->label = Label(o, "Count", "0", {0, -size * 0.06f, -0.1f}, size * 0.42f, Color::White());
    // The collider is a square as wide as the round badge, so presses in the corners just outside
    // the circle count too.
    o->AddComponent<engine::BoxCollider2D>()->size = {size, size};
    auto* button = o->AddComponent<HudButton>();
    // The lambda asks the rules anew on each call instead of storing an answer, so the button
    // follows the level's current state. It holds a plain pointer, so the controller must outlive
    // the button.
    button->canHold = [controller] { return controller->Rules().CanHoldMovesCounter(); };
    button->action = [controller] { controller->MovesClicked(); };
    return moves;
}

// The picture and its animation player live on a child node, while the collider and the press rule
// sit on the parent. The press area therefore doesn't hang on the node that carries the clips.
void BuildMenuButton(GameObject* panel, Vec3 at, float size, GameController* controller)
{
    GameObject* o = Node(panel, "MenuButton", at);
    GameObject* look = Node(o, "Sprite", {0, 0, 0});
    Sprite(look, "Back", "circle", {0, 0, 0.1f}, {size, size}, Color::FromBytes(255, 255, 255));
    Label(look, "Icon", "\u2699\uFE0F", {0, 0, -0.1f}, size * 0.62f, INK, false);
    MenuButton::AddClips(*look->AddComponent<engine::AnimationPlayer>());
    auto* menu = o->AddComponent<MenuButton>();
    menu->spriteContainer = look;
    // Without a board the answer is "not busy"; the null check comes first because the board is
    // reached through a pointer.
    menu->boardBusy = [controller] { return controller->board != nullptr && controller->board->Board().Busy(); };
    menu->openSettings = [controller] { controller->MenuClicked(); };
    o->AddComponent<engine::BoxCollider2D>()->size = {size, size};
    auto* button = o->AddComponent<HudButton>();
    button->canHold = [controller] { return controller->Rules().CanHoldMenuButton(); };
    // A press goes to the MenuButton component, not straight to the controller. That component was
    // given `boardBusy` and `openSettings` above, so it has both the condition and the way to open
    // the settings.
    button->action = [menu] { menu->Clicked(); };
}

// The score bar with its three stars in holders, and the score.
void BuildScore(GameObject* panel, Vec3 barAt, float barLength, float barHeight, Vec3 labelAt, float labelSize,
                GameObject*& area, PointsProgress*& progress, PointsLabel*& points, std::array<Star*, 3>& stars)
{
    // An empty node whose x scale is the bar's length, so local x from -0.5 to 0.5 spans the bar.
    // In portrait a length of 0.6 centred on 0.1 runs from -0.2 to 0.4. Nothing is parented to it
    // here, because the uneven scale would stretch a child.
    area = Node(panel, "StarsArea", barAt);
    area->GetTransform().SetLocalScale({barLength, 1, 1});
    GameObject* bar = Node(panel, "PointsProgress", barAt);
    Sprite(bar, "Back", "bar_back", {0, 0, 0.1f}, {barLength, barHeight});
    progress = bar->AddComponent<PointsProgress>();
    progress->fillRenderer = Sprite(bar, "Fill", "bar_fill", {0, 0, 0.05f}, {barLength, barHeight});
    // The bar starts empty, in step with the "0" the score label starts with.
    progress->fillRenderer->fill = 0;
    for (size_t i = 0; i < 3; ++i) {
        // The three holders are created on the same spot, the bar's centre, and this builder
        // doesn't spread them along the bar. Their z of -0.2 puts them in front of the back (0.1)
        // and the fill (0.05).
        GameObject* holder = Node(panel, "StarHolder" + std::to_string(i + 1), {barAt.x, barAt.y, -0.2f});
        stars[i] = Star::Build(holder, barHeight * 2.2f);
    }
    GameObject* label = Node(panel, "PointsLabel", labelAt);
    points = label->AddComponent<PointsLabel>();
    points->label = label->AddComponent<engine::TextLabel>("0");
    points->label->fontSize = labelSize;
    points->label->color = INK;
    points->label->bold = true;
}

// Uses the same scaled empty node as the score bar, here in both directions: the portrait area of
// 0.56 by 0.1 around x 0.1 covers x from -0.18 to 0.38. The holders are siblings of the area, so
// its scale doesn't distort the icons, and they too start at its centre.
void BuildObjectives(GameObject* panel, Vec3 areaAt, Vec3 areaScale, float iconSize, GameObject*& area,
                     std::array<Objective*, 3>& views)
{
    area = Node(panel, "ObjectivesArea", areaAt);
    area->GetTransform().SetLocalScale(areaScale);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* holder = Node(panel, "ObjectiveHolder" + std::to_string(i + 1), {areaAt.x, areaAt.y, -1});
        views[i] = Objective::Build(holder, iconSize);
    }
}

// `first` is the position of the first button and `step` the distance between neighbours, along y
// when `vertical` is set and along x otherwise. `step` must exceed `size` or the press areas
// overlap. Power-up ids run from 1 to 5, while the `buttons` array is indexed from 0 to 4.
void BuildPowerups(GameObject* panel, bool vertical, Vec3 first, float step, float size, GameController* controller,
                   std::array<PowerupButton*, 5>& buttons)
{
    for (int i = 0; i < 5; ++i) {
        float offset = step * static_cast<float>(i);
        // In portrait, starting at -0.36 with a step of 0.18, the buttons land at x -0.36, -0.18,
        // 0, 0.18 and 0.36. In landscape they run along y from 0.13 to 0.85.
        Vec3 at = vertical ? Vec3{first.x, first.y + offset, first.z} : Vec3{first.x + offset, first.y, first.z};
        GameObject* holder = Node(panel, "PowerupHolder" + std::to_string(i + 1), at);
        GameObject* o = Node(holder, "PowerupButton", {0, 0, 0});
        o->SetActive(false); // wakes whole, with its press rule
        auto* b = PowerupButton::Build(o, i + 1, size);
        o->AddComponent<engine::BoxCollider2D>()->size = {size, size};
        auto* button = o->AddComponent<HudButton>();
        int id = i + 1;
        // `id` is captured by value, so each button keeps its own number after the loop has moved
        // on.
        button->canHold = [controller, id] { return controller->Rules().CanHoldPowerupButton(id); };
        // The button's own release rule acts on the hold; the rule needs no action of its own.
        b->onSelected = [controller] { controller->Rules().tutorialFlag_powerupSelected = true; };
        // The button gets its knowledge of the tutorial and of the buy window as callbacks, which
        // keeps the lookups of rules and controller in this builder.
        b->anyTipActive = [controller] { return controller->Rules().tutorialScript.AnyTipActive(); };
        b->openBuyWindow = [controller](int powerupId) { controller->OpenBuyPowerups(powerupId); };
        buttons[static_cast<size_t>(i)] = b;
        o->SetActive(true);
    }
}

// Built inactive at the panel's origin; x and y are left at 0 for whoever shows it. The z of -50
// puts it in front of the panel's buttons and decorations.
GameObject* ToolTip(GameObject* panel, const std::string& name, float size)
{
    GameObject* o = Node(panel, name, {0, 0, -50});
    Sprite(o, "Back", "panel", {0, 0, 0.1f}, {size * 2.4f, size * 0.8f});
    Label(o, "Text", "Try a power-up!", {0, 0, -0.1f}, size * 0.3f, INK);
    o->SetActive(false);
    return o;
}

// The two roots are laid out from opposite edges: the main panel's contents have negative y and
// hang down from its origin, the power-up panel's have positive y and rise from its own. The
// roots' own positions aren't set here, so they can be placed later without touching the layout.
void BuildPortrait(GameController* c)
{
    GameObject* main = GameObject::Create("MainPanelPortrait");
    c->mainPanelPortrait = main;
    Sprite(main, "Back", "panel", {0, -0.165f, 0.5f}, {0.97f, 0.31f});
    c->movesPortrait = BuildMoves(main, "MovesPortrait", {-0.36f, -0.13f, 0}, 0.19f, c);
    // This start node and the next share the position of the moves counter, so a flight launched
    // from either leaves from the badge. When the counter is moved, move these two with it.
    c->finisherStartPositionPortrait = Node(main, "FinisherStartPortrait", {-0.36f, -0.13f, 0});
    c->thiefChargerStartPositionPortrait = Node(main, "ThiefStartPortrait", {-0.36f, -0.13f, 0});
    BuildScore(main, {0.1f, -0.255f, 0}, 0.6f, 0.035f, {-0.36f, -0.275f, 0}, 0.045f, c->starsAreaPortrait,
               c->pointsProgressPortrait, c->pointsLabelPortrait, c->starsPortrait);
    BuildObjectives(main, {0.1f, -0.115f, 0}, {0.56f, 0.1f, 1}, 0.1f, c->objectivesAreaPortrait, c->objectivesPortrait);
    BuildMenuButton(main, {0.44f, -0.05f, 0}, 0.075f, c);
    c->portraitBumperTop = Node(main, "PortraitBumperTop", {0, -0.34f, 0});

    GameObject* bottom = GameObject::Create("PowerupPanelPortrait");
    c->powerupPanelPortrait = bottom;
    Sprite(bottom, "Back", "panel", {0, 0.095f, 0.5f}, {0.97f, 0.17f});
    BuildPowerups(bottom, false, {-0.36f, 0.095f, 0}, 0.18f, 0.13f, c, c->powerupButtonsPortrait);
    // The counterpart for the lower panel: its back ends at 0.095 + 0.085 = 0.18, and the bumper
    // lies 0.02 above that.
    c->portraitBumperBottom = Node(bottom, "PortraitBumperBottom", {0, 0.2f, 0});
    // Decorations on the panels' rims, at the corners where they leave the board and the buttons free.
    c->decorsTopPortrait = BackgroundDecor::BuildList(main, {{-0.45f, -0.35f, -0.3f}, {0.45f, -0.345f, -0.3f}}, 0.08f);
    c->decorsBottomPortrait = BackgroundDecor::BuildList(bottom, {{-0.455f, 0.2f, -0.3f}, {0.455f, 0.205f, -0.3f}}, 0.07f);
    c->powerupToolTipPortrait = ToolTip(bottom, "PowerupToolTipPortrait", 0.1f);
    c->powerupToolTipPortraitFlip = ToolTip(bottom, "PowerupToolTipPortraitFlip", 0.1f);
}

// Fills the landscape twins of the portrait fields, so both HUDs exist at once and each has its
// own labels, stars and buttons. The main panel's contents lie right of and below its origin, the
// power-up panel's left of and above its own.
void BuildLandscape(GameController* c)
{
    GameObject* main = GameObject::Create("MainPanelLandscape");
    c->mainPanelLandscape = main;
    Sprite(main, "Back", "panel", {0.155f, -0.5f, 0.5f}, {0.29f, 0.96f});
    c->movesLandscape = BuildMoves(main, "MovesLandscape", {0.155f, -0.11f, 0}, 0.13f, c);
    c->finisherStartPositionLandscape = Node(main, "FinisherStartLandscape", {0.155f, -0.11f, 0});
    c->thiefChargerStartPositionLandscape = Node(main, "ThiefStartLandscape", {0.155f, -0.11f, 0});
    BuildScore(main, {0.155f, -0.3f, 0}, 0.22f, 0.022f, {0.155f, -0.235f, 0}, 0.032f, c->starsAreaLandscape,
               c->pointsProgressLandscape, c->pointsLabelLandscape, c->starsLandscape);
    BuildObjectives(main, {0.155f, -0.6f, 0}, {0.2f, 0.42f, 1}, 0.1f, c->objectivesAreaLandscape, c->objectivesLandscape);
    BuildMenuButton(main, {0.155f, -0.9f, 0}, 0.06f, c);
    c->landscapeBumperTop = Node(main, "LandscapeBumperTop", {0, -0.05f, 0});
    // The back spans x from 0.01 to 0.3, so this marker stands 0.02 beyond its right edge. The
    // right-hand marker below does the same for the power-up panel, 0.015 beyond its edge at
    // -0.14.
    c->landscapeBumperLeft = Node(main, "LandscapeBumperLeft", {0.32f, -0.5f, 0});

    GameObject* side = GameObject::Create("PowerupPanelLandscape");
    c->powerupPanelLandscape = side;
    Sprite(side, "Back", "panel", {-0.075f, 0.5f, 0.5f}, {0.13f, 0.94f});
    BuildPowerups(side, true, {-0.075f, 0.13f, 0}, 0.18f, 0.1f, c, c->powerupButtonsLandscape);
    c->landscapeBumperRight = Node(side, "LandscapeBumperRight", {-0.155f, 0.5f, 0});
    c->decorsTopLandscape = BackgroundDecor::BuildList(main, {{0.035f, -0.965f, -0.3f}, {0.275f, -0.96f, -0.3f}}, 0.05f);
    c->decorsBottomLandscape = BackgroundDecor::BuildList(side, {{-0.125f, 0.955f, -0.3f}, {-0.025f, 0.96f, -0.3f}}, 0.045f);
    c->powerupToolTipLandscape = ToolTip(side, "PowerupToolTipLandscape", 0.08f);
}

engine::RectTransform* Cover(GameObject* canvas, const std::string& name)
{
    GameObject* o = GameObject::Create(name, canvas);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Stretch();
    auto* image = o->AddComponent<engine::Image>("white");
    image->color = Color::FromBytes(20, 40, 70);
    // A cover is only paint: with raycasts off, it doesn't take presses meant for what lies
    // beneath it.
    image->raycastTarget = false;
    return rect;
}

// The backdrop: a canvas drawn behind the world that holds the level's two background copies.
void BuildBackgroundCanvas(GameController* c)
{
    GameObject* o = GameObject::Create("CanvasBackground");
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    canvas->behindWorld = true;
    c->canvasBackground = o;
}

// Needs the main camera to exist already, because the overlay at the end takes its object. The
// canvas children are created in the order container, covers, dim, windows, coin strip, so the dim
// comes before the windows among the siblings; keep that in mind when adding one.
void BuildCanvas(GameController* c)
{
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    canvas->sortingOrder = 10;

    GameObject* container = GameObject::Create("SafeAreaUIContainer", canvasObject);
    // The skip button and the cheats console go into this container, while the dim and the windows
    // hang directly on the canvas. Adjusting the container's rectangle therefore moves the former
    // and leaves the latter alone.
    c->safeAreaUIContainer = container->AddComponent<engine::RectTransform>();
    c->safeAreaUIContainer->Stretch();
    c->safeAreaUICoverLeft = Cover(canvasObject, "SafeAreaCoverLeft");
    c->safeAreaUICoverRight = Cover(canvasObject, "SafeAreaCoverRight");
    c->safeAreaUICoverUp = Cover(canvasObject, "SafeAreaCoverUp");
    c->safeAreaUICoverDown = Cover(canvasObject, "SafeAreaCoverDown");

    GameObject* skip = GameObject::Create("SkipFinisherButton", container);
    skip->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 110}, {220, 76});
    skip->AddComponent<engine::Image>("button_orange");
    // Canvas buttons use the engine's Button with a listener, unlike the HUD buttons in the world,
    // which pair a collider with a HudButton and its hold rule.
    skip->AddComponent<engine::Button>()->AddListener([c] { c->SkipFinisherClicked(); });
    GameObject* skipText = GameObject::Create("Text", skip);
    skipText->AddComponent<engine::RectTransform>()->Stretch();
    auto* skipLabel = skipText->AddComponent<engine::TextLabel>("Skip \u23E9\uFE0F");
    skipLabel->fontSize = 32;
    skipLabel->bold = true;
    skipLabel->color = Color::White();
    skip->AddComponent<engine::OpacityGroup>();
    // The 110 repeats the y given to Place above; keep the two equal, so the clips and the resting
    // place agree.
    SkipFinisherButton::AddClips(*skip->AddComponent<engine::AnimationPlayer>(), 110);
    skip->AddComponent<SkipFinisherButton>();
    // Hidden from the start; the controller keeps the object so that it can be switched on later.
    skip->SetActive(false);
    c->skipFinisherButton = skip;
    CheatsConsole::Build(container, c);

    GameObject* dim = GameObject::Create("Dim", canvasObject);
    dim->AddComponent<engine::RectTransform>()->Stretch();
    dim->AddComponent<engine::Image>();
    dim->SetActive(false);

    c->levelSummaryWindow = WindowLevelSummary::Build(canvasObject);
    c->outOfMovesWindow = WindowOutOfMoves::Build(canvasObject);
    c->gameOverWindow = WindowGameOver::Build(canvasObject);
    c->getMoreMovesWindow = WindowGetMoreMoves::Build(canvasObject);
    c->giveUpWindow = WindowGiveUp::Build(canvasObject);
    c->buyPowerupsWindow = WindowBuyPowerupsNew::Build(canvasObject);
    c->settingsWindow = WindowSettings::Build(canvasObject);
    // Windows lead to each other through plain object links, so a target has to be built before it
    // is linked: the give-up window is made above for this line.
    c->settingsWindow->giveUpWindow = c->giveUpWindow->GetGameObject();
    c->rewardWindow = WindowActivateBoosters::Build(canvasObject);
    // These three are locals, not controller fields, and are reached through the links set below.
    // Some links run both ways, as between level-failed and out-of-lives, so the windows are built
    // first and connected afterwards.
    WindowLevelFailed* levelFailed = WindowLevelFailed::Build(canvasObject);
    WindowOutOfLives* outOfLives = WindowOutOfLives::Build(canvasObject);
    WindowStartLevelNewCG* retry = WindowStartLevelNewCG::Build(canvasObject);
    levelFailed->getLivesWindow = outOfLives->GetGameObject();
    levelFailed->startLevelWindow = retry->GetGameObject();
    outOfLives->levelFailedWindow = levelFailed->GetGameObject();
    c->outOfMovesWindow->levelFailedWindow = levelFailed->GetGameObject();
    c->gameOverWindow->levelFailedWindow = levelFailed->GetGameObject();
    c->giveUpWindow->levelFailedWindow = levelFailed->GetGameObject();
    // One shop instance serves the whole level: the power-up, booster, out-of-lives, out-of-moves
    // and more-moves windows all link to this object.
    WindowShop* shop = WindowShop::Build(canvasObject);
    shop->infoWindow = WindowInfo::Build(canvasObject)->GetGameObject();
    // The shop and the power-up window receive this callback so that they can have the HUD's
    // power-up buttons updated without a link to the controller.
    shop->powerupButtonsRefresh = [c] { c->UpdatePowerupButtons(); };
    c->buyPowerupsWindow->shopWindow = shop->GetGameObject();
    c->buyPowerupsWindow->powerupButtonsRefresh = [c] { c->UpdatePowerupButtons(); };
    WindowBuyBoostersCG* buyBoosters = WindowBuyBoostersCG::Build(canvasObject);
    buyBoosters->startLevelWindow = retry->GetGameObject();
    buyBoosters->shopWindow = shop->GetGameObject();
    // Closes the loop between the retry and booster windows: each can lead to the other, which is
    // why neither link could be set while building the first of them.
    retry->buyBoostersWindow = buyBoosters->GetGameObject();
    outOfLives->shopWindow = shop->GetGameObject();
    c->outOfMovesWindow->shopWindow = shop->GetGameObject();
    c->getMoreMovesWindow->shopWindow = shop->GetGameObject();

    LivesCoinsPanel* strip = LivesCoinsPanel::Build(canvasObject);
    // The strip's icons: the targets of the reward flights over the level's windows.
    c->coinsPanelCoin = strip->GetGameObject()->FindChild("Body/Coins");
    // The paths are looked up by name, so they must match the child names that
    // LivesCoinsPanel::Build gives its nodes.
    c->livesPanelLive = strip->GetGameObject()->FindChild("Body/Lives");

    GameObject* overlayObject = GameObject::Create("UIOverlay");
    // Kept inactive while its fields are filled, so the overlay wakes with the complete window
    // list, the dim, the camera and the shop in place.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<UIOverlay>();
    // In this order the shop button closes them; the shop dims the level too.
    for (engine::Component* w : std::initializer_list<engine::Component*>{
             c->getMoreMovesWindow, c->outOfMovesWindow, c->gameOverWindow, c->giveUpWindow, c->buyPowerupsWindow,
             c->settingsWindow, c->levelSummaryWindow, levelFailed, outOfLives, retry, buyBoosters, shop}) {
        // The list holds twelve windows as component pointers, since their object is all that is
        // needed. The reward window and the shop's info window aren't among them. A new window
        // that the overlay should manage has to be added above, at the place where it should be
        // closed.
        overlay->windows.emplace_back(w->GetGameObject());
    }
    overlay->imageGO = dim;
    overlay->myCamera = c->mainCamera->GetGameObject();
    overlay->livesCoinsPanel = strip->GetGameObject();
    overlay->shopWindow = shop->GetGameObject();
    overlayObject->SetActive(true);
    c->uiOverlay = overlay;
}

} // namespace

// Nothing is built here: the scene manager only gets the name and the build function. The power-up
// window's template is registered along with it, separately from the WindowBuyPowerupsNew instance
// that the canvas builds.
void LevelScene::Register()
{
    engine::SceneManager::Register(NAME, Build);
    WindowBuyPowerups::RegisterTemplate();
}

// Before the first build nothing has been assigned, so callers must be ready for null.
GameController* LevelScene::Controller() { return Built().Get(); }

// The steps depend on each other: the controller comes first because the builders write into it,
// the camera before the canvas, and activation after the last field is set. The scene argument
// isn't needed, as the roots are made through GameObject::Create.
void LevelScene::Build(engine::Scene& /*scene*/)
{
    // Creates the sound manager only when no instance exists yet, so an existing one is kept and
    // not doubled.
    if (SoundManager::instance == nullptr) {
        GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    GameObject* controllerObject = GameObject::Create("GameController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<GameController>();
    // The level number has to be in place before the controller is activated, and the pending
    // level must have been chosen before this scene is built.
    controller->level = CoreGameScene::PendingLevel();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    controller->mainCamera = cameraObject->AddComponent<engine::Camera>();
    controller->mainCamera->orthographicSize = GameController::ORTHOGRAPHIC_SIZE;
    controller->mainCamera->background = Color::FromBytes(120, 196, 244);
    cameraObject->AddComponent<SepiaEffect>();

    // The board is tied to the controller's rules while the controller is still inactive, so
    // Rules() must work from construction and can't rely on the controller having woken.
    controller->board = CoreGameScene::BuildBoard(&controller->Rules());
    BuildPortrait(controller);
    BuildLandscape(controller);
    GameObject* caption = GameObject::Create("LevelCompletedCaption");
    // At z -60 the caption stands in front of the tool tips (-50) and still ahead of the camera at
    // -100.
    caption->GetTransform().SetLocalPosition({0, 0.6f, -60});
    controller->levelCompletedCaption = caption;
    BuildBackgroundCanvas(controller);
    BuildCanvas(controller);
    // The tutorial's overlay lies over the board and the HUD.
    GameObject* tutorialObject = GameObject::Create("Tutorial");
    tutorialObject->AddComponent<TutorialOverlay>();
    controller->tutorial = tutorialObject;
    // From here on the controller is live. A field set below this line would come too late for
    // code that runs as it wakes.
    controllerObject->SetActive(true);
    // Published after activation, so code that runs during the waking and asks
    // LevelScene::Controller() doesn't get this controller yet; it has to use its own pointer.
    Built() = controller;
    Fader::AddToScene();
}
