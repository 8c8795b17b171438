/*
 * Runs the levelgen command line: it makes levels and their report, checks shipped resources
 * against their sources, plays or lines up a single level, and times the bot. Run parses the
 * arguments into one Options value and hands it to the command named first. The commands that
 * cover many levels go through Sweep::Run, with one function that works on a level and returns
 * text, and a second that reads that text and updates the totals. LevelPlan::LoadMapContent has to
 * come before the gate table and the content checks of generate and check. Generate writes its
 * table and report last, once every level and gate has passed.
 */
#include "tools/levelgen/Commands.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <random>
#include <ostream>
#include <sstream>

#include "game/devtools/EditorBoardModel.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/level/TutorialCheck.h"
#include "tools/levelgen/ContentRules.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/Measure.h"
#include "tools/levelgen/Sweep.h"

namespace fs = std::filesystem;

namespace {

// Exit codes of every command. USAGE also covers an input file that cannot be read in play and
// design, and an unreadable --merge report; FAILED means the work ran and its result was not good.
constexpr int OK = 0;
constexpr int FAILED = 1;
constexpr int USAGE = 2;

const char* const usage =
    "usage:\n"
    "  levelgen generate --seed S [--jobs N] [--levels A-B,C] --hand DIR --out DIR [--merge REPORT]\n"
    "  levelgen check [--jobs N] [--levels A-B] SOURCES_DIR RESOURCES_DIR\n"
    "  levelgen play N FILE [PLAYS]\n"
    "  levelgen design N BASE OUT [TRIES]\n"
    "  levelgen sweep [--jobs N] RESOURCES_DIR [PLAYS]\n";

// One set of options for all commands; each command reads the fields it needs and checks for
// itself that the required ones are there.
struct Options {
    uint64_t seed = 1;
    // Zero or less stands for "not given" and becomes Sweep::Cores() at the end of ParseOptions,
    // so the commands can divide by it.
    int jobs = 0;
    // The range used when `list` is empty; both ends are included.
    int first = 1;
    int last = LevelPlan::LEVEL_COUNT;
    // Set by a --levels list ("3,17,40-45"): these numbers rather than first..last.
    std::vector<int> list;
    std::string hand;
    // A report whose levels stand in for the ones not generated in this run.
    std::string merge;
    std::string out;
    std::string mapContent = "resources/Map/content.json";
    // Arguments that are no known option, in the order given. The commands read them by position,
    // so options may stand before, between or after them.
    std::vector<std::string> rest;
};

// Starts at index 1 because args[0] is the command name. Returns false, with the usage text
// written to `err`, when a number does not parse or does not fit its type.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err)
{
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so a value is not read again as an
        // option. At the end of the line it gives an empty string: the number conversions throw on
        // that, while a path option just stays empty.
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        try {
            if (a == "--seed") {
                o.seed = std::stoull(value());
            } else if (a == "--jobs") {
                o.jobs = std::stoi(value());
            } else if (a == "--levels") {
                // Each part is a number or a range: "3,40-42" adds 3, 40, 41 and 42. Without a
                // dash, substr(0, npos) is the whole part and both ends are equal. Numbers outside
                // 1..LEVEL_COUNT are dropped, a range such as "5-3" adds nothing, and "5-" or "-5"
                // throws on its empty half. Repeated numbers and a second --levels are appended as
                // they come.
                std::stringstream parts(value());
                std::string part;
                while (std::getline(parts, part, ',')) {
                    const size_t dash = part.find('-');
                    const int a = std::stoi(part.substr(0, dash));
                    const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
                    for (int n = std::max(a, 1); n <= std::min(b, static_cast<int>(LevelPlan::LEVEL_COUNT)); ++n) {
                        o.list.push_back(n);
                    }
                }
            } else if (a == "--hand") {
                o.hand = value();
            } else if (a == "--out") {
                o.out = value();
            } else if (a == "--merge") {
                o.merge = value();
            } else if (a == "--map") {
                o.mapContent = value();
            } else {
                o.rest.push_back(a);
            }
        } catch (const std::exception&) {
            // `a` is the option's name here; the number called `a` in the --levels branch is out
            // of scope.
            err << "bad value for " << a << "\n" << usage;
            return false;
        }
    }
    if (o.jobs <= 0) {
        o.jobs = Sweep::Cores();
    }
    o.first = std::max(o.first, 1);
    o.last = std::min(o.last, LevelPlan::LEVEL_COUNT);
    return true;
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps the bytes as they are, which both the level resources and the byte comparison of
// sources in CheckLevel need.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces a file that is already there; the directory must exist. Binary mode keeps the line ends
// as written, so a generated source can later be compared byte for byte.
bool WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Puts the path in front of the parser's message, so callers can print `error` without naming the
// file again.
std::optional<LevelDefinition> ReadSource(const fs::path& path, std::string& error)
{
    auto text = ReadFile(path);
    if (!text) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    LevelDefinition level;
    if (!LevelSource::Parse(*text, level, error)) {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    return level;
}

std::string Table(const std::map<int, LevelOutcome>& outcomes)
{
    std::string t = "Level;Difficulty\n";
    for (const auto& [n, o] : outcomes) {
        t += fmt::format("Level_{};{:.2f}\n", n, o.difficulty);
    }
    return t;
}

// Stars a player can expect from a won level: every win one, the second and third by the share of
// the measured wins that reached them.
double ExpectedStars(const LevelOutcome& o)
{
    // Lost plays do not count. With stars[1] = 5000 and stars[2] = 8000, wins of 4000, 6000 and
    // 9000 give 1 + 2 + 3 stars over 3 wins, so 2.0.
    int wins = 0;
    int stars = 0;
    for (const LevelPlay& p : o.plays) {
        if (p.won) {
            ++wins;
            stars += 1 + (p.score >= o.stars[1] ? 1 : 0) + (p.score >= o.stars[2] ? 1 : 0);
        }
    }
    // Without a win there is no share to measure; the level then counts as a single star and the
    // division by zero is avoided.
    return wins == 0 ? 1.0 : static_cast<double>(stars) / wins;
}

// Per gate: the tokens (one per star) a player has earned before it at the measured star rates, and
// the price of the cheapest photographs it asks for. `unpaid` lists the gates a player cannot pay.
std::string GateTable(const std::map<int, LevelOutcome>& outcomes, std::vector<std::string>& unpaid)
{
    // Needs LevelPlan::LoadMapContent to have run. When the map content was not read, the table is
    // empty and `unpaid` stays as it was, so Generate goes on without a gate check.
    const MapContent& map = LevelPlan::Map();
    if (!map.read) {
        return "";
    }
    std::string t = "\n## Gates\n\n| gate level | photographs asked | their price | tokens earned before |\n|---|---|---|---|\n";
    for (const MapContent::Gate& g : map.gates) {
        // Adds up only the levels present in `outcomes`. A run over part of the levels therefore
        // needs the others merged in before this sum covers everything ahead of the gate.
        double tokens = 0.0;
        for (const auto& [n, o] : outcomes) {
            if (n < g.level) {
                tokens += ExpectedStars(o);
            }
        }
        std::vector<int> prices;
        for (const MapContent::Animal& a : map.animals) {
            if (a.level < g.level) {
                prices.push_back(a.tokens);
            }
        }
        // Sorted so that the first requiredAnimals prices are the cheapest: prices 30, 10 and 20
        // with two asked for cost 10 + 20 = 30. Each gate is judged alone; what an earlier gate
        // cost is not taken off the tokens.
        std::sort(prices.begin(), prices.end());
        int price = 0;
        // With too few animals before the gate, `price` sums just those there are, so a low price
        // alone would look payable; this flag marks the gate as unpaid anyway.
        const bool enough = static_cast<int>(prices.size()) >= g.requiredAnimals;
        for (int i = 0; i < g.requiredAnimals && i < static_cast<int>(prices.size()); ++i) {
            price += prices[static_cast<size_t>(i)];
        }
        t += fmt::format("| {} | {} | {} | {:.0f} |\n", g.level, g.requiredAnimals, price, tokens);
        // Compares the unrounded tokens: 29.6 against a price of 30 is unpaid, although the table
        // shows 30.
        if (!enough || tokens < price) {
            unpaid.push_back(fmt::format("gate at level {}: {} photographs cost {} tokens, {:.0f} earned by then{}", g.level,
                                         g.requiredAnimals, price, tokens, enough ? "" : " (too few animals before it)"));
        }
    }
    return t;
}

// ReportOutcomes reads this text back for --merge. The "## Levels" heading, the order of the seven
// columns and the word "outside" in the verified cell must change in both places together.
std::string Report(const std::map<int, LevelOutcome>& outcomes, uint64_t seed, const std::string& gates)
{
    std::string r = fmt::format("# Levels: targets and measured pass rates\n\n"
                                "Made by `tools/levels/regenerate` (seed {}). The bot is the game's autoplay; rates "
                                "are from 100 verify plays per level with the shipped moves (levels with free "
                                "five-move offers: with those moves added). Hard means a difficulty of 2.0 or more "
                                "(a rate of 0.25 or less).\n\n",
                                seed);
    r += "## Sections\n\n| section | levels | mean target | mean verified | hard share |\n|---|---|---|---|---|\n";
    // Holds pointers into `outcomes`, which stays unchanged while they are used. Levels arrive in
    // rising order, so the front and back of a list are the lowest and highest level measured in
    // that section.
    std::map<int, std::vector<const LevelOutcome*>> sections;
    for (const auto& [n, o] : outcomes) {
        sections[LevelPlan::SectionOf(n)].push_back(&o);
    }
    for (const auto& [s, list] : sections) {
        double target = 0.0;
        double verified = 0.0;
        int hard = 0;
        for (const LevelOutcome* o : list) {
            target += o->target;
            verified += o->verified;
            hard += o->difficulty >= 2.0 ? 1 : 0;
        }
        // Never zero, because a section comes into being only when a level is added to it.
        const double k = static_cast<double>(list.size());
        r += fmt::format("| {} | {}-{} | {:.2f} | {:.2f} | {:.2f} |\n", s, list.front()->number, list.back()->number,
                         target / k, verified / k, hard / k);
    }
    r += gates;
    r += "\n## Levels\n\n| level | target | verified | moves | stars | D | kinds |\n|---|---|---|---|---|---|---|\n";
    for (const auto& [n, o] : outcomes) {
        r += fmt::format("| {} | {:.2f} | {:.2f}{} | {} | {} {} {} | {:.2f} | {} |\n", n, o.target, o.verified,
                         o.outOfBand ? " (outside its band)" : "", o.moves,
                         o.stars[0], o.stars[1], o.stars[2], o.difficulty, o.kinds);
    }
    return r;
}

// The outcomes a report lists (no plays): target from the plan, the verified rate, moves, stars,
// difficulty and kinds as the report shows them; a full run reports exactly the same for them.
std::map<int, LevelOutcome> ReportOutcomes(const std::string& text)
{
    std::map<int, LevelOutcome> out;
    std::istringstream lines(text);
    std::string line;
    bool levels = false;
    while (std::getline(lines, line)) {
        // Rows before this heading belong to the section and gate tables, whose columns differ.
        // The title starts with a single "#" and does not match.
        if (line.rfind("## Levels", 0) == 0) {
            levels = true;
            continue;
        }
        // Level rows start with "| " and a digit, which leaves out the column names and the |---|
        // line. The size test comes before line[2] is read.
        if (!levels || line.rfind("| ", 0) != 0 || line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[2]))) {
            continue;
        }
        std::vector<std::string> cells;
        // Dropping the leading bar makes the level number cell 0. "| 12 | 0.60 | 0.58 | 25 | 100
        // 200 300 | 0.71 | x |" gives seven cells, as the closing bar adds none.
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            const size_t a = cell.find_first_not_of(' ');
            const size_t b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        if (cells.size() < 7) {
            continue;
        }
        LevelOutcome o;
        o.number = std::stoi(cells[0]);
        o.ok = true;
        o.target = LevelPlan::TargetPassRate(o.number);
        o.outOfBand = cells[2].find("outside") != std::string::npos;
        // std::stod stops at the first character that is no part of the number, so "0.58 (outside
        // its band)" gives 0.58.
        o.verified = std::stod(cells[2]);
        o.moves = std::stoi(cells[3]);
        std::istringstream stars(cells[4]);
        stars >> o.stars[0] >> o.stars[1] >> o.stars[2];
        // Worked out from the two-decimal rate just read, not taken from the D column.
        o.difficulty = Measure::Difficulty(o.verified);
        o.kinds = cells[6];
        out.emplace(o.number, o);
    }
    return out;
}

