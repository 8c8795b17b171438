#include "game/windows/level/WindowGameOver.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/map/MissionsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LevelFlowWindow.h"
#include "platform/clock/DateTime.h"

WindowGameOver* WindowGameOver::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowGameOver", {0.08f, 0.3f}, {0.92f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowGameOver>();
    w->SetArea(area, {0.08f, 0.3f}, {0.92f, 0.7f}, {0.27f, 0.1f}, {0.73f, 0.8f});
    w->openSound = OpenSound::OUT_OF_MOVES;
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Game over"));
    WindowParts::Picture(area, "Icon", WindowArt::BROKEN_HEART, {0.08f, 0.44f}, {0.34f, 0.84f});
    WindowParts::Label(area, "Caption", WindowParts::Text("No more moves are possible on this board."),
                       WindowParts::TEXT_SIZE, {0.36f, 0.44f}, {0.94f, 0.84f});
    WindowParts::TextButton(area, "Continue", WindowArt::BUTTON_ORANGE, WindowParts::Text("Continue"), {0.2f, 0.1f},
                            {0.8f, 0.36f}, [w] { w->ContinueClicked(); });
    return w;
}

void WindowGameOver::OnOpening()
{
    settled = false;
    ledger.RecordOwedLife(ProfileManager::instance().profile, platform::DateTime::Now());
    ProfileManager::instance().Save();
}

void WindowGameOver::ContinueClicked()
{
    if (!IsOpen() || settled) {
        return;
    }
    settled = true;
    GameController* level = GameController::instance;
    int levelNumber = level != nullptr ? level->levelNumber : 0;
    ledger.Take(ProfileManager::instance().profile, levelNumber, ledger.infinityLives, platform::DateTime::Now());
    MissionsManager::ProcessLevelFailed();
    ProfileManager::instance().Save();
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    if (levelFailedWindow.Get() != nullptr) {
        WindowBase::Open(levelFailedWindow.Get());
    } else {
        LevelFlowWindow::LeaveLevel();
    }
    Close();
    PlayButtonSound();
}
