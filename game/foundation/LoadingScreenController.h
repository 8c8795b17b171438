#pragma once
// LoadingScreenController: the start-up scene's controller. Once the cross-scene object has done its
// first-frame work it waits half a second and goes through the curtain to the title, or straight to
// the level scene when the command line chose a level. On the web kind the curtain is held until the
// player is signed in to the backend with the social network; a failed sign-in, or no social login
// within WEB_LOGIN_WAIT_SECONDS of real time, lets it go on offline.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Responsibility: the move from the start-up scene to the first scene the player sees.
class LoadingScreenController : public engine::Component {
public:
    static constexpr float WEB_LOGIN_WAIT_SECONDS = 10.0f;

    // The move on has not been started yet.
    bool flag = true;
    // The web kind's sign-in has been asked for.
    bool webglOnlineProfileChecked = false;

    std::string TypeName() const override { return "LoadingScreenController"; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine LoadNextScene(std::string scene);
    void OnWebSignIn(bool error);
    void GoOnOffline(const char* why);

    bool webLocked = false;
    double webWaitStartedAt = 0.0;
};
