#pragma once
// SecondAnalyticsObject: the scene-surviving object that starts the second analytics service and the
// push messages it carries, once per process, on its first frame.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/kit/KitCallback.h"

// Responsibility: registers the push handlers and initialises the second analytics service.
class SecondAnalyticsObject : public engine::Component {
public:
    static SecondAnalyticsObject* instance;
    // The start-up work ran in this process.
    static bool wasInitialized;

    ~SecondAnalyticsObject() override;

    // The push handlers, the sender id, push on, the icons, then the service itself.
    void Init();

    std::string TypeName() const override { return "SecondAnalyticsObject"; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<platform::kit::ListenerToken> pushHandlers;
};
