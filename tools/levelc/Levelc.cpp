#include "tools/levelc/Levelc.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>

#include <fmt/format.h>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "game/foundation/Constans.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/level/TutorialCheck.h"

namespace fs = std::filesystem;

namespace {

const char* const usage =
    "usage:\n"
    "  levelc compile SOURCE.txt OUTPUT.bytes   one level source to a level resource\n"
    "  levelc compile SOURCE_DIR OUTPUT_DIR     every levelN.txt to levelN.bytes\n"
    "  levelc decompile INPUT.bytes [OUTPUT.txt]  a level resource back to its source (stdout without OUTPUT)\n"
    "  levelc check FILE_OR_DIR...              check sources (.txt) and resources (.bytes); a folder: its\n"
    "                                           levelN.txt and levelN.bytes; a level with a tutorial\n"
    "                                           script is played through its tips on the board\n"
    "A file that cannot be read (missing, a folder where a file is due) exits with 2, a level that\n"
    "fails the checks with 1.\n";

// Exit codes: the input could not be read or the command line is wrong; a level was refused.
constexpr int UNREADABLE = 2;
// Has to stay below UNREADABLE, because runs over several files combine their codes with max and
// an unreadable file should win over a refused level.
constexpr int REFUSED = 1;

// An empty optional means only that reading failed, so a file without content is told apart from
// one that could not be read.
std::optional<std::string> ReadFile(const fs::path& path, std::string& error)
{
    std::string content;
    if (!engine::FileReader::ReadAll(path, content, error))
        return std::nullopt;
    return content;
}

// The whole name must match and the number may not start with 0: level12.bytes is taken,
// level0.txt, level01.txt and level1.txt.tmp are not.
bool IsLevelFile(const fs::path& path)
{
    static const std::regex name("level[1-9][0-9]*\\.(txt|bytes)");
    return std::regex_match(path.filename().string(), name);
}

// Writes beside the target and renames, so a failed run never leaves half a resource.
bool WriteFile(const fs::path& path, std::string_view content, std::string& error)
{
    fs::path temporary = path;
    // Appended to the full name, as in level1.bytes.tmp, in the same folder, so the rename stays
    // within one file system.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete and no
        // longer open when it takes the target's name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Buffered bytes may fail only when they reach the disk, so they are flushed before the
        // stream's state is tested.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            // A separate code for the clean-up, whose own failure must not hide the write error
            // already reported.
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        // The message is put together before the removal, which reuses ec and would overwrite the
        // reason.
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// 0 when written, else the exit code.
int CompileFile(const fs::path& source, const fs::path& target, std::ostream& err)
{
    std::string error;
    std::optional<std::string> text = ReadFile(source, error);
    if (!text) {
        err << source.string() << ": cannot be read: " << error << "\n";
        return UNREADABLE;
    }
    std::vector<uint8_t> bytes;
    if (!Levelc::Compile(*text, bytes, error)) {
        err << source.string() << ": " << error << "\n";
        return REFUSED;
    }
    // The message from WriteFile already names the path it failed on, so no source name is put
    // before it. The result is 1, since the input itself could be read.
    if (!WriteFile(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
        err << error << "\n";
        return REFUSED;
    }
    return 0;
}

// Whether the source is a folder decides between one file and many. The command word is args[0],
// hence the count of three.
int CompileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << usage;
        return 2;
    }
    fs::path source = args[1];
    fs::path target = args[2];
    std::error_code ec;
    // A source that does not exist is no folder either; it takes this branch and CompileFile then
    // reports it as unreadable.
    if (!fs::is_directory(source, ec)) {
        if (fs::is_directory(target, ec)) {
            err << target.string() << ": is a folder; a single source compiles to a file (OUTPUT.bytes)\n";
            return UNREADABLE;
        }
        if (int code = CompileFile(source, target, err); code != 0)
            return code;
        out << source.string() << " -> " << target.string() << "\n";
        return 0;
    }
    // The output folder must already exist, as it is not created here.
    if (!fs::is_directory(target, ec)) {
        err << target.string() << ": not a folder\n";
        return 2;
    }
    // Narrower than IsLevelFile: resources lying beside the sources are no input for compile.
    static const std::regex name("level[1-9][0-9]*\\.txt");
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec))
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), name))
            sources.push_back(entry.path());
    // Directory order is not specified, so sorting makes the messages repeatable. The order is by
    // text, which puts level10.txt before level2.txt.
    std::sort(sources.begin(), sources.end());
    int failed = 0;
    int code = 0;
    for (const fs::path& path : sources) {
        fs::path output = target / path.filename().replace_extension(".bytes");
        // A failed level is counted and the next one is tried, so one run reports every bad
        // source.
        if (int result = CompileFile(path, output, err); result != 0) {
            ++failed;
            code = std::max(code, result);
        }
    }
    // With three sources and one refused this prints "2 of 3 levels compiled", and the exit code
    // is 1.
    out << (sources.size() - static_cast<size_t>(failed)) << " of " << sources.size() << " levels compiled\n";
    return code;
}

