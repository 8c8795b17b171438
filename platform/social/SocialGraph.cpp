/*
 * Supplies the people of a simulated social network and answers for their pictures. Loading reads
 * a JSON resource and keeps whatever is usable, logging the rest, so callers get a player even
 * from a broken file. Request paths are parsed strictly into an id query or a square picture
 * request. Pictures are drawn on demand, with colour and default animal derived from a hash of the
 * id, so nothing about them has to be stored.
 */
#include "platform/social/SocialGraph.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/art/Canvas.h"
#include "engine/art/EmojiPainter.h"
#include "engine/art/Palette.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace platform::social {

namespace {

constexpr const char* DEFAULT_PLAYER_ID = "player";

// FNV-1a over the bytes. Unlike std::hash, it does not vary with the standard library, so an id
// keeps its disc and animal. Changing it would change people's pictures.
uint64_t Hash(std::string_view text)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

const char* const ANIMALS[] = {"🦊", "🐼", "🐨", "🐯", "🦁", "🐸", "🐵", "🐰", "🐻", "🐧", "🦉", "🐙"};

// Accepts one to four decimal digits, so n stays at or below 9999 and cannot overflow. Signs,
// spaces and an empty text give no number; "0050" gives 50.
std::optional<int> Number(std::string_view text)
{
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

// Only a bad id rejects the person. A missing or non-text name falls back to the id, and a bad
// emoji is logged and left empty for Picture to choose.
std::optional<SocialPerson> ReadPerson(const nlohmann::json& j, const std::string& place, const std::string& origin)
{
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string() || !SocialGraph::IsValidId(j["id"].get<std::string>())) {
        engine::log::Error("Social file {}: {}: needs an id of 1 to 64 letters, digits, _ or -", origin, place);
        return std::nullopt;
    }
    SocialPerson p;
    p.id = j["id"].get<std::string>();
    p.name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : p.id;
    if (j.contains("emoji")) {
        // The limit is 32 bytes, not characters, as one emoji can take many bytes.
        if (j["emoji"].is_string() && j["emoji"].get<std::string>().size() <= 32) {
            p.emoji = j["emoji"].get<std::string>();
        } else {
            engine::log::Error("Social file {}: {}.emoji: not a short text; one is chosen by the id", origin, place);
        }
    }
    return p;
}

} // namespace

SocialPeople SocialGraph::Parse(const std::string& text, const std::string& origin)
{
    SocialPeople people;
    // Set first, so each early return below still hands back a usable player.
    people.player = {DEFAULT_PLAYER_ID, "Player", ""};
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::log::Error("Social file {}: not JSON at byte {}", origin, e.byte);
        return people;
    }
    if (!j.is_object()) {
        engine::log::Error("Social file {}: the top level is not an object", origin);
        return people;
    }
    if (j.contains("player")) {
        // The player is settled before the friends are read, because their duplicate check
        // compares against this id.
        if (auto p = ReadPerson(j["player"], "player", origin)) {
            people.player = *p;
        }
    } else {
        engine::log::Error("Social file {}: player: missing", origin);
    }
    if (j.contains("friends") && j["friends"].is_array()) {
        const auto& list = j["friends"];
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = "friends[" + std::to_string(i) + "]";
            auto f = ReadPerson(list[i], place, origin);
            if (!f) {
                // A bad entry is skipped by itself; the friends after it are still read, and place
                // keeps the index from the file.
                continue;
            }
            // The first holder of an id wins, and the player counts as one. With friends a, b, a,
            // the third is logged and dropped.
            bool duplicate = f->id == people.player.id;
            for (const auto& other : people.friends) {
                duplicate = duplicate || other.id == f->id;
            }
            if (duplicate) {
                engine::log::Error("Social file {}: {}: the id {} is given twice", origin, place, f->id);
                continue;
            }
            people.friends.push_back(*f);
        }
    } else if (j.contains("friends")) {
        engine::log::Error("Social file {}: friends: not a list", origin);
    }
    return people;
}

