#pragma once
// Fader: the curtain through which every scene change goes. It closes over the screen, waits a frame,
// may show an interstitial before the level scene, records the scene names in the cross-scene object
// and has the engine load the new scene; the new scene's curtain starts closed, holds five frames and
// opens. Code that must not run under a moving curtain asks FadedOut().

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class RectTransform;
class TextLabel;
} // namespace engine

// Responsibility: the scene change with its curtain and the interstitial before a level.
class Fader : public engine::Component {
public:
    // The curtain of the newest scene.
    static Fader* instance;
    // True at program start; the first curtain that starts clears it and starts hidden.
    static bool firstRun;

    static constexpr const char* INTERSTITIAL_PLACEMENT = "InterstitialBeforeLevel";
    // Far above every other canvas of a scene.
    static constexpr int SORTING_ORDER = 10000;

    // Builds a curtain on its own top canvas in the scene being built and returns it.
    static Fader* AddToScene(bool firstScene = false);

    ~Fader() override;

    engine::RectTransform* container = nullptr;
    engine::Image* childImage = nullptr;
    engine::Image* childPaw = nullptr;
    engine::TextLabel* childText = nullptr;
    bool firstScene = false;
    // While true a closed curtain does not load its scene.
    bool locked = false;
    // Real seconds after which a closed curtain stops waiting for an interstitial.
    float waitLimitSeconds = 60.0f;

    float per = 0.0f;
    float dPer = 0.0f;
    int frames = 5;
    std::string sceneToLoad;
    bool adsInProgress = false;
    bool adsChecked = false;
    bool waitFrame = false;

    // Starts a change to the named scene; false (logged, nothing changes) for a scene not registered.
    bool LoadScene(const std::string& scene);
    // The curtain is open and idle.
    bool FadedOut() const { return per == 0.0f && dPer == 0.0f; }
    void OnInterstitialClosed();

    void SetAlpha(float alpha);
    void SetPosition(float pos);

    std::string TypeName() const override { return "Fader"; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void CheckAds();
    void ResetAdFlags();
    engine::Routine CloseAfterInterstitial();

    engine::Subscription interstitialSubscription;
    engine::Subscription pauseSubscription;
    double waitStartedAt = 0.0;
};