// Two entries mean printing to out, three mean writing to a file.
int DecompileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2 && args.size() != 3) {
        err << usage;
        return 2;
    }
    std::string error;
    std::error_code ec;
    if (fs::is_directory(args[1], ec)) {
        err << args[1] << ": is a folder; decompile takes one level resource (INPUT.bytes)\n";
        return UNREADABLE;
    }
    std::optional<std::string> content = ReadFile(args[1], error);
    if (!content) {
        err << args[1] << ": cannot be read: " << error << "\n";
        return UNREADABLE;
    }
    std::vector<uint8_t> bytes(content->begin(), content->end());
    std::string text;
    if (!Levelc::Decompile(bytes, text, error)) {
        err << args[1] << ": " << error << "\n";
        return 1;
    }
    if (args.size() == 2) {
        // Nothing else is printed in this mode, so the output can be redirected into a file and
        // used as a source.
        out << text;
        return 0;
    }
    if (!WriteFile(args[2], text, error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}

// A level whose map pin shows a monster must have that monster: levelN files only.
bool MonsterOfPinMatches(const fs::path& file, const std::string& text, std::string& error)
{
    // The captured digits are the level number: level320.txt is looked up as 320. Files with other
    // names pass without being parsed.
    static const std::regex name("level([1-9][0-9]*)\\.(txt|bytes)");
    std::smatch match;
    const std::string filename = file.filename().string();
    if (!std::regex_match(filename, match, name)) {
        return true;
    }
    // Levels missing from the map's table have no monster to match and pass.
    const auto pin = Constans::levelsWithMonster.find(std::stoi(match[1].str()));
    if (pin == Constans::levelsWithMonster.end()) {
        return true;
    }
    LevelDefinition level;
    if (!LevelSource::Parse(text, level, error)) {
        return false;
    }
    const int kind = static_cast<int>(pin->second);
    // Refuses a level without a monster, one without parameters and one of another kind. With pin
    // 4 and a level holding monster 2 the text ends in "the map shows monster 4 on this level, but
    // the level has monster 2".
    if (!level.haveMonster || level.monsterParams.empty() || level.monsterParams[0] != kind) {
        error = fmt::format("the map shows monster {} on this level, but the level has {}", kind,
            level.haveMonster && !level.monsterParams.empty() ? fmt::format("monster {}", level.monsterParams[0]) : "none");
        return false;
    }
    return true;
}

// Works in two passes: first the arguments are expanded into a list of files, then each file is
// checked alone. Nothing stops the run early, and code keeps the highest result of both passes.
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() < 2) {
        err << usage;
        return 2;
    }
    // Folders stand for their level files, in name order.
    std::vector<fs::path> files;
    int code = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        std::error_code ec;
        // A path named directly is taken whatever it is called. If it does not exist, the second
        // pass reports it when reading.
        if (!fs::is_directory(args[i], ec)) {
            files.emplace_back(args[i]);
            continue;
        }
        std::vector<fs::path> inside;
        // Opening the folder reports through ec and does not throw, so an unreadable folder gets
        // its message below and the other arguments are still handled.
        for (const fs::directory_entry& entry : fs::directory_iterator(args[i], ec))
            if (entry.is_regular_file(ec) && IsLevelFile(entry.path()))
                inside.push_back(entry.path());
        if (ec) {
            err << args[i] << ": cannot be read: " << ec.message() << "\n";
            code = UNREADABLE;
            continue;
        }
        // An empty folder counts as unreadable input, so a mistyped path cannot pass as a
        // successful check of nothing.
        if (inside.empty()) {
            err << args[i] << ": holds no level files (levelN.txt, levelN.bytes)\n";
            code = UNREADABLE;
        }
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    for (const fs::path& file : files) {
        std::string error;
        std::optional<std::string> content = ReadFile(file, error);
        bool ok = false;
        if (!content) {
            err << file.string() << ": cannot be read: " << error << "\n";
            code = UNREADABLE;
            continue;
        }
        std::string text;
        // Only the extension .bytes means a resource; any other name is treated as source text.
        // Both branches leave source text in text for the pin check.
        if (file.extension() == ".bytes") {
            ok = Levelc::Decompile(std::vector<uint8_t>(content->begin(), content->end()), text, error);
        } else {
            // The compiled bytes are dropped; compiling serves here to run the parser, the
            // validation and the read-back.
            std::vector<uint8_t> bytes;
            ok = Levelc::Compile(*content, bytes, error);
            text = *content;
        }
        // Skipped after an earlier failure, so error keeps the first reason.
        ok = ok && MonsterOfPinMatches(file, text, error);
        if (ok) {
            // A level with a tutorial script must also carry its tips.
            std::smatch m;
            const std::string stem = file.stem().string();
            // At most six digits, so the number always fits an int. Names that do not match have
            // no tutorial to look for.
            if (std::regex_match(stem, m, std::regex("level([0-9]{1,6})"))) {
                // Kept apart from error, which is printed at the end only if something has set it.
                std::string readError;
                std::optional<LevelDefinition> level;
                if (file.extension() == ".bytes") {
                    level = LevelDefinitionStream::Read(std::vector<uint8_t>(content->begin(), content->end()), readError);
                } else {
                    LevelDefinition parsed;
                    if (LevelSource::Parse(*content, parsed, readError))
                        level = parsed;
                }
                if (level) {
                    const int number = std::stoi(m[1].str());
                    for (const std::string& problem : TutorialCheck::Check(number, *level)) {
                        // The same problem refuses a level for which LinedUp is true and is only a
                        // warning for the others, which leaves ok and the exit code alone.
                        if (TutorialCheck::LinedUp(number)) {
                            err << file.string() << ": " << problem << "\n";
                            ok = false;
                        } else {
                            err << file.string() << ": warning: " << problem << "\n";
                        }
                    }
                }
            }
        }
        if (ok) {
            out << file.string() << ": ok\n";
        } else {
            // Tutorial problems were printed as they were found and do not set error, so no second
            // line follows them.
            if (!error.empty())
                err << file.string() << ": " << error << "\n";
            // Max keeps a 2 that an unreadable file or folder has already set.
            code = std::max(code, REFUSED);
        }
    }
    return code;
}

} // namespace