SocialPeople SocialGraph::Load()
{
    std::string text;
    try {
        text = engine::Resources::LoadText("Kits/social");
    } catch (const std::exception& e) {
        engine::log::Error("Social file: {}", e.what());
        // An empty object sends a failed load through the same parser, which logs the missing
        // player and returns the default one.
        text = "{}";
    }
    return Parse(text, "Kits/social");
}

// The allowed characters leave out the slash, question mark and ampersand that ParsePath splits
// on, so an id cannot alter a path's structure.
bool SocialGraph::IsValidId(std::string_view id)
{
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Accepts exactly two forms. "me?fields=id" gives ME_ID;
// "me/picture?type=square&height=50&width=50" gives PICTURE for "me" at 50, provided MAX_PICTURE
// allows it. The error is written only when nothing is returned.
std::optional<GraphPath> SocialGraph::ParsePath(std::string_view path, std::string& error)
{
    size_t question = path.find('?');
    std::string_view base = path.substr(0, question);
    std::string_view query = question == std::string_view::npos ? std::string_view() : path.substr(question + 1);
    if (base == "me" && query == "fields=id") {
        return GraphPath{GraphPath::Kind::ME_ID, "me", 0};
    }
    size_t slash = base.find('/');
    // Splits at the first slash and wants exactly "picture" after it, so "me/a/picture" is
    // refused.
    if (slash == std::string_view::npos || base.substr(slash + 1) != "picture") {
        error = "unsupported graph path";
        return std::nullopt;
    }
    std::string_view who = base.substr(0, slash);
    if (who != "me" && !IsValidId(who)) {
        error = "invalid user id";
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> params;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        size_t eq = pair.find('=');
        // emplace reports false for a key already present, so a repeated parameter is refused, as
        // is one without an equals sign.
        if (eq == std::string_view::npos || !params.emplace(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1))).second) {
            error = "invalid picture query";
            return std::nullopt;
        }
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    // A missing or malformed number becomes -1, which the check for height below 1 then catches.
    // Testing count first keeps the lookup from adding an entry and upsetting the size check.
    int height = params.count("height") ? Number(params["height"]).value_or(-1) : -1;
    int width = params.count("width") ? Number(params["width"]).value_or(-1) : -1;
    // With exactly three parameters and type, height and width all required, no unknown one can
    // slip in. Their order in the query does not matter.
    if (params.size() != 3 || params["type"] != "square" || height != width || height < 1 || height > MAX_PICTURE) {
        error = "invalid picture query";
        return std::nullopt;
    }
    return GraphPath{GraphPath::Kind::PICTURE, std::string(who), height};
}

engine::art::SurfacePtr SocialGraph::Picture(const SocialPerson& person, int size)
{
    using engine::art::Palette;
    static const engine::art::Rgba DISCS[] = {Palette::GREEN, Palette::BLUE,   Palette::ORANGE, Palette::RED,
                                              Palette::PURPLE, Palette::YELLOW, Palette::GOLD};
    uint64_t h = Hash(person.id);
    engine::art::Canvas canvas(size, size);
    canvas.Clear(Palette::CLEAR);
    float half = static_cast<float>(size) / 2.0f;
    // The disc uses the hash itself and the animal below uses it shifted by 8 bits, so people with
    // the same disc can still get different animals.
    engine::art::Rgba disc = DISCS[h % std::size(DISCS)];
    canvas.Circle(half, half, half - 1.0f, engine::art::Fill(disc, disc));
    // The last argument grows with the picture but never drops below 1: size 128 gives 4, while
    // size 16 would give 0.5 and is raised to 1.
    canvas.Circle(half, half, half - 1.0f, engine::art::Fill(Palette::WHITE), std::max(1.0f, size / 32.0f));
    std::string emoji = person.emoji.empty() ? ANIMALS[(h >> 8) % std::size(ANIMALS)] : person.emoji;
    // If the emoji cannot be rendered, the picture is still returned with the disc alone.
    if (auto glyph = engine::art::EmojiPainter::Instance().Render(emoji)) {
        // Centres the glyph: at size 100 its side is 62 and its corner lies at 50 - 31 = 19.
        float side = size * 0.62f;
        canvas.Picture(glyph.get(), {half - side / 2, half - side / 2, side, side});
    }
    return canvas.Surface();
}

} // namespace platform::social
