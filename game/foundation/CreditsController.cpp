/*
 * Moves a camera from anchor to anchor, frame by frame, and scales its own object to the screen.
 * Start takes the last anchor as origin and the first as goal with 95% of the leg done, so the
 * tour opens by settling on the first stop. Each Update checks the screen size, advances the leg,
 * then looks for a tap.
 */
#include "game/foundation/CreditsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Fader.h"
#include "game/foundation/Library.h"

namespace {

constexpr float SLOW_PART = 0.95f;
constexpr int LEG_MS = 1000;
constexpr int SETTLE_MS = 40000;

} // namespace

float CreditsController::PictureScale(float orthographicSize, float width, float height)
{
    // The orthographic size is half the visible height: size 5 on a 1000 x 2000 screen gives 2 * 5
    // * 0.5 = 5 units. A height of zero counts as square.
    float aspect = height > 0.0f ? width / height : 1.0f;
    return aspect <= WIDE_ASPECT ? 2.0f * orthographicSize * aspect : 2.0f * orthographicSize * 1.3333334f;
}

void CreditsController::Start()
{
    actAnchor = static_cast<int>(anchors.size()) - 1;
    nextAnchor = 0;
    per = SLOW_PART;
    speed = Library::TimeToPerStep(SETTLE_MS, 60);
    if (engine::Camera* main = engine::Camera::Main()) {
        restOrthographicSize = main->orthographicSize;
    }
    // No real screen has this size, so the first CheckScaling always sets the scale.
    lastScreenSize = {-1, -1};
    CheckScaling();
}

void CreditsController::CheckScaling()
{
    engine::Vec2 size(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    if (size.x == lastScreenSize.x && size.y == lastScreenSize.y) {
        return;
    }
    lastScreenSize = size;
    float w = PictureScale(restOrthographicSize, size.x, size.y);
    GetTransform().SetLocalScale({w, w, w});
}

void CreditsController::Update()
{
    CheckScaling();
    UpdateCamera();
    if (engine::Input::GetPointerUp() && Fader::instance != nullptr) {
        // A tap while the curtain closes restarts its closing toward the map.
        Fader::instance->LoadScene("Map");
    }
}

void CreditsController::UpdateCamera()
{
    // Without anchors there is nowhere to go: the camera stays where the scene put it.
    if (anchors.empty() || myCamera == nullptr) {
        return;
    }
    int count = static_cast<int>(anchors.size());
    actAnchor = std::clamp(actAnchor, 0, count - 1);
    nextAnchor = std::clamp(nextAnchor, 0, count - 1);
    engine::Vec3 a = anchors[static_cast<size_t>(actAnchor)]->GetTransform().Position();
    engine::Vec3 b = anchors[static_cast<size_t>(nextAnchor)]->GetTransform().Position();
    // At per 0.5 the blend is already about 0.71, while z is -10 - 10 = -20, which doubles the
    // orthographic size below.
    float blend = std::sin(per * engine::PI / 2.0f);
    float z = REST_Z - 10.0f * std::sin(per * engine::PI);
    myCamera->GetTransform().SetPosition({a.x + (b.x - a.x) * blend, a.y + (b.y - a.y) * blend, z});
    if (auto* camera = myCamera->GetComponent<engine::Camera>(); camera != nullptr && restOrthographicSize > 0.0f) {
        camera->orthographicSize = restOrthographicSize * (-z / -REST_Z);
    }
    speed = per < SLOW_PART ? Library::TimeToPerStep(LEG_MS, 60) : Library::TimeToPerStep(SETTLE_MS, 60);
    per = Library::UpdatePer(per, 1.0f, speed);
    // The end of one leg and the start of the next are the same point and depth, so nothing jumps.
    if (per >= 1.0f) {
        actAnchor = nextAnchor;
        nextAnchor = (nextAnchor + 1) % count;
        per = 0.0f;
    }
}
