#pragma once
// WebhookRewardRequestManager: the scene-surviving object that asks the reward web hook for the
// player's rewards. Made by the start-up; its requests come with the web-hook rewards.

#include <string>

#include "engine/core/Component.h"

// Responsibility: the one web-hook requester of the run.
class WebhookRewardRequestManager : public engine::Component {
public:
    static WebhookRewardRequestManager* instance;

    // A request is under way.
    bool busy = false;

    ~WebhookRewardRequestManager() override;

    std::string TypeName() const override { return "WebhookRewardRequestManager"; }

protected:
    void Awake() override;
};
