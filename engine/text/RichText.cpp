/*
 * Splits label markup into a flat list of runs in one pass from left to right. Parse finds line
 * ends and tags and hands the literal text between them to a Builder, which keeps the colour stack
 * and bold depth and stamps them on the runs it appends. Literal text goes through a second scan
 * that cuts out emoji as sprite runs. The helpers pass views into the source, and the runs copy
 * what they keep, so the result does not depend on the source staying alive. Plain reuses Parse
 * and joins the runs back together.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine::text {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    // Works byte by byte, so the length stays the same; Tag relies on this when it uses offsets
    // found in the lowered text on the original. The unsigned parameter matters because tolower
    // must not get a negative value.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Unquote(std::string_view s)
{
    s = Trim(s);
    // Quotes go only as a matching pair; the size test stops a lone quote from counting as both
    // ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

// The few colour names labels use besides hex values.
std::optional<art::Rgba> NamedColour(std::string_view name)
{
    struct Named {
        const char* name;
        art::Rgba colour;
    };
    static constexpr Named names[] = {
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},     {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}},     {"blue", {0, 0, 255, 255}},    {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"grey", {128, 128, 128, 255}},
    };
    for (const Named& n : names) {
        if (name == n.name) {
            return n.colour;
        }
    }
    return std::nullopt;
}

// Decodes the UTF-8 character at s[i]; returns its length (1 for a broken byte).
size_t Decode(std::string_view s, size_t i, uint32_t& cp)
{
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: E2 is 1110 0010, so three bytes. For E2 82 AC the
    // lead leaves 2, then 2 * 64 + 2 = 0x82, then 0x82 * 64 + 0x2C = 0x20AC. A stray continuation
    // byte gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length is checked before the following bytes are read, so a character cut off at the end
    // of the text counts as a single byte.
    if (n == 0 || i + n > s.size()) {
        cp = c;
        return 1;
    }
    cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        auto d = static_cast<unsigned char>(s[i + k]);
        if ((d >> 6) != 2) {
            cp = c;
            return 1;
        }
        cp = (cp << 6) | (d & 0x3f);
    }
    return n;
}

// The length of an emoji sequence starting at s[i] (0 when none starts there): a picture character
// with its variation selector, skin tone and joined parts, or a pair of regional indicators (a flag).
size_t EmojiLength(std::string_view s, size_t i)
{
    uint32_t cp = 0;
    size_t n = Decode(s, i, cp);
    uint32_t next = 0;
    size_t m = i + n < s.size() ? Decode(s, i + n, next) : 0;
    bool picture = cp >= 0x1F000 && cp <= 0x1FAFF;
    // A character outside the picture range counts only when the variation selector FE0F follows,
    // so U+2764 alone stays text but becomes a picture with it. The lower limit keeps digits with
    // a selector as text.
    bool presented = m > 0 && next == 0xFE0F && cp >= 0x2000;
    if (!picture && !presented) {
        return 0;
    }
    bool flag = cp >= 0x1F1E6 && cp <= 0x1F1FF;
    size_t end = i + n;
    // Regional indicators lie inside the picture range, so they get this far. At most two are
    // taken: four in a row become two flags, not one long sequence.
    if (flag) {
        if (m > 0 && next >= 0x1F1E6 && next <= 0x1F1FF) {
            end += m;
        }
        return end - i;
    }
    while (end < s.size()) {
        uint32_t c = 0;
        size_t k = Decode(s, end, c);
        // Selectors and skin tones extend the picture in place: a thumb with a skin tone is 4 + 4
        // = 8 bytes.
        if (c == 0xFE0F || (c >= 0x1F3FB && c <= 0x1F3FF)) {
            // A zero-width joiner brings the next character along, and the loop then goes on to
            // that one's own modifiers. A joiner at the very end of the text is left out.
            end += k;
        } else if (c == 0x200D && end + k < s.size()) {
            uint32_t joined = 0;
            size_t j = Decode(s, end + k, joined);
            end += k + j;
        } else {
            break;
        }
    }
    return end - i;
}

// Collects runs together with the style in force: the last entry of colours is the current one,
// and an empty stack means the label's own colour.
struct Builder {
    std::vector<TextRun> runs;
    std::vector<art::Rgba> colours;
    int bold = 0;

    void Text(std::string_view s)
    {
        size_t start = 0;
        // Moves by whole characters so that a sequence is never looked for inside one. `start`
        // marks text not yet emitted: a word, an emoji and "!" give a text run, a sprite run and
        // another text run.
        for (size_t i = 0; i < s.size();) {
            size_t e = EmojiLength(s, i);
            if (e == 0) {
                uint32_t cp = 0;
                i += Decode(s, i, cp);
                continue;
            }
            Plain(s.substr(start, i - start));
            Sprite(std::string(RichText::EMOJI_PREFIX) + std::string(s.substr(i, e)));
            i += e;
            start = i;
        }
        Plain(s.substr(start));
    }
    void Plain(std::string_view s)
    {
        if (s.empty()) {
            return;
        }
        std::optional<art::Rgba> colour;
        if (!colours.empty()) {
            colour = colours.back();
        }
        // Text of the same style joins the previous run, so "a<b></b>c" gives one run "ac".
        // Sprites and breaks are excluded, since text added to them would be lost to whoever reads
        // them as such.
        if (!runs.empty() && runs.back().sprite.empty() && !runs.back().lineBreak && runs.back().colour == colour &&
            runs.back().bold == (bold > 0)) {
            runs.back().text += s;
            return;
        }
        TextRun run;
        run.text = std::string(s);
        run.colour = colour;
        run.bold = bold > 0;
        runs.push_back(std::move(run));
    }
    void Break()
    {
        TextRun run;
        run.lineBreak = true;
        runs.push_back(run);
    }
    void Sprite(std::string name)
    {
        TextRun run;
        run.sprite = std::move(name);
        if (!colours.empty()) {
            run.colour = colours.back();
        }
        runs.push_back(std::move(run));
    }

    // Acts on the tag's inside (between < and >); false when it is not a known, well-formed tag.
    bool Tag(std::string_view inside)
    {
        std::string lower = Lower(Trim(inside));
        if (lower == "/color") {
            // A closing tag with nothing open is still accepted as a tag and disappears from the
            // text; popping an empty vector would be undefined.
            if (!colours.empty()) {
                colours.pop_back();
            }
            return true;
        }
        if (lower == "b") {
            ++bold;
            return true;
        }
        if (lower == "/b") {
            bold = std::max(bold - 1, 0);
            return true;
        }
        if (lower == "br") {
            Break();
            return true;
        }
        if (!lower.empty() && lower.front() == '#') {
            if (auto c = art::Rgba::FromHex(lower)) {
                colours.push_back(*c);
                return true;
            }
            return false;
        }
        // Keywords are matched in the lowered copy, but values are cut from the original so that
        // sprite names keep their case.
        std::string_view t = Trim(inside);
        if (lower.rfind("color=", 0) == 0) {
            std::string_view value = Unquote(t.substr(6));
            auto c = art::Rgba::FromHex(value);
            // Hex is tried first; a value starting with '#' that fails is not looked up as a name.
            if (!c && !value.empty() && value.front() != '#') {
                c = NamedColour(Lower(value));
            }
            if (c) {
                colours.push_back(*c);
                return true;
            }
            return false;
        }
        if (lower.rfind("sprite", 0) == 0) {
            std::string_view rest = Trim(t.substr(6));
            std::string name;
            if (!rest.empty() && rest.front() == '=') {
                name = std::string(Unquote(rest.substr(1)));
            } else if (Lower(rest).rfind("name=", 0) == 0) {
                name = std::string(Unquote(rest.substr(5)));
            }
            // Rejected tags return before anything in the builder changes, here as in the other
            // failing branches.
            if (name.empty()) {
                return false;
            }
            Sprite(std::move(name));
            return true;
        }
        return false;
    }
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view source)
{
    Builder b;
    size_t i = 0;
    size_t textStart = 0;
    while (i < source.size()) {
        char c = source[i];
        if (c == '\n') {
            b.Text(source.substr(textStart, i - textStart));
            b.Break();
            textStart = ++i;
            continue;
        }
        // Carriage returns are dropped, so "\r\n" gives one break, and the text on both sides of a
        // lone one joins up again in Builder::Plain.
        if (c == '\r') {
            b.Text(source.substr(textStart, i - textStart));
            textStart = ++i;
            continue;
        }
        if (c == '<') {
            size_t close = source.find('>', i + 1);
            size_t nextOpen = source.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag: in "1 < 2 <b>" the first
            // stays literal and the scan goes on to the second.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string_view inside = source.substr(i + 1, close - i - 1);
                std::string_view before = source.substr(textStart, i - textStart);
                // Validity does not depend on state, so a fresh builder tells whether it is a tag;
                // the text before it keeps the colour in force before it.
                if (Builder{}.Tag(inside)) {
                    b.Text(before);
                    b.Tag(inside);
                    i = close + 1;
                    textStart = i;
                    continue;
                }
            }
        }
        // textStart stays put, so a '<' that opened no tag is emitted with the text around it.
        ++i;
    }
    b.Text(source.substr(textStart));
    return b.runs;
}

std::string RichText::Plain(std::string_view source)
{
    std::string out;
    for (const TextRun& run : Parse(source)) {
        if (run.lineBreak) {
            // Emoji get their prefix removed and come back as the original UTF-8. Named sprites
            // fall to the last branch, where their empty text adds nothing.
            out += '\n';
        } else if (run.sprite.rfind(EMOJI_PREFIX, 0) == 0) {
            out += run.sprite.substr(std::string_view(EMOJI_PREFIX).size());
        } else {
            out += run.text;
        }
    }
    return out;
}

} // namespace engine::text
