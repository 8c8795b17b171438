/*
 * Creates scenes and looks up their root objects; the roots stay owned by the scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string sceneName, bool isPersistent) : name(std::move(sceneName)), persistent(isPersistent) {}

// Defined here because destroying `roots` needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

// The list is a snapshot, so later changes to the roots don't affect it.
std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) {
        out.push_back(r.get());
    }
    return out;
}

GameObject* Scene::FindRoot(std::string_view rootName) const
{
    for (const auto& r : roots) {
        if (r->Name() == rootName) {
            return r.get();
        }
    }
    return nullptr;
}

} // namespace engine
