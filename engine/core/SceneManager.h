#pragma once
// SceneManager is the game's door to scenes: named scene builders, the deferred scene change, the
// persistent scene, and the "first copy is the instance, a second copy destroys itself" helper.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class GameObject;

class SceneManager {
public:
    // A builder creates the scene's objects with GameObject::Create (they land in the scene being
    // built). Nothing wakes until the builder returns; then every object is activated in order.
    using Builder = std::function<void(Scene&)>;

    // On the current engine; registering a name again replaces its builder.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Takes effect at the end of the current frame (or before the next frame when called outside
    // one): the active scene's objects are disabled and destroyed (routines stopped, callbacks gone),
    // then the new scene is built and activated. The last request of a frame wins. An unknown name is
    // logged and ignored.
    static void LoadScene(const std::string& name);
    static bool IsLoadPending();

    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();
    static Scene& PersistentScene();

    // Moves a root object (a child is first detached, keeping its placement) to the persistent scene.
    static void DontDestroyOnLoad(GameObject* object);
};

// For scene-surviving singletons, from the component's Awake:
//     if (!engine::ClaimInstance(instance, this)) return;   // a second copy destroys itself
// The first claimant becomes `instance` and its object moves to the persistent scene (when
// `persistent`); later claimants destroy their whole object and return false.
template <typename T>
bool ClaimInstance(Ref<T>& instance, T* self, bool persistent = true)
{
    if (T* existing = instance.Get(); existing != nullptr && existing != self) {
        Destroy(self->GetGameObject());
        return false;
    }
    instance = self;
    if (persistent) {
        GameObject* root = self->GetGameObject();
        while (root->Parent() != nullptr) {
            root = root->Parent();
        }
        SceneManager::DontDestroyOnLoad(root);
    }
    return true;
}

} // namespace engine
