#include "platform/ads/StandInAdsScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdsRegistry.h"
#include "platform/ads/StandInAds.h"

namespace platform::ads {

namespace {
// Null when no kit was made yet and also when the kit in place is of another class. Looked up
// afresh on each use, so replacing the kit leaves no stale pointer here.
StandInAds* StandIn() { return dynamic_cast<StandInAds*>(AdsRegistry::Current()); }
} // namespace

engine::GameObject* StandInAdsScreen::Create()
{
    auto* root = engine::GameObject::Create("StandInAdsScreen");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 31000;
    canvas->referenceResolution = {540, 960};
    auto* self = root->AddComponent<StandInAdsScreen>();

    self->screen = engine::GameObject::Create("Ad", root);
    self->screen->AddComponent<engine::RectTransform>()->Stretch();
    self->screen->AddComponent<engine::Image>("gradient_sky");
    self->screen->AddComponent<engine::OpacityGroup>()->blockInput = true;

    auto* titleObject = engine::GameObject::Create("Title", self->screen);
    titleObject->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 60}, {480, 200});
    self->title = titleObject->AddComponent<engine::TextLabel>("");
    self->title->fontSize = 34;
    self->title->bold = true;
    auto* countObject = engine::GameObject::Create("Countdown", self->screen);
    countObject->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -80}, {300, 80});
    self->countdown = countObject->AddComponent<engine::TextLabel>("");
    self->countdown->fontSize = 44;
    self->countdown->bold = true;

    auto* close = engine::GameObject::Create("Close", self->screen);
    close->AddComponent<engine::RectTransform>()->Place({1, 1}, {-50, -50}, {72, 72});
    close->AddComponent<engine::Image>("button_red");
    close->AddComponent<engine::Button>()->AddListener([] {
        if (StandInAds* ads = StandIn()) {
            ads->CloseScreen();
        }
    });
    auto* cross = engine::GameObject::Create("Caption", close);
    cross->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = cross->AddComponent<engine::TextLabel>("X");
    label->fontSize = 34;
    label->bold = true;

    // Only the child is switched off. The component sits on the root, so its Update goes on
    // running and can bring the ad up.
    self->screen->SetActive(false);
    engine::SceneManager::DontDestroyOnLoad(root);
    return root;
}

void StandInAdsScreen::Update()
{
    StandInAds* ads = StandIn();
    if (ads == nullptr || !ads->Showing()) {
        if (screen->ActiveSelf()) {
            screen->SetActive(false);
        }
        return;
    }
    ads->AdvanceScreen(engine::Time::UnscaledDeltaTime());
    // Read after AdvanceScreen, so the countdown includes this frame.
    const auto& ad = *ads->Showing();
    bool rewarded = ad.type == AdType::REWARDED_VIDEO;
    title->text = fmt::format("Test {}\n{}", rewarded ? "rewarded video" : "interstitial", ad.placement);
    // Rounded up for display: after 0.2 seconds 4.8 are left and "5" shows, after 4.3 seconds "1".
    // At exactly 5 nothing is left and the end text appears, the same limit at which CloseScreen
    // grants the reward.
    double left = StandInAds::WINDOW_AD_SECONDS - ad.seconds;
    countdown->text = left > 0 ? fmt::format("{}", static_cast<int>(std::ceil(left)))
                               : std::string(rewarded ? "Reward earned" : "Done");
    // Switched on after the texts are set, so the previous ad's texts do not show.
    if (!screen->ActiveSelf()) {
        screen->SetActive(true);
    }
}

} // namespace platform::ads
