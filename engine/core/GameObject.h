#pragma once
// GameObject is a node of a scene: a name, its own active flag, a parent and ordered children, a
// transform and components. Roots belong to a scene; children belong to their parent. Objects are
// created with GameObject::Create and destroyed with engine::Destroy (deferred to the end of frame).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class Engine;

class GameObject final : public Object {
public:
    // Creates an active object at the local origin: under `parent` if given, else as a root of the
    // active scene. Needs a running Engine.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself, all its ancestors active and its scene loaded.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Synchronous: activating runs the first Awake and the OnEnable steps of this object and its
    // active children inside the call; deactivating runs OnDisable and stops their routines.
    // Activating an active object (or deactivating an inactive one) does nothing.
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    GameObject* Parent() const { return parent; }
    // Re-parents this object (null: to the root of its scene), as the last child. With
    // keepWorldPlacement the object stays where it is on screen; otherwise its local placement is
    // kept. A parent inside this object's own subtree is refused.
    void SetParent(GameObject* newParent, bool keepWorldPlacement = true);
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    std::vector<GameObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // This object or one of its descendants' ancestors is `ancestor` (an object is its own).
    bool IsChildOf(const GameObject* ancestor) const;

    // A direct child by name; "a/b" walks down by name. Inactive children are found too.
    GameObject* FindChild(std::string_view path) const;
    // The last direct child whose name contains `text`.
    GameObject* FindLastChildContaining(std::string_view text) const;
    // The first descendant (depth first, not this object) with this name.
    GameObject* FindDescendant(std::string_view name, bool includeInactive = true) const;
    // An active object with this name (or "a/b" path from a root) in any loaded scene.
    static GameObject* Find(std::string_view path);

    Scene* GetScene() const;
    // "Root/Child/Grandchild", for logs.
    std::string Path() const;
    bool IsDestroying() const { return destroying; }

    // Adds a component at run time. On an active object its Awake and OnEnable run inside this call;
    // its Start and first Update come in the next frame.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }

    // This object and its descendants, depth first; inactive objects only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // This object or its nearest ancestor having one.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o != nullptr; o = o->parent) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;

    explicit GameObject(std::string objectName);
    void AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const auto& child : children) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    GameObject* parent = nullptr;
    Scene* scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform transform{*this};
};

} // namespace engine

#include "engine/core/Component.h"
