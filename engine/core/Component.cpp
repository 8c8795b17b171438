/*
 * Passes a component's enabling, routines and removal on to the current engine. Apart from
 * starting a routine, these calls also work with no engine, where they do nothing or only set the
 * flag, so components can outlive it.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component()
{
    if (Engine* e = Engine::Current()) {
        // Skips the scheduler for a component with no routines counted.
        if (routineCount > 0) {
            e->Routines().StopAll(*this);
        }
        e->UnregisterComponent(*this);
    }
}

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

void Component::SetEnabled(bool value)
{
    if (Engine* e = Engine::Current()) {
        e->SetComponentEnabled(*this, value);
    } else {
        // With no engine, no OnEnable or OnDisable step runs.
        enabled = value;
    }
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && gameObject != nullptr && gameObject->ActiveInHierarchy() && enableCalled;
}

std::string Component::TypeName() const
{
    // Called on the object itself, typeid gives the most derived class, not Component.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text comes from malloc, hence free as the deleter. If demangling fails, the
    // raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // An invalid routine gives an empty handle without a warning.
    if (!routine.IsValid()) {
        return {};
    }
    // Awake may start routines already: the object is active and the component enabled.
    if (!enabled || gameObject == nullptr || !gameObject->ActiveInHierarchy() || IsDestroyRequested() ||
        gameObject->IsDestroyRequested()) {
        log::Warning("Routine not started: '{}' ({}) is not active and enabled",
                     gameObject != nullptr ? gameObject->Path() : std::string("?"), TypeName());
        return {};
    }
    return Engine::Require().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    if (Engine* e = Engine::Current()) {
        e->Routines().Stop(handle);
    }
}

void Component::StopAllRoutines()
{
    if (Engine* e = Engine::Current()) {
        e->Routines().StopAll(*this);
    }
}

bool Component::IsRoutineRunning(RoutineHandle handle) const
{
    Engine* e = Engine::Current();
    return e != nullptr && e->Routines().IsRunning(handle);
}

} // namespace engine
