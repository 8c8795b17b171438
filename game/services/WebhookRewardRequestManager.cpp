#include "game/services/WebhookRewardRequestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

WebhookRewardRequestManager* WebhookRewardRequestManager::instance = nullptr;

WebhookRewardRequestManager::~WebhookRewardRequestManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void WebhookRewardRequestManager::Awake()
{
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
}
