#pragma once
// WindowSettings: the level's menu: the level's number, the sound and music switches, and quitting
// (at once before the first move, through the give-up window after it). Its handlers have no
// closing guard; the shop can close it and reopen it.

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/Closeable.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: the settings and the way out of a running level.
class WindowSettings : public WindowBase, public Closeable {
public:
    static WindowSettings* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> soundToggleGO, musicToggleGO;
    engine::Ref<engine::TextLabel> headerText;
    // Asks before a started level is left; without one the level is left at once.
    engine::Ref<engine::GameObject> giveUpWindow;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* musicToggle = nullptr;

    static void SetToggleValue(engine::Toggle* toggle, bool value);

    void QuitLevelClicked();
    void CloseClicked();
    void ToggleChanged();
    void Close() override { WindowBase::Close(); }

    std::string TypeName() const override { return "WindowSettings"; }

protected:
    void Awake() override;
    void OnOpening() override;
};