// Parses, validates, writes and reads back; the first stage that fails sets error and ends the
// call. If the read-back fails, bytes is already filled, so callers must look at the result before
// using it.
bool Levelc::Compile(std::string_view text, std::vector<uint8_t>& bytes, std::string& error)
{
    LevelDefinition level;
    if (!LevelSource::Parse(text, level, error))
        return false;
    if (!LevelManager::Validate(level, error))
        return false;
    bytes = LevelDefinitionStream::Write(level);
    // What the game reads back must be the same level.
    std::optional<LevelDefinition> back = LevelDefinitionStream::Read(bytes, error);
    if (!back) {
        // The right side is built before the assignment, so the reader's own reason stays at the
        // end of the new message.
        error = "the written resource does not read back: " + error;
        return false;
    }
    // Catches a field that is written and read without an error but comes back with another value.
    if (!(*back == level)) {
        error = "the written resource reads back as a different level";
        return false;
    }
    return true;
}

// Validates after reading, so a resource that is well formed but breaks the level rules is refused
// too. text is set only on success.
bool Levelc::Decompile(const std::vector<uint8_t>& bytes, std::string& text, std::string& error)
{
    std::optional<LevelDefinition> level = LevelDefinitionStream::Read(bytes, error);
    if (!level)
        return false;
    if (!LevelManager::Validate(*level, error))
        return false;
    text = LevelSource::Write(*level);
    return true;
}

int Levelc::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The test for no arguments comes first, which keeps args[0] from being read on an empty list.
    // Help that was asked for goes to out with 0, a missing command to err with 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "compile")
        return CompileCommand(args, out, err);
    if (args[0] == "decompile")
        return DecompileCommand(args, out, err);
    if (args[0] == "check")
        return CheckCommand(args, out, err);
    // Names the word that was not understood before the usage, and returns the same 2 as other
    // command line mistakes.
    err << "unknown command \"" << args[0] << "\"\n" << usage;
    return 2;
}
