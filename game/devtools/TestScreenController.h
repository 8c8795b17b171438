#pragma once
// TestScreenController: the empty controller of the developers' test scene.

#include "engine/core/Component.h"

// Responsibility: none yet; the scene is a blank place to try things in.
class TestScreenController : public engine::Component {
public:
    static constexpr const char* SCENE = "TestScreen";
    static void Register();
    std::string TypeName() const override { return "TestScreenController"; }
};
