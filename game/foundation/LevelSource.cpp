/*
 * Converts levels between a readable text form and LevelDefinition records. Parse splits the text
 * into lines and lets Parser walk them with one shared cursor, which named lines use one at a time
 * and grids move over their rows; Write produces the same syntax from a record. Both directions
 * use the same tables of names and member pointers, so a field added to a table is read and
 * written alike. The boardDim line must come before the other entries, since it creates the record
 * with its grids. Only syntax, list lengths and board positions are checked here; the rules of
 * play are LevelManager::Validate's concern.
 */
#include "game/foundation/LevelSource.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "game/foundation/Enumerations.h"

namespace {

// Names accepted and written as the first value of an objective line, as in "objective1 CHIP_RED
// 20". The spellings are part of the text format: changing one makes texts that use it unreadable.
const std::map<std::string_view, int> objectiveNames{
    {"CHIP_YELLOW", ToInt(OBJECTIVE_ID::CHIP_YELLOW)},   {"CHIP_ORANGE", ToInt(OBJECTIVE_ID::CHIP_ORANGE)},
    {"CHIP_RED", ToInt(OBJECTIVE_ID::CHIP_RED)},         {"CHIP_VOILET", ToInt(OBJECTIVE_ID::CHIP_VOILET)},
    {"CHIP_BLUE", ToInt(OBJECTIVE_ID::CHIP_BLUE)},       {"CHIP_GREEN", ToInt(OBJECTIVE_ID::CHIP_GREEN)},
    {"CHIP_HEDGEHOG", ToInt(OBJECTIVE_ID::CHIP_HEDGEHOG)}, {"BUSH", ToInt(OBJECTIVE_ID::BUSH)},
    {"FRUITS", ToInt(OBJECTIVE_ID::FRUITS)},             {"POINTS", ToInt(OBJECTIVE_ID::POINTS)},
    {"GOLD_TILES", ToInt(OBJECTIVE_ID::GOLD_TILES)},     {"MUSHROOMS", ToInt(OBJECTIVE_ID::MUSHROOMS)},
    {"GRASS", ToInt(OBJECTIVE_ID::GRASS)},               {"MONSTER", ToInt(OBJECTIVE_ID::MONSTER)},
    {"GREEN_TILES", ToInt(OBJECTIVE_ID::GREEN_TILES)},   {"CHAIN", ToInt(OBJECTIVE_ID::CHAIN)},
    {"BOX", ToInt(OBJECTIVE_ID::BOX)},                   {"JELLY_BLOB", ToInt(OBJECTIVE_ID::JELLY_BLOB)},
};

// Names for the first value of monsterParams. The numbers span 1..9, the range of monster types
// that LevelManager::Validate allows.
const std::map<std::string_view, int> monsterNames{
    {"VOLCANO", 1}, {"TORNADO", 2}, {"SNOWMAN", 3}, {"GOLD_MASTER", 4}, {"ROBBER", 5},
    {"POACHER", 6}, {"FLOWER", 7},  {"GOLEM", 8},   {"GNOME", 9},
};

// The reverse lookup, by a walk over the map. An empty result means the value has no name, and
// Write then prints the number.
std::string_view NameOf(const std::map<std::string_view, int>& names, int value)
{
    for (const auto& [name, v] : names)
        if (v == value)
            return name;
    return {};
}

// Splits at runs of spaces and tabs, so the padding Write adds to align columns yields no empty
// tokens. The tokens are views into the text and live only as long as it does.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// Needs the whole token to be one integer that fits in an int. The plus sign is removed because
// from_chars refuses it. On failure `value` may already hold leading digits, as with "12a", so it
// counts only after true.
bool ParseInt(std::string_view token, int& value)
{
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    return ec == std::errc() && end == token.data() + token.size();
}

bool ParseFloat(std::string_view token, float& value)
{
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars reads "inf" and "nan" as numbers, so the finite test has to reject them.
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

// Takes the words of named lines and the cell marks of grid rows alike. On a named line "#" never
// gets here, because WithoutComment cuts it off first.
bool ParseBool(std::string_view token, bool& value)
{
    if (token == "true" || token == "1" || token == "#") {
        value = true;
        return true;
    }
    if (token == "false" || token == "0" || token == ".") {
        value = false;
        return true;
    }
    return false;
}

// A cell of an int grid: a number, "." for 0 or "?" for -1 (a random colour).
bool ParseCell(std::string_view token, int& value)
{
    if (token == ".") {
        value = 0;
        return true;
    }
    if (token == "?") {
        value = ToInt(CHIP_ID::RANDOM);
        return true;
    }
    return ParseInt(token, value);
}

// Names are tried first and are case-sensitive; any other token must be a number, so "GNOME" and
// "9" both give monster type 9.
bool ParseNamed(std::string_view token, const std::map<std::string_view, int>& names, int& value)
{
    auto it = names.find(token);
    if (it != names.end()) {
        value = it->second;
        return true;
    }
    return ParseInt(token, value);
}

// The text cut into lines, with `next` as the cursor shared by Parser's methods. The lines are
// views, so the text must outlive this object.
struct Lines {
    std::vector<std::string_view> lines;
    size_t next = 0;

    explicit Lines(std::string_view text)
    {
        size_t start = 0;
        // Blank lines inside the text are kept, so that an index plus 1 is the line number Fail
        // reports. Only the empty piece after a final line feed is dropped: "a\nb\n" gives two
        // lines, not three.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Texts with CRLF line ends leave a carriage return here, which would otherwise stick
            // to the last token of the line.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Kept raw: "#" begins a comment on named lines but is a cell inside grid rows.
            if (end < text.size() || !line.empty())
                lines.push_back(line);
            start = end + 1;
        }
    }
};

// For named and queue lines only. Used on a grid row it would cut the row at its first "#" cell.
std::string_view WithoutComment(std::string_view line)
{
    size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

using BoolGrid = Array2D<bool> LevelDefinition::*;
using IntGrid = Array2D<int> LevelDefinition::*;

// The bool and int grids are kept in separate tables because their cells are parsed and written
// differently. Write emits the grids in table order.
const std::pair<std::string_view, BoolGrid> boolGrids[] = {
    {"isTile", &LevelDefinition::isTile},       {"chipCreator", &LevelDefinition::chipCreator},
    {"fruitsCatcher", &LevelDefinition::fruitsCatcher}, {"grass", &LevelDefinition::grass},
    {"monsterTile", &LevelDefinition::monsterTile}, {"greenTile", &LevelDefinition::greenTile},
};
const std::pair<std::string_view, IntGrid> intGrids[] = {
    {"chipId", &LevelDefinition::chipId},         {"gooLevel", &LevelDefinition::gooLevel},
    {"boxLevel", &LevelDefinition::boxLevel},     {"stoneLevel", &LevelDefinition::stoneLevel},
    {"chainLevel", &LevelDefinition::chainLevel}, {"jellyBlobLevel", &LevelDefinition::jellyBlobLevel},
};

using IntField = int LevelDefinition::*;
// These tables map a line's name to the member it fills. Adding a pair is enough for both Field
// and Write to handle a new member of that type.
const std::pair<std::string_view, IntField> intFields[] = {
    {"moves", &LevelDefinition::moves},
    {"star1", &LevelDefinition::star1},
    {"star2", &LevelDefinition::star2},
    {"star3", &LevelDefinition::star3},
};
using BoolField = bool LevelDefinition::*;
const std::pair<std::string_view, BoolField> boolFields[] = {
    {"shortFinisher", &LevelDefinition::shortFinisher},     {"generateFruits", &LevelDefinition::generateFruits},
    {"generateBush", &LevelDefinition::generateBush},       {"generateMushrooms", &LevelDefinition::generateMushrooms},
    {"generateThiefs", &LevelDefinition::generateThiefs},   {"haveMonster", &LevelDefinition::haveMonster},
};
using FloatField = float LevelDefinition::*;
const std::pair<std::string_view, FloatField> floatFields[] = {
    {"bushPropability", &LevelDefinition::bushPropability},
    {"mushroomsPropability", &LevelDefinition::mushroomsPropability},
    {"thiefsPropability", &LevelDefinition::thiefsPropability},
};
using ListField = std::vector<int> LevelDefinition::*;
// Lists have a type of their own because, besides name and member, they carry the number of values
// the line must have.
struct ListLine {
    std::string_view name;
    ListField field;
    int length; // -1: any length
};
const ListLine listFields[] = {
    {"availableChips", &LevelDefinition::availableChips, -1}, {"objective1", &LevelDefinition::objective1, 2},
    {"objective2", &LevelDefinition::objective2, 2},          {"objective3", &LevelDefinition::objective3, 2},
    {"thiefsParams", &LevelDefinition::thiefsParams, 2},      {"monsterParams", &LevelDefinition::monsterParams, 6},
};

// Linear search for a name in one of the pair tables. It returns a pointer to the entry, or null
// when the name is absent, so callers can test and use it in one `if`.
template <typename Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0])
{
    for (const auto& entry : table)
        if (entry.first == name)
            return &entry;
    return nullptr;
}

