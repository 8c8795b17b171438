/*
 * Makes the UI objects that the objective views are assembled from and switches them on and off.
 * Container, Picture and Label each create a child under the given parent and return the piece the
 * caller goes on to adjust.
 */
#include "game/level/ObjectiveViewParts.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* ObjectiveViewParts::Container(engine::GameObject* parent, const std::string& name)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Image* ObjectiveViewParts::Picture(engine::GameObject* parent, const std::string& name,
                                           const std::string& sprite, engine::Vec2 anchorMin, engine::Vec2 anchorMax)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    // With no extra size the rectangle is exactly the anchor box, so the picture scales with its
    // parent.
    rt->sizeDelta = {0, 0};
    auto* image = o->AddComponent<engine::Image>(sprite);
    // The default suits icons; callers turn it off for badges and bars that must fill their box.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::TextLabel* ObjectiveViewParts::Label(engine::GameObject* parent, const std::string& name,
                                             engine::Vec2 anchorMin, engine::Vec2 anchorMax, float fontSize)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->sizeDelta = {0, 0};
    auto* label = o->AddComponent<engine::TextLabel>("");
    label->fontSize = fontSize;
    label->bold = true;
    label->color = engine::Color::FromBytes(38, 50, 72);
    label->shrinkToFit = true; // a long count shrinks rather than spills
    label->raycastTarget = false;
    return label;
}

void ObjectiveViewParts::Show(engine::GameObject* o, bool shown)
{
    // Tests the object's own flag, not whether a parent hides it, so a piece inside a hidden
    // container can still be prepared.
    if (o != nullptr && o->ActiveSelf() != shown) {
        o->SetActive(shown);
    }
}
