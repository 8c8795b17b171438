#pragma once
// Scene owns a set of root game objects (and through them all their descendants). The engine has
// the active scene, replaced by SceneManager::LoadScene, and the persistent scene whose objects
// survive every scene change.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Engine;

class Scene {
public:
    explicit Scene(std::string sceneName, bool isPersistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsPersistent() const { return persistent; }
    // Objects are active in the hierarchy only while their scene is loaded; a scene being built is
    // not loaded yet, so nothing in it wakes before the builder has finished.
    bool IsLoaded() const { return loaded; }

    size_t RootCount() const { return roots.size(); }
    std::vector<GameObject*> RootObjects() const;
    // The first root with this name, active or not.
    GameObject* FindRoot(std::string_view rootName) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    std::string name;
    bool persistent;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace engine
