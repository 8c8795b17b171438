#pragma once
// TileGameObjectScript: tells whether the pointer is over the object it sits on (which needs a
// collider), for tools that act on the cell under the pointer.

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

class TileGameObjectScript : public engine::Component, public engine::PointerHandler {
public:
    bool over = false;

    std::string TypeName() const override { return "TileGameObjectScript"; }
    void OnPointerEnter(const engine::PointerEvent&) override { over = true; }
    void OnPointerExit(const engine::PointerEvent&) override { over = false; }

protected:
    void OnDisable() override { over = false; }
};
