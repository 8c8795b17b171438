/*
 * Shows one objective of a level as a cell with an icon, a count, a tick and a progress bar. Build
 * creates the parts once and keeps pointers to them. Prepare then shows a plain target, while
 * PrepareLeft shows how far the player has come; each resets the tick and the bar, so a cell can
 * be filled again in any order.
 */
#include "game/windows/level/ObjectiveRowView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/PersistenceObject.h"
#include "game/level/GameController.h"
#include "game/level/Objective.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

const LevelDefinition* ObjectiveRowView::ActiveLevel()
{
    // The controller's level comes first; the persistence object's is used when there is no
    // controller or it holds no level. The pointer leads into the holder's own level, so the
    // caller must not delete it, and null means that neither has one.
    if (GameController* level = GameController::instance; level != nullptr && level->level) {
        return &*level->level;
    }
    if (PersistenceObject* persistence = PersistenceObject::instance; persistence != nullptr && persistence->level) {
        return &*persistence->level;
    }
    return nullptr;
}

ObjectiveRowView* ObjectiveRowView::Build(engine::GameObject* parent, const std::string& name, float x0, float x1)
{
    engine::GameObject* cell = WindowParts::Box(parent, name, {x0, 0}, {x1, 1});
    auto* view = cell->AddComponent<ObjectiveRowView>();
    engine::GameObject* slot = WindowParts::Box(cell, "Slot", {0.1f, 0.32f}, {0.9f, 1.0f});
    engine::Image* back = slot->AddComponent<engine::Image>(WindowArt::SLOT);
    back->preserveAspect = true;
    back->raycastTarget = false;
    view->icon = WindowParts::Picture(slot, "Icon", "white", {0.18f, 0.18f}, {0.82f, 0.82f});
    engine::Image* tick = WindowParts::Picture(slot, "Tick", WindowArt::TICK, {0.62f, 0.0f}, {1.0f, 0.38f});
    view->tick = tick->GetGameObject();
    view->label = WindowParts::Label(cell, "Count", "", WindowParts::TEXT_SIZE, {0, 0}, {1, 0.32f});
    engine::GameObject* bar = WindowParts::Box(cell, "Bar", {0.1f, 0.02f}, {0.9f, 0.1f});
    bar->AddComponent<engine::Image>(WindowArt::INSET)->raycastTarget = false;
    engine::Image* fill = WindowParts::Box(bar, "Fill", {0, 0}, {1, 1})->AddComponent<engine::Image>(WindowArt::BAR_BLUE);
    fill->raycastTarget = false;
    view->bar = bar;
    view->barFill = fill;
    return view;
}

void ObjectiveRowView::Prepare(int id, int count, int monsterId)
{
    // An id of 0 or less stands for no objective and gets the plain "white" sprite instead of a
    // lookup.
    icon->sprite = id > 0 ? Objective::IconFor(id, monsterId) : "white";
    label->text = std::to_string(count);
    tick->SetActive(false);
    bar->SetActive(false);
}

void ObjectiveRowView::PrepareLeft(int id, int monsterId, int count1, int count2)
{
    icon->sprite = id > 0 ? Objective::IconFor(id, monsterId) : "white";
    bar->SetActive(false);
    tick->SetActive(false);
    if (id == static_cast<int>(OBJECTIVE_ID::POINTS)) {
        label->text = std::to_string(count2);
        bar->SetActive(true);
        // For points, count1 is what is left and count2 the target: 300 left of 1200 fills 1 -
        // 0.25 = 0.75 of the bar. The clamp holds overshoot at full, and a target of 0 or less
        // counts as full without dividing.
        barFill->fillAmount = count2 > 0 ? std::clamp(1.0f - static_cast<float>(count1) / static_cast<float>(count2), 0.0f, 1.0f) : 1.0f;
    } else if (id == static_cast<int>(OBJECTIVE_ID::GREEN_TILES)) {
        // Counts upward: 3 left of 10 reads "7 / 10". The max keeps the first number from going
        // below 0.
        label->text = std::to_string(std::max(0, count2 - count1)) + " / " + std::to_string(count2);
    } else if (count1 <= 0) {
        label->text.clear();
        tick->SetActive(true);
    } else {
        label->text = std::to_string(count1);
    }
    // Needed for green tiles, whose branch above sets only the text, so at 0 left they show "10 /
    // 10" with a tick. Points are left out because their full bar already says it.
    if (count1 <= 0 && id != static_cast<int>(OBJECTIVE_ID::POINTS)) {
        tick->SetActive(true);
    }
}
