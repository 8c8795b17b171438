#pragma once
// MapLevelNumber: writes a pin's number, read from its object's name "Level (N)".

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: the number label of a pin.
class MapLevelNumber : public engine::Component {
public:
    // The label that shows the number (present while the pin's view is built).
    engine::TextLabel* textContainer = nullptr;

    // The number in a name of the form "Level (N)"; 0 when the name has another form.
    static int ParseName(const std::string& name);
    // The text the label shows: the number, or empty when the name gave none (the label keeps its own).
    const std::string& Text() const { return text; }
    // Writes the number to the label, when the name gave one.
    void Apply();

    std::string TypeName() const override { return "MapLevelNumber"; }

protected:
    void Awake() override;

private:
    std::string text;
};
