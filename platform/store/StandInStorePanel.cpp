/*
 * Draws a sheet with two buttons and keeps it in step with the store by polling. Create builds the
 * object tree; Update then shows the sheet while a purchase awaits a decision and hides it
 * otherwise. A button press goes through Answer to the store's Decide, and the next Update sees
 * the changed state. The store is looked up anew each time, so it can be replaced without telling
 * the panel.
 */
#include "platform/store/StandInStorePanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "platform/store/StandInStore.h"
#include "platform/store/StoreRegistry.h"

namespace platform::store {

namespace {

// Null when no store has been made yet or when the current one is of another type, so callers have
// to check.
StandInStore* StandIn()
{
    return dynamic_cast<StandInStore*>(StoreRegistry::Current());
}

engine::GameObject* MakeButton(engine::GameObject* parent, const char* name, const char* sprite, const char* text,
                               engine::Vec2 position)
{
    auto* button = engine::GameObject::Create(name, parent);
    button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, {200, 72});
    button->AddComponent<engine::Image>(sprite);
    button->AddComponent<engine::Button>();
    auto* caption = engine::GameObject::Create("Caption", button);
    caption->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = caption->AddComponent<engine::TextLabel>(text);
    label->fontSize = 30;
    label->bold = true;
    return button;
}

} // namespace

engine::GameObject* StandInStorePanel::Create()
{
    auto* root = engine::GameObject::Create("StandInStorePanel");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 30000;
    canvas->referenceResolution = {540, 960};
    // The component sits on the root rather than on the sheet, so hiding the sheet leaves the
    // object that polls active.
    auto* self = root->AddComponent<StandInStorePanel>();

    self->panel = engine::GameObject::Create("Sheet", root);
    self->panel->AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = self->panel->AddComponent<engine::Image>("white");
    shade->color = engine::Color(0, 0, 0, 0.6f);
    self->panel->AddComponent<engine::OpacityGroup>()->blockInput = true;

    auto* sheet = engine::GameObject::Create("Panel", self->panel);
    sheet->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {480, 340});
    sheet->AddComponent<engine::Image>("panel");
    auto* text = engine::GameObject::Create("Caption", sheet);
    text->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -100}, {440, 160});
    self->caption = text->AddComponent<engine::TextLabel>("");
    self->caption->fontSize = 28;
    self->caption->color = engine::Color::FromBytes(38, 50, 72);
    self->caption->wrap = true;

    // The button callbacks go through a Ref and test it, instead of capturing the raw pointer,
    // which they could outlive.
    engine::Ref<StandInStorePanel> ref(self);
    MakeButton(sheet, "Approve", "button_green", "Approve", {-110, -100})
        ->GetComponent<engine::Button>()
        ->AddListener([ref] {
            if (auto* p = ref.Get()) {
                p->Answer(true);
            }
        });
    MakeButton(sheet, "Decline", "button_red", "Decline", {110, -100})
        ->GetComponent<engine::Button>()
        ->AddListener([ref] {
            if (auto* p = ref.Get()) {
                p->Answer(false);
            }
        });
    // Hidden until Update finds a waiting purchase.
    self->panel->SetActive(false);
    engine::SceneManager::DontDestroyOnLoad(root);
    return root;
}

void StandInStorePanel::Answer(bool approve)
{
    if (StandInStore* store = StandIn()) {
        store->Decide(approve);
    }
}

void StandInStorePanel::Update()
{
    StandInStore* store = StandIn();
    bool waiting = store != nullptr && store->AwaitingDecision();
    if (waiting) {
        const std::string& id = store->AwaitingProduct();
        // The text is rebuilt only when the product changes or the sheet was hidden. The second
        // test matters when the same product is bought twice in a row: the id still equals
        // `shown`, yet the sheet must open again.
        if (id != shown || !panel->ActiveSelf()) {
            shown = id;
            auto product = store->FindProduct(id);
            // An id without a registered product is shown as it is, with no price.
            caption->text = fmt::format("Test store\n\n{}\n{}", product ? product->localizedTitle : id,
                                        product ? product->localizedPriceString : "");
            panel->SetActive(true);
        }
    } else if (panel->ActiveSelf()) {
        panel->SetActive(false);
    }
}

} // namespace platform::store
