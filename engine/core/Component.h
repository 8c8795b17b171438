#pragma once
// Component is the base of behaviour attached to a game object. The engine calls its steps:
//   Awake      once, when its object is first active in the hierarchy (even if the component is
//              disabled); inside the SetActive / AddComponent call that caused it
//   OnEnable   each time it becomes active and enabled; inside that call
//   Start      once, before its first Update (at the start of the next frame's update phase)
//   Update     every frame while active and enabled
//   LateUpdate every frame after all updates and routines
//   OnDisable  each time it stops being active and enabled (its routines are stopped first)
//   OnDestroy  once, when destroyed, if it was ever awake
// A step that throws is caught and logged with the object's and the component's names; the rest of
// that step is skipped and the game goes on. The constructor runs before the component is attached:
// do nothing there that needs the game object.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject; }
    Transform& GetTransform() const;

    // A disabled component gets no updates (and no pointer events); its object stays as it is.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Components of a lower order update first; ties go by creation order. Read once, when the
    // component is added.
    virtual int ExecutionOrder() const { return 0; }
    // The class name, for logs.
    virtual std::string TypeName() const;

    template <typename T>
    T* GetComponent() const;

    // Routines belong to this component: they need it active and enabled to start, and stop when it
    // is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false); see Application.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awakened = false;
    bool enableCalled = false;
    bool started = false;
    bool registered = false;
    int executionOrder = 0;
    int routineCount = 0;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const
{
    return gameObject != nullptr ? gameObject->GetComponent<T>() : nullptr;
}
} // namespace engine