// A single pass over the text, good for one Run. It writes straight into the caller's record and
// error string through references, so after a failure the record may be partly filled and must not
// be used.
class Parser {
public:
    Parser(std::string_view text, LevelDefinition& level, std::string& error) : input(text), level(level), error(error)
    {
    }

    bool Run()
    {
        bool sized = false;
        // Holds the names already met, so a repeated one is an error instead of a silent
        // overwrite. Queue lines are handled before this check, as there may be one for each cell.
        std::set<std::string, std::less<>> seen;
        for (; input.next < input.lines.size(); ++input.next) {
            std::vector<std::string_view> tokens = Tokens(WithoutComment(input.lines[input.next]));
            if (tokens.empty())
                continue;
            std::string_view name = tokens[0];
            // A colon at the end of the first word marks a grid header. "moves:" is therefore
            // looked up among the grids and "isTile" without its colon among the fields, and both
            // are reported as unknown.
            bool grid = name.size() > 1 && name.back() == ':';
            if (grid)
                name.remove_suffix(1);
            std::string key(name);
            if (name == "queue") {
                if (!sized)
                    return Fail("boardDim must come first");
                if (!Queue(tokens))
                    return false;
                continue;
            }
            if (!seen.insert(key).second)
                return Fail(fmt::format("\"{}\" is given twice", name));
            if (name == "boardDim") {
                if (sized)
                    return Fail("boardDim must come first");
                int dim = 0;
                if (tokens.size() != 2 || !ParseInt(tokens[1], dim) || dim < 1 || dim > 16)
                    return Fail("boardDim needs one whole number from 1 to 16");
                // Replaces the whole record with a fresh one of this size. Anything set before
                // would be lost, which is why other entries are refused until `sized` is true.
                level = LevelDefinition(dim);
                sized = true;
                continue;
            }
            if (!sized)
                return Fail("boardDim must come first");
            if (grid) {
                if (tokens.size() != 1)
                    return Fail(fmt::format("\"{}:\" stands alone on its line, the rows follow", name));
                // On success Rows leaves the cursor on the grid's last row, and the loop's own
                // increment moves to the line after it.
                if (!Grid(name))
                    return false;
                continue;
            }
            if (!Field(name, tokens))
                return false;
        }
        // Reached with an empty text or one of blank lines and comments only, as any other entry
        // would have failed earlier.
        if (!sized)
            return Fail("no boardDim line");
        return true;
    }

private:
    // Returns false so that callers can write "return Fail(...)". The line number comes from the
    // cursor and counts from 1; when a grid runs past the end it is one more than the number of
    // lines.
    bool Fail(const std::string& what)
    {
        error = fmt::format("line {}: {}", input.next + 1, what);
        return false;
    }

