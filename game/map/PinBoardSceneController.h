#pragma once
// PinBoardSceneController: the gallery scene's controller: the board set of the current orientation,
// the presentation of a new photograph (zoomed at once, its claim button paying 25 coins, or 15 after
// a photograph not paid in full), the close button of a zoomed picture, and Back to the map.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class ParticleSystem;
class TextLabel;
} // namespace engine

class PinBoardController;

// Responsibility: the gallery's start, orientation, claim, close and back.
class PinBoardSceneController : public engine::Component {
public:
    static constexpr const char* HIDE_CLIP = "tutorialTipDownBack";
    static constexpr const char* BACK_CLIP = "backPulse";

    static PinBoardSceneController* instance;

    PinBoardController* boardLandscape = nullptr;
    engine::GameObject* nextButtonLandscape = nullptr;
    engine::GameObject* prevButtonLandscape = nullptr;
    engine::GameObject* backButtonLandscape = nullptr;
    PinBoardController* boardPortrait = nullptr;
    engine::GameObject* nextButtonPortrait = nullptr;
    engine::GameObject* prevButtonPortrait = nullptr;
    engine::GameObject* backButtonPortrait = nullptr;
    engine::GameObject* claimButtonPanel = nullptr;
    engine::GameObject* closeButtonPanel = nullptr;
    engine::GameObject* rewardTextGO = nullptr;
    engine::ParticleSystem* coinsParticle = nullptr;

    engine::AnimationPlayer* claimButtonAnimation = nullptr;
    engine::AnimationPlayer* closeButtonAnimation = nullptr;
    engine::TextLabel* rewardText = nullptr;
    bool hideClaimButton = false;
    bool hideCloseButton = false;
    int lastFocusedPicture = 0;
    engine::Vec2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;

    ~PinBoardSceneController() override;

    void ClaimTapped();
    void CloseTapped();
    void BackTapped();
    void SetGuiMode(bool atStart);
    void AfterProfileMerge(bool animalsProgressUpdate);
    bool CloseButtonInactive() const;
    void ShowCloseButton();
    bool CloseButtonHiden() const;
    void UpdateCheats() {}
    PinBoardController* Current() const;
    // The reward of the presented picture.
    int Reward() const;

    std::string TypeName() const override { return "PinBoardSceneController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool ButtonsBusy() const;
    bool claimed = false;
    bool backTapped = false;
    bool bigReward = false;
    int mergeListener = 0;
};
