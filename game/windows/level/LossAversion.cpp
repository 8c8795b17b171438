/*
 * Drives the mission panel and the darkening of the window around it. Build creates the parts
 * hidden, and Prepare fills them and reports whether there is progress to lose, but leaves the
 * panel hidden for the owner to show. Start sets the fade target to 1, Update moves `per` toward
 * it and repaints, and Reset puts both back to 0. The owner supplies `panel` and `headerText`;
 * while either is unset, Paint skips it.
 */
#include "game/windows/level/LossAversion.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/foundation/Library.h"
#include "game/level/GameController.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

namespace {

// One picture per mission type 1 to 9.
constexpr std::array<const char*, 9> MISSION_ICONS{
    "\xF0\x9F\x8F\x81", "\xF0\x9F\xA5\x87", "\xE2\xAD\x90", "\xF0\x9F\x92\xA5", "\xF0\x9F\x8C\x88",
    "\xF0\x9F\xA6\x8B", "\xF0\x9F\x90\x99", "\xF0\x9F\x90\xA6", "\xF0\x9F\x90\xAF"};

} // namespace

void LossAversion::Build(engine::GameObject* parent)
{
    engine::GameObject* p = WindowParts::Box(parent, "LossAversionPanel", {0, 0}, {1, 1});
    lossAversionPanel = p;
    engine::GameObject* iconBox = WindowParts::Box(p, "MissionIcons", {0.3f, 0.45f}, {0.7f, 1.0f});
    for (size_t i = 0; i < missionIcons.size(); ++i) {
        engine::GameObject* icon = engine::GameObject::Create("Icon" + std::to_string(i + 1), iconBox);
        icon->AddComponent<engine::RectTransform>()->Stretch();
        auto* label = icon->AddComponent<engine::TextLabel>(MISSION_ICONS[i]);
        label->fontSize = 64;
        label->shrinkToFit = true;
        missionIcons[i] = icon;
    }
    missionActValue =
        WindowParts::Label(p, "MissionActValue", "", WindowParts::TITLE_SIZE, {0.62f, 0.45f}, {0.95f, 0.7f})
            ->GetGameObject();
    lossAversionDescryption =
        WindowParts::Label(p, "Descryption", "", WindowParts::SMALL_SIZE, {0.04f, 0.0f}, {0.96f, 0.45f})
            ->GetGameObject();
    WindowParts::LabelOf(lossAversionDescryption.Get())->bold = false;
    p->SetActive(false);
}

bool LossAversion::Prepare()
{
    // Hidden first, so no early return below can leave the panel of an earlier loss on screen.
    WindowParts::Show(lossAversionPanel.Get(), false);
    GameController* level = GameController::instance;
    if (level == nullptr || !level->isMissionActive) {
        return false;
    }
    int n = MissionSeam::ShowLossAversionOnLevelFailed(level->levelNumber, level->stats_destroyedChips,
                                                       level->stats_firedSuperAnimals, level->stats_firedRainbows);
    // Zero or less means the failure costs no mission progress, and the decline press then needs
    // no extra step.
    if (n <= 0) {
        return false;
    }
    MISSION_TYPE type = MissionSeam::MissionType();
    // Mission types count from 1 and the icons from 0: type 3 shows missionIcons[2]. A type
    // outside 1 to 9 matches no slot and hides them all.
    int index = static_cast<int>(type) - 1;
    for (size_t i = 0; i < missionIcons.size(); ++i) {
        WindowParts::Show(missionIcons[i].Get(), static_cast<int>(i) == index);
    }
    if (engine::TextLabel* value = WindowParts::LabelOf(missionActValue.Get())) {
        // The loss is a positive number and the sign is added here: 12 reads "-12".
        value->text = "-" + std::to_string(n);
        value->color = MissionSeam::CounterColor(type);
    }
    if (engine::TextLabel* text = WindowParts::LabelOf(lossAversionDescryption.Get())) {
        text->text = MissionSeam::LossAversionInfo(type);
    }
    return true;
}

void LossAversion::Reset()
{
    // Position and target go back together, so the window is bright at once instead of fading
    // back.
    per = 0.0f;
    dPer = 0.0f;
    Paint();
}

void LossAversion::Update()
{
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, 0.05f);
        Paint();
    }
}

void LossAversion::Paint()
{
    // Brightness falls in a straight line from 1: per 0.5 gives about 0.811, per 1 gives
    // 0.62264151. Alpha stays 1, so the window darkens without turning transparent.
    float b = 1.0f - DARKEST * per;
    engine::Color c(b, b, b, 1.0f);
    if (engine::GameObject* o = panel.Get()) {
        if (auto* image = o->GetComponent<engine::Image>()) {
            image->color = c;
        }
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(headerText.Get())) {
        label->color = c;
    }
}
