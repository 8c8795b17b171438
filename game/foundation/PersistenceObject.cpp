#include "game/foundation/PersistenceObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

PersistenceObject* PersistenceObject::instance = nullptr;

PersistenceObject::~PersistenceObject()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void PersistenceObject::Awake()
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
    runTimestamp = platform::DateTime::Now();
}
