/*
 * Builds the level-complete window and plays a result out frame by frame. Build makes the objects
 * once, Prepare fills in one play's numbers and resets the flags, and WindowUpdate does the rest:
 * it waits for the opening clip, shows the stars one at a time and, after the last, counts the
 * level toward the mission. mustStartStarAnimation and starAnimationInProgress carry that sequence
 * between frames, and ContinueClicked reads them through StarsDone to hold the player until it has
 * ended. Prepare must run before the updates, since it sets the star range and the mission check.
 */
#include "game/windows/level/WindowLevelSummary.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"
#include "game/level/GameController.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LevelFlowWindow.h"

namespace {

// Build registers each star's clip under this name and also makes it the default, which lets
// WindowUpdate call Play without naming a clip.
constexpr const char* STAR_CLIP = "starAppear";

// Prepare tests the result for null at each use, so one absent label does not stop the others from
// being filled.
engine::TextLabel* Label(const engine::Ref<engine::GameObject>& o) { return WindowParts::LabelOf(o.Get()); }

} // namespace

// Texts that depend on the play start empty here and are written by Prepare. The button callbacks
// hold a bare pointer to the window, so the buttons must not outlive it.
WindowLevelSummary* WindowLevelSummary::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowLevelSummary", {0.06f, 0.18f}, {0.94f, 0.8f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowLevelSummary>();
    w->SetArea(area, {0.1f, 0.15f}, {0.9f, 0.8f}, {0.15f, 0.1f}, {0.85f, 0.86f});
    w->openSound = OpenSound::NONE;
    w->headerText = WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, "")->GetGameObject();

    // This play's stars, each appearing with its own clip.
    engine::GameObject* stars = WindowParts::Box(area, "Stars", {0.1f, 0.6f}, {0.9f, 0.86f});
    // Left and right edges of the three slots as fractions of the row. The middle slot is lifted
    // by 0.12, and since a slot is 0.88 high it ends exactly at the row's top: 0.88 + 0.12 = 1.0.
    const float xs[3][2] = {{0.0f, 0.32f}, {0.34f, 0.66f}, {0.68f, 1.0f}};
    for (size_t k = 0; k < 3; ++k) {
        float lift = k == 1 ? 0.12f : 0.0f;
        engine::GameObject* slot =
            WindowParts::Box(stars, "Slot" + std::to_string(k + 1), {xs[k][0], lift}, {xs[k][1], 0.88f + lift});
        // The empty star fills the same box as the full one, so a slot still marks its place when
        // that star was not won.
        WindowParts::Picture(slot, "Empty", WindowArt::STAR_EMPTY, {0, 0}, {1, 1});
        engine::Image* full = WindowParts::Picture(slot, "Star", WindowArt::STAR, {0, 0}, {1, 1});
        auto* player = full->GetGameObject()->AddComponent<engine::AnimationPlayer>();
        player->AddClip(engine::anim::ClipLibrary::PopIn(STAR_CLIP, "", 0.4f));
        player->SetDefaultClip(STAR_CLIP);
        // WindowUpdate shows the star and then plays the clip itself; becoming active must not
        // start it as well.
        player->playOnEnable = false;
        w->star[k] = full->GetGameObject();
        engine::GameObject* burst = WindowParts::Box(slot, "Particles", {0.5f, 0.5f}, {0.5f, 0.5f});
        engine::ParticleSettings sparks;
        // Nothing is emitted before Play is called, and with a rate of zero the particles come
        // from the burst entry alone.
        sparks.playOnAwake = false;
        sparks.rate = 0;
        sparks.bursts = {{0, 28}};
        sparks.duration = 0.8f;
        sparks.lifetimeMin = 0.4f;
        sparks.lifetimeMax = 0.8f;
        sparks.speedMin = 120;
        sparks.speedMax = 280;
        sparks.sizeMin = 10;
        sparks.sizeMax = 20;
        sparks.spread = 180;
        sparks.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
        sparks.colourA = engine::Color::FromBytes(255, 230, 120);
        sparks.colourB = engine::Color::White();
        sparks.sprite = WindowArt::SPARK;
        sparks.worldSpace = false;
        auto* particles = burst->AddComponent<engine::ParticleSystem>(sparks);
        w->starParticles[k] = particles;
    }

    engine::GameObject* score = WindowParts::Box(area, "Score", {0.1f, 0.42f}, {0.9f, 0.58f});
    score->AddComponent<engine::Image>(WindowArt::INSET)->borderScale = 0.6f;
    w->points = WindowParts::Label(score, "Points", "", 44, {0.05f, 0.05f}, {0.95f, 0.95f})->GetGameObject();

    // This label shares its place with NewHighscore, and BestStars below shares its place with
    // LastBestScore. Prepare shows one pair or the other, so an anchor changed here has to be
    // changed in its partner too.
    w->bestScore =
        WindowParts::Label(area, "BestScore", "", WindowParts::TEXT_SIZE, {0.1f, 0.32f}, {0.9f, 0.41f})->GetGameObject();
    engine::GameObject* best = WindowParts::Box(area, "BestStars", {0.36f, 0.24f}, {0.64f, 0.32f});
    for (size_t k = 0; k < 3; ++k) {
        // Dividing by 3.0f gives each star a third of the box; integer division would put all
        // three edges at 0.
        w->bestStars[k] = WindowParts::Picture(best, "Star" + std::to_string(k + 1), WindowArt::STAR,
                                               {k / 3.0f, 0}, {(k + 1) / 3.0f, 1})
                              ->GetGameObject();
    }
    w->bestStarsContainer = best;
    engine::TextLabel* small = WindowParts::Label(area, "NewHighscore", WindowParts::Text("New high score!"),
                                                  WindowParts::TEXT_SIZE, {0.1f, 0.32f}, {0.9f, 0.41f},
                                                  engine::Color::FromBytes(222, 112, 30));
    w->newHighscore = small->GetGameObject();
    w->lastBestScore = WindowParts::Label(area, "LastBestScore", "", WindowParts::SMALL_SIZE, {0.1f, 0.24f},
                                          {0.9f, 0.32f})
                           ->GetGameObject();
    engine::TextLabel* big = WindowParts::Label(area, "NewHighscoreBig", WindowParts::Text("New high score!"), 40,
                                                {0.06f, 0.24f}, {0.94f, 0.41f}, engine::Color::FromBytes(222, 112, 30));
    big->outlineWidth = 0.06f;
    big->outlineColor = engine::Color::White();
    w->newHighscoreBig = big->GetGameObject();
    // Hidden from the start because Prepare touches the big badge only when the score reaches the
    // record. It spans both rows, 0.24 to 0.41, and would otherwise cover the best score.
    w->newHighscoreBig->SetActive(false);

    engine::GameObject* mission = WindowParts::Box(area, "MissionIndicator", {0.8f, 0.6f}, {0.98f, 0.8f});
    mission->SetActive(false);
    w->missionIndicator = mission;
    // A child of the indicator, so the end point of the star trails moves with it.
    w->missionIndicatorTargetAnchor = WindowParts::Box(mission, "TargetAnchor", {0.3f, 0.7f}, {0.7f, 0.9f});

    WindowParts::TextButton(area, "Continue", WindowArt::BUTTON_GREEN, WindowParts::Text("Continue"), {0.2f, 0.05f},
                            {0.8f, 0.2f}, [w] { w->ContinueClicked(); });
    w->editorButton = WindowParts::TextButton(area, "Editor", WindowArt::BUTTON_BLUE, "Editor", {0, 0}, {0.18f, 0.08f},
                                              [w] { w->EditorClicked(); })
                          ->GetGameObject();
    return w;
}

