/*
 * Creates a square objective view with an icon container and a points container, then fills one of
 * them from an objective's id and count. Build makes both sides up front and starts with the icon
 * side showing. Prepare switches between them and can be called again for another objective,
 * because it sets the visible container and the icon's anchors anew on each path that shows the
 * icon.
 */
#include "game/level/ObjectiveUI.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Enumerations.h"
#include "game/level/ObjectiveIcons.h"
#include "game/level/ObjectiveViewParts.h"

using Parts = ObjectiveViewParts;

// Badge and label share the same anchors within each container's layout or nearly so, and the font
// is 22% of the size, so a view of 100 units starts from a font size of 22.
ObjectiveUI* ObjectiveUI::Build(engine::GameObject* parent, const std::string& name, float size)
{
    ObjectiveIcons::Register();
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {size, size};
    auto* view = root->AddComponent<ObjectiveUI>();
    view->ncSprites = ObjectiveIcons::WindowSprites();
    view->monsterSprites = ObjectiveIcons::MonsterSprites();
    view->normalContainer = Parts::Container(root, "NormalContainer");
    view->ncSprite = Parts::Picture(view->normalContainer, "Icon", "objective/blank", Parts::ICON_MIN, Parts::ICON_MAX);
    Parts::Picture(view->normalContainer, "Badge", ObjectiveIcons::BadgeSprite(), {0.2f, -0.12f}, {0.8f, 0.2f})->preserveAspect = false;
    view->ncText = Parts::Label(view->normalContainer, "Count", {0.2f, -0.12f}, {0.8f, 0.2f}, size * 0.22f);
    view->pointsContainer = Parts::Container(root, "PointsContainer");
    Parts::Picture(view->pointsContainer, "Star", ObjectiveIcons::PointsSprite(), Parts::ICON_MIN, Parts::ICON_MAX);
    Parts::Picture(view->pointsContainer, "Badge", ObjectiveIcons::WideBadgeSprite(), {0.0f, -0.12f}, {1.0f, 0.2f})->preserveAspect = false;
    view->pcText = Parts::Label(view->pointsContainer, "Goal", {0.02f, -0.12f}, {0.98f, 0.2f}, size * 0.22f);
    view->pointsContainer->SetActive(false);
    return view;
}

void ObjectiveUI::Prepare(int id, int count, int monsterId)
{
    // Null without an icon image; the later anchor changes test for that.
    auto* icon = ncSprite != nullptr ? ncSprite->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (id == static_cast<int>(OBJECTIVE_ID::MONSTER)) {
        Parts::Show(normalContainer, true);
        Parts::Show(pointsContainer, false);
        if (ncSprite != nullptr) {
            ncSprite->sprite = ObjectiveIcons::Monster(monsterSprites, monsterId);
        }
        // The monster picture is fitted to its own box, which is larger than the one for the other
        // icons.
        if (icon != nullptr) {
            icon->SetAnchors({0.07821062f, 0.02778505f}, {0.9197576f, 0.8835672f});
        }
        if (ncText != nullptr) {
            ncText->text = std::to_string(count);
        }
        return;
    }
    // Puts back the common icon box, which an earlier call for a monster may have replaced.
    if (icon != nullptr) {
        icon->SetAnchors(Parts::ICON_MIN, Parts::ICON_MAX);
    }
    // Exactly one container is visible from here on, as both are switched by the same flag.
    const bool points = id == static_cast<int>(OBJECTIVE_ID::POINTS);
    Parts::Show(normalContainer, !points);
    Parts::Show(pointsContainer, points);
    if (points) {
        if (pcText != nullptr) {
            pcText->text = std::to_string(count);
        }
        return;
    }
    if (ncSprite != nullptr) {
        ncSprite->sprite = ObjectiveIcons::Pick(ncSprites, ObjectiveIcons::WindowIndex(id), id);
    }
    if (ncText != nullptr) {
        ncText->text = std::to_string(count);
    }
}
