#pragma once
// WindowAreSureDisconnect: asks before the profile is unlinked from the backend; on yes it signs out
// of the backend, the social network (the map forgets its friends) and the games service.

#include "engine/core/Ref.h"
#include "game/windows/WindowBase.h"

// Responsibility: the disconnect question and what follows it.
class WindowAreSureDisconnect : public WindowBase {
public:
    static constexpr const char* QUESTION = "Are you sure you want to disconnect? Your progress stays on this device.";

    static WindowAreSureDisconnect* Make(engine::GameObject* canvas, engine::GameObject* settingsWindow = nullptr);

    engine::Ref<engine::GameObject> settingsWindow;

    void DisconnectClicked();
    void CloseClicked();

    std::string TypeName() const override { return "WindowAreSureDisconnect"; }
};
