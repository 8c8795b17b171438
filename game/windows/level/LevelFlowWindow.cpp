/*
 * Closes a level window in two steps: Close sets the closing flag and starts a routine, which
 * switches the object off CLOSE_SECONDS later; enabling the object again clears the flag. The
 * static helpers need no window. LeaveLevel picks a registered scene and goes through the fader
 * when there is one, and RecordLoss changes the profile and saves it before the progression event
 * goes out.
 */
#include "game/windows/level/LevelFlowWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/services/DatabaseManager.h"
#include "platform/clock/DateTime.h"

GameController* LevelFlowWindow::Level() { return GameController::instance; }

void LevelFlowWindow::Close()
{
    if (closing || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // Set before the routine starts, so a second Close within the 0.25 seconds returns above and
    // starts no second routine.
    closing = true;
    StartRoutine(HideLater());
}

engine::Routine LevelFlowWindow::HideLater()
{
    co_await engine::WaitSeconds(CLOSE_SECONDS);
    GetGameObject()->SetActive(false);
}

void LevelFlowWindow::LeaveLevel()
{
    std::string scene = "Map";
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::log::Info("Level: there is no map yet; the level scene starts again");
        scene = "CoreGame";
    }
    if (Fader* fader = Fader::instance) {
        fader->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

void LevelFlowWindow::RecordLoss(int levelNumber)
{
    Profile& profile = ProfileManager::instance().profile;
    // A number outside 1 to 999 or past the end of the table counts no attempt, but the life below
    // is still taken.
    if (levelNumber >= 1 && levelNumber <= 999 && static_cast<size_t>(levelNumber) < profile.levelStats.size()) {
        ++profile.levelStats[static_cast<size_t>(levelNumber)].attempts;
    }
    bool unlimited = profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
    if (!unlimited && profile.lives > 0) {
        --profile.lives;
    }
    ProfileManager::instance().Save();
    if (levelNumber >= 1) {
        DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    }
}
