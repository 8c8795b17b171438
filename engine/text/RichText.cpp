#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine::text {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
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

struct Builder {
    std::vector<TextRun> runs;
    std::vector<art::Rgba> colours;
    int bold = 0;

    void Text(std::string_view s)
    {
        if (s.empty()) {
            return;
        }
        std::optional<art::Rgba> colour;
        if (!colours.empty()) {
            colour = colours.back();
        }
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
        std::string_view t = Trim(inside);
        if (lower.rfind("color=", 0) == 0) {
            std::string_view value = Unquote(t.substr(6));
            auto c = art::Rgba::FromHex(value);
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
        if (c == '\r') {
            b.Text(source.substr(textStart, i - textStart));
            textStart = ++i;
            continue;
        }
        if (c == '<') {
            size_t close = source.find('>', i + 1);
            size_t nextOpen = source.find('<', i + 1);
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
            out += '\n';
        } else {
            out += run.text;
        }
    }
    return out;
}

} // namespace engine::text
