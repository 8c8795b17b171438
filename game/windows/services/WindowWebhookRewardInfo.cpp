/*
 * Builds a window around one OK button that opens a post's address, and handles its closing. The
 * button carries a click handler and a press handler, and opposite IsWeb checks let just one of
 * them act. The click path opens the post and finishes at once. The press path opens it and raises
 * closeOnMouseUp, which WindowUpdate turns into the same finish later.
 */
#include "game/windows/services/WindowWebhookRewardInfo.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Constans.h"
#include "game/map/MapController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/OpenURLInNewTab.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/ServiceLinks.h"
#include "game/windows/services/SettingsArt.h"
#include "platform/links/LinkRegistry.h"

namespace {

// Runs a handler on the press of its object (the OK button's web-kind path).
class PressRelay : public engine::Component, public engine::PointerHandler {
public:
    std::function<void()> onPress;
    void OnPointerDown(const engine::PointerEvent&) override
    {
        if (onPress) {
            onPress();
        }
    }
    std::string TypeName() const override { return "PressRelay"; }
};

} // namespace

WindowWebhookRewardInfo* WindowWebhookRewardInfo::Build(engine::GameObject* canvas)
{
    SettingsArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowWebhookRewardInfo", {0.08f, 0.3f}, {0.92f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowWebhookRewardInfo>();
    w->SetArea(area, {0.08f, 0.3f}, {0.92f, 0.7f}, {0.26f, 0.12f}, {0.74f, 0.86f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("A present for you!"));
    WindowParts::Picture(area, "Present", SettingsArt::PRESENT, {0.36f, 0.52f}, {0.64f, 0.84f})->preserveAspect = true;
    WindowParts::Label(area, "Info", WindowParts::Text("A present is waiting for you on our page. Go and get it!"),
                       WindowParts::TEXT_SIZE, {0.08f, 0.3f}, {0.92f, 0.52f});
    engine::Button* ok = WindowParts::TextButton(area, "Ok", WindowArt::BUTTON_GREEN, WindowParts::Text("Show me"),
                                                 {0.28f, 0.06f}, {0.72f, 0.27f}, [w] { w->OkClicked(); });
    // The relay sits on the button's own object beside the click handler, so one tap can reach
    // both; the checks in the two handlers keep the post from opening twice.
    ok->GetGameObject()->AddComponent<PressRelay>()->onPress = [w] { w->OkClickedWebGL(); };
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

std::string WindowWebhookRewardInfo::PostAddress()
{
    // The two branches differ in type, so the conditional makes a temporary string, which the
    // const reference keeps alive until the function returns. A missing map controller is never
    // dereferenced.
    const std::string& post = MapController::instance != nullptr ? MapController::instance->facebookPresentPostId : "";
    return Constans::facebookCommunityPostPrefix() + post;
}

void WindowWebhookRewardInfo::OkClicked()
{
    if (ServiceLinks::IsWeb() || !Acts()) {
        return;
    }
    platform::links::LinkRegistry::Get().Open(PostAddress());
    Done();
}

void WindowWebhookRewardInfo::OkClickedWebGL()
{
    if (!ServiceLinks::IsWeb() || !Acts()) {
        return;
    }
    OpenURLInNewTab::Open2(PostAddress());
    // The pointer is still down at this point, so Done is left to WindowUpdate.
    closeOnMouseUp = true;
}

void WindowWebhookRewardInfo::WindowUpdate()
{
    if (closeOnMouseUp && !engine::Input::GetPointer()) {
        // Cleared before Done, so one press finishes the window once and later frames do nothing.
        closeOnMouseUp = false;
        Done();
    }
}

void WindowWebhookRewardInfo::CloseClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}

// The shared end of both OK paths. CloseClicked closes with the same sound but logs no event, so
// the event counts only players who went to the post.
void WindowWebhookRewardInfo::Done()
{
    Close();
    PlayButtonSound();
    AnalyticsManager::LogFecebookPresentPopupShowMeTapped();
}
