/*
 * Builds a small scene by hand in which a window, its dimmer and the strip of counters can be
 * shown over a few pieces in the world. The camera and pieces come first, then the canvas with its
 * children, then the overlay that is given the window, dimmer, camera and strip, and last the
 * fader. The dimmer and window start inactive, and a test reaches the window and overlay through
 * the two public pointers that Build fills.
 */
#include "game/support/FlowDemoScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardArt.h"
#include "game/foundation/CoinsPanel.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/LivesPanel.h"
#include "game/foundation/SepiaEffect.h"
#include "game/foundation/TokensPanel.h"
#include "game/foundation/UIOverlay.h"

namespace gametest {

void FlowDemoScene::Build()
{
    // The board art is registered before the loop below asks it for chip sprites.
    BoardArt::Register();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    cameraObject->AddComponent<SepiaEffect>();
    // A few pieces in the world, to show the dimming and the sepia tone behind the window.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* piece = engine::GameObject::Create("Piece" + std::to_string(i));
        // The remainder picks one of three columns and the whole-number division one of two rows:
        // i = 4 gives column 1 and row 1, so x is 0 and y is -0.9.
        piece->GetTransform().SetLocalPosition({static_cast<float>(i % 3) * 1.6f - 1.6f, static_cast<float>(i / 3) * 1.6f - 2.5f, 0});
        piece->GetTransform().SetLocalScale({1.4f, 1.4f, 1});
        piece->AddComponent<engine::SpriteRenderer>()->sprite = BoardArt::ChipSprite(i + 1, false, false);
    }

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540, 960};
    // Below the strip that shows over windows.
    for (engine::GameObject* counter : {LivesPanel::Build(canvasObject)->GetGameObject(),
                                        TokensPanel::Build(canvasObject)->GetGameObject(),
                                        CoinsPanel::Build(canvasObject)->GetGameObject()}) {
        // Only y is changed, so the x that each panel's own Build chose is kept.
        counter->GetComponent<engine::RectTransform>()->anchoredPosition.y = -90;
    }

    engine::GameObject* dim = engine::GameObject::Create("Dim", canvasObject);
    dim->AddComponent<engine::RectTransform>()->Stretch();
    dim->AddComponent<engine::Image>();
    dim->SetActive(false);

    window = engine::GameObject::Create("Window", canvasObject);
    window->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -40}, {420, 300});
    window->AddComponent<engine::Image>("panel");
    engine::GameObject* title = engine::GameObject::Create("Title", window);
    title->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -60}, {380, 70});
    auto* text = title->AddComponent<engine::TextLabel>("No more lives");
    text->fontSize = 38;
    text->bold = true;
    text->color = engine::Color::FromBytes(38, 50, 72);
    window->SetActive(false);

    LivesCoinsPanel* strip = LivesCoinsPanel::Build(canvasObject);

    engine::GameObject* overlayObject = engine::GameObject::Create("UIOverlay");
    // The object stays inactive while the component is added and its fields are filled. It is
    // switched on only after the window, dimmer, camera and strip are all set, so whatever runs on
    // activation finds them in place.
    overlayObject->SetActive(false);
    overlay = overlayObject->AddComponent<UIOverlay>();
    overlay->windows.emplace_back(window);
    overlay->imageGO = dim;
    overlay->myCamera = cameraObject;
    overlay->livesCoinsPanel = strip->GetGameObject();
    overlayObject->SetActive(true);

    Fader::AddToScene();
}

} // namespace gametest