// Caches the stars' clip players. A slot without a star object keeps a null player, which
// WindowUpdate checks for.
void WindowLevelSummary::Awake()
{
    WindowBase::Awake();
    for (size_t k = 0; k < 3; ++k) {
        if (engine::GameObject* s = star[k].Get()) {
            starAnimation[k] = s->GetComponent<engine::AnimationPlayer>();
        }
    }
}

// Puts the window into its starting state for one play. starsNew has to lie within 0 to 3, because
// WindowUpdate uses the running star number, less one, as an index into three-element arrays.
void WindowLevelSummary::Prepare(int level, bool firstPassNow, int starsOldNow, int starsNew, int score, int best,
                                 int bestStarCount, int oldBestScore)
{
    starMin = 1;
    starMax = starsNew;
    levelNumber = level;
    starsOld = starsOldNow;
    firstPass = firstPassNow;
    starAnimationInProgress = false;
    // With no stars won the sequence never starts, and WindowUpdate goes straight on to the
    // mission check.
    mustStartStarAnimation = starsNew > 0;
    continued = false;
    for (size_t k = 0; k < 3; ++k) {
        per[k] = 0.0f;
        dPer[k] = 0.0f;
        WindowParts::Show(star[k].Get(), false);
        WindowParts::Show(bestStars[k].Get(), static_cast<int>(k) < bestStarCount);
    }
    if (engine::TextLabel* l = Label(headerText)) {
        l->text = WindowParts::Text("Level") + " " + std::to_string(level);
    }
    if (engine::TextLabel* l = Label(points)) {
        l->text = std::to_string(score);
    }
    if (engine::TextLabel* l = Label(bestScore)) {
        l->text = WindowParts::Text("Best Score") + ": " + std::to_string(best);
    }
    if (engine::TextLabel* l = Label(lastBestScore)) {
        l->text = WindowParts::Text("Old Score") + ": " + std::to_string(oldBestScore);
    }
    // A score equal to best counts as a record. With score 900, best 900 and an old best of 700,
    // the small badge appears with the old score of 700; with an old best of 0 there is nothing to
    // compare, and only the big badge appears.
    if (score < best) {
        WindowParts::Show(bestStarsContainer.Get(), true);
        WindowParts::Show(bestScore.Get(), true);
        WindowParts::Show(newHighscore.Get(), false);
        WindowParts::Show(lastBestScore.Get(), false);
    } else {
        WindowParts::Show(bestStarsContainer.Get(), false);
        WindowParts::Show(bestScore.Get(), false);
        bool hadScore = oldBestScore != 0;
        WindowParts::Show(newHighscore.Get(), hadScore);
        WindowParts::Show(lastBestScore.Get(), hadScore);
        WindowParts::Show(newHighscoreBig.Get(), !hadScore);
    }
    GameController* controller = GameController::instance;
    isMission = controller != nullptr && controller->isMissionActive;
    // Armed only during a mission; WindowUpdate clears it so that the level is counted once.
    checkMission = isMission;
    starTrails = 0;
    if (isMission) {
        MissionSeam::PrepareIndicator(missionIndicator.Get(), level);
    } else {
        WindowParts::Show(missionIndicator.Get(), false);
    }
    WindowParts::Show(editorButton.Get(), Constans::DeveloperToolsOn());
}