    // Tries the tables by type, one after another, so a name must occur in only one of them. The
    // token count includes the name itself, hence 2 for a single value.
    bool Field(std::string_view name, const std::vector<std::string_view>& tokens)
    {
        if (auto f = Find(intFields, name)) {
            if (tokens.size() != 2 || !ParseInt(tokens[1], level.*(f->second)))
                return Fail(fmt::format("{} needs one whole number", name));
            return true;
        }
        if (auto f = Find(boolFields, name)) {
            if (tokens.size() != 2 || !ParseBool(tokens[1], level.*(f->second)))
                return Fail(fmt::format("{} needs true or false", name));
            return true;
        }
        if (auto f = Find(floatFields, name)) {
            if (tokens.size() != 2 || !ParseFloat(tokens[1], level.*(f->second)))
                return Fail(fmt::format("{} needs one number", name));
            return true;
        }
        for (const ListLine& list : listFields) {
            if (list.name != name)
                continue;
            // Values are collected in a local list and moved into the record only when all have
            // parsed and the length fits, so a bad line leaves the member as it was.
            std::vector<int> values;
            for (size_t i = 1; i < tokens.size(); ++i) {
                int v = 0;
                bool ok = false;
                // Only the first value may be a name: the objective kind or the monster type.
                // Amounts, positions and the other values must be numbers.
                if (i == 1 && name.starts_with("objective"))
                    ok = ParseNamed(tokens[i], objectiveNames, v);
                else if (i == 1 && name == "monsterParams")
                    ok = ParseNamed(tokens[i], monsterNames, v);
                else
                    ok = ParseInt(tokens[i], v);
                if (!ok)
                    return Fail(fmt::format("{}: \"{}\" is not a whole number", name, tokens[i]));
                values.push_back(v);
            }
            // A negative length turns this check off, so a bare "availableChips" line gives an
            // empty list here.
            if (list.length >= 0 && static_cast<int>(values.size()) != list.length)
                return Fail(fmt::format("{} needs {} values", name, list.length));
            level.*(list.field) = std::move(values);
            return true;
        }
        return Fail(fmt::format("unknown name \"{}\"", name));
    }

