#pragma once
// MapController: the map scene's controller. What the HUD counters read of it: whether a reward
// window is open and the token count the map shows.

#include <string>

#include "engine/core/Component.h"

// Responsibility: the map scene's state that the counters outside the map follow.
class MapController : public engine::Component {
public:
    // Set while the map scene runs; null elsewhere.
    static MapController* instance;

    ~MapController() override;

    // The token count the map shows (it lags the profile while token flights land).
    int tokensCount = 0;
    // Set after a profile merge lowered the tokens; the token counter clears it when it has jumped.
    bool tokensCountChangedAfterProfileMerge = false;
    // A present of the reward web hook waits in this community post; the present button shows it.
    std::string facebookPresentPostId;
    bool needShowFacebookPresent = false;

    // True while the daily-reward, special-offer or chest reward window is open.
    bool AnyRewardWindowActive() const { return rewardWindowActive; }
    void SetRewardWindowActive(bool value) { rewardWindowActive = value; }

    std::string TypeName() const override { return "MapController"; }

protected:
    void Awake() override { instance = this; }

private:
    bool rewardWindowActive = false;
};
