#pragma once
// TextLoaclizator: translates the text label it sits on when the label is created, by the label's
// English text or by a tag.

#include <string>

#include "engine/core/Component.h"

// Responsibility: localises one scene label at creation.
class TextLoaclizator : public engine::Component {
public:
    bool useTag = false;
    std::string tag;

    std::string TypeName() const override { return "TextLoaclizator"; }

protected:
    void Awake() override;
};
