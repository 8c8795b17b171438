/*
 * Puts two developer text lines on one canvas that survives scene changes. InstallOverlays creates
 * the canvas and hands the build component and the frame-time component a label each. After that,
 * this class's Update writes the build text and positions both lines, while the frame-time
 * component fills in just its own text. Both components must stay on the same object, because the
 * second line is found through GetComponent.
 */
#include "game/devtools/InternalBuildVersionDisplay.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/devtools/FPSDisplay.h"
#include "game/foundation/Constans.h"
#include "platform/backend/BackendRegistry.h"

namespace {

// Above the curtain, so the lines stay readable through scene changes.
constexpr int OVERLAY_SORTING_ORDER = 20000;

engine::TextLabel* OverlayLabel(engine::GameObject* canvas, const std::string& name)
{
    engine::GameObject* o = engine::GameObject::Create(name, canvas);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Anchors and pivot share the top left corner, so PlaceLine can give offsets from there, with
    // y negated to go down.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    auto* label = o->AddComponent<engine::TextLabel>("");
    // The line's colour is (1, 1, 1.5): clamped, plain white.
    label->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    label->alignment = engine::text::HAlign::LEFT;
    label->verticalAlignment = engine::text::VAlign::TOP;
    label->wrap = false;
    label->richText = false;
    return label;
}

// One line at (x, y) from the top left, as wide as the screen and a fiftieth of its height high.
void PlaceLine(engine::TextLabel* label, float x, float y)
{
    int w = engine::Screen::Width();
    // Integer division: a height of 1920 gives 38, and Update repeats the expression to put the
    // second line at 5 + 38 = 43.
    int lineHeight = engine::Screen::Height() / 50;
    auto* rect = label->GetGameObject()->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {static_cast<float>(w), static_cast<float>(lineHeight)};
    label->fontSize = static_cast<float>(lineHeight);
}

bool SignedIn()
{
    // A std::exception from the backend counts as signed out, so the line still shows, ending in
    // GS0.
    try {
        return platform::backend::BackendRegistry::Get().IsAuthenticated();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::string InternalBuildVersionDisplay::Text(const std::string& version, bool signedIn)
{
    return version + "_146" + "_GP" + "_GS" + (signedIn ? "1" : "0");
}

void InternalBuildVersionDisplay::InstallOverlays()
{
    if (!Constans::DeveloperToolsOn()) {
        return;
    }
    engine::GameObject* canvasObject = engine::GameObject::Create("DeveloperOverlays");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = OVERLAY_SORTING_ORDER;
    canvasObject->AddComponent<InternalBuildVersionDisplay>()->label = OverlayLabel(canvasObject, "BuildVersion");
    canvasObject->AddComponent<FPSDisplay>()->label = OverlayLabel(canvasObject, "FrameTime");
    engine::SceneManager::DontDestroyOnLoad(canvasObject);
}

void InternalBuildVersionDisplay::Update()
{
    if (label == nullptr) {
        return;
    }
    label->SetText(Text(engine::Application::Version(), SignedIn()));
    // Placed again on each update, so the lines follow a change of screen size.
    PlaceLine(label, 5, 5);
    // The frame-time line sits right below, so the two never cover each other.
    if (auto* fps = GetGameObject()->GetComponent<FPSDisplay>(); fps != nullptr && fps->label != nullptr) {
        PlaceLine(fps->label, 5, 5 + static_cast<float>(engine::Screen::Height() / 50));
    }
}
