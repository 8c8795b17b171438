#pragma once
// Object is the base of everything the engine owns and destroys (game objects and components): it
// carries the lifeline that weak handles and event subscriptions watch.

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// Shared between an object and every handle to it; outlives the object.
struct Lifeline {
    bool alive = true;
    bool destroyRequested = false;
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused; also the creation order.
    uint64_t InstanceId() const { return instanceId; }

    // Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return lifeline->destroyRequested; }

    const std::shared_ptr<detail::Lifeline>& Lifeline() const { return lifeline; }

private:
    std::shared_ptr<detail::Lifeline> lifeline;
    uint64_t instanceId;
};

// Deferred: the object (a game object with its children and components, or one component) is
// disabled and destroyed at the end of the current frame, or at the end of the first frame whose game
// time is `seconds` later. Destroying nothing, or something already destroyed, does nothing.
void Destroy(Object* object, float seconds = 0.0f);

} // namespace engine