void WindowLevelSummary::OnOpening()
{
    // The strip is built once, from the friends' list the map kept.
    if (!stripPrepared) {
        // Later openings keep the strip as first loaded.
        stripPrepared = true;
        strip.Reset();
        strip.LoadLeaderboard();
    }
}

// Runs one step of the sequence per frame. For two stars: star 1 starts, its timer fills, starMin
// becomes 2 and star 2 starts on the next frame; when that timer fills, starMin becomes 3, which
// is past starMax, and the mission check follows in the same frame.
void WindowLevelSummary::WindowUpdate()
{
    strip.Update(closeing, myAnimation != nullptr ? myAnimation->NormalizedTime(OPEN_CLIP) : 0.0f);
    // Holds back the stars until the window has finished opening. Without an animation object
    // there is nothing to wait for.
    if (myAnimation != nullptr && myAnimation->IsPlaying(OPEN_CLIP)) {
        return;
    }
    if (mustStartStarAnimation) {
        // Stars are numbered from 1, the arrays from 0.
        size_t k = static_cast<size_t>(starMin - 1);
        WindowParts::Show(star[k].Get(), true);
        if (starAnimation[k] != nullptr) {
            starAnimation[k]->Play();
        }
        if (starMin == 3 && starParticles[2] != nullptr) {
            starParticles[2]->Play();
        }
        mustStartStarAnimation = false;
        starAnimationInProgress = true;
        // The last element of per is the timer of the star now showing; it takes its first step in
        // this same frame.
        per[4] = 0.0f;
        if (SoundManager* sound = SoundManager::instance) {
            SoundManager::Clip clips[3] = {sound->levelSummaryStar1, sound->levelSummaryStar2, sound->levelSummaryStar3};
            sound->PlaySound(clips[k], true);
        }
        // A star the record did not have flies to a collect-stars mission's indicator.
        if (isMission && MissionSeam::MissionType() == MISSION_TYPE::COLLECT_STARS && starMin > starsOld) {
            // With one star on record and three won now, stars 2 and 3 send a trail and star 1
            // does not.
            StartStarTrail(star[k].Get());
        }
    }
    if (starAnimationInProgress) {
        per[4] = Library::UpdatePer(per[4], 1.0f, Library::TimeToPerStep(STAR_MILLISECONDS, 60));
        // The exact comparison needs UpdatePer to land on 1.0 itself; a value that only came near
        // it would leave the sequence waiting.
        if (per[4] == 1.0f) {
            starAnimationInProgress = false;
            ++starMin;
            if (starMin <= starMax) {
                mustStartStarAnimation = true;
                return;
            }
        }
    }
    if (mustStartStarAnimation || starAnimationInProgress) {
        return;
    }
    if (checkMission) {
        // Cleared before the call, as this code is reached again on each later frame. If there is
        // no controller the check is used up without counting.
        checkMission = false;
        GameController* c = GameController::instance;
        if (c != nullptr) {
            if (MissionSeam::ProcessPassedLevel(levelNumber, firstPass, starMax, starsOld, c->stats_destroyedChips,
                                                c->stats_firedSuperAnimals, c->stats_firedRainbows)) {
                MissionSeam::UpdateActValue();
            }
        }
    }
}

