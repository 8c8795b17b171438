#pragma once
// Plugs the HTTP client into the frame: finished requests are answered in the input phase.

#include "engine/core/EngineSystem.h"

namespace platform::http {

// Responsibility: polls the registry's HTTP client once per frame, before any Start or Update.
class HttpSystem : public engine::EngineSystem {
public:
    void BeginFrame() override;
};

} // namespace platform::http
