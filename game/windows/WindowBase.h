#pragma once
// WindowBase: what every pop-up window shares: opening through Open() with one activation step per
// change from inactive to active (the fall-down clip, the opening sound, the window's own step),
// Close() with the fade-out clip and the closing guard, hiding itself once that clip has stopped, the
// layout watcher that re-lays the window out when the orientation flips, and drawing on top of the
// windows opened before it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

// Responsibility: one window's opening, closing, guard and layout, the same for every window.
class WindowBase : public engine::Component {
public:
    static constexpr const char* OPEN_CLIP = "panelFallDown";
    static constexpr const char* CLOSE_CLIP = "fadeOut";
    static constexpr float OPEN_SECONDS = 0.35f;
    static constexpr float CLOSE_SECONDS = 0.25f;
    static constexpr double OUT_OF_MOVES_MUTE_SECONDS = 2.25;

    // The sound a window makes when it opens.
    enum class OpenSound { WINDOW_APEAR, NONE, OUT_OF_MOVES };

    // Carries the animation player with the two clips; the window's own object when not set.
    engine::Ref<engine::GameObject> goWithAnimation;
    OpenSound openSound = OpenSound::WINDOW_APEAR;
    // The main panel and its anchors in the two layouts (the default layout step places it).
    engine::Ref<engine::GameObject> area;
    engine::Vec2 portraitMin{0.05f, 0.2f}, portraitMax{0.95f, 0.8f};
    engine::Vec2 landscapeMin{0.22f, 0.06f}, landscapeMax{0.78f, 0.94f};
    void SetArea(engine::GameObject* panel, engine::Vec2 pMin, engine::Vec2 pMax, engine::Vec2 lMin, engine::Vec2 lMax);

    // Opens the window: an inactive one is activated; a closing one runs its activation step again
    // (so it stays); an open one is left as it is. Either way it is drawn above the other windows.
    void Open();
    // Opens the window of a window object (or simply activates an object that holds none).
    static void Open(engine::GameObject* window);
    // The window component of a window object, whatever the order of its components; null if none.
    static WindowBase* Of(engine::GameObject* window);

    // Starts closing: the fade-out clip plays and taps on guarded handlers are ignored until the
    // window opens again. Closing a closing window plays the clip again.
    virtual void Close();

    bool IsOpen() const;
    bool IsClosing() const { return closeing; }
    GUI_MODE GuiMode() const { return lastGuiMode; }

    std::string TypeName() const override { return "WindowBase"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() final;

    // The window's own step of its activation, before the clip and the sound.
    virtual void OnOpening() {}
    // After the clip and the sound have started.
    virtual void OnOpened() {}
    // At the start of Close().
    virtual void OnClosing() {}
    // At deactivation (closed, or the object hidden by its scene).
    virtual void OnClosed() {}
    // The window's own per-frame work, after the closing test (not run on the frame it hides).
    virtual void WindowUpdate() {}
    // Places the window's panels for a layout mode; runs at each opening and each orientation flip.
    virtual void ApplyLayout(GUI_MODE mode);

    // The guard of ordinary handlers: false while the window closes (or is not open).
    bool Acts() const { return IsOpen() && !closeing; }
    // The interface button sound.
    static void PlayButtonSound();
    // Measures the screen and lays the window out for its orientation.
    void SetGuiMode();

    engine::AnimationPlayer* myAnimation = nullptr;
    bool closeing = false;
    engine::Vec2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;

private:
    void Activation();
    void BringToFront();
};
