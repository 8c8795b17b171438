/*
 * Shows a level before it is played, with its record, objectives, difficulty, guide and boosters,
 * and carries the chosen boosters into the CoreGame scene through PersistenceObject. Assemble
 * builds all widgets once for both window types; Prepare then selects and fills them for the
 * active level. OpenForLevel runs the whole path in order: activate the level, Prepare, Open. The
 * retry flag changes what closing, hints and logging do. While the window is idle, a routine
 * pulses the unlocked boosters and the play button in turn.
 */
#include "game/windows/level/WindowStartLevelNew.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/ObjectiveUI.h"
#include "game/map/MissionsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/WindowBuyBoosters.h"
#include "game/windows/WindowArt.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/WindowParts.h"

using engine::GameObject;

namespace {

// Swells to 1.14, dips to 0.96 and ends at 1 after 0.4 seconds, so a pulse that runs out leaves
// the button at its normal size.
engine::anim::AnimationClip PulseClip()
{
    engine::anim::AnimationClip clip(WindowStartLevelNew::PULSE_CLIP);
    clip.Scale("", {{0, 1}, {0.15f, 1.14f}, {0.3f, 0.96f}, {0.4f, 1}});
    return clip;
}

// The clip is made the default because Pulse calls Play without naming one. Playing on enable is
// off so that AnimateButtons alone sets the timing.
void AddPulse(GameObject* button)
{
    auto* player = button->AddComponent<engine::AnimationPlayer>();
    player->AddClip(PulseClip());
    player->SetDefaultClip(WindowStartLevelNew::PULSE_CLIP);
    player->playOnEnable = false;
}

} // namespace

WindowStartLevelNew* WindowStartLevelNew::Build(GameObject* canvas)
{
    GameObject* window = WindowParts::Frame(canvas, "WindowStartLevelNew", {0.05f, 0.15f}, {0.95f, 0.85f});
    return Assemble(window, window->AddComponent<WindowStartLevelNew>());
}

// Uses the same assembly as the base window, then removes what a retry does not need.
WindowStartLevelNewCG* WindowStartLevelNewCG::Build(GameObject* canvas)
{
    GameObject* window = WindowParts::Frame(canvas, "WindowStartLevelNewCG", {0.05f, 0.15f}, {0.95f, 0.85f});
    auto* w = window->AddComponent<WindowStartLevelNewCG>();
    Assemble(window, w);
    for (auto& hint : w->boostersTutorial) {
        // The retry window has no first-use hints.
        if (hint.Get() != nullptr) {
            // Must come before the reference is dropped, since PrepareBoosters and SelectBooster
            // can no longer reach the hint afterwards.
            hint->SetActive(false);
        }
        hint = nullptr;
    }
    return w;
}

