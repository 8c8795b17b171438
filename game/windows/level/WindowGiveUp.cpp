/*
 * Asks for confirmation before a running level is abandoned, and settles the loss when the player
 * goes through with it. OnOpening decides whether quitting takes one press or two: with something
 * at stake, the first press only swaps the life warning for the loss panel. The final press takes
 * the life, fails the missions, saves, and leads to the failed window or out of the level. The
 * settled flag keeps that from happening twice in one opening.
 */
#include "game/windows/level/WindowGiveUp.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/map/MissionsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LevelFlowWindow.h"
#include "platform/clock/DateTime.h"

WindowGiveUp* WindowGiveUp::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowGiveUp", {0.06f, 0.26f}, {0.94f, 0.74f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowGiveUp>();
    w->SetArea(area, {0.06f, 0.26f}, {0.94f, 0.74f}, {0.26f, 0.06f}, {0.74f, 0.84f});
    w->lossAversion.panel = area->FindChild("Body");
    w->lossAversion.headerText =
        WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Give up?"))->GetGameObject();
    engine::GameObject* middle = WindowParts::Box(area, "Middle", {0.07f, 0.4f}, {0.93f, 0.84f});
    middle->AddComponent<engine::Image>(WindowArt::INSET)->borderScale = 0.6f;
    engine::GameObject* live = WindowParts::Box(middle, "LivePanel", {0.02f, 0.04f}, {0.98f, 0.96f});
    WindowParts::Picture(live, "Heart", WindowArt::BROKEN_HEART, {0.05f, 0.15f}, {0.35f, 0.85f});
    WindowParts::Label(live, "Caption", WindowParts::Text("You will lose a life!"), WindowParts::TEXT_SIZE,
                       {0.38f, 0.1f}, {0.96f, 0.9f});
    w->livePanel = live;
    // The loss panel is built into the same middle box as the life warning, so QuitLevelClicked
    // hides one when it shows the other.
    w->lossAversion.Build(middle);
    WindowParts::TextButton(area, "QuitLevel", WindowArt::BUTTON_RED, WindowParts::Text("Quit"), {0.08f, 0.08f},
                            {0.48f, 0.3f}, [w] { w->QuitLevelClicked(); });
    WindowParts::TextButton(area, "BackToGame", WindowArt::BUTTON_GREEN, WindowParts::Text("Play on"), {0.52f, 0.08f},
                            {0.92f, 0.3f}, [w] { w->BackToGameClicked(); });
    return w;
}

// Puts the window back to its first step. Without this, a second opening would still show the loss
// panel, or ignore both buttons because settled was left true.
void WindowGiveUp::OnOpening()
{
    settled = false;
    WindowParts::Show(livePanel.Get(), true);
    showLossAversion = lossAversion.Prepare();
    lossAversion.Reset();
}

void WindowGiveUp::QuitLevelClicked()
{
    if (!IsOpen() || settled) {
        return;
    }
    if (showLossAversion) {
        WindowParts::Show(livePanel.Get(), false);
        WindowParts::Show(lossAversion.lossAversionPanel.Get(), true);
        // Clearing the flag is what lets the next press fall through to the actual quitting.
        showLossAversion = false;
        lossAversion.Start();
        PlayButtonSound();
        return;
    }
    // Set before any of the work below, so a second tap while the window closes cannot take
    // another life.
    settled = true;
    GameController* level = GameController::instance;
    int levelNumber = level != nullptr ? level->levelNumber : 0;
    Profile& profile = ProfileManager::instance().profile;
    // One reading of the clock serves both the unlimited test and the ledger, so they cannot
    // disagree when the unlimited time runs out at that moment.
    platform::DateTime now = platform::DateTime::Now();
    ledger.Take(profile, levelNumber, LivesLedger::UnlimitedAt(profile, now), now);
    MissionsManager::ProcessLevelFailed();
    // Saving comes after both the ledger and the missions have made their changes, so one save
    // covers them.
    ProfileManager::instance().Save();
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    PlayButtonSound();
    if (levelFailedWindow.Get() != nullptr) {
        Close();
        WindowBase::Open(levelFailedWindow.Get());
    } else {
        LevelFlowWindow::LeaveLevel();
    }
}

void WindowGiveUp::BackToGameClicked()
{
    if (!IsOpen() || settled) {
        return;
    }
    Close();
    PlayButtonSound();
}
