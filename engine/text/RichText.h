#pragma once
// Parses the rich text of labels into runs: colour tags "<#rrggbb>…</color>" and
// "<color=#rrggbb>…</color>" (nestable), bold "<b>…</b>", line breaks ("\n" or "<br>") and inline
// sprite glyphs "<sprite name=\"x\">" (also <sprite=x>). Anything that is not a well-formed known tag
// stays literal text, so a stray "<" never swallows what follows. Emoji in the text become inline
// pictures.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/Rgba.h"

namespace engine::text {

struct TextRun {
    std::string text;                 // UTF-8; empty for a sprite or a line break
    std::optional<art::Rgba> colour;  // none: the label's own colour
    bool bold = false;
    std::string sprite;               // an inline sprite glyph by name
    bool lineBreak = false;

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Sprite names of emoji found in the text start with this; the rest is the emoji's UTF-8. Emoji
    // are drawn from the colour emoji font, since the text font has no pictures.
    static constexpr const char* EMOJI_PREFIX = "\x1e";

    static std::vector<TextRun> Parse(std::string_view source);
    // The text without tags (what a screen reader or a log would show).
    static std::string Plain(std::string_view source);
};

} // namespace engine::text
