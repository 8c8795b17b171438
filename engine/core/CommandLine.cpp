/*
 * Reads the arguments from left to right into a Result whose settings start at their defaults.
 * Each flag takes its value from the same argument or the next one, checks it and stores it. The
 * first bad argument ends the parse with an error text, and a help or version flag ends it with
 * that action. The helpers accept a text only if the whole of it fits the expected form.
 */
#include "engine/core/CommandLine.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

namespace engine {

namespace {

// Demands that the whole text is one number in T's range: "12x" stops at "x" and fails, as do an
// empty text and "-1" for an unsigned T. The output may already be changed on failure, since "12x"
// still stores 12.
template <typename T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseWindow(const std::string& text, int& width, int& height)
{
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    // Parsed into locals so that width and height stay untouched unless both pass.
    int w = 0;
    int h = 0;
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" and
    // fails.
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) {
        return false;
    }
    // A window must fit a screen; tiny or huge values are typing errors.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Takes exactly four numbers from 0 to 16384. For "0,80,0,40" the parts start at 0, 2, 5 and 7.
// Earlier entries of the output may be filled when a later one fails.
bool ParseSafeArea(const std::string& text, std::array<int, 4>& out)
{
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',', start);
        // The first three parts must be followed by a comma and the last must not, which rejects
        // both three values and five.
        if ((i < 3) != (comma != std::string::npos)) {
            return false;
        }
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!ParseNumber(part, out[static_cast<size_t>(i)]) || out[static_cast<size_t>(i)] < 0 ||
            out[static_cast<size_t>(i)] > 16384) {
            return false;
        }
        // After the last part comma is npos and this wraps to 0, but the loop ends before start is
        // used again.
        start = comma + 1;
    }
    return true;
}

} // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments)
{
    Result result;
    ApplicationSettings& s = result.settings;
    // Returns a copy of the result, with the settings read so far still in it, so callers must
    // look at the action first.
    auto fail = [&](std::string message) {
        result.action = Action::ERROR;
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::string value;
        // Tells "--data=", which has an empty value, from "--data", which takes the next argument.
        bool inlineValue = false;
        // Both "--frames 600" and "--frames=600".
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Only the first "=" splits, so "--data=a=b" gives the folder "a=b".
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        auto take = [&](std::string& out) {
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                return false;
            }
            // Moves the outer loop's index, so the value is not read again as a flag. It is taken
            // as it stands: "--seed -1" passes "-1" on to the number check.
            out = arguments[++i];
            return true;
        };
        auto noValue = [&]() { return !inlineValue; };

        if (flag == "--help" || flag == "-h") {
            // Arguments after this one are not looked at, so mistakes in them go unreported.
            result.action = Action::HELP;
            return result;
        }
        if (flag == "--version") {
            result.action = Action::VERSION;
            return result;
        }
        if (flag == "--headless") {
            if (!noValue()) {
                return fail("--headless takes no value");
            }
            s.headless = true;
        } else if (flag == "--frames") {
            int64_t frames = 0;
            // The order matters: take must fill value before it is parsed. 0 is a valid count, and
            // the default of -1 stays when the flag is absent.
            if (!take(value) || !ParseNumber(value, frames) || frames < 0) {
                return fail("--frames needs a whole number of frames, 0 or more");
            }
            s.frames = frames;
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            if (!take(value) || !ParseNumber(value, seed)) {
                return fail("--seed needs a whole number, 0 or more");
            }
            s.seed = seed;
        } else if (flag == "--data") {
            if (!take(value) || value.empty()) {
                return fail("--data needs a folder");
            }
            s.dataDir = value;
        } else if (flag == "--resources") {
            if (!take(value) || value.empty()) {
                return fail("--resources needs a folder");
            }
            s.resourcesDir = value;
        } else if (flag == "--platform") {
            if (!take(value)) {
                return fail("--platform needs one of android, ios, desktop, web, editor");
            }
            auto kind = Application::ParsePlatform(value);
            if (!kind) {
                return fail(fmt::format("unknown platform '{}' (android, ios, desktop, web or editor)", value));
            }
            s.platform = *kind;
        } else if (flag == "--language") {
            if (!take(value) || Application::LanguageFromLocale(value).empty()) {
                return fail("--language needs a language code such as en, fr, de, pl, ru");
            }
            // The value is stored as typed, such as "de_DE"; Application::Language cuts it down to
            // "de".
            s.language = value;
        } else if (flag == "--window") {
            // Can write straight into the settings because ParseWindow changes them only on
            // success.
            if (!take(value) || !ParseWindow(value, s.windowWidth, s.windowHeight)) {
                return fail("--window needs WIDTHxHEIGHT, each 64 to 16384, for example 540x960");
            }
        } else if (flag == "--screenshot") {
            if (!take(value) || value.empty()) {
                return fail("--screenshot needs a file name");
            }
            s.screenshotPath = value;
        } else if (flag == "--safe-area") {
            // A local array, so a half-read list never reaches the settings.
            std::array<int, 4> area{};
            if (!take(value) || !ParseSafeArea(value, area)) {
                return fail("--safe-area needs LEFT,TOP,RIGHT,BOTTOM insets in pixels, for example 0,80,0,40");
            }
            s.safeArea = area;
        } else {
            // Names the argument as typed, with any "=value" that was cut from flag.
            return fail(fmt::format("unknown argument '{}'", arguments[i]));
        }
    }
    return result;
}

std::string CommandLine::Usage(const std::string& program)
{
    // The defaults in this text are written by hand; change them together with those in
    // ApplicationSettings.
    return fmt::format(
        "Usage: {} [options]\n"
        "  --headless            run without a window (fixed 1/60 s frames, as fast as possible)\n"
        "  --frames N            stop after N frames\n"
        "  --seed N              seed the global random generator\n"
        "  --data DIR            the data folder (save files, log)\n"
        "  --resources DIR       the resources folder (default: the source tree's resources/)\n"
        "  --platform KIND       android (default), ios, desktop, web or editor\n"
        "  --language CODE       the device language (default: from the environment)\n"
        "  --window WxH          the window size (default 540x960)\n"
        "  --screenshot FILE     save a picture of the last frame\n"
        "  --safe-area L,T,R,B   screen insets to keep the layout out of, in pixels\n"
        "  --help                this text\n"
        "  --version             the version\n",
        program);
}

} // namespace engine