// The candidate a generated source names in its first line ("candidate N"), 0 for a hand source.
int SourceCandidate(const std::string& text)
{
    // Only a match in the first line counts, so the same word further down cannot be taken for the
    // number. "candidate " is 10 characters long, hence the offset; "candidate 37" gives 37, and
    // text without digits there gives 0.
    const size_t at = text.find("candidate ");
    const size_t line = text.find('\n');
    if (at == std::string::npos || (line != std::string::npos && at > line)) {
        return 0;
    }
    return std::atoi(text.c_str() + at + 10);
}

// Plays the verify seeds of each level again from its committed source (hand-made in `hand`, the
// others in `hand`/generated) and stores them in its outcome. A rate that differs from the one the
// outcome holds means the source and the report disagree: reported, and the run fails.
bool ReplayVerify(std::map<int, LevelOutcome>& outcomes, const fs::path& hand, uint64_t seed, int jobs, std::ostream& err)
{
    // The level numbers are copied out first, since Sweep::Run takes a list. The function that
    // plays a level hands back its result as text, and only the second one changes `outcomes` and
    // `agree`.
    std::vector<int> levels;
    for (const auto& [n, outcome] : outcomes) {
        levels.push_back(n);
    }
    bool agree = true;
    std::string error;
    const bool ok = Sweep::Run(
        levels, jobs,
        [&](int n) {
            const fs::path src = hand / (LevelPlan::IsHandMade(n) ? "" : "generated") / fmt::format("level{}.txt", n);
            LevelOutcome replay;
            replay.number = n;
            auto text = ReadFile(src);
            LevelDefinition level;
            std::string parseError;
            if (!text || !LevelSource::Parse(*text, level, parseError)) {
                replay.error = fmt::format("level {}: cannot read {} {}", n, src.string(), parseError);
                return replay.Serialize();
            }
            // The reported rates were measured with the free moves added, so the replay has to add
            // them as well or the rates would not be comparable.
            level.moves += Generator::FreeMoves(n);
            replay.ok = true;
            // The verify plays are the second block of play numbers: with PLAYS at 100 they run
            // from 101 to 200.
            replay.plays = Generator::Plays(level, n, seed, SourceCandidate(*text), Generator::PLAYS + 1, 2 * Generator::PLAYS);
            return replay.Serialize();
        },
        [&](int n, const std::string& text) {
            LevelOutcome replay = LevelOutcome::Parse(text);
            LevelOutcome& outcome = outcomes[n];
            if (!replay.ok) {
                err << replay.error << "\n";
                agree = false;
                return;
            }
            const double p = Measure::PassRate(replay.plays);
            // The report holds two decimals, so a difference of up to half a hundredth is put down
            // to rounding. A reported 0.58 against a replayed 0.59 is a real difference and fails.
            if (std::abs(p - outcome.verified) > 0.005) {
                err << fmt::format("level {}: the report says {:.2f}, its source plays {:.2f}\n", n, outcome.verified, p);
                agree = false;
            }
            // GateTable needs these plays: without them ExpectedStars would count the level as one
            // star.
            outcome.plays = std::move(replay.plays);
        },
        error);
    err << error;
    return ok && agree;
}