    // The rows of a grid follow its "name:" line, one row per line; no comments inside.
    template <typename T, typename ParseToken>
    bool Rows(std::string_view name, Array2D<T>& grid, ParseToken parse)
    {
        const int dim = level.boardDim;
        for (int r = 0; r < dim; ++r) {
            // Steps off the header or the previous row before reading, so the cursor always stands
            // on the row being parsed and Fail names the right line.
            ++input.next;
            if (input.next >= input.lines.size())
                return Fail(fmt::format("{}: {} rows expected, the text ends after {}", name, dim, r));
            // The raw line is used, since "#" is a tile here. A blank line within the grid counts
            // as a row with 0 cells and fails the next check.
            std::vector<std::string_view> cells = Tokens(input.lines[input.next]);
            if (static_cast<int>(cells.size()) != dim)
                return Fail(fmt::format("{}: row {} has {} cells, {} expected", name, r, cells.size(), dim));
            for (int c = 0; c < dim; ++c) {
                T value{};
                if (!parse(cells[static_cast<size_t>(c)], value))
                    return Fail(fmt::format("{}: row {} column {}: \"{}\" is not a cell value", name, r, c,
                                            cells[static_cast<size_t>(c)]));
                grid(r, c) = value;
            }
        }
        return true;
    }

    bool Grid(std::string_view name)
    {
        // The parser passed in decides the cell syntax: "#" and "." for bool grids, numbers, "."
        // and "?" for int grids.
        if (auto g = Find(boolGrids, name))
            return Rows(name, level.*(g->second), ParseBool);
        if (auto g = Find(intGrids, name))
            return Rows(name, level.*(g->second), ParseCell);
        return Fail(fmt::format("unknown grid \"{}\"", name));
    }

    // queue ROW COLUMN: v1 v2 ...   (no values: an empty queue, which differs from none)
    bool Queue(const std::vector<std::string_view>& tokens)
    {
        int r = 0;
        int c = 0;
        // The column's colon must touch the number: "queue 2 3: 1 4" has "3:" as its third token,
        // and the values start at index 3.
        if (tokens.size() < 3 || !ParseInt(tokens[1], r) || tokens[2].empty() || tokens[2].back() != ':')
            return Fail("a queue line is \"queue ROW COLUMN: values\"");
        if (!ParseInt(tokens[2].substr(0, tokens[2].size() - 1), c))
            return Fail("a queue line is \"queue ROW COLUMN: values\"");
        // The position is checked before the grid is indexed with it.
        if (r < 0 || c < 0 || r >= level.boardDim || c >= level.boardDim)
            return Fail(fmt::format("queue {} {} is outside the board", r, c));
        // Tests whether the cell has a queue, not whether it has values, so a second line is
        // refused even when the first gave an empty queue.
        if (level.creatorQueue(r, c))
            return Fail(fmt::format("queue {} {} is given twice", r, c));
        std::vector<int> values;
        for (size_t i = 3; i < tokens.size(); ++i) {
            int v = 0;
            // Queue values are plain integers; the "." and "?" of grid cells are not accepted, and
            // Write prints them as numbers too.
            if (!ParseInt(tokens[i], v))
                return Fail(fmt::format("queue {} {}: \"{}\" is not a whole number", r, c, tokens[i]));
            values.push_back(v);
        }
        level.creatorQueue(r, c) = std::move(values);
        return true;
    }

