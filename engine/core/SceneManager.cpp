/*
 * Works on state held by the Engine: the scene builders, the pending load and the two scenes.
 * Loading only records a request here. The two yes-or-no queries answer false without a current
 * engine, while the other calls go through Engine::Require.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder)
{
    Engine::Require().sceneBuilders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name)
{
    Engine* e = Engine::Current();
    return e != nullptr && e->sceneBuilders.contains(std::string(name));
}

void SceneManager::LoadScene(const std::string& name)
{
    Engine& e = Engine::Require();
    // Checked before anything is stored, so a request for an unknown name leaves an earlier
    // pending one in place.
    if (!e.sceneBuilders.contains(name)) {
        log::Error("Cannot load scene '{}': no scene is registered under that name", name);
        return;
    }
    e.pendingScene = name;
    e.scenePending = true;
}

bool SceneManager::IsLoadPending()
{
    Engine* e = Engine::Current();
    return e != nullptr && e->scenePending;
}

Scene& SceneManager::ActiveScene() { return *Engine::Require().activeScene; }

const std::string& SceneManager::ActiveSceneName() { return Engine::Require().activeScene->Name(); }

Scene& SceneManager::PersistentScene() { return *Engine::Require().persistentScene; }

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr) {
        return;
    }
    Engine& e = Engine::Require();
    if (object->Parent() != nullptr) {
        log::Warning("DontDestroyOnLoad of '{}': only root objects survive; detaching it", object->Path());
        // Detach first, so that the object is a root when it moves; `true` keeps its world
        // placement.
        e.Reparent(*object, nullptr, true);
    }
    e.MoveToScene(*object, *e.persistentScene);
}

} // namespace engine