// A --levels list wins over first..last and keeps its own order and repeats.
std::vector<int> Range(const Options& o)
{
    if (!o.list.empty()) {
        return o.list;
    }
    std::vector<int> levels;
    for (int n = o.first; n <= o.last; ++n) {
        levels.push_back(n);
    }
    return levels;
}

// Works in a fixed order: read the hand sources, measure or generate the levels, write the
// generated sources, merge an older report, check the gates, then write the table and the report.
// A failure on the way returns before the last step, so those two files describe complete runs
// only.
int Generate(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.out.empty() || o.hand.empty()) {
        err << usage;
        return USAGE;
    }
    LevelPlan::LoadMapContent(o.mapContent);
    const fs::path hand(o.hand);
    const fs::path dir(o.out);
    std::error_code ec;
    fs::create_directories(dir / "generated", ec);
    // Hand sources are read up front: a broken one stops the run before any play.
    std::map<int, LevelDefinition> handLevels;
    std::vector<int> missingHand;
    for (int n : Range(o)) {
        const fs::path src = hand / fmt::format("level{}.txt", n);
        const bool exists = fs::exists(src);
        // For a generated level the source in `hand` itself must not exist; its text belongs in
        // the "generated" directory. This stops two sources from claiming the same level.
        if (exists && !LevelPlan::IsHandMade(n)) {
            err << src.string() << ": level " << n << " is generated; a hand source for it is an error\n";
            return FAILED;
        }
        if (LevelPlan::IsHandMade(n)) {
            std::string error;
            auto level = ReadSource(src, error);
            if (!level) {
                // Reported and counted as failed; the others are still measured.
                err << error << "\n";
                missingHand.push_back(n);
                continue;
            }
            // A source that breaks a content rule ends the run at once, unlike one that cannot be
            // read, which only drops its own level.
            if (auto problems = ContentRules::Check(n, *level); !problems.empty()) {
                for (const std::string& p : problems) {
                    err << src.string() << ": " << p << "\n";
                }
                return FAILED;
            }
            handLevels.emplace(n, *level);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    std::map<int, LevelOutcome> outcomes;
    std::string error;
    const uint64_t seed = o.seed;
    std::vector<int> levels;
    // Levels without a readable hand source are left out here, as Generator::Generate would
    // otherwise make one in their place. The run still returns FAILED for them further down.
    for (int n : Range(o)) {
        if (std::find(missingHand.begin(), missingHand.end(), n) == missingHand.end()) {
            levels.push_back(n);
        }
    }
    bool ok = Sweep::Run(
        levels, o.jobs,
        [&](int n) {
            // Hand levels are measured as they are, all others are generated from the seed.
            // `handLevels` is complete before the sweep and is only read during it.
            auto it = handLevels.find(n);
            return (it != handLevels.end() ? Generator::MeasureHand(n, it->second, seed) : Generator::Generate(n, seed))
                .Serialize();
        },
        [&](int n, const std::string& text) {
            LevelOutcome outcome = LevelOutcome::Parse(text);
            if (!outcome.ok) {
                err << outcome.error << "\n";
            } else {
                out << fmt::format("level {}: target {:.2f} verified {:.2f} moves {} D {:.2f} {}\n", n, outcome.target,
                                   outcome.verified, outcome.moves, outcome.difficulty, outcome.kinds);
            }
            outcomes.emplace(n, std::move(outcome));
        },
        error);
    if (!error.empty()) {
        err << error;
    }
    int failed = 0;
    // Sources of the levels that worked are written even when others failed, so those results are
    // kept. An outcome without source text writes nothing.
    for (const auto& [n, outcome] : outcomes) {
        if (!outcome.ok) {
            ++failed;
        } else if (!outcome.source.empty()) {
            WriteFile(dir / "generated" / fmt::format("level{}.txt", n), outcome.source);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int64_t plays = 0;
    for (const auto& [n, outcome] : outcomes) {
        plays += static_cast<int64_t>(outcome.plays.size());
    }
    out << fmt::format("{} levels, {} failed, {:.1f} s on {} workers\n", outcomes.size(), failed, seconds, o.jobs);
    // The size comparison catches levels for which the sweep delivered no outcome at all.
    if (!ok || failed > 0 || !missingHand.empty() || outcomes.size() != Range(o).size()) {
        return FAILED;
    }
    if (!o.merge.empty()) {
        auto text = ReadFile(o.merge);
        if (!text) {
            err << "cannot read " << o.merge << "\n";
            return USAGE;
        }
        std::map<int, LevelOutcome> merged = ReportOutcomes(*text);
        // Levels measured in this run are taken out of the old report, so the new results count
        // and the old ones are not replayed.
        for (int n : Range(o)) {
            merged.erase(n);
        }
        // The report keeps no plays: the merged levels' verify plays are played again from their
        // committed sources, so the star rates of the gate table are measured for every level.
        if (!ReplayVerify(merged, hand, seed, o.jobs, err)) {
            return FAILED;
        }
        for (auto& [n, outcome] : merged) {
            outcomes.emplace(n, std::move(outcome));
        }
    }
    // By now the measured and the merged outcomes both hold plays, which the star rates behind the
    // gate table depend on.
    std::vector<std::string> unpaid;
    const std::string gates = GateTable(outcomes, unpaid);
    for (const std::string& u : unpaid) {
        err << u << "\n";
    }
    if (!unpaid.empty()) {
        return FAILED;
    }
    WriteFile(dir / "levels_difficulty.txt", Table(outcomes));
    WriteFile(dir / "generated" / "REPORT.md", Report(outcomes, seed, gates));
    return OK;
}

// Eight generated levels spread over the range, remade from seed 1 and compared with their sources.
std::vector<int> RemadeLevels()
{
    std::vector<int> out;
    for (int n : {8, 110, 222, 333, 444, 555, 666, 777}) {
        // A hand-made number moves on to the next generated one: if 110 and 111 are hand-made, 112
        // is used.
        while (LevelPlan::IsHandMade(n)) {
            ++n;
        }
        out.push_back(n);
    }
    return out;
}

// Returns one line per problem, or an empty string when the level passes. A resource that is
// missing or does not load returns at once, since the later checks need the level; the others all
// run, so one pass shows every problem.
std::string CheckLevel(int n, const fs::path& sources, const fs::path& resources)
{
    std::vector<std::string> problems;
    const fs::path file = resources / fmt::format("level{}.bytes", n);
    auto bytes = ReadFile(file);
    if (!bytes) {
        return fmt::format("level {}: no resource {}\n", n, file.string());
    }
    const std::vector<uint8_t> raw(bytes->begin(), bytes->end());
    std::string error;
    auto level = LevelDefinitionStream::Read(raw, error);
    if (!level) {
        return fmt::format("level {}: does not load: {}\n", n, error);
    }
    for (const std::string& p : ContentRules::Check(n, *level)) {
        problems.push_back(p);
    }
    // Compared as bytes, so a difference in the encoding is found even if both forms would load as
    // the same level.
    if (LevelDefinitionStream::Write(*level) != raw) {
        problems.push_back("round trip: the resource does not write back byte for byte");
    }
    if (const std::string member = EditorBoardModel::RoundTrip(*level); !member.empty()) {
        problems.push_back("editor: opened and saved unchanged, the level changes " + member);
    }
    const fs::path source = sources / (LevelPlan::IsHandMade(n) ? "" : "generated") / fmt::format("level{}.txt", n);
    std::string sourceError;
    auto fromSource = ReadSource(source, sourceError);
    // `sourceError` is empty when the source parses but holds another level, and gives the reason
    // when it could not be read.
    if (!fromSource || !(*fromSource == *level)) {
        problems.push_back(fmt::format("source: {} differs from the resource {}", source.string(), sourceError));
    }
    // The free moves go onto a copy, so `level` stays equal to the shipped resource.
    LevelDefinition played = *level;
    played.moves += Generator::FreeMoves(n);
    bool won = false;
    // Stops at the first win. Fifty tries leave room for hard levels: at a pass rate of 0.1,
    // losing all of them has a chance of 0.9^50, about 0.5 percent.
    for (int s = 1; s <= 50 && !won; ++s) {
        // Built from a fixed 1 and not from --seed, so each check plays a level on the same seeds.
        const uint64_t seed = DrawHash(1, static_cast<uint64_t>(n), 9999, static_cast<uint64_t>(s));
        Sweep::Progress(seed);
        LevelPlay play = LevelRunner::Play(played, n, seed);
        // A hang ends the tries with `won` still false, so the missing win is listed too.
        if (play.hang) {
            problems.push_back(fmt::format("bot: the play of seed {} hangs", seed));
            break;
        }
        won = play.won;
    }
    if (!won) {
        problems.push_back("bot: no win on seeds 1 to 50");
    }
    const std::vector<int> remade = RemadeLevels();
    // Only the few levels of RemadeLevels are generated again. The new text must equal the source
    // byte for byte, so a change to the generator or to the source format shows up here, as do
    // sources made from a seed other than 1.
    if (std::find(remade.begin(), remade.end(), n) != remade.end()) {
        LevelOutcome again = Generator::Generate(n, 1);
        auto committed = ReadFile(source);
        if (!again.ok || !committed || *committed != again.source) {
            problems.push_back("regenerate: seed 1 does not give the committed source");
        }
    }
    std::string out;
    for (const std::string& p : problems) {
        out += fmt::format("level {}: {}\n", n, p);
    }
    return out;
}

// `failed` counts levels with problems and then findings in the difficulty table, so one level can
// count twice.
int Check(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.rest.size() != 2) {
        err << usage;
        return USAGE;
    }
    LevelPlan::LoadMapContent(o.mapContent);
    const fs::path sources(o.rest[0]);
    const fs::path resources(o.rest[1]);
    const auto start = std::chrono::steady_clock::now();
    int failed = 0;
    std::string error;
    bool ok = Sweep::Run(
        Range(o), o.jobs, [&](int n) { return CheckLevel(n, sources, resources); },
        [&](int, const std::string& problems) {
            if (!problems.empty()) {
                ++failed;
                err << problems;
            }
        },
        error);
    err << error;
    // The difficulty table: an entry per level, and no gate's first level nor chest level hard.
    const fs::path table = resources.parent_path() / "Stats" / "levels_difficulty.txt";
    // With a RESOURCES_DIR of a/Levels the table is a/Stats/levels_difficulty.txt. A missing table
    // counts as one failure.
    if (auto text = ReadFile(table)) {
        // The stats are shared static data of LevelManager; entries left from an earlier load
        // could hide a level missing from this table.
        LevelManager::difficultyStats.clear();
        LevelManager::LoadDifficultyStats(*text);
        for (int n : Range(o)) {
            // Asked with count, because operator[] would add the missing entry.
            if (LevelManager::difficultyStats.count(n) == 0) {
                err << fmt::format("level {}: no entry in {}\n", n, table.string());
                ++failed;
            } else if (LevelPlan::KeepEasy(n) && LevelManager::IsLevelHard(n)) {
                err << fmt::format("level {}: a gate's or chest's level is hard ({:.2f})\n", n,
                                   LevelManager::difficultyStats[n]);
                ++failed;
            }
        }
    } else {
        err << "cannot read " << table.string() << "\n";
        ++failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << fmt::format("{} levels checked, {} failed, {:.1f} s on {} workers\n", Range(o).size(), failed, seconds, o.jobs);
    return ok && failed == 0 ? OK : FAILED;
}

// Plays a source with its own move count; the free moves that CheckLevel and ReplayVerify add are
// not added here.
int Play(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.rest.size() < 2) {
        err << usage;
        return USAGE;
    }
    const int n = std::stoi(o.rest[0]);
    const int plays = o.rest.size() > 2 ? std::stoi(o.rest[2]) : 100;
    std::string error;
    auto level = ReadSource(o.rest[1], error);
    if (!level) {
        err << error << "\n";
        return USAGE;
    }
    const auto start = std::chrono::steady_clock::now();
    // Candidate 0, as for a hand source, and play numbers 1 to `plays`.
    std::vector<LevelPlay> results = Generator::Plays(*level, n, o.seed, 0, 1, plays);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int64_t frames = 0;
    for (const LevelPlay& p : results) {
        frames += p.frames;
    }
    out << fmt::format("pass rate {:.2f} within {} moves; {:.2f} ms per play, {} frames per play\n",
                       Measure::PassRate(results), level->moves, 1000.0 * seconds / plays, frames / plays);
    // The star scores are drawn from won plays only, as lost plays earn no stars.
    std::vector<int> wins;
    for (const LevelPlay& p : results) {
        if (p.won) wins.push_back(p.score);
    }
    const auto stars = Measure::Stars(wins);
    out << fmt::format("  stars {} {} {}\n", stars[0], stars[1], stars[2]);
    for (double t : {0.3, 0.5, 0.7, 0.9, 0.95}) {
        // Shows how many moves would bring the pass rate to each target, worked out from the plays
        // already made; "-" stands for a rate with no answer.
        auto m = Measure::MovesFor(results, t);
        out << fmt::format("  rate {:.1f}: {} moves\n", t, m ? std::to_string(*m) : std::string("-"));
    }
    // Broken rules are printed for information and do not change the exit code.
    for (const std::string& p : ContentRules::Check(n, *level)) {
        out << "  rule " << p << "\n";
    }
    return OK;
}

// Fixes the starting pieces of a scripted level's base (its `?` cells) and queues the refills, drawing
// until the tutorial's swaps all close on the board; writes the result as the level's hand source.
int Design(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.rest.size() < 3) {
        err << usage;
        return USAGE;
    }
    const int n = std::stoi(o.rest[0]);
    std::string error;
    auto base = ReadSource(o.rest[1], error);
    if (!base) {
        err << error << "\n";
        return USAGE;
    }
    const int tries = o.rest.size() > 3 ? std::stoi(o.rest[3]) : 20000;
    const int dim = base->boardDim;
    // Seeded from --seed and the level number, so the same base and arguments repeat the same
    // draws. Every draw shares this one generator: an added or moved draw changes all later ones.
    std::mt19937_64 draw(DrawHash(o.seed, static_cast<uint64_t>(n), 77, 0));
    // Needs at least one entry in availableChips, because of the remainder.
    auto colour = [&]() { return base->availableChips[draw() % base->availableChips.size()]; };
    // The tip a level gets stuck on (higher is further); every tip closing scores past the last.
    auto reached = [&](const LevelDefinition& level) {
        // Scores a board by its first problem: one that contains " tip 3" gives 3, read from 5
        // characters after the match. A problem that names no tip gives 0, the lowest score.
        const std::vector<std::string> problems = TutorialCheck::Check(n, level, 1);
        if (problems.empty()) {
            return 1000;
        }
        const size_t at = problems.front().find(" tip ");
        return at == std::string::npos ? 0 : std::atoi(problems.front().c_str() + at + 5);
    };
    // Only tiles with id -1 may be drawn; pieces the base places itself are not in this list and
    // stay put.
    std::vector<std::pair<int, int>> free;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            if (base->isTile(r, c) && base->chipId(r, c) == -1) {
                free.emplace_back(r, c);
            }
        }
    }
    // True when the piece at (r, c) is in no straight line of three, which would clear before the
    // player moves. Pieces are compared by id modulo 100, so 3 and 203 count as the same colour.
    auto startsStill = [&](const LevelDefinition& level, int r, int c) {
        const int v = level.chipId(r, c) % 100;
        // The bounds come first, so cells off the board are never looked up.
        auto same = [&](int rr, int cc) { return rr >= 0 && cc >= 0 && rr < dim && cc < dim && level.isTile(rr, cc) && level.chipId(rr, cc) % 100 == v; };
        // Tries the three windows that hold the cell: for column 4 they are columns 2-4, 3-5 and
        // 4-6, and likewise for rows.
        for (int k = -2; k <= 0; ++k) {
            if (same(r, c + k) && same(r, c + k + 1) && same(r, c + k + 2)) return false;
            if (same(r + k, c) && same(r + k + 1, c) && same(r + k + 2, c)) return false;
        }
        return true;
    };
    LevelDefinition best = *base;
    for (const auto& [r, c] : free) {
        // Up to 20 draws per cell; the last one stays even if it makes a line, so the loop ends on
        // any board. Cells not filled yet hold -1, and -1 % 100 is still -1, so they match no
        // piece with an id of zero or more.
        for (int guard = 0; guard < 20; ++guard) {
            best.chipId(r, c) = colour();
            if (startsStill(best, r, c)) break;
        }
    }
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // Creators without a queue get 16 drawn pieces, which fixes the refills during the
            // tutorial; a queue from the base is kept at this point.
            if (best.chipCreator(r, c) && !best.creatorQueue(r, c)) {
                std::vector<int> queue;
                for (int i = 0; i < 16; ++i) {
                    queue.push_back(colour());
                }
                best.creatorQueue(r, c) = queue;
            }
        }
    }
    int bestScore = reached(best);
    for (int t = 0; t < tries; ++t) {
        // The full check runs only once the shorter one in `reached` finds nothing. If it still
        // objects, the search goes on among boards that also score 1000.
        if (bestScore == 1000 && TutorialCheck::Check(n, best).empty()) {
            break;
        }
        // A few cells or queued pieces changed; kept when the tutorial gets at least as far.
        LevelDefinition level = best;
        const int changes = 1 + static_cast<int>(draw() % 3);
        for (int k = 0; k < changes; ++k) {
            // About one change in three goes to a queued piece of the top row, the rest to a free
            // cell. A column without a queue uses up the change and alters nothing.
            if (draw() % 3 == 0) {
                const int c = static_cast<int>(draw() % static_cast<uint64_t>(dim));
                if (auto& q = level.creatorQueue(0, c); q && !q->empty()) {
                    (*q)[draw() % q->size()] = colour();
                }
            } else {
                const auto [r, c] = free[draw() % free.size()];
                level.chipId(r, c) = colour();
                // A piece that would make a line is put back to what `best` holds there, even if
                // an earlier change of this try had already altered the cell.
                if (!startsStill(level, r, c)) {
                    level.chipId(r, c) = best.chipId(r, c);
                }
            }
        }
        const int score = reached(level);
        // Equal scores are taken too: many single changes do not move the tip, and accepting them
        // lets the search drift instead of staying on one board. The score itself never goes down.
        if (score >= bestScore) {
            best = level;
            bestScore = score;
        }
        if (t + 1 == tries) {
            err << fmt::format("level {}: no draw of {} lines the tutorial up; stuck at tip {}\n", n, tries, bestScore);
            for (const std::string& p : TutorialCheck::Check(n, best, 1)) {
                err << "  " << p << "\n";
            }
            return FAILED;
        }
    }
    {
        const LevelDefinition& level = best;
        std::string header;
        for (const std::string& line : {std::string("# Level ") + std::to_string(n) +
                                            ": made by hand around its tutorial; the starting pieces are fixed and the",
                                        std::string("# refills of the tutorial's swaps queued, so every scripted swap is a "
                                                    "move; later pieces are random.")}) {
            // Both lines start with "#", and the first holds no "candidate ", so SourceCandidate
            // gives 0 for this file as it does for other hand sources.
            header += line + "\n";
        }
        WriteFile(o.rest[2], header + LevelSource::Write(level));
        out << fmt::format("level {}: lined up\n", n);
        return OK;
    }
}

