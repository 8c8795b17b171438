#pragma once
// InternalBuildVersionDisplay: the build's identification line drawn over every scene for developers.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
class RectTransform;
}

// Responsibility: shows the version, build number, store and whether the backend has a signed-in player.
class InternalBuildVersionDisplay : public engine::Component {
public:
    // "1.9.5_146_GP_GS1" for version 1.9.5 with a signed-in player, "..._GS0" without.
    static std::string Text(const std::string& version, bool signedIn);
    // Builds the top canvas of the persistent scene with both overlays (with the developer tools on).
    static void InstallOverlays();

    engine::TextLabel* label = nullptr;
    std::string TypeName() const override { return "InternalBuildVersionDisplay"; }

protected:
    void Update() override;
};
