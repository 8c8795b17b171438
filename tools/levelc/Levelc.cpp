#include "tools/levelc/Levelc.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>

#include "engine/core/Log.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"

namespace fs = std::filesystem;

namespace {

const char* const usage =
    "usage:\n"
    "  levelc compile SOURCE.txt OUTPUT.bytes   one level source to a level resource\n"
    "  levelc compile SOURCE_DIR OUTPUT_DIR     every levelN.txt to levelN.bytes\n"
    "  levelc decompile INPUT.bytes [OUTPUT.txt]  a level resource back to its source (stdout without OUTPUT)\n"
    "  levelc check FILE...                     check sources (.txt) and resources (.bytes)\n";

std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return content;
}

// Writes beside the target and renames, so a failed run never leaves half a resource.
bool WriteFile(const fs::path& path, std::string_view content, std::string& error)
{
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool CompileFile(const fs::path& source, const fs::path& target, std::ostream& err)
{
    std::optional<std::string> text = ReadFile(source);
    if (!text) {
        err << source.string() << ": cannot be read\n";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Levelc::Compile(*text, bytes, error)) {
        err << source.string() << ": " << error << "\n";
        return false;
    }
    if (!WriteFile(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
        err << error << "\n";
        return false;
    }
    return true;
}

int CompileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << usage;
        return 2;
    }
    fs::path source = args[1];
    fs::path target = args[2];
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        if (!CompileFile(source, target, err))
            return 1;
        out << source.string() << " -> " << target.string() << "\n";
        return 0;
    }
    if (!fs::is_directory(target, ec)) {
        err << target.string() << ": not a folder\n";
        return 2;
    }
    static const std::regex name("level[1-9][0-9]*\\.txt");
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec))
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), name))
            sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    int failed = 0;
    for (const fs::path& path : sources) {
        fs::path output = target / path.filename().replace_extension(".bytes");
        if (!CompileFile(path, output, err))
            ++failed;
    }
    out << (sources.size() - static_cast<size_t>(failed)) << " of " << sources.size() << " levels compiled\n";
    return failed == 0 ? 0 : 1;
}

int DecompileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2 && args.size() != 3) {
        err << usage;
        return 2;
    }
    std::optional<std::string> content = ReadFile(args[1]);
    if (!content) {
        err << args[1] << ": cannot be read\n";
        return 1;
    }
    std::vector<uint8_t> bytes(content->begin(), content->end());
    std::string text;
    std::string error;
    if (!Levelc::Decompile(bytes, text, error)) {
        err << args[1] << ": " << error << "\n";
        return 1;
    }
    if (args.size() == 2) {
        out << text;
        return 0;
    }
    if (!WriteFile(args[2], text, error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() < 2) {
        err << usage;
        return 2;
    }
    int failed = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        std::optional<std::string> content = ReadFile(args[i]);
        std::string error;
        bool ok = false;
        if (!content) {
            error = "cannot be read";
        } else if (fs::path(args[i]).extension() == ".bytes") {
            std::string text;
            ok = Levelc::Decompile(std::vector<uint8_t>(content->begin(), content->end()), text, error);
        } else {
            std::vector<uint8_t> bytes;
            ok = Levelc::Compile(*content, bytes, error);
        }
        if (ok) {
            out << args[i] << ": ok\n";
        } else {
            err << args[i] << ": " << error << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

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
        error = "the written resource does not read back: " + error;
        return false;
    }
    if (!(*back == level)) {
        error = "the written resource reads back as a different level";
        return false;
    }
    return true;
}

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
    err << "unknown command \"" << args[0] << "\"\n" << usage;
    return 2;
}
