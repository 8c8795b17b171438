/*
 * Joins the level's rules to the scene. Start chooses a level definition, hands it to the rules
 * with the board, then builds the background and lays out the screen; from then on Update checks
 * the screen size and passes the rules one LevelFrame of clocks and pointer state. The rules hold
 * this object as their view, and the Show, Make and Open methods put their results on screen. The
 * HUD exists twice, portrait and landscape: values go to both copies, while positions are read
 * from the copy that guiMode names, which Resize sets.
 */
#include "game/level/GameController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Constans.h"
#include "game/services/DatabaseManager.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UIOverlay.h"
#include "game/level/BackgroundDecor.h"
#include "game/level/BackgroundManager.h"
#include "game/level/BoardCaption.h"
#include "engine/anim/AnimationPlayer.h"
#include "game/level/Caption.h"
#include "game/level/CaptionColors.h"
#include "game/level/CounterCaption.h"
#include "game/level/LevelCopmpleteCaption.h"
#include "game/level/PointsCaption.h"
#include "game/level/FinisherCharger.h"
#include "game/level/MovesPanel.h"
#include "game/level/Objective.h"
#include "game/level/ObjectiveCharger.h"
#include "game/level/PointsLabel.h"
#include "game/level/PointsProgress.h"
#include "game/level/PowerupButton.h"
#include "game/level/SkipFinisherButton.h"
#include "game/level/Star.h"
#include "game/level/ThiefCharger.h"
#include "game/level/TutorialOverlay.h"
#include "game/level/TutorialScript.h"
#include "game/windows/level/LevelFlowWindow.h"
#include "game/windows/level/WindowActivateBoosters.h"
#include "game/windows/level/WindowGameOver.h"
#include "game/shop/WindowBuyPowerupsNew.h"
#include "game/windows/level/WindowGetMoreMoves.h"
#include "game/windows/level/WindowGiveUp.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "game/windows/level/WindowSettings.h"

GameController* GameController::instance = nullptr;
// Read once near the end of Start, so a value set after the level has begun has no effect on it.
GameController::AutoplayStart GameController::autoplayAtStart = GameController::AutoplayStart::OFF;

namespace {

// A missing object gives the world origin, so a scene without the icon or marker still yields a
// usable position.
engine::Vec3 WorldOf(const engine::GameObject* o)
{
    return o != nullptr ? o->GetTransform().Position() : engine::Vec3{0, 0, 0};
}

std::optional<engine::Vec2> ScreenCentreOf(const engine::GameObject* o)
{
    // The object must be active in the hierarchy and carry a RectTransform; otherwise the result
    // is empty and the caller has to do without a screen position.
    const auto* rect = o != nullptr && o->ActiveInHierarchy() ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->ScreenRect().Center();
}

// Accepts null, and leaves an object alone when its own flag already has the wanted value, so
// Resize can repeat these calls without switching anything off and on again.
void SetActive(engine::GameObject* o, bool active)
{
    if (o != nullptr && o->ActiveSelf() != active) {
        o->SetActive(active);
    }
}

} // namespace

// The other members here are initialised from fields of the rules, so rules has to be declared
// before them in the class: C++ builds members in the order of declaration, not in the order
// written here.
GameController::GameController()
    : rules(std::make_unique<LevelRules>()), levelNumber(rules->levelNumber), isMissionActive(rules->isMissionActive),
      outOfMovesCount(rules->outOfMovesCount), stats_destroyedChips(rules->stats_destroyedChips),
      stats_firedSuperAnimals(rules->stats_firedSuperAnimals), stats_firedRainbows(rules->stats_firedRainbows),
      shuldCheckBoostersOnStartup(rules->shuldCheckBoostersOnStartup), tutorialScript(rules->tutorialScript)
{
    rules->SetView(this);
}

