/*
 * Builds and fills a plain pre-level window and starts the CoreGame scene from it. Build creates
 * each widget once, including spare ones for every objective layout; Prepare then reads the level
 * from PersistenceObject and the record from the profile, and shows just the widgets that fit.
 * Prepare does not open the window, so the caller does both. PlayClicked and CloseClicked act only
 * while Acts() allows it.
 */
#include "engine/anim/AnimationPlayer.h"
#include "game/windows/level/WindowStartLevel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

WindowStartLevel* WindowStartLevel::Build(engine::GameObject* canvas)
{
    WindowArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowStartLevel", {0.1f, 0.2f}, {0.95f, 0.8f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowStartLevel>();
    // Its own anchors: from 0.1 in portrait, the right edge as the scene has it.
    w->SetArea(area, {0.1f, 0.2f}, {0.95f, 0.8f}, {0.25f, 0.08f}, {0.75f, 0.92f});
    w->header = WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, "Level")->GetGameObject();
    // The strip gets functions rather than values, so it sees the level number that a later
    // Prepare sets.
    w->strip.Build(window, {window, [w] { return w->Acts(); }, [w] { return w->levelNumber; }});
    for (size_t k = 0; k < 3; ++k) {
        // Left edges fall at 0.22, 0.42 and 0.62. The full star covers the same rectangle as the
        // empty one, so hiding it is enough to show a star not earned.
        float x = 0.22f + 0.2f * static_cast<float>(k);
        WindowParts::Picture(area, "StarEmpty" + std::to_string(k), WindowArt::STAR_EMPTY, {x, 0.64f}, {x + 0.16f, 0.8f});
        w->starsFull[k] =
            WindowParts::Picture(area, "Star" + std::to_string(k), WindowArt::STAR, {x, 0.64f}, {x + 0.16f, 0.8f})
                ->GetGameObject();
    }
    w->bestScoreObj =
        WindowParts::Label(area, "BestScore", "", WindowParts::TEXT_SIZE, {0.1f, 0.54f}, {0.9f, 0.63f})->GetGameObject();
    for (size_t k = 0; k < 6; ++k) {
        // Six labels side by side, from 0.08 to 0.92. Prepare uses 0..2 for three objectives, 3..4
        // for two and 5 for a single one.
        float x = 0.08f + 0.14f * static_cast<float>(k);
        w->objective[k] =
            WindowParts::Label(area, "Objective" + std::to_string(k), "", WindowParts::SMALL_SIZE, {x, 0.32f},
                               {x + 0.14f, 0.5f})
                ->GetGameObject();
    }
    WindowParts::TextButton(area, "Play", WindowArt::BUTTON_GREEN, "Play", {0.25f, 0.06f}, {0.75f, 0.24f},
                            [w] { w->PlayClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowStartLevel::Prepare(int stars)
{
    PersistenceObject* persistence = PersistenceObject::instance;
    levelNumber = persistence != nullptr ? persistence->levelNumber : 0;
    if (engine::TextLabel* label = WindowParts::LabelOf(header.Get())) {
        label->text = "Level " + std::to_string(levelNumber);
    }
    const Profile& profile = ProfileManager::instance().profile;
    // A level beyond the end of the stats has no record yet: its score is 0, it counts as not
    // passed and the score line stays hidden.
    bool known = levelNumber >= 0 && static_cast<size_t>(levelNumber) < profile.levelStats.size();
    bestScore = known ? profile.levelStats[static_cast<size_t>(levelNumber)].bestScore : 0;
    passed = known && profile.levelStats[static_cast<size_t>(levelNumber)].passed;
    WindowParts::Show(bestScoreObj.Get(), passed);
    if (engine::TextLabel* label = WindowParts::LabelOf(bestScoreObj.Get())) {
        label->text = "Best Score: " + std::to_string(bestScore);
    }
    std::array<std::array<int, 2>, 3> slots{};
    if (persistence != nullptr && persistence->level) {
        const LevelDefinition& d = *persistence->level;
        slots = {{{d.objective1[0], d.objective1[1]}, {d.objective2[0], d.objective2[1]}, {d.objective3[0], d.objective3[1]}}};
    }
    // A slot counts as an objective when its first number, the type, is above 0.
    int n = 0;
    for (const auto& s : slots) {
        n += s[0] > 0 ? 1 : 0;
    }
    // Two objectives give first = 3, so labels 3 and 4 show. With none, first is 5 but the range 5
    // to 5 is empty, so all six are hidden.
    int first = n == 3 ? 0 : n == 2 ? 3 : 5;
    for (int i = 0; i < 6; ++i) {
        WindowParts::Show(objective[static_cast<size_t>(i)].Get(), i >= first && i < first + n);
    }
    for (int k = 0; k < n; ++k) {
        if (engine::TextLabel* label = WindowParts::LabelOf(objective[static_cast<size_t>(first + k)].Get())) {
            label->text = std::to_string(slots[static_cast<size_t>(k)][1]);
        }
    }
    PrepareStars(stars);
}

void WindowStartLevel::PrepareStars(int stars)
{
    // Two stars show the full pictures 0 and 1 and leave the third empty; 0 or less hides all
    // three.
    for (int k = 0; k < 3; ++k) {
        WindowParts::Show(starsFull[static_cast<size_t>(k)].Get(), k < stars);
    }
}

void WindowStartLevel::PlayClicked()
{
    // The played flag covers the time until the scene changes: a second click would otherwise log
    // and load again. OnOpening clears it.
    if (!Acts() || played) {
        return;
    }
    played = true;
    AnalyticsManager::LogMapPlayTapped();
    PlayButtonSound();
    if (Fader* fader = Fader::instance) {
        fader->LoadScene("CoreGame");
    } else {
        engine::SceneManager::LoadScene("CoreGame");
    }
}

void WindowStartLevel::CloseClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}

void WindowStartLevel::WindowUpdate()
{
    // The strip is told on each update whether the window is closing and how far its opening clip
    // has run; without an animation that progress is 0.
    strip.Update(closeing, myAnimation != nullptr ? myAnimation->NormalizedTime(OPEN_CLIP) : 0.0f);
}
