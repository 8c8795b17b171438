/*
 * Builds the in-level menu and keeps its two switches in step with the profile. Build makes the
 * rows and wires the buttons, Awake turns the row objects into toggle pointers, and OnOpening
 * copies the profile into the header and switches. From then on data flows the other way: a
 * flipped switch goes through ToggleChanged into the profile and is saved at once. Quitting
 * branches on the state of the running level's rules.
 */
#include "game/windows/level/WindowSettings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LevelFlowWindow.h"
#include "game/windows/services/SettingsArt.h"
#include "game/windows/services/SettingsToggles.h"

WindowSettings* WindowSettings::Build(engine::GameObject* canvas)
{
    SettingsArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowSettings", {0.08f, 0.28f}, {0.92f, 0.72f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowSettings>();
    w->SetArea(area, {0.08f, 0.28f}, {0.92f, 0.72f}, {0.26f, 0.08f}, {0.74f, 0.9f});
    w->headerText = WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Level"));
    w->soundToggleGO = SettingsToggles::Row(area, "Sound", SettingsArt::ICON_SOUND, WindowParts::Text("Sound"), 0.58f,
                                            0.74f, [w](bool) { w->ToggleChanged(); });
    w->musicToggleGO = SettingsToggles::Row(area, "Music", SettingsArt::ICON_MUSIC, WindowParts::Text("Music"), 0.38f,
                                            0.54f, [w](bool) { w->ToggleChanged(); });
    WindowParts::TextButton(area, "QuitLevel", WindowArt::BUTTON_RED, WindowParts::Text("Quit"), {0.08f, 0.07f},
                            {0.48f, 0.28f}, [w] { w->QuitLevelClicked(); });
    WindowParts::TextButton(area, "Resume", WindowArt::BUTTON_GREEN, WindowParts::Text("Play on"), {0.52f, 0.07f},
                            {0.92f, 0.28f}, [w] { w->CloseClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowSettings::Awake()
{
    WindowBase::Awake();
    // The rows must already be assigned when this runs. A missing row leaves its pointer null, and
    // ToggleChanged then stores that setting as off.
    soundToggle = soundToggleGO.Get() != nullptr ? soundToggleGO.Get()->GetComponent<engine::Toggle>() : nullptr;
    musicToggle = musicToggleGO.Get() != nullptr ? musicToggleGO.Get()->GetComponent<engine::Toggle>() : nullptr;
}

void WindowSettings::SetToggleValue(engine::Toggle* toggle, bool value) { SettingsToggles::SetSilently(toggle, value); }

void WindowSettings::OnOpening()
{
    // Without a running level the header shows 0.
    int level = GameController::instance != nullptr ? GameController::instance->levelNumber : 0;
    if (engine::TextLabel* header = headerText.Get()) {
        header->text = WindowParts::Text("Level") + " " + std::to_string(level);
    }
    const Profile& profile = ProfileManager::instance().profile;
    // ToggleChanged writes both switches at once, so setting one here must not trigger it: the
    // music switch would still hold its old state and overwrite the profile before the next line
    // reads it.
    SetToggleValue(soundToggle, profile.soundEnabled);
    SetToggleValue(musicToggle, profile.musicEnabled);
}

void WindowSettings::QuitLevelClicked()
{
    PlayButtonSound();
    GameController* level = GameController::instance;
    if (level != nullptr) {
        LevelRules& rules = level->Rules();
        // Tested before WasFirstMove, because a finished level would otherwise be treated as one
        // being given up.
        if (rules.IsLevelFinished()) {
            // A won level is recorded before it is left.
            rules.FinishNow();
        } else if (rules.WasFirstMove()) {
            // With a give-up window the decision passes to it, and returning here keeps the level
            // running. Without one the loss is recorded at once and the level is left below.
            if (giveUpWindow.Get() != nullptr) {
                WindowBase::Open(giveUpWindow.Get());
                Close();
                return;
            }
            LevelFlowWindow::RecordLoss(rules.levelNumber);
        }
    }
    // Before the first move leaving costs nothing.
    LevelFlowWindow::LeaveLevel();
}

void WindowSettings::CloseClicked()
{
    Close();
    PlayButtonSound();
}

void WindowSettings::ToggleChanged()
{
    Profile& profile = ProfileManager::instance().profile;
    profile.soundEnabled = soundToggle != nullptr && soundToggle->IsOn();
    profile.musicEnabled = musicToggle != nullptr && musicToggle->IsOn();
    ProfileManager::instance().Save();
    PlayButtonSound();
}
