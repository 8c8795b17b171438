#pragma once
// PersistenceObject: the object that lives for the whole run and carries what one scene hands to the
// next. This is its cross-scene state and the play-period queries that the curtain and the global
// timers read; the start-up work, the per-frame timers and pause handling belong to it as well.

#include <string>

#include "engine/core/Component.h"
#include "platform/clock/DateTime.h"

// Responsibility: the cross-scene state read and written by scene transitions and timers.
class PersistenceObject : public engine::Component {
public:
    // The live object; null until one has been created.
    static PersistenceObject* instance;

    ~PersistenceObject() override;

    std::string actualScene;
    std::string previousScene;
    std::string levelName;
    int levelNumber = 0;

    // True once the first-frame work of the run has run.
    bool ReadyToGo() const { return !firstRunSession; }
    bool ApplicationPaused() const { return applicationPaused; }
    // When the current play period began (creation or the last resume).
    platform::DateTime RunTimestamp() const { return runTimestamp; }

    std::string TypeName() const override { return "PersistenceObject"; }

protected:
    void Awake() override;

    bool firstRunSession = true;
    bool applicationPaused = false;
    platform::DateTime runTimestamp;
};
