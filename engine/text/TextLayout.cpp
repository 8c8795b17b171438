/*
 * Turns a text and its style into placed runs. The source is split into runs, by the rich text
 * parser or only at newlines, then each run is cut into words and spaces that go on the last line
 * of a growing list. Closing a line trims its trailing spaces and opens the next. Alignment comes
 * last, because it needs the width of the whole block, known only when every line is closed.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

namespace engine::text {

namespace {

int Measure(TTF_Font* font, const std::string& s)
{
    if (font == nullptr || s.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Byte length of the UTF-8 character starting at s[i].
size_t CharLength(std::string_view s, size_t i)
{
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three. A
    // stray continuation byte counts as one, so a loop over the text still moves on.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A character cut off at the end of the string must not reach past it.
    return std::min(n, s.size() - i);
}

struct Line {
    std::vector<PlacedRun> runs;
    int width = 0;
};

} // namespace

LaidOutText TextLayout::Lay(std::string_view source, const TextStyle& style)
{
    FontLibrary& fonts = FontLibrary::Instance();
    TTF_Font* regular = fonts.Get(style.bold ? FontFace::BOLD : FontFace::REGULAR, style.pixelSize);
    TTF_Font* bold = fonts.Get(FontFace::BOLD, style.pixelSize);
    int lineHeight = regular != nullptr ? TTF_FontHeight(regular) : style.pixelSize;
    int ascent = regular != nullptr ? TTF_FontAscent(regular) : style.pixelSize;
    int step = std::max(1, static_cast<int>(std::lround(lineHeight * style.lineSpacing)));

    std::vector<TextRun> runs;
    if (style.richText) {
        runs = RichText::Parse(source);
    } else {
        size_t start = 0;
        while (true) {
            size_t nl = source.find('\n', start);
            TextRun r;
            r.text = std::string(source.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
            if (!r.text.empty()) {
                runs.push_back(r);
            }
            if (nl == std::string_view::npos) {
                break;
            }
            TextRun br;
            br.lineBreak = true;
            runs.push_back(br);
            start = nl + 1;
        }
    }

    std::vector<Line> lines(1);
    auto place = [&](const std::string& piece, const TextRun& run, TTF_Font* font) {
        Line& line = lines.back();
        PlacedRun p;
        p.x = line.width;
        p.text = piece;
        p.width = Measure(font, piece);
        p.height = lineHeight;
        p.colour = run.colour.value_or(style.colour);
        p.bold = run.bold || style.bold;
        // Join with the previous piece of the same look, so a word is rendered with its kerning.
        if (!line.runs.empty()) {
            PlacedRun& last = line.runs.back();
            if (last.sprite.empty() && last.colour == p.colour && last.bold == p.bold) {
                last.text += piece;
                // The joined text is measured again as a whole, since with kerning it can differ
                // from the sum of its pieces.
                last.width = Measure(font, last.text);
                line.width = last.x + last.width;
                return;
            }
        }
        line.runs.push_back(p);
        line.width += p.width;
    };
    auto newLine = [&] {
        Line& line = lines.back();
        // Trailing spaces do not count towards the width used for alignment.
        while (!line.runs.empty() && line.runs.back().sprite.empty()) {
            PlacedRun& last = line.runs.back();
            size_t end = last.text.find_last_not_of(' ');
            // A run made only of spaces is dropped whole and the run before it is trimmed in turn;
            // a sprite ends the loop.
            if (end == std::string::npos) {
                line.runs.pop_back();
                continue;
            }
            if (end + 1 < last.text.size()) {
                last.text.resize(end + 1);
                last.width = Measure(last.bold ? bold : regular, last.text);
            }
            break;
        }
        line.width = line.runs.empty() ? 0 : line.runs.back().x + line.runs.back().width;
        lines.emplace_back();
    };

    for (const TextRun& run : runs) {
        if (run.lineBreak) {
            newLine();
            continue;
        }
        if (!run.sprite.empty()) {
            int size = ascent;
            // The check for a width above zero keeps a sprite wider than the limit from leaving an
            // empty line before it.
            if (style.maxWidth > 0 && lines.back().width + size > style.maxWidth && lines.back().width > 0) {
                newLine();
            }
            PlacedRun p;
            p.x = lines.back().width;
            p.width = size;
            p.height = lineHeight;
            p.sprite = run.sprite;
            p.colour = run.colour.value_or(art::Palette::WHITE);
            lines.back().runs.push_back(p);
            lines.back().width += size;
            continue;
        }
        TTF_Font* font = (run.bold || style.bold) ? bold : regular;
        // Words and the spaces between them.
        std::string_view t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            size_t j = i;
            bool space = t[i] == ' ';
            while (j < t.size() && (t[j] == ' ') == space) {
                ++j;
            }
            std::string piece(t.substr(i, j - i));
            i = j;
            if (space) {
                // Spaces at the start of a line are dropped, so a wrapped line begins with its
                // word.
                if (!lines.back().runs.empty()) {
                    place(piece, run, font);
                }
                continue;
            }
            int w = Measure(font, piece);
            if (style.maxWidth > 0 && lines.back().width + w > style.maxWidth && lines.back().width > 0) {
                newLine();
            }
            if (style.maxWidth > 0 && w > style.maxWidth) {
                // A word wider than the whole line: break it between characters.
                std::string part;
                for (size_t k = 0; k < piece.size();) {
                    size_t n = CharLength(piece, k);
                    std::string next = part + piece.substr(k, n);
                    // A break needs a non-empty part, so a single character wider than the limit
                    // is still placed and no empty line comes before it.
                    if (!part.empty() && lines.back().width + Measure(font, next) > style.maxWidth) {
                        place(part, run, font);
                        newLine();
                        part = piece.substr(k, n);
                    } else {
                        part = next;
                    }
                    k += n;
                }
                if (!part.empty()) {
                    place(part, run, font);
                }
                continue;
            }
            place(piece, run, font);
        }
    }
    // Closing the last line trims it too; the empty line this opens is then removed. An empty
    // source still leaves one line, so the block keeps a line's height.
    newLine();
    lines.pop_back();

    LaidOutText out;
    out.lineHeight = lineHeight;
    int widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    // With wrapping, the block is at least as wide as the limit, so short lines are aligned within
    // the whole box; a character or sprite wider than the limit widens it further.
    out.width = style.maxWidth > 0 ? std::max(style.maxWidth, 0) : widest;
    out.width = std::max(out.width, widest);
    // The last line adds its full height, not a step: three lines of 40 with a step of 60 give 2 *
    // 60 + 40 = 160.
    out.height = lines.empty() ? 0 : step * static_cast<int>(lines.size() - 1) + lineHeight;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // In a block of 200, a line of 80 moves by 60 when centred and by 120 when aligned right.
        int shift = style.align == HAlign::LEFT     ? 0
                    : style.align == HAlign::CENTER ? (out.width - line.width) / 2
                                                    : out.width - line.width;
        out.lineWidths.push_back(line.width);
        for (PlacedRun p : line.runs) {
            p.x += shift;
            p.y = static_cast<int>(n) * step;
            out.runs.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace engine::text
