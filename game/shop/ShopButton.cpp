/*
 * Switches one map button between two looks and sends its click to the matching window. Prepare
 * picks the look, from Start and from later activations, and asSpecialOffer records it; Update and
 * OnClick both branch on that flag. Update only ever leaves the offer look, when the offer ends or
 * is bought, so a new offer appears only through Prepare or a direct call to SetAsSpecialOffer.
 */
#include "game/shop/ShopButton.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/SoundManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowSpecialOffer.h"
#include "game/windows/WindowBase.h"
#include "game/windows/WindowParts.h"

ShopButton* ShopButton::Build(engine::GameObject* parent)
{
    ShopArt::Register();
    engine::GameObject* root = engine::GameObject::Create("ShopButton", parent);
    root->AddComponent<engine::RectTransform>()->Place({1, 0}, {-90, 150}, {150, 150});
    auto* picture = root->AddComponent<engine::Image>(ShopArt::STALL);
    picture->preserveAspect = true;
    root->AddComponent<engine::Button>();
    // The new root has no "Icon" child, so Attach uses the image on the root itself.
    return Attach(root);
}

ShopButton* ShopButton::Attach(engine::GameObject* root)
{
    ShopArt::Register();
    engine::GameObject* icon = root->FindChild("Icon");
    if (icon != nullptr) {
        if (auto* picture = icon->GetComponent<engine::Image>()) {
            picture->sprite = ShopArt::STALL;
        }
    }
    engine::GameObject* ribbon = WindowParts::Box(root, "Discount", {-0.05f, 0.02f}, {1.05f, 0.3f});
    ribbon->AddComponent<engine::Image>(ShopArt::RIBBON)->borderScale = 0.5f;
    engine::TextLabel* label =
        WindowParts::Label(ribbon, "Text", "", WindowParts::SMALL_SIZE, {0.05f, 0.05f}, {0.95f, 0.95f}, engine::Color::White());
    label->outlineWidth = 0.08f;
    engine::TextLabel* time =
        WindowParts::Label(root, "Timer", "", WindowParts::SMALL_SIZE, {-0.2f, -0.2f}, {1.2f, 0.02f}, engine::Color::White());
    time->outlineWidth = 0.12f;
    // The fields below are filled after the component exists; Awake and the first OnEnable read
    // none of them. The two window references are left for the caller to set.
    auto* button = root->AddComponent<ShopButton>();
    button->image = icon != nullptr ? icon : root;
    button->discount = ribbon;
    button->timer = time->GetGameObject();
    // Index 0 is the shop look and 1 the offer look, as the two SetAs methods read them.
    button->sprites = {ShopArt::STALL, ShopArt::GIFT};
    return button;
}

void ShopButton::Awake()
{
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        button->AddListener([this] { OnClick(); });
    }
}

void ShopButton::OnEnable()
{
    // The first activation is followed by Start, which prepares the look.
    if (firstEnable) {
        firstEnable = false;
        return;
    }
    // Picks up an offer that began or ended while the button was inactive.
    Prepare();
}

void ShopButton::Start() { Prepare(); }

void ShopButton::Prepare()
{
    if (SpecialOffersManager::ShuldShowActOffer()) {
        SetAsSpecialOffer();
    } else {
        SetAsShop();
    }
}

void ShopButton::SetAsSpecialOffer()
{
    if (auto* picture = image.Get() != nullptr ? image.Get()->GetComponent<engine::Image>() : nullptr) {
        picture->sprite = sprites[1];
    }
    WindowParts::Show(discount.Get(), true);
    WindowParts::Show(timer.Get(), true);
    const SpecialOffer* offer = SpecialOffersManager::ActOffer();
    engine::GameObject* discountObject = discount.Get();
    engine::GameObject* text = discountObject != nullptr ? discountObject->FindChild("Text") : nullptr;
    // Without a "Text" child the label is looked for on the discount object itself.
    if (engine::TextLabel* label = WindowParts::LabelOf(text != nullptr ? text : discountObject)) {
        label->text = fmt::format("{}%", offer != nullptr ? offer->discount : 0);
    }
    asSpecialOffer = true;
    // Forces the next Tick to report a change; otherwise an unchanged second would leave the label
    // unwritten.
    countdown.Reset();
    // The starting point for Update, which reacts only when this value changes, not to an offer
    // already bought when the look was chosen.
    specialOfferBought = SpecialOffersManager::OfferBought();
    UpdateTimer();
}

void ShopButton::SetAsShop()
{
    if (auto* picture = image.Get() != nullptr ? image.Get()->GetComponent<engine::Image>() : nullptr) {
        picture->sprite = sprites[0];
    }
    WindowParts::Show(discount.Get(), false);
    WindowParts::Show(timer.Get(), false);
    asSpecialOffer = false;
}

void ShopButton::UpdateTimer()
{
    // Tick is true only when the text changed, so the label is not rewritten every frame.
    if (countdown.Tick(SpecialOffersManager::OfferEndTimestamp())) {
        if (engine::TextLabel* label = WindowParts::LabelOf(timer.Get())) {
            label->text = countdown.Text();
        }
    }
}

void ShopButton::Update()
{
    if (!asSpecialOffer) {
        return;
    }
    UpdateTimer();
    // Compares the clock, not the countdown, which cuts off the fraction: with half a second left
    // it already shows 00:00:00 while the offer still runs.
    if (platform::DateTime::Now() > SpecialOffersManager::OfferEndTimestamp()) {
        SetAsShop();
        return;
    }
    const bool offerBought = SpecialOffersManager::OfferBought();
    if (offerBought != specialOfferBought) {
        specialOfferBought = offerBought;
        if (offerBought && SpecialOffersManager::ShuldHideOfferAfterBuy()) {
            SetAsShop();
        }
    }
}

void ShopButton::OnClick()
{
    if (!asSpecialOffer) {
        WindowBase::Open(shopWindow.Get());
    } else {
        engine::GameObject* window = specialOfferWindow.Get();
        auto* offer = window != nullptr ? window->GetComponent<WindowSpecialOffer>() : nullptr;
        // Prepare can refuse, and then the window stays closed; the click sound below plays either
        // way.
        if (offer != nullptr && offer->Prepare()) {
            offer->Open();
        }
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}