GameController::~GameController()
{
    // Cleared only if it still points at this object. When a newer controller has already taken
    // the place in Awake, the old one's end must not wipe it.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameController::Awake()
{
    instance = this;
    // The listener captures this object, so its handle is kept and OnDestroy has to remove it. A
    // profile merged during the level is passed on as three flags: power-ups, level progress and
    // boosters.
    mergeListener = DatabaseManager::instance().SetMergeListener("CoreGame", [this](const MergeFlags& f) {
        AfterProfileMerge(f.powerupsChanged, f.levelsProgressUpdate, f.boostersChanged);
    });
}

void GameController::OnDestroy()
{
    // A flight still in the air calls nothing back once the scene ends.
    rules->DropFlights();
    // The tutorial script belongs to the rules, which still exist at this point, so its pointer to
    // the scene's overlay is cleared before that overlay can vanish.
    rules->tutorialScript.SetOverlay(nullptr);
    // Left registered, the listener would run on a destroyed controller at the next merge. Zeroing
    // the handle afterwards marks it as spent.
    DatabaseManager::instance().RemoveMergeListener(mergeListener);
    mergeListener = 0;
    if (instance == this) {
        instance = nullptr;
    }
}

// Reads the clocks and the pointer in one go, so the rules work through a step on a single
// snapshot. Start needs one as well, for StartLevel.
LevelFrame GameController::Frame() const
{
    LevelFrame frame;
    frame.frameTime = engine::Time::DeltaTime();
    frame.gameTime = engine::Time::GameTimeAsDouble();
    frame.fixedTime = engine::Time::FixedTime();
    frame.realTime = engine::Time::RealTimeSinceStartup();
    frame.pointerPressed = engine::Input::GetPointerDown();
    frame.pointerHeld = engine::Input::GetPointer();
    frame.pointerReleased = engine::Input::GetPointerUp();
    // With no curtain the screen counts as uncovered.
    frame.screenUncovered = Fader::instance == nullptr || Fader::instance->FadedOut();
    return frame;
}

// Finds the level in a fixed order: the persistence object's level with its number, then the
// definition set on this controller, then the file named after the number, and last an open board
// of size 8. With none of the first two and no number set, it loads "level1".
void GameController::Start()
{
    std::optional<LevelDefinition> definition = level;
    int number = levelNumberToPlay.value_or(1);
    if (PersistenceObject* persistence = PersistenceObject::instance; persistence != nullptr && persistence->level) {
        definition = persistence->level;
        number = persistence->levelNumber;
    }
    if (!definition) {
        definition = LevelManager::LoadLevel("level" + std::to_string(number));
    }
    if (!definition) {
        engine::log::Error("GameController: no level {} to play; an open board stands in", number);
        definition = CoreGameScene::OpenBoard(8);
    }
    // The bumpers only give x and y; parked nearer than the camera, they are never seen.
    for (engine::GameObject* bumper :
         {portraitBumperTop, portraitBumperBottom, landscapeBumperTop, landscapeBumperLeft, landscapeBumperRight}) {
        if (bumper != nullptr) {
            engine::Vec3 p = bumper->GetTransform().LocalPosition();
            // The shift is relative to the present z, so it belongs here, where it is done once
            // per scene; x and y stay as the layout needs them.
            bumper->GetTransform().SetLocalPosition({p.x, p.y, p.z - 1000.0f});
        }
    }
    // The overlay is attached before StartLevel, so the script has it while the level starts.
    // Resize later gives it the board's measurements.
    if (tutorial != nullptr) {
        rules->tutorialScript.SetOverlay(tutorial->GetComponent<TutorialOverlay>());
    }
    playedLevel = *definition;
    // Must come before the three calls below: the background and decors read the rules'
    // backgroundId, and Resize reads the board's rows and columns. The board pointer is used
    // unchecked, so the scene has to provide one.
    rules->StartLevel(*definition, number, board->Board(), Frame());
    LoadBackground();
    EnablePropperDecors();
    Resize();
    // Runs after the layout, so an automatic start finds the level ready. HINTS sets a flag on the
    // rules, while QUEUE goes through the rules' own click handler.
    switch (autoplayAtStart) {
    case AutoplayStart::HINTS: rules->autoplay = true; break;
    case AutoplayStart::QUEUE: rules->AutoplayWithQueueClicked(); break;
    case AutoplayStart::OFF: break;
    }
    engine::log::Info("GameController: level {} with {} moves, stars at {} {} {}", number, rules->moves,
                      rules->stars[0], rules->stars[1], rules->stars[2]);
    // Set last: until then Update returns at once and cannot step rules that have no level yet.
    startedLevel = true;
}

void GameController::Update()
{
    if (!startedLevel) {
        return;
    }
    // The layout is checked before the rules step, so positions they ask for in this frame already
    // fit a screen that has just been turned.
    CheckScreenResolutionChange();
    rules->Step(Frame());
}

void GameController::OnApplicationPause(bool paused)
{
    // Acts on going into the pause only; the call for coming back does nothing here.
    if (paused) {
        rules->FinishNow();
    }
}

bool GameController::AnyWindowActive() const
{
    if (uiOverlay != nullptr && uiOverlay->AnyWindowActive()) {
        return true;
    }
    // The windows have different types, so they are listed through their common base. A new level
    // window has to be added by hand, or it counts as open only if the overlay reports it. A null
    // entry is skipped.
    for (const engine::Component* w : std::initializer_list<const engine::Component*>{
             levelSummaryWindow, outOfMovesWindow, gameOverWindow, settingsWindow, getMoreMovesWindow, rewardWindow,
             giveUpWindow, buyPowerupsWindow}) {
        if (w != nullptr && w->GetGameObject()->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

engine::Vec3 GameController::GetCoinsIconPosition() const { return WorldOf(coinsPanelCoin); }

engine::Vec3 GameController::GetLivesIconPosition() const { return WorldOf(livesPanelLive); }

std::optional<engine::Vec2> GameController::CoinsIconScreenPosition() const { return ScreenCentreOf(coinsPanelCoin); }

std::optional<engine::Vec2> GameController::LivesIconScreenPosition() const { return ScreenCentreOf(livesPanelLive); }

// ---------------------------------------------------------------------------------------------
// Buttons.

void GameController::MenuClicked()
{
    OpenSettings();
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}

void GameController::OpenBuyPowerups(int powerupId)
{
    if (buyPowerupsWindow == nullptr) {
        return;
    }
    // The window learns which power-up it is for before it is shown, so it does not appear with
    // the contents of an earlier visit.
    buyPowerupsWindow->Prepare(powerupId);
    SetActive(buyPowerupsWindow->GetGameObject(), true);
}

void GameController::MovesClicked()
{
    if (getMoreMovesWindow != nullptr) {
        getMoreMovesWindow->Open();
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}

void GameController::WinCheat() { rules->WinCheat(); }

void GameController::WinCheat2()
{
    // The level is left only when the rules answer true; otherwise the scene carries on.
    if (rules->WinCheat2()) {
        LevelFlowWindow::LeaveLevel();
    }
}

void GameController::CheatsClicked()
{
    // Button and console take turns: opening the console hides the button, and closing it brings
    // the button back only while the developer tools are on.
    SetActive(cheatsButton, false);
    SetActive(cheatsConsole, true);
}

void GameController::CloseCheatsConsoleClicked()
{
    SetActive(cheatsConsole, false);
    SetActive(cheatsButton, Constans::DeveloperToolsOn());
}

// ---------------------------------------------------------------------------------------------
// Background.

void GameController::LoadBackground()
{
    // Both copies now, so that turning the device never waits for art.
    auto make = [this](const engine::Resources::TemplateFactory* factory) -> engine::GameObject* {
        // Without a factory or a canvas the copy stays null. SetActive accepts null, so the level
        // then runs without a background in that orientation.
        if (factory == nullptr || canvasBackground == nullptr) {
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*factory, canvasBackground);
        if (copy == nullptr) {
            return nullptr;
        }
        // Scale and position are reset after the copy has been put under the canvas, then Stretch
        // fits its rectangle to that canvas.
        copy->GetTransform().SetLocalScale({1, 1, 1});
        copy->GetTransform().SetLocalPosition({0, 0, 0});
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            rect->Stretch();
        }
        return copy;
    };
    // Uses the id that StartLevel put into the rules, so it cannot run earlier. Both copies exist
    // after this; Resize decides which one is active.
    backgroundLandscape = make(BackgroundManager::LoadBackgroundLandscape(rules->backgroundId));
    backgroundPortrait = make(BackgroundManager::LoadBackgroundPortrait(rules->backgroundId));
}

void GameController::EnablePropperDecors()
{
    // The four decor groups are set for the same background id whatever the orientation, so a
    // turned screen needs no second call.
    int id = rules->backgroundId;
    BackgroundDecor::Enable(decorsBottomPortrait, id, "decorsBottomPortrait");
    BackgroundDecor::Enable(decorsTopPortrait, id, "decorsTopPortrait");
    BackgroundDecor::Enable(decorsBottomLandscape, id, "decorsBottomLandscape");
    BackgroundDecor::Enable(decorsTopLandscape, id, "decorsTopLandscape");
}

// ---------------------------------------------------------------------------------------------
// Layout.

bool GameController::CheckScreenResolutionChange()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    // An exact comparison is enough, because lastScreenSize is a copy of an earlier reading and
    // not a computed value. Resize stores it, so a change is reported once.
    if (size.x == lastScreenSize.x && size.y == lastScreenSize.y) {
        return false;
    }
    Resize();
    return true;
}

// The object stays active and is only carried far off in z. Resize brings a panel back by setting
// its world position again when its orientation returns.
void GameController::MoveOutOfView(engine::GameObject* object)
{
    if (object != nullptr) {
        object->GetTransform().SetPosition({0, 0, -1000});
    }
}

// Lays out covers, panels, backgrounds and board for the present screen. In both branches the
// panels are scaled and placed before the bumpers are read, so a bumper that hangs under a panel
// is read at its new place. The board's tile size and centre then follow from the bumpers.
void GameController::Resize()
{
    engine::Vec2 screen = engine::Camera::ScreenSize();
    // Stored before the early return, so a missing camera or an empty screen does not make Update
    // try the layout again on every frame.
    lastScreenSize = screen;
    if (mainCamera == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const float W = screen.x;
    const float H = screen.y;
    engine::Rect S = engine::Screen::SafeArea();
    const float o = mainCamera->orthographicSize;
    auto worldX = [this](float px) { return mainCamera->ScreenToWorldPoint({px, 0, 0}).x; };
    auto worldY = [this](float py) { return mainCamera->ScreenToWorldPoint({0, py, 0}).y; };
    BoardController& b = board->Board();
    auto [rows, cols] = b.NormalizedDims();
    // At least one row and one column, since the tile size is divided by both and an empty board
    // would give an infinite one.
    const float fr = static_cast<float>(std::max(rows, 1));
    const float fc = static_cast<float>(std::max(cols, 1));
    float boardX = 0;
    float boardY = 0;
    float tile = 1;
    float left = 0;
    float right = 0;
    // A square screen counts as landscape, because portrait needs the width to be strictly
    // smaller.
    if (W < H) {
        guiMode = GUI_MODE::PORTRAIT;
        for (engine::RectTransform* cover : {safeAreaUICoverLeft, safeAreaUICoverRight}) {
            SetActive(cover != nullptr ? cover->GetGameObject() : nullptr, false);
        }
        for (engine::RectTransform* cover : {safeAreaUICoverUp, safeAreaUICoverDown}) {
            SetActive(cover != nullptr ? cover->GetGameObject() : nullptr, true);
        }
        // The top of the safe area as a share of the screen height. With H 2000 and a safe area
        // from 100 with height 1800 it is 1 - 100 / 2000 = 0.95, and the container spans 0.05 to
        // 0.95.
        float maxY = 1.0f - (H - S.YMin() - S.height) / H;
        if (safeAreaUIContainer != nullptr) {
            safeAreaUIContainer->SetAnchors({0, S.YMin() / H}, {1, maxY});
        }
        if (safeAreaUICoverDown != nullptr) {
            // The covers reach 5 % past the screen's edge, so rounding leaves no uncovered line
            // there, and they meet the container exactly at the safe area's border.
            safeAreaUICoverDown->SetAnchors({0, -0.05f}, {1, S.YMin() / H});
        }
        if (safeAreaUICoverUp != nullptr) {
            safeAreaUICoverUp->SetAnchors({0, maxY}, {1, 1.05f});
        }
        const float top = worldY(S.YMax());
        const float bottom = worldY(S.YMin());
        // The visible width in world units: the orthographic size is half the visible height. With
        // size 5 on a 1080 by 1920 screen it is 2 * 5 * 0.5625 = 5.625. The panels are scaled by
        // it.
        const float w = 2.0f * o * W / H;
        if (mainPanelPortrait != nullptr) {
            mainPanelPortrait->GetTransform().SetLocalScale({w, w, 1});
            mainPanelPortrait->GetTransform().SetPosition({0, top, 0});
        }
        if (powerupPanelPortrait != nullptr) {
            powerupPanelPortrait->GetTransform().SetLocalScale({w, w, 1});
            powerupPanelPortrait->GetTransform().SetPosition({0, bottom, 0});
        }
        SetActive(backgroundPortrait, true);
        MoveOutOfView(mainPanelLandscape);
        MoveOutOfView(powerupPanelLandscape);
        SetActive(backgroundLandscape, false);
        if (levelCompletedCaption != nullptr) {
            levelCompletedCaption->GetTransform().SetLocalScale({w, w, 1});
        }
        const float T = WorldOf(portraitBumperTop).y;
        const float gap = T - WorldOf(portraitBumperBottom).y;
        // The smaller of two fits, so the board overflows neither way; 4 % of the width stays
        // free. With w 5.625 and nine columns the width allows 0.6, with a gap of 6 and eight rows
        // the height allows 0.75, so the tile is 0.6.
        tile = std::min(0.96f * w / fc, gap / fr);
        // Each unit of the board's shift moves it by half a tile, to the right for columns and
        // downwards for rows, about the middle between the bumpers.
        boardX = tile * 0.5f * static_cast<float>(b.ShiftCols());
        boardY = T - 0.5f * gap - tile * 0.5f * static_cast<float>(b.ShiftRows());
        left = -w;
        right = w;
    } else {
        // This branch sets the one landscape mode whatever the aspect ratio. Other methods test
        // only for PORTRAIT and treat the rest as landscape.
        guiMode = GUI_MODE::LANDSCAPE_NARROW;
        for (engine::RectTransform* cover : {safeAreaUICoverLeft, safeAreaUICoverRight}) {
            SetActive(cover != nullptr ? cover->GetGameObject() : nullptr, true);
        }
        for (engine::RectTransform* cover : {safeAreaUICoverUp, safeAreaUICoverDown}) {
            SetActive(cover != nullptr ? cover->GetGameObject() : nullptr, false);
        }
        // The same sum as in portrait, taken along x: with W 2000 and a safe area from 100 with
        // width 1800 the container ends at 0.95.
        float maxX = 1.0f - (W - S.XMin() - S.width) / W;
        if (safeAreaUIContainer != nullptr) {
            safeAreaUIContainer->SetAnchors({S.XMin() / W, 0}, {maxX, 1});
        }
        if (safeAreaUICoverLeft != nullptr) {
            safeAreaUICoverLeft->SetAnchors({-0.05f, 0}, {S.XMin() / W, 1});
        }
        if (safeAreaUICoverRight != nullptr) {
            safeAreaUICoverRight->SetAnchors({maxX, 0}, {1.05f, 1});
        }
        const float L = worldX(S.XMin());
        const float R = worldX(S.XMax());
        if (mainPanelLandscape != nullptr) {
            // Here the unit of scale is the visible height, 2 * o. The main panel hangs at the top
            // of the safe left edge, the power-up panel stands at the bottom of the safe right
            // edge.
            mainPanelLandscape->GetTransform().SetLocalScale({2 * o, 2 * o, 1});
            mainPanelLandscape->GetTransform().SetPosition({L, o, 0});
        }
        if (powerupPanelLandscape != nullptr) {
            powerupPanelLandscape->GetTransform().SetLocalScale({2 * o, 2 * o, 1});
            powerupPanelLandscape->GetTransform().SetPosition({R, -o, 0});
        }
        SetActive(backgroundLandscape, true);
        MoveOutOfView(mainPanelPortrait);
        MoveOutOfView(powerupPanelPortrait);
        SetActive(backgroundPortrait, false);
        const float BL = WorldOf(landscapeBumperLeft).x;
        const float BR = WorldOf(landscapeBumperRight).x;
        const float T = WorldOf(landscapeBumperTop).y;
        // The room for the board runs from the top bumper down to 0.9 of the half height, which
        // leaves a strip at the bottom. With o 5 and the bumper at 4 it is 8.5.
        const float h = T + 0.9f * o;
        // Again the smaller fit: nine columns in a width of 9 allow 1, eight rows in a height of
        // 8.5 allow 1.0625, so the tile is 1.
        tile = std::min((BR - BL) / fc, h / fr);
        if (levelCompletedCaption != nullptr) {
            levelCompletedCaption->GetTransform().SetLocalScale({R - L, R - L, 1});
        }
        // The first two terms together are the middle between the left and right bumpers; the
        // shift is then added as in portrait.
        boardX = (BR - BL) * 0.5f + BL + tile * 0.5f * static_cast<float>(b.ShiftCols());
        boardY = T - 0.5f * h - tile * 0.5f * static_cast<float>(b.ShiftRows());
        // Taken from the raw screen edges and not from the safe area, so the bounds given to the
        // tutorial overlay include the strips beside it.
        left = worldX(0);
        right = worldX(W);
    }
    board->GetTransform().SetPosition({boardX, boardY, -15});
    board->GetTransform().SetLocalScale({tile, tile, tile});
    // Repeated at each full layout with the numbers just given to the board, so the tutorial's
    // overlay keeps matching the board after the screen has turned.
    rules->tutorialScript.PrepareOverlay(boardX, boardY, tile, left, right, o, -o, guiMode);
}

void GameController::PlaceObjectivesAndStars(const ObjectiveState* slots, const int* thresholds)
{
    // An id of 0 marks an empty slot. The first slot is taken as filled, and both arrays must hold
    // three entries, because all three are read.
    const bool second = slots[1].id != 0;
    const bool third = slots[2].id != 0;
    auto place = [&](engine::GameObject* area, const std::array<Objective*, 3>& views, bool landscape) {
        if (area == nullptr) {
            return;
        }
        engine::Vec3 p = area->GetTransform().LocalPosition();
        engine::Vec3 s = area->GetTransform().LocalScale();
        std::array<engine::Vec3, 3> at{};
        engine::Vec3 away{0, 0, -1000};
        // Two objectives sit a sixth of the area's size from its middle, three sit a third from
        // it. In an area 6 wide around x 0 that gives -1 and 1, or -2, 0 and 2. Landscape stacks
        // them downwards instead. Unused views go to z -1000.
        if (second && !third) {
            at = landscape ? std::array<engine::Vec3, 3>{engine::Vec3{p.x, p.y + s.y / 6, -1}, {p.x, p.y - s.y / 6, -1}, away}
                           : std::array<engine::Vec3, 3>{engine::Vec3{p.x - s.x / 6, p.y, -1}, {p.x + s.x / 6, p.y, -1}, away};
        } else if (third) {
            at = landscape ? std::array<engine::Vec3, 3>{engine::Vec3{p.x, p.y + s.y / 3, -1}, {p.x, p.y, -1}, {p.x, p.y - s.y / 3, -1}}
                           : std::array<engine::Vec3, 3>{engine::Vec3{p.x - s.x / 3, p.y, -1}, {p.x, p.y, -1}, {p.x + s.x / 3, p.y, -1}};
        } else {
            at = {engine::Vec3{p.x, p.y, -1}, away, away};
        }
        for (size_t i = 0; i < 3; ++i) {
            if (views[i] != nullptr && views[i]->GetGameObject()->Parent() != nullptr) {
                // The view's parent is moved, not the view itself, so the view keeps its own local
                // position inside the holder.
                views[i]->GetGameObject()->Parent()->GetTransform().SetLocalPosition(at[i]);
            }
        }
    };
    place(objectivesAreaPortrait, objectivesPortrait, false);
    place(objectivesAreaLandscape, objectivesLandscape, true);
    auto placeStars = [&](engine::GameObject* area, const std::array<Star*, 3>& views) {
        if (area == nullptr) {
            return;
        }
        float x = area->GetTransform().LocalPosition().x;
        float sx = area->GetTransform().LocalScale().x;
        float t3 = static_cast<float>(thresholds[2]);
        for (size_t i = 0; i < 3; ++i) {
            if (views[i] == nullptr || views[i]->GetGameObject()->Parent() == nullptr) {
                continue;
            }
            // With no third threshold every star sits at the bar's end.
            float share = t3 > 0 ? static_cast<float>(thresholds[i]) / t3 : 1.0f;
            engine::Transform& holder = views[i]->GetGameObject()->Parent()->GetTransform();
            engine::Vec3 h = holder.LocalPosition();
            // Maps the share of the last threshold onto the bar, whose middle is x. Thresholds
            // 1000, 2000 and 4000 on a bar 4 wide around 0 give shares 0.25, 0.5 and 1, so the
            // stars stand at -1, 0 and 2.
            holder.SetLocalPosition({x + share * sx - 0.5f * sx, h.y, h.z});
        }
    };
    placeStars(starsAreaPortrait, starsPortrait);
    placeStars(starsAreaLandscape, starsLandscape);
}

// ---------------------------------------------------------------------------------------------
// Counters.

void GameController::ShowMoves(int moves)
{
    // Both copies get the value, so the hidden panel is already right when the screen turns; a
    // copy the scene lacks is skipped. The counters below work the same way.
    for (MovesPanel* m : {movesPortrait, movesLandscape}) {
        if (m != nullptr) {
            m->Set(moves);
        }
    }
}

void GameController::ShowPoints(int points, bool immediately)
{
    for (PointsLabel* l : {pointsLabelPortrait, pointsLabelLandscape}) {
        if (l != nullptr) {
            immediately ? l->SetImmediately(points) : l->Set(points);
        }
    }
}

void GameController::ShowPointsProgress(float fill, bool immediately)
{
    for (PointsProgress* p : {pointsProgressPortrait, pointsProgressLandscape}) {
        if (p != nullptr) {
            immediately ? p->SetImmediately(fill) : p->Set(fill);
        }
    }
}

void GameController::LightStar(int index, bool immediately)
{
    for (auto* stars : {&starsPortrait, &starsLandscape}) {
        Star* s = (*stars)[static_cast<size_t>(index)];
        // A star already marked as fired is left alone, so repeating the call does not play it
        // again. The index is not checked and must be 0 to 2.
        if (s == nullptr || s->fired) {
            continue;
        }
        // One sound for the pair.
        immediately ? s->EnableImmediately() : s->PlayAnimation(stars == &starsPortrait);
    }
}

void GameController::PrepareObjective(int slot, int id, int count, int monsterId)
{
    for (auto* views : {&objectivesPortrait, &objectivesLandscape}) {
        // The slot is 0 to 2 and is used as an index unchecked; a null view in that slot is
        // skipped.
        if (Objective* v = (*views)[static_cast<size_t>(slot)]) {
            v->Prepare(id, count, monsterId);
        }
    }
}

void GameController::ShowObjective(int slot, int count)
{
    for (auto* views : {&objectivesPortrait, &objectivesLandscape}) {
        if (Objective* v = (*views)[static_cast<size_t>(slot)]) {
            v->Set(count);
        }
    }
}

void GameController::PlayObjectiveCollected(int slot)
{
    for (auto* views : {&objectivesPortrait, &objectivesLandscape}) {
        if (Objective* v = (*views)[static_cast<size_t>(slot)]) {
            v->PlaySkeletonAnimation();
        }
    }
}

engine::Vec3 GameController::ObjectiveTargetPosition(int slot) const
{
    // A flight has to end at the copy the player sees, so the choice follows guiMode at the moment
    // of the call. Without a view the target is the middle of the world at z -50.
    const auto& views = guiMode == GUI_MODE::PORTRAIT ? objectivesPortrait : objectivesLandscape;
    Objective* v = views[static_cast<size_t>(slot)];
    return v != nullptr ? WorldOf(v->GetGameObject()) : engine::Vec3{0, 0, -50};
}

engine::Vec3 GameController::FinisherStartPosition() const
{
    return WorldOf(guiMode == GUI_MODE::PORTRAIT ? finisherStartPositionPortrait : finisherStartPositionLandscape);
}

engine::Vec3 GameController::ThiefChargerStartPosition() const
{
    return WorldOf(guiMode == GUI_MODE::PORTRAIT ? thiefChargerStartPositionPortrait : thiefChargerStartPositionLandscape);
}

engine::Vec3 GameController::MovesCounterPosition() const
{
    MovesPanel* m = guiMode == GUI_MODE::PORTRAIT ? movesPortrait : movesLandscape;
    return m != nullptr ? WorldOf(m->GetGameObject()) : engine::Vec3{0, 0, -50};
}

engine::Vec3 GameController::BoosterStartPosition() const
{
    // Centred, 55 % of the half height below the middle: with an orthographic size of 6 that is y
    // -3.3. Without a camera it falls back to -3.
    return {0, mainCamera != nullptr ? -0.55f * mainCamera->orthographicSize : -3.0f, -50};
}

// ---------------------------------------------------------------------------------------------
// Flights.

FinisherCharger* GameController::MakeFinisherChargerObject(engine::Vec3 worldPosition, bool attachToBoard)
{
    engine::GameObject* o = engine::GameObject::Create("FinisherCharger");
    // Kept inactive while the parts are added and set, and switched on at the end, so nothing runs
    // on a half-built star.
    o->SetActive(false);
    o->GetTransform().SetPosition({worldPosition.x, worldPosition.y, -50});
    float scale = 1.0f;
    if (attachToBoard && board != nullptr) {
        board->Board().PinToBoard(o);
        // A pinned star gets its size from the board, so its own scale is 1. A free star takes the
        // board's scale itself and so looks equally large.
        o->GetTransform().SetLocalScale({1, 1, 1});
    } else if (board != nullptr) {
        scale = board->Board().BoardScale();
        o->GetTransform().SetLocalScale({scale, scale, 1});
    }
    auto* star = o->AddComponent<engine::SpriteRenderer>("star");
    star->size = {0.7f, 0.7f};
    star->color = engine::Color::FromBytes(255, 236, 140);
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& p = particles->Settings();
    p.looping = true;
    p.rate = 40;
    p.lifetimeMin = 0.2f;
    p.lifetimeMax = 0.45f;
    p.speedMin = 0.2f;
    p.speedMax = 0.8f;
    // The particle sizes are multiplied by hand with the same factor as the star; for a pinned
    // star that factor is 1.
    p.sizeMin = 0.08f * scale;
    p.sizeMax = 0.18f * scale;
    p.spread = 180;
    p.colourA = engine::Color::FromBytes(255, 250, 200);
    p.colourB = engine::Color::FromBytes(255, 190, 60);
    auto* charger = o->AddComponent<FinisherCharger>();
    // The charger needs this pointer to stop the sparkle when the flight arrives.
    charger->particles = particles;
    o->SetActive(true);
    return charger;
}

ThiefCharger* GameController::MakeThiefChargerObject()
{
    engine::GameObject* o = engine::GameObject::Create("ThiefCharger");
    o->SetActive(false);
    engine::Vec3 start = ThiefChargerStartPosition();
    // The start is a world position from the HUD of the present orientation, with z set to -50.
    // The scale is reset after pinning, so the thief is measured in the board's units.
    o->GetTransform().SetPosition({start.x, start.y, -50});
    if (board != nullptr) {
        board->Board().PinToBoard(o);
    }
    o->GetTransform().SetLocalScale({1, 1, 1});
    engine::GameObject* text = engine::GameObject::Create("TextContainer", o);
    // The escape takes exactly four hex digits, so this is the minus sign U+2212 followed by the
    // digit 1.
    auto* label = text->AddComponent<engine::TextLabel>("\u22121");
    label->fontSize = 0.55f;
    label->bold = true;
    label->color = engine::Color::FromBytes(255, 90, 80);
    label->outlineWidth = 0.12f;
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& p = particles->Settings();
    p.looping = true;
    // The sparks do not start with the object, because a thief may first have to wait out its
    // delay.
    p.playOnAwake = false;
    p.rate = 30;
    p.lifetimeMin = 0.2f;
    p.lifetimeMax = 0.4f;
    p.sizeMin = 0.06f;
    p.sizeMax = 0.14f;
    p.spread = 180;
    p.colourA = engine::Color::FromBytes(255, 140, 120);
    p.colourB = engine::Color::FromBytes(255, 220, 200);
    auto* charger = o->AddComponent<ThiefCharger>();
    charger->textContainer = text;
    charger->particles = particles;
    o->SetActive(true);
    return charger;
}

void GameController::FlightLaunched(const std::shared_ptr<ChargerFlight>& flight)
{
    // The object built here only follows the flight. With no board nothing is drawn, but the
    // flight's own progress does not depend on that.
    if (board == nullptr) {
        return;
    }
    if (flight->kind == ChargerFlight::Kind::FINISHER) {
        engine::GameObject* boardObject = board->GetGameObject();
        // A finisher's start is relative to the board, while the maker expects a world position,
        // hence the conversion.
        FinisherCharger* charger = MakeFinisherChargerObject(boardObject->GetTransform().TransformPoint(flight->start), true);
        // The maker forces z to -50, so the exact local start is restored before the charger
        // begins to follow.
        charger->GetTransform().SetLocalPosition(flight->start);
        charger->Follow(flight);
        return;
    }
    // Thief and token flights get no object from this method.
    if (flight->kind != ChargerFlight::Kind::OBJECTIVE) {
        return;
    }
    engine::GameObject* o = engine::GameObject::Create("ObjectiveCharger");
    o->SetActive(false);
    o->GetTransform().SetPosition(flight->start);
    // Objective flights use world positions and are not pinned, so the dot is given the board's
    // scale and the trail's width is multiplied by it.
    float scale = board->Board().BoardScale();
    o->GetTransform().SetLocalScale({scale, scale, 1});
    auto* dot = o->AddComponent<engine::SpriteRenderer>("circle_soft");
    dot->size = {0.55f, 0.55f};
    auto* trail = o->AddComponent<engine::Trail>();
    trail->time = 0.3f;
    trail->startWidth = 0.28f * scale;
    trail->endWidth = 0.0f;
    auto* charger = o->AddComponent<ObjectiveCharger>();
    charger->trail = trail;
    charger->SetColorFor(flight->id, flight->param);
    // For a jelly objective the colour is in param, for other kinds the id itself selects it. The
    // dot takes the first of the trail's colours, so the two match.
    dot->color = ObjectiveCharger::TrailColors(ObjectiveCharger::ColorFor(
        flight->id == ToInt(OBJECTIVE_ID::JELLY_BLOB) ? flight->param : flight->id))[0];
    // The flight is attached before the object is switched on, so the charger has something to
    // follow from its first frame.
    charger->Follow(flight);
    o->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Power-up buttons.

void GameController::SetPowerupButtons(const std::vector<int>& counts)
{
    for (size_t i = 0; i < 5; ++i) {
        // A short list is filled up with zeros: counts of 2 and 1 leave the last three buttons at
        // 0. Entries past the fifth are ignored.
        int count = i < counts.size() ? counts[i] : 0;
        for (PowerupButton* b : {powerupButtonsPortrait[i], powerupButtonsLandscape[i]}) {
            if (b != nullptr) {
                b->Set(count);
            }
        }
    }
}

void GameController::RefreshPowerupButtons()
{
    for (auto* buttons : {&powerupButtonsPortrait, &powerupButtonsLandscape}) {
        for (PowerupButton* b : *buttons) {
            if (b != nullptr) {
                b->Refresh();
            }
        }
    }
}

void GameController::DeselectPowerupButtons()
{
    for (auto* buttons : {&powerupButtonsPortrait, &powerupButtonsLandscape}) {
        for (PowerupButton* b : *buttons) {
            if (b != nullptr) {
                b->DeselectIfSelected();
            }
        }
    }
}

int GameController::SelectedPowerupId() const
{
    // Asks only the buttons of the present orientation. The result is the button's id, and 0
    // stands for no selection.
    const auto& buttons = guiMode == GUI_MODE::PORTRAIT ? powerupButtonsPortrait : powerupButtonsLandscape;
    for (PowerupButton* b : buttons) {
        if (b != nullptr && b->Selected()) {
            return b->id;
        }
    }
    return 0;
}

engine::Vec3 GameController::PowerupButtonPosition(int id) const
{
    const auto& buttons = guiMode == GUI_MODE::PORTRAIT ? powerupButtonsPortrait : powerupButtonsLandscape;
    for (PowerupButton* b : buttons) {
        if (b != nullptr && b->id == id) {
            return WorldOf(b->GetGameObject());
        }
    }
    // An id without a button gives this fixed point, not the origin that WorldOf uses for missing
    // objects.
    return {1, 1, 1};
}

engine::GameObject* GameController::TutorialCircleReference(CircleTarget target, int index, bool landscape) const
{
    const engine::Component* element = nullptr;
    // The caller chooses the orientation here; guiMode is not consulted. Power-up indices count
    // from 1, so index 3 means slot 2, and one outside 1 to 5 gives null. One branch is cast
    // because the two button or objective pointers need a common type with element.
    if (target == CircleTarget::FIRST_OBJECTIVE) {
        element = landscape ? static_cast<const engine::Component*>(objectivesLandscape[0]) : objectivesPortrait[0];
    } else if (target == CircleTarget::POWERUP_BUTTON && index >= 1 && index <= 5) {
        size_t i = static_cast<size_t>(index - 1);
        element = landscape ? static_cast<const engine::Component*>(powerupButtonsLandscape[i]) : powerupButtonsPortrait[i];
    }
    return element != nullptr ? element->GetGameObject() : nullptr;
}

std::vector<int> GameController::UnlockedPowerups() const
{
    std::vector<int> unlocked;
    for (size_t i = 0; i < 5; ++i) {
        // The landscape copies answer for both orientations. The result holds slots counted from
        // 0, which is what StartPowerupReminder and ShowPowerupToolTip take, and not button ids.
        if (powerupButtonsLandscape[i] != nullptr && powerupButtonsLandscape[i]->unlocked) {
            unlocked.push_back(static_cast<int>(i));
        }
    }
    return unlocked;
}

void GameController::StartPowerupReminder(int index)
{
    // Both copies are started, so the reminder is still there after a turn. The index must be 0 to
    // 4.
    for (PowerupButton* b : {powerupButtonsLandscape[static_cast<size_t>(index)], powerupButtonsPortrait[static_cast<size_t>(index)]}) {
        if (b != nullptr) {
            b->StartReminderAnimation();
        }
    }
}

void GameController::StopPowerupReminders()
{
    for (auto* buttons : {&powerupButtonsPortrait, &powerupButtonsLandscape}) {
        for (PowerupButton* b : *buttons) {
            if (b != nullptr) {
                b->StopReminderAnimation();
            }
        }
    }
}

void GameController::ShowPowerupToolTip(int index)
{
    auto holderOf = [](PowerupButton* b) { return b != nullptr ? b->GetGameObject()->Parent() : nullptr; };
    // The button's holder gives the position, in local coordinates, so the tip lands next to it
    // when both hang under the same parent. A missing button or tip skips this orientation only.
    if (engine::GameObject* h = holderOf(powerupButtonsLandscape[static_cast<size_t>(index)]); h != nullptr && powerupToolTipLandscape != nullptr) {
        engine::Vec3 p = h->GetTransform().LocalPosition();
        powerupToolTipLandscape->GetTransform().SetLocalPosition({p.x - 0.04f, p.y - 0.05f, -50});
        SetActive(powerupToolTipLandscape, true);
    }
    if (engine::GameObject* h = holderOf(powerupButtonsPortrait[static_cast<size_t>(index)])) {
        engine::Vec3 p = h->GetTransform().LocalPosition();
        for (engine::GameObject* tip : {powerupToolTipPortrait, powerupToolTipPortraitFlip}) {
            if (tip != nullptr) {
                tip->GetTransform().SetLocalPosition({p.x - 0.045f, p.y + 0.06f, -50});
            }
        }
        // Slots 0 to 2 use the plain tip, 3 and 4 the flipped one. The other tip is not hidden
        // here, so HidePowerupToolTips has to run before a tip for another slot.
        SetActive(index < 3 ? powerupToolTipPortrait : powerupToolTipPortraitFlip, true);
    }
}

void GameController::HidePowerupToolTips()
{
    for (engine::GameObject* tip : {powerupToolTipPortrait, powerupToolTipPortraitFlip, powerupToolTipLandscape}) {
        SetActive(tip, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Captions.

engine::GameObject* GameController::MakeCaptionObject(const char* name, const BoardVector& localPosition, float size)
{
    engine::GameObject* o = engine::GameObject::Create(name);
    // Returned inactive on purpose: the caller adds its clips and component first and then
    // switches the object on.
    o->SetActive(false);
    if (board != nullptr) {
        board->Board().PinToBoard(o);
    }
    // Set after pinning, so the position counts in the board's units, where one unit is one tile.
    o->GetTransform().SetLocalPosition({localPosition.x, localPosition.y, localPosition.z});
    o->GetTransform().SetLocalScale({1, 1, 1});
    auto* label = o->AddComponent<engine::TextLabel>("");
    label->fontSize = size;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineWidth = 0.12f;
    return o;
}

engine::GameObject* GameController::MakeCaption(const std::string& text, const BoardVector& localPosition, float size,
                                                engine::Color color, float lifetime)
{
    engine::GameObject* o = engine::GameObject::Create("Caption");
    o->SetActive(false);
    if (board != nullptr) {
        board->Board().PinToBoard(o);
    }
    o->GetTransform().SetLocalPosition({localPosition.x, localPosition.y, localPosition.z});
    o->GetTransform().SetLocalScale({1, 1, 1});
    auto* label = o->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->bold = true;
    label->color = color;
    label->outlineWidth = 0.12f;
    auto* caption = o->AddComponent<BoardCaption>();
    // The label and lifetime are set before the object is switched on, so the caption's first
    // frame already uses them. A lifetime of 0 would keep it on the board.
    caption->label = label;
    caption->lifetime = lifetime;
    o->SetActive(true);
    return o;
}

void GameController::ShowPointsCaption(int points, const BoardVector& localPosition, int chipId)
{
    engine::GameObject* o = MakeCaptionObject("PointsCaption", localPosition, 0.45f);
    // The clips are built with this caption's own height, since each points caption appears at a
    // different place.
    PointsCaption::AddClips(*o->AddComponent<engine::AnimationPlayer>(), localPosition.y);
    o->AddComponent<PointsCaption>();
    o->SetActive(true);
    o->GetComponent<PointsCaption>()->Prepare(std::to_string(points), chipId);
}

void GameController::ShowPraiseCaption()
{
    // The height of 1 matches the first key of the caption's clip, which drives y itself, so the
    // text does not jump when the clip begins.
    engine::GameObject* o = MakeCaptionObject("Caption", {0, 1, -50}, 1.0f);
    o->GetComponent<engine::TextLabel>()->color = engine::Color::FromBytes(255, 214, 60);
    Caption::AddClips(*o->AddComponent<engine::AnimationPlayer>());
    // The caption holds a span and no copy, so the rules' texts must stay alive until its Start
    // has taken one. They are set before activation for the same reason.
    o->AddComponent<Caption>()->captionsTexts = rules->captionsTexts;
    o->SetActive(true);
}

void GameController::ShowCoinsCaption(const BoardVector& localPosition)
{
    MakeCaption("+5 \U0001FA99", localPosition, 0.5f, engine::Color::FromBytes(255, 220, 90), 2.0f);
}

void GameController::ShowMonsterCaption(const std::string& text, int seconds)
{
    // At least one second, because BoardCaption treats a lifetime of 0 as no end and the words
    // would stay on the board.
    MakeCaption(text, {0, 1, -50}, 0.6f, engine::Color::White(), static_cast<float>(std::max(seconds, 1)));
}

void GameController::ShowCounterCaption(int number)
{
    // One object serves the whole countdown. It is built for the first number, or again once the
    // earlier one has been destroyed, and later numbers only change it.
    if (counterCaptionObject.Get() == nullptr) {
        engine::GameObject* o = MakeCaptionObject("CounterCaption", {0, 1, -50}, 1.6f);
        CounterCaption::AddClips(*o->AddComponent<engine::AnimationPlayer>());
        o->AddComponent<CounterCaption>();
        o->SetActive(true);
        counterCaptionObject = engine::Ref<engine::GameObject>(o);
    }
    // Set comes after the object has been switched on, because the caption finds its label and
    // player in Awake and would have nothing to write to before.
    counterCaptionObject->GetComponent<CounterCaption>()->Set(number);
}

void GameController::FadeOutCounterCaption()
{
    if (engine::GameObject* o = counterCaptionObject.Get()) {
        // The object stays after the fade, only transparent; DestroyCounterCaption removes it. A
        // new number before that makes it pop up again.
        o->GetComponent<CounterCaption>()->FadeOut();
    }
}

void GameController::DestroyCounterCaption()
{
    if (engine::GameObject* o = counterCaptionObject.Get()) {
        engine::Destroy(o);
    }
    // Cleared at once, so the next number builds a fresh caption even if the destroyed object
    // lingers until the end of the frame.
    counterCaptionObject = engine::Ref<engine::GameObject>();
}

// ---------------------------------------------------------------------------------------------
// The end and the windows.

void GameController::ShowLevelCompletedCaption()
{
    if (levelCompletedCaption == nullptr) {
        return;
    }
    // The clip's length comes from the rules' own constant, so the animation and the rules' timing
    // change together.
    LevelCopmpleteCaption::Build(levelCompletedCaption, static_cast<float>(LevelRules::LEVEL_COMPLETE_CLIP_SECONDS));
}

void GameController::ShowSkipFinisherButton() { SetActive(skipFinisherButton, true); }

void GameController::HideSkipFinisherButton()
{
    auto* skip = skipFinisherButton != nullptr ? skipFinisherButton->GetComponent<SkipFinisherButton>() : nullptr;
    // A visible button is asked to hide itself; one that is missing its component or not shown is
    // simply switched off.
    if (skip != nullptr && skipFinisherButton->ActiveInHierarchy()) {
        skip->Hide();
    } else {
        SetActive(skipFinisherButton, false);
    }
}

void GameController::OpenLevelSummary(const LevelSummaryValues& v)
{
    if (levelSummaryWindow == nullptr) {
        return;
    }
    // The results are filled in before the window opens, so it does not show values from an
    // earlier level.
    levelSummaryWindow->Prepare(v.level, v.firstPass, v.starsOld, v.starsNew, v.points, v.bestScore, v.bestStars,
                                v.oldBestScore);
    levelSummaryWindow->Open();
}

void GameController::OpenOutOfMoves(const LevelFailedValues& v)
{
    if (outOfMovesWindow == nullptr) {
        return;
    }
    // The window prepares itself and makes its sound when it opens.
    outOfMovesWindow->Open();
    // Handed over after Open, so the level's figures are written after the window's own
    // preparation.
    outOfMovesWindow->SetLogLevelFailedParams(v.levelNumber, v.points, v.time, v.stars, v.objective1Left,
                                              v.objective2Left, v.objective3Left, v.powerupUsesCount,
                                              v.add5MovesCount, v.movesSpent, v.coinNotCollected);
}

void GameController::OpenGameOver()
{
    if (gameOverWindow != nullptr) {
        gameOverWindow->Open();
    }
}

void GameController::OpenBoosterLaunch(const std::vector<int>& boosters)
{
    if (rewardWindow == nullptr) {
        return;
    }
    // The boosters are set before activation, so the window has its list when it wakes.
    rewardWindow->boosters = boosters;
    SetActive(rewardWindow->GetGameObject(), true);
}

void GameController::OpenSettings()
{
    if (settingsWindow != nullptr) {
        settingsWindow->Open();
    }
}

// With the developer tools on the button stays shown whatever the level asks, so the console can be
// opened at all; it hides only while the console is open.
void GameController::ShowCheatsButton(bool /*shown*/)
{
    // Reads the console's own flag, the same one that CheatsClicked and CloseCheatsConsoleClicked
    // switch; a scene without a console counts as closed.
    bool consoleOpen = cheatsConsole != nullptr && cheatsConsole->ActiveSelf();
    SetActive(cheatsButton, Constans::DeveloperToolsOn() && !consoleOpen);
}
