/*
 * Keeps option texts with one selected index, and builds the open list on demand as a separate
 * object tree under the root canvas. A tap on the field toggles that tree; a tap on an item closes
 * it and hands the item's index to SetValue, which fires the event. LateUpdate copies the selected
 * text into the label, so the setters leave the label alone. As the tree does not hang under the
 * field, disabling or destroying the field has to close it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Dropdown::Awake()
{
    GameObject* o = GetGameObject();
    if (o->GetComponent<Image>() == nullptr) {
        o->AddComponent<Image>();
    }
    GameObject* child = o->FindChild("Label");
    if (child == nullptr) {
        child = GameObject::Create("Label", o);
        auto* rt = child->AddComponent<RectTransform>();
        rt->Stretch();
        // Under stretched anchors the delta acts as a margin: a 160 by 30 field gives a 148 by 26
        // label, 6 units in at the sides and 2 above and below.
        rt->sizeDelta = {-12, -4};
    }
    label = child->GetComponent<TextLabel>();
    if (label == nullptr) {
        label = child->AddComponent<TextLabel>();
        label->color = itemTextColor;
    }
    label->raycastTarget = false;
    label->wrap = false;
}

void Dropdown::SetOptions(std::vector<std::string> values)
{
    options = std::move(values);
    // Clamp measures the new options, so it comes after the move. An open list still shows the old
    // ones and is closed, not rebuilt.
    value = Clamp(value);
    if (IsOpen()) {
        Hide();
    }
}

int Dropdown::Clamp(int index) const
{
    // std::clamp needs low <= high, and no options would make the high end -1. With three options,
    // 5 gives 2 and -1 gives 0.
    if (options.empty()) {
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index)
{
    // Clamping comes before the comparison, so an index past the end fires nothing when the last
    // option is already selected.
    index = Clamp(index);
    if (index == value) {
        return;
    }
    value = index;
    onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) { value = Clamp(index); }

std::string Dropdown::SelectedText() const
{
    return options.empty() ? std::string() : options[static_cast<size_t>(value)];
}

int Dropdown::IndexOf(const std::string& option) const
{
    auto it = std::find(options.begin(), options.end(), option);
    return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

bool Dropdown::IsInteractable() const
{
    return interactable && GetGameObject() != nullptr && OpacityGroup::IsInteractable(*GetGameObject());
}

void Dropdown::OnPointerClick(const PointerEvent&)
{
    if (IsOpen()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show()
{
    if (IsOpen() || !IsInteractable() || !IsActiveAndEnabled() || options.empty()) {
        return;
    }
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    Canvas* canvas = Canvas::RootOf(*GetGameObject());
    if (rt == nullptr || canvas == nullptr) {
        return;
    }
    // The list is the root canvas's last child, so that it is drawn and hit over everything; it
    // fills the screen to catch the tap that closes it.
    GameObject* root = canvas->GetGameObject();
    GameObject* blocker = GameObject::Create(GetGameObject()->Name() + " List", root);
    blocker->AddComponent<RectTransform>()->Stretch();
    auto* shade = blocker->AddComponent<Image>();
    // Image::Draw skips a fully transparent image, but raycastTarget is still on, so it catches
    // taps.
    shade->color = Color(0, 0, 0, 0);
    // The buttons sit outside the field's own objects, so they reach it through a Ref tested on
    // each tap.
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->AddListener([self] {
        if (Dropdown* d = self.Get()) {
            d->Hide();
        }
    });
    list = blocker;

    // Items in the root canvas's units, below the field (above it when there is no room below).
    Rect screen = rt->ScreenRect();
    Transform& rootTransform = root->GetTransform();
    Vec3 lo = rootTransform.InverseTransformPoint({screen.XMin(), screen.YMin(), 0});
    Vec3 hi = rootTransform.InverseTransformPoint({screen.XMax(), screen.YMax(), 0});
    float w = hi.x - lo.x;
    float h = hi.y - lo.y;
    auto count = static_cast<float>(options.size());
    float top = lo.y;
    // Three options, h = 40 and a field from y 100 to 140: the list would end at 100 - 120 = -20,
    // so top becomes 140 + 120 = 260 if the canvas is that high. The items then start at 220, 180
    // and 140, the last one resting on the field.
    if (top - h * count < 0 && hi.y + h * count <= canvas->RootRect().height) {
        top = hi.y + h * count;
    }
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), blocker);
        item->AddComponent<RectTransform>()->Place({0, 0}, {lo.x, top - h * static_cast<float>(i + 1)}, {w, h}, {0, 0});
        auto* back = item->AddComponent<Image>();
        back->color = static_cast<int>(i) == value ? Color(listColor.r * 0.85f, listColor.g * 0.9f, listColor.b, 1) : listColor;
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // The list closes first, so a handler of the changed event finds IsOpen false.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject* text = GameObject::Create("Text", item);
        auto* trt = text->AddComponent<RectTransform>();
        trt->Stretch();
        auto* itemLabel = text->AddComponent<TextLabel>(options[i]);
        itemLabel->color = itemTextColor;
        itemLabel->wrap = false;
        if (label != nullptr) {
            itemLabel->fontSize = label->fontSize;
        }
    }
    // Places the new objects at once instead of leaving them at their default rectangles.
    canvas->Layout();
}

void Dropdown::Hide()
{
    if (GameObject* o = list.Get()) {
        o->SetActive(false);
        Destroy(o);
    }
    list = Ref<GameObject>();
}

GameObject* Dropdown::Item(int index) const
{
    GameObject* o = list.Get();
    return o != nullptr ? o->FindChild("Item " + std::to_string(index)) : nullptr;
}

void Dropdown::LateUpdate()
{
    if (label != nullptr) {
        std::string shown = SelectedText();
        if (label->text != shown) {
            label->text = shown;
        }
    }
}

void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnDestroy() { Hide(); }

} // namespace engine
