/*
 * Keeps the order of siblings and looks objects up by name, while creation, re-parenting,
 * activation and attaching components go to the Engine. Siblings sit in one vector of owning
 * pointers, the parent's children or, for a root, the scene's roots, and their position there is
 * the sibling index. Create, SetParent and AttachComponent throw without a running engine;
 * SetActive then only stores the flag, and Find returns null.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject()
{
    // Children first, then components, while the transform still exists.
    children.clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    return Engine::Require().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    if (Engine* e = Engine::Current()) {
        e->RefreshActivation(*this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement)
{
    Engine::Require().Reparent(*this, newParent, keepWorldPlacement);
}

std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> out;
    out.reserve(children.size());
    for (const auto& c : children) {
        out.push_back(c.get());
    }
    return out;
}

// A linear search of the owning list. 0 also comes back for an object that is in no list, so it
// does not prove that the object is first.
int GameObject::SiblingIndex() const
{
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent != nullptr) {
        list = &parent->children;
    } else if (scene != nullptr) {
        list = &scene->roots;
    }
    if (list == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent != nullptr) {
        list = &parent->children;
    } else if (scene != nullptr) {
        list = &scene->roots;
    }
    if (list == nullptr || list->empty()) {
        return;
    }
    int from = SiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    // A negative or too large index means the last place. The target counts after removal: in A,
    // B, C, D, moving A to 2 erases it, leaving B, C, D, and inserts it before D, giving B, C, A,
    // D.
    int to = (index < 0 || index > last) ? last : index;
    if (from == to) {
        return;
    }
    // Moved out before the erase, which then drops an empty pointer; erasing the slot while it
    // still owned the object would delete it.
    std::unique_ptr<GameObject> self = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    for (const GameObject* o = this; o != nullptr; o = o->parent) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Takes the first match at each level and does not go back: with two children named a, a/b fails
// if only the second one has a b. An empty path gives null, and one trailing slash is ignored.
GameObject* GameObject::FindChild(std::string_view path) const
{
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        for (const auto& c : at->children) {
            if (c->name == part) {
                next = c.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindLastChildContaining(std::string_view text) const
{
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->name.find(text) != std::string::npos) {
            return it->get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view objectName, bool includeInactive) const
{
    // Looks at a child, then its whole subtree, before the next sibling. An inactive child hides
    // its subtree when inactive ones are excluded.
    for (const auto& c : children) {
        if (!includeInactive && !c->activeInHierarchy) {
            continue;
        }
        if (c->name == objectName) {
            return c.get();
        }
        if (GameObject* found = c->FindDescendant(objectName, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path)
{
    Engine* e = Engine::Current();
    if (e == nullptr || path.empty()) {
        return nullptr;
    }
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : {e->activeScene.get(), e->persistentScene.get()}) {
        for (const auto& root : scene->roots) {
            if (root->name != rootName || !root->activeInHierarchy) {
                continue;
            }
            // FindChild also returns inactive objects, so the result is tested again; an inactive
            // or missing match lets the search go on with the next root of that name.
            GameObject* at = slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
            if (at != nullptr && at->activeInHierarchy) {
                return at;
            }
        }
    }
    return nullptr;
}

Scene* GameObject::GetScene() const
{
    const GameObject* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return root->scene;
}

std::string GameObject::Path() const
{
    std::string path = name;
    for (const GameObject* p = parent; p != nullptr; p = p->parent) {
        path = p->name + "/" + path;
    }
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Engine::Require().AttachComponent(*this, std::move(component));
}

} // namespace engine