    Lines input;
    LevelDefinition& level;
    std::string& error;
};

// Whether each cell equals its type's zero value, false or 0; Write uses it to leave out grids
// that say nothing.
template <typename T>
bool AllDefault(const Array2D<T>& grid)
{
    for (const auto& v : grid.Cells())
        if (v != T{})
            return false;
    return true;
}

// The inverse of ParseCell: 0 becomes "." and the random colour "?", which keeps sparse grids easy
// to read.
std::string CellText(int v)
{
    if (v == 0)
        return ".";
    if (v == ToInt(CHIP_ID::RANDOM))
        return "?";
    return fmt::format("{}", v);
}

} // namespace

bool LevelSource::Parse(std::string_view text, LevelDefinition& level, std::string& error)
{
    return Parser(text, level, error).Run();
}

// Writes boardDim first because Parser accepts nothing before it. The other entries follow in
// table order, then the grids, then the queues.
std::string LevelSource::Write(const LevelDefinition& level)
{
    std::string out;
    out += fmt::format("boardDim {}\n", level.boardDim);
    for (const auto& [name, field] : intFields)
        out += fmt::format("{} {}\n", name, level.*field);
    for (const ListLine& list : listFields) {
        const std::vector<int>& values = level.*(list.field);
        out += list.name;
        for (size_t i = 0; i < values.size(); ++i) {
            // The first value is written by name where one exists, under the same conditions as in
            // Field, so that the name is accepted again on reading.
            std::string_view named;
            if (i == 0 && list.name.starts_with("objective"))
                named = NameOf(objectiveNames, values[i]);
            else if (i == 0 && list.name == "monsterParams")
                named = NameOf(monsterNames, values[i]);
            out += named.empty() ? fmt::format(" {}", values[i]) : fmt::format(" {}", named);
        }
        out += '\n';
    }
    for (const auto& [name, field] : boolFields)
        out += fmt::format("{} {}\n", name, level.*field ? "true" : "false");
    for (const auto& [name, field] : floatFields)
        out += fmt::format("{} {}\n", name, level.*field);

    for (const auto& [name, field] : boolGrids) {
        const Array2D<bool>& grid = level.*field;
        // isTile is written even when it is all false; the other bool grids are left out then, and
        // a reader gets what LevelDefinition gives a new board.
        if (name != "isTile" && AllDefault(grid))
            continue;
        out += fmt::format("\n{}:\n", name);
        for (int r = 0; r < grid.Rows(); ++r) {
            for (int c = 0; c < grid.Columns(); ++c)
                out += fmt::format("{}{}", c == 0 ? "" : " ", grid(r, c) ? "#" : ".");
            out += '\n';
        }
    }
    for (const auto& [name, field] : intGrids) {
        const Array2D<int>& grid = level.*field;
        if (name != "chipId" && AllDefault(grid))
            continue;
        // The widest cell sets the width for the whole grid. If the longest is "103", a zero is
        // written as two spaces and a point, so the columns line up.
        size_t width = 1;
        for (int v : grid.Cells())
            width = std::max(width, CellText(v).size());
        out += fmt::format("\n{}:\n", name);
        for (int r = 0; r < grid.Rows(); ++r) {
            for (int c = 0; c < grid.Columns(); ++c)
                out += fmt::format("{}{:>{}}", c == 0 ? "" : " ", CellText(grid(r, c)), width);
            out += '\n';
        }
    }
    bool first = true;
    for (int r = 0; r < level.creatorQueue.Rows(); ++r) {
        for (int c = 0; c < level.creatorQueue.Columns(); ++c) {
            const auto& queue = level.creatorQueue(r, c);
            // No line means no queue, while an empty queue still gets its line, such as "queue 2
            // 3:", and so the difference survives reading.
            if (!queue)
                continue;
            // One blank line sets the queues apart from the grids, and it is added only if there
            // is a queue to write.
            if (first)
                out += '\n';
            first = false;
            out += fmt::format("queue {} {}:", r, c);
            for (int v : *queue)
                out += fmt::format(" {}", v);
            out += '\n';
        }
    }
    return out;
}