// Takes the component as a parameter so that both Build functions can share it with their own
// type. The click handlers keep the raw pointer w, so they must not outlive the component.
WindowStartLevelNew* WindowStartLevelNew::Assemble(GameObject* window, WindowStartLevelNew* w)
{
    GameObject* area = WindowParts::Area(window);
    w->area = area;
    // Passed as functions, so the strip reads the current level number each time although Prepare
    // sets it only later.
    w->strip.Build(window, {window, [w] { return w->Acts(); }, [w] { return w->levelNumber; }});

    // Both bars take the same place; Prepare shows one of them, together with the matching
    // difficulty text.
    for (int hard = 0; hard < 2; ++hard) {
        GameObject* bar = WindowParts::Box(area, hard != 0 ? "RedBar" : "BlueBar", {0.08f, 0.9f}, {0.92f, 1.02f});
        bar->AddComponent<engine::Image>(hard != 0 ? WindowArt::BAR_RED : WindowArt::BAR_BLUE)->borderScale = 0.6f;
        (hard != 0 ? w->redBar : w->blueBar) = bar;
    }
    engine::TextLabel* header =
        WindowParts::Label(area, "Header", "", WindowParts::TITLE_SIZE, {0.12f, 0.905f}, {0.88f, 1.01f}, engine::Color::White());
    header->outlineWidth = 0.08f;
    w->header = header->GetGameObject();

    // Holds whatever moves sideways when a mission is active. The bars, the header, the mission
    // indicator and the close button hang on the area instead and stay where they are.
    GameObject* inner = WindowParts::Box(area, "Inner", {0, 0}, {1, 1});
    w->innerContainer = inner;
    w->easyLevelText = WindowParts::Label(inner, "EasyLevelText", WindowParts::Text("Normal level"), WindowParts::SMALL_SIZE,
                                          {0.3f, 0.84f}, {0.95f, 0.89f}, engine::Color::FromBytes(36, 102, 188))
                           ->GetGameObject();
    w->hardLevelText = WindowParts::Label(inner, "HardLevelText", WindowParts::Text("Hard level"), WindowParts::SMALL_SIZE,
                                          {0.3f, 0.84f}, {0.95f, 0.89f}, engine::Color::FromBytes(178, 44, 50))
                           ->GetGameObject();

    // The guide of this part of the map.
    GameObject* guide = WindowParts::Box(inner, "Guide", {0.03f, 0.67f}, {0.29f, 0.89f});
    // Index g holds the portrait of enum value g + 1, which leaves value 0 free to mean no guide.
    // Prepare relies on this offset.
    for (int g = 0; g < GUIDES; ++g) {
        w->avatars[static_cast<size_t>(g)] =
            WindowParts::Picture(guide, "Avatar" + std::to_string(g + 1),
                                 WindowArt::GuidePortrait(static_cast<AVATAR_TYPE>(g + 1)), {0, 0}, {1, 1})
                ->GetGameObject();
    }
    // The record's stars and best score.
    GameObject* stars = WindowParts::Box(inner, "Stars", {0.34f, 0.72f}, {0.94f, 0.83f});
    for (size_t k = 0; k < 3; ++k) {
        GameObject* slot = WindowParts::Box(stars, "Star" + std::to_string(k + 1), {k / 3.0f, 0}, {(k + 1) / 3.0f, 1});
        WindowParts::Picture(slot, "Empty", WindowArt::STAR_EMPTY, {0, 0}, {1, 1});
        w->starsFull[k] = WindowParts::Picture(slot, "Full", WindowArt::STAR, {0, 0}, {1, 1})->GetGameObject();
    }
    w->bestScoreObj =
        WindowParts::Label(inner, "BestScore", "", WindowParts::SMALL_SIZE, {0.32f, 0.66f}, {0.96f, 0.72f})->GetGameObject();

    // Objectives: a row of three, of two, or one.
    GameObject* goals = WindowParts::Box(inner, "Goals", {0.06f, 0.43f}, {0.94f, 0.65f});
    goals->AddComponent<engine::Image>(WindowArt::INSET)->borderScale = 0.6f;
    WindowParts::Label(goals, "Caption", WindowParts::Text("Goals"), WindowParts::SMALL_SIZE, {0, 0.76f}, {1, 0.98f});
    // The two tables go together: view i sits in group groupOf[i] at xs[i] across. Views 0..2 form
    // the row of three, 3 and 4 the pair at 0.3 and 0.7, and 5 stands alone in the middle. Prepare
    // depends on this numbering.
    const float xs[6] = {1 / 6.0f, 0.5f, 5 / 6.0f, 0.3f, 0.7f, 0.5f};
    const int groupOf[6] = {0, 0, 0, 1, 1, 2};
    GameObject* groups[3];
    const char* names[3] = {"Three", "Two", "One"};
    for (int g = 0; g < 3; ++g) {
        groups[g] = WindowParts::Box(goals, names[g], {0, 0}, {1, 0.78f});
    }
    for (size_t i = 0; i < 6; ++i) {
        ObjectiveUI* view = ObjectiveUI::Build(groups[groupOf[i]], "Objective" + std::to_string(i), 84);
        auto* rect = view->GetGameObject()->GetComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {xs[i], 0.5f};
        rect->anchoredPosition = {0, 0};
        w->objective[i] = view;
    }

    // Boosters.
    WindowParts::Label(inner, "BoostersCaption", WindowParts::Text("Select boosters:"), WindowParts::SMALL_SIZE,
                       {0.05f, 0.365f}, {0.95f, 0.42f});
    for (int i = 0; i < 3; ++i) {
        // Left edges at 0.08, 0.38 and 0.68, each button 0.24 wide. The index i is also the
        // booster's place in the profile and in the arrays of this class.
        float x0 = 0.08f + 0.3f * static_cast<float>(i);
        auto index = static_cast<size_t>(i);
        engine::Button* button = WindowParts::IconButton(inner, "Booster" + std::to_string(i), WindowArt::BoosterIcon(i),
                                                         {x0, 0.2f}, {x0 + 0.24f, 0.36f}, [w, i] { w->BoosterClicked(i); });
        GameObject* b = button->GetGameObject();
        AddPulse(b);
        w->boostersButtons[index] = b;
        // Number, tick and plus share this badge: the number for owned boosters, the tick once one
        // is selected, the plus when there are none. The code that shows one has to hide the
        // others.
        GameObject* badge = WindowParts::Box(b, "Counter", {0.66f, 0.66f}, {1.02f, 1.02f});
        badge->AddComponent<engine::Image>(WindowArt::BADGE)->preserveAspect = true;
        w->boostersCounters[index] = badge;
        w->boostersCountersTexts[index] =
            WindowParts::Label(badge, "Text", "", WindowParts::SMALL_SIZE, {0.1f, 0.1f}, {0.9f, 0.9f}, engine::Color::White())
                ->GetGameObject();
        w->boostersCountersTicks[index] = WindowParts::Picture(badge, "Tick", WindowArt::TICK, {0, 0}, {1, 1})->GetGameObject();
        w->boostersCountersPlus[index] = WindowParts::Picture(badge, "Plus", WindowArt::PLUS, {0, 0}, {1, 1})->GetGameObject();
        w->boostersLocks[index] = WindowParts::Picture(b, "Lock", WindowArt::LOCK, {0, 0}, {1, 1})->GetGameObject();
        GameObject* hint = WindowParts::Box(b, "Tutorial", {-0.1f, 1.0f}, {1.1f, 1.32f});
        hint->AddComponent<engine::Image>(WindowArt::HINT)->borderScale = 0.5f;
        WindowParts::Label(hint, "Text", WindowParts::Text("Try me!"), WindowParts::SMALL_SIZE, {0.05f, 0.05f},
                           {0.95f, 0.95f});
        w->boostersTutorial[index] = hint;
    }

    engine::Button* play = WindowParts::TextButton(inner, "Play", WindowArt::BUTTON_GREEN, WindowParts::Text("Play"),
                                                   {0.2f, 0.04f}, {0.8f, 0.17f}, [w] { w->PlayClicked(); });
    AddPulse(play->GetGameObject());
    w->playButton = play->GetGameObject();
    GameObject* mission = WindowParts::Box(area, "MissionIndicator", {0.9f, 0.5f}, {1.05f, 0.7f});
    mission->SetActive(false);
    w->missionIndicator = mission;
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

// Returns false without opening when the level cannot be made active, so the caller can tell that
// no window came up.
bool WindowStartLevelNew::OpenForLevel(int level)
{
    PersistenceObject* persistence = PersistenceObject::instance;
    // SetActiveLevel comes first because Prepare takes the number and the definition from
    // PersistenceObject, not from an argument.
    if (persistence == nullptr || !persistence->SetActiveLevel(level) || !persistence->level) {
        engine::log::Warning("WindowStartLevelNew: level {} cannot be read; no pre-level window", level);
        return false;
    }
    const Profile& profile = ProfileManager::instance().profile;
    // A level with no entry in the stats opens with no stars.
    int stars = level >= 0 && static_cast<size_t>(level) < profile.levelStats.size()
                    ? profile.levelStats[static_cast<size_t>(level)].stars
                    : 0;
    Prepare(stars);
    Open();
    return true;
}

// Fills the window for the level that PersistenceObject holds, so that must be set beforehand. It
// can run again on the same window, which is why each widget is set both ways, shown or hidden.
// levelNumber is set first because PrepareBoosters uses it for the locks.
void WindowStartLevelNew::Prepare(int stars)
{
    PersistenceObject* persistence = PersistenceObject::instance;
    levelNumber = persistence != nullptr ? persistence->levelNumber : 0;
    if (engine::TextLabel* label = WindowParts::LabelOf(header.Get())) {
        label->text = WindowParts::Text("Level") + " " + std::to_string(levelNumber);
    }
    const Profile& profile = ProfileManager::instance().profile;
    // The range check guards the two reads below; a level without an entry has score 0 and counts
    // as not passed.
    bool known = levelNumber >= 0 && static_cast<size_t>(levelNumber) < profile.levelStats.size();
    bestScore = known ? profile.levelStats[static_cast<size_t>(levelNumber)].bestScore : 0;
    passed = known && profile.levelStats[static_cast<size_t>(levelNumber)].passed;
    WindowParts::Show(bestScoreObj.Get(), passed);
    if (engine::TextLabel* label = WindowParts::LabelOf(bestScoreObj.Get())) {
        label->text = WindowParts::Text("Best Score") + ": " + std::to_string(bestScore);
    }

    std::array<std::array<int, 2>, 3> slots{};
    int monster = 0;
    if (persistence != nullptr && persistence->level) {
        const LevelDefinition& d = *persistence->level;
        slots = {{{d.objective1[0], d.objective1[1]}, {d.objective2[0], d.objective2[1]}, {d.objective3[0], d.objective3[1]}}};
        // The first monster parameter goes to each objective view; an empty list gives 0.
        monster = d.monsterParams.empty() ? 0 : d.monsterParams[0];
    }
    int n = 0;
    for (const auto& s : slots) {
        n += s[0] > 0 ? 1 : 0;
    }
    // The index of the first view in the group for n objectives: 0 for three, 3 for two, 5 for
    // one. With none the fill loop below does not run, so the 5 is not used.
    int first = n == 3 ? 0 : n == 2 ? 3 : 5;
    for (int g = 0; g < 3; ++g) {
        // Reaches each group through its first view's parent. Three objectives select group 0, two
        // group 1 and one group 2; with none, 3 - n is 3 and no group shows.
        WindowParts::Show(objective[static_cast<size_t>(g == 0 ? 0 : g == 1 ? 3 : 5)]->GetGameObject()->Parent(), g == 3 - n);
    }
    // The views take the first slots in order, whichever slots were counted.
    for (int k = 0; k < n; ++k) {
        objective[static_cast<size_t>(first + k)]->Prepare(slots[static_cast<size_t>(k)][0],
                                                           slots[static_cast<size_t>(k)][1], monster);
    }
    PrepareStars(stars);
    PrepareBoosters();

    auto difficulty = LevelManager::difficultyStats.find(levelNumber);
    // A level counts as hard from 2.0 upwards; one without a difficulty entry is shown as normal.
    bool hard = difficulty != LevelManager::difficultyStats.end() && difficulty->second >= 2.0f;
    WindowParts::Show(redBar.Get(), hard);
    WindowParts::Show(hardLevelText.Get(), hard);
    WindowParts::Show(blueBar.Get(), !hard);
    WindowParts::Show(easyLevelText.Get(), !hard);

    // Finds the first key not below the level, so each key is the last level of its guide. With
    // keys 10 and 20, level 10 takes the first entry and level 11 the second. Past the last key
    // shown stays 0, and no portrait matches.
    auto guide = Constans::tutorialAvatars.lower_bound(levelNumber);
    int shown = guide != Constans::tutorialAvatars.end() ? static_cast<int>(guide->second) : 0;
    for (int g = 0; g < GUIDES; ++g) {
        WindowParts::Show(avatars[static_cast<size_t>(g)].Get(), g == shown - 1);
    }

    bool mission = MissionsManager::IsMissionActive();
    if (GameObject* inner = innerContainer.Get()) {
        auto* rect = inner->GetComponent<engine::RectTransform>();
        // Both anchors move left by the same amount, so the content shifts to make room for the
        // indicator without changing width. The zero offset is set explicitly because an earlier
        // Prepare may have shifted it.
        rect->SetAnchors({mission ? -0.05469212f : 0.0f, 0}, {mission ? 0.94530785f : 1.0f, 1});
    }
    if (mission) {
        MissionSeam::PrepareIndicator(missionIndicator.Get(), levelNumber);
    } else {
        WindowParts::Show(missionIndicator.Get(), false);
    }
}

void WindowStartLevelNew::PrepareStars(int count)
{
    for (int k = 0; k < 3; ++k) {
        WindowParts::Show(starsFull[static_cast<size_t>(k)].Get(), k < count);
    }
}

// Works in two passes: the first clears selection, hints and pulses left from the last opening and
// works out the locks, the second sets the badges from them. Selections do not survive a new
// Prepare.
void WindowStartLevelNew::PrepareBoosters()
{
    const Profile& profile = ProfileManager::instance().profile;
    for (size_t i = 0; i < 3; ++i) {
        if (GameObject* b = boostersButtons[i].Get()) {
            b->GetComponent<engine::AnimationPlayer>()->Stop();
            // A pulse stopped halfway may leave the button enlarged or shrunk, so its size is put
            // back.
            b->GetTransform().SetLocalScale({1, 1});
        }
        WindowParts::Show(boostersCountersTicks[i].Get(), false);
        boosterSelected[i] = false;
        WindowParts::Show(boostersTutorial[i].Get(), false);
        // The level named in the table already has the booster: with a value of 8, level 7 is
        // locked and level 8 is not.
        boosterLocked[i] = levelNumber < Constans::boosterAvailableOnLevel[i];
    }
    for (size_t i = 0; i < 3; ++i) {
        if (boosterLocked[i]) {
            WindowParts::Show(boostersCounters[i].Get(), false);
            WindowParts::Show(boostersLocks[i].Get(), true);
            continue;
        }
        WindowParts::Show(boostersLocks[i].Get(), false);
        WindowParts::Show(boostersCounters[i].Get(), true);
        // A short or damaged array counts as none owned.
        int count = i < profile.boosters.size() ? std::max(0, profile.boosters[i]) : 0;
        if (engine::TextLabel* label = WindowParts::LabelOf(boostersCountersTexts[i].Get())) {
            label->text = std::to_string(count);
        }
        // The count was held at 0 or above, so anything other than 0 means there is at least one
        // to use.
        bool owned = count != 0;
        WindowParts::Show(boostersCountersTexts[i].Get(), owned);
        WindowParts::Show(boostersCountersPlus[i].Get(), !owned);
        // The hint appears only on the very level that unlocks the booster, and only if the player
        // owns one to try.
        if (owned && !retry && levelNumber == Constans::boosterAvailableOnLevel[i]) {
            WindowParts::Show(boostersTutorial[i].Get(), true);
        }
    }
}

// Marks the choice in the window only. The profile's count is untouched, and PersistenceObject
// learns of it in PlayClicked.
void WindowStartLevelNew::SelectBooster(int i)
{
    auto k = static_cast<size_t>(i);
    boosterSelected[k] = true;
    WindowParts::Show(boostersCountersTexts[k].Get(), false);
    WindowParts::Show(boostersCountersTicks[k].Get(), true);
    WindowParts::Show(boostersTutorial[k].Get(), false);
}

// Undoes SelectBooster except for the hint, which stays hidden once the booster has been tried.
void WindowStartLevelNew::DeselectBooster(int i)
{
    auto k = static_cast<size_t>(i);
    boosterSelected[k] = false;
    WindowParts::Show(boostersCountersTexts[k].Get(), true);
    WindowParts::Show(boostersCountersTicks[k].Get(), false);
}

void WindowStartLevelNew::BoosterClicked(int i)
{
    // The range check comes before the lock lookup, which would otherwise index outside the array.
    if (!Acts() || i < 0 || i > 2 || boosterLocked[static_cast<size_t>(i)]) {
        return;
    }
    const Profile& profile = ProfileManager::instance().profile;
    auto k = static_cast<size_t>(i);
    // Not clamped as in PrepareBoosters, but the test for more than 0 treats a negative count as
    // none in the same way.
    int count = k < profile.boosters.size() ? profile.boosters[k] : 0;
    if (count > 0) {
        if (boosterSelected[k]) {
            DeselectBooster(i);
        } else {
            SelectBooster(i);
        }
        PlayButtonSound();
        return;
    }
    PlayButtonSound();
    GameObject* buy = buyBoostersWindow.Get();
    auto* window = buy != nullptr ? buy->GetComponent<WindowBuyBoosters>() : nullptr;
    if (window == nullptr) {
        return; // no buy window yet: nothing changes
    }
    // The present selection is handed over before this window closes, because the next Prepare
    // here would clear it.
    window->Prepare(i, boosterSelected[0], boosterSelected[1], boosterSelected[2]);
    window->Open();
    Close();
}

void WindowStartLevelNew::PlayClicked()
{
    if (!Acts() || played) {
        return;
    }
    // Set before the load starts, so further clicks on Play do nothing, and in a retry neither
    // does closing. OnOpening clears it.
    played = true;
    if (PersistenceObject* persistence = PersistenceObject::instance) {
        for (size_t i = 0; i < 3; ++i) {
            if (boosterSelected[i]) {
                // Flags are only raised here; a booster that is not selected leaves its flag as it
                // was.
                persistence->boosterSelected[i] = true;
            }
        }
        if (retry) {
            persistence->shuldShowPowerupToolTip = true;
        }
    }
    if (Fader* fader = Fader::instance) {
        fader->LoadScene("CoreGame");
    } else {
        engine::SceneManager::LoadScene("CoreGame");
    }
    PlayButtonSound();
    // A retry does not start from the map, so it is not logged as a tap there.
    if (!retry) {
        AnalyticsManager::LogMapPlayTapped();
    }
}

// Closing means two things. Before a first try it just closes the window; in a retry it leaves for
// another scene and the window stays open meanwhile.
void WindowStartLevelNew::CloseClicked()
{
    if (retry) {
        // Since the retry path never calls Close, the leaving flag is what stops a second click
        // from loading again. A click after Play is ignored too, so that two scene loads do not
        // compete.
        if (!IsOpen() || leaving || played) {
            return;
        }
        leaving = true;
        PlayButtonSound();
        if (Fader* fader = Fader::instance) {
            // The map is the first choice. Without a fader it is loaded directly if that scene is
            // registered, and otherwise CoreGame is loaded so that the player still gets out of
            // the window.
            fader->LoadScene("Map");
        } else if (engine::SceneManager::IsRegistered("Map")) {
            engine::SceneManager::LoadScene("Map");
        } else {
            engine::SceneManager::LoadScene("CoreGame");
        }
        return;
    }
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
    AnalyticsManager::LogMapStartLevelWindowCloseTapped();
}

// Overridden so that the strip leaves with the window on each path that calls Close, including the
// change to the buy window.
void WindowStartLevelNew::Close()
{
    WindowBase::Close();
    strip.SlideOut();
}

// Clears both click guards; without this a window that was played or left once would ignore its
// buttons when reopened. The strip is reset before it loads, so the new load is not wiped.
void WindowStartLevelNew::OnOpening()
{
    strip.Reset();
    strip.LoadLeaderboard();
    played = false;
    leaving = false;
}

// Begins the idle wait; by now Prepare should have set the locks, since the routine skips locked
// boosters.
void WindowStartLevelNew::OnOpened() { StartPulses(); }

void WindowStartLevelNew::WindowUpdate()
{
    // Any release on the screen starts the idle wait anew.
    if (engine::Input::GetPointerUp()) {
        StartPulses();
    }
    strip.Update(closeing, myAnimation != nullptr ? myAnimation->NormalizedTime(OPEN_CLIP) : 0.0f);
}

void WindowStartLevelNew::ApplyLayout(GUI_MODE mode)
{
    GameObject* panel = area.Get();
    auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    bool portrait = mode == GUI_MODE::PORTRAIT;
    rect->anchorMin = portrait ? engine::Vec2{0.05f, 0.15f} : engine::Vec2{0.15f, 0.1f};
    rect->SetAnchorMaxX(portrait ? 0.95f : 0.9f);
    strip.SetGuiMode(mode);
}

void WindowStartLevelNew::StartPulses()
{
    // The old routine ends before a new one starts, so two loops never pulse the buttons at the
    // same time.
    StopRoutine(pulses);
    for (const auto& b : boostersButtons) {
        if (GameObject* o = b.Get()) {
            o->GetComponent<engine::AnimationPlayer>()->Stop();
        }
    }
    // An inactive window gets no routine; the next opening or pointer release tries again.
    if (GetGameObject()->ActiveInHierarchy()) {
        pulses = StartRoutine(AnimateButtons());
    }
}

void WindowStartLevelNew::Pulse(const engine::Ref<engine::GameObject>& button)
{
    if (GameObject* o = button.Get()) {
        auto* player = o->GetComponent<engine::AnimationPlayer>();
        player->Stop();
        player->Play();
    }
}

engine::Routine WindowStartLevelNew::AnimateButtons()
{
    co_await engine::WaitSeconds(3.0f);
    const float waits[3] = {0.25f, 0.2f, 1.2f};
    while (true) {
        for (size_t i = 0; i < 3; ++i) {
            if (!boosterLocked[i]) {
                Pulse(boostersButtons[i]);
            }
            // The wait also runs for a locked booster, so the rhythm stays the same however many
            // are unlocked.
            co_await engine::WaitSeconds(waits[i]);
        }
        Pulse(playButton);
        co_await engine::WaitSeconds(2.0f);
    }
}