// The wall time of PLAYS bot plays of every shipped level on the workers (no files written).
int SweepTime(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.rest.empty()) {
        err << usage;
        return USAGE;
    }
    const fs::path resources(o.rest[0]);
    const int plays = o.rest.size() > 1 ? std::stoi(o.rest[1]) : 100;
    const auto start = std::chrono::steady_clock::now();
    int64_t total = 0;
    int64_t frames = 0;
    std::string error;
    const bool ok = Sweep::Run(
        Range(o), o.jobs,
        [&](int n) {
            auto bytes = ReadFile(resources / fmt::format("level{}.bytes", n));
            std::string readError;
            auto level = bytes ? LevelDefinitionStream::Read(std::vector<uint8_t>(bytes->begin(), bytes->end()), readError)
                               : std::nullopt;
            // A level that cannot be read adds no plays and no frames, and the timing of the
            // others goes on.
            if (!level) {
                return std::string("0 0");
            }
            int64_t f = 0;
            for (const LevelPlay& p : Generator::Plays(*level, n, o.seed, 0, 1, plays)) {
                f += p.frames;
            }
            // Play count and frame sum travel as two numbers in one line; the next function reads
            // them back in the same order.
            return fmt::format("{} {}", plays, f);
        },
        [&](int, const std::string& r) {
            std::istringstream s(r);
            int64_t p = 0;
            int64_t f = 0;
            s >> p >> f;
            total += p;
            frames += f;
        },
        error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 80000 plays in 100 s on 8 workers are 800 plays/s and 100 per worker. The frame
    // average divides by at least 1, so a sweep in which no level loaded does not divide by zero.
    out << fmt::format("{} plays of {} levels in {:.1f} s on {} workers: {:.0f} plays/s, {:.0f} plays/s per worker, {:.0f} "
                       "frames per play\n",
                       total, Range(o).size(), seconds, o.jobs, total / seconds, total / seconds / o.jobs,
                       static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(total, 1)));
    err << error;
    return ok ? OK : FAILED;
}

} // namespace

// Options are parsed before the command name is looked at, so a bad option value is reported even
// when the command is unknown. The command's return value is passed on unchanged as the exit code.
int LevelgenCommands::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << usage;
        return USAGE;
    }
    Options o;
    if (!ParseOptions(args, o, err)) {
        return USAGE;
    }
    if (args[0] == "generate") {
        return Generate(o, out, err);
    }
    if (args[0] == "check") {
        return Check(o, out, err);
    }
    if (args[0] == "sweep") {
        return SweepTime(o, out, err);
    }
    if (args[0] == "design") {
        return Design(o, out, err);
    }
    if (args[0] == "play") {
        return Play(o, out, err);
    }
    err << "unknown command \"" << args[0] << "\"\n" << usage;
    return USAGE;
}