// Adds the trail to the star's own slot with the star's anchors, or across the whole slot if the
// star has no RectTransform. A star without a parent gets no trail and is not counted in
// starTrails.
void WindowLevelSummary::StartStarTrail(engine::GameObject* source)
{
    if (source == nullptr || source->Parent() == nullptr) {
        return;
    }
    // Created at the star's place, beside it.
    auto* from = source->GetComponent<engine::RectTransform>();
    engine::GameObject* trail = WindowParts::Box(source->Parent(), "StarMissionTrail",
                                                 from != nullptr ? from->anchorMin : engine::Vec2{0, 0},
                                                 from != nullptr ? from->anchorMax : engine::Vec2{1, 1});
    ++starTrails;
    MissionSeam::PrepareStarTrail(trail, source, missionIndicatorTargetAnchor.Get());
}

void WindowLevelSummary::ContinueClicked()
{
    // The indicator is asked only during a mission. The continued flag stops a second click from
    // leaving the level twice; Prepare clears it.
    if (continued || !IsOpen() || !StarsDone() || (isMission && MissionSeam::IndicatorAnimating())) {
        return;
    }
    continued = true;
    PlayButtonSound();
    LevelFlowWindow::LeaveLevel();
}

// Has no guard of its own; Prepare shows the button only when the developer tools are on.
void WindowLevelSummary::EditorClicked()
{
    if (Fader* fader = Fader::instance) {
        fader->LoadScene("LevelEditor");
    }
}
