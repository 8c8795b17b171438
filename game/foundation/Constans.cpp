/*
 * Holds one shared set of installation settings, filled from JSON text, and looks up the map
 * section and guide of a level. A JSON text passes through the entries table, which pairs a
 * setting's name with its field and a check of its form; accepted values are written to the shared
 * object, and the derived addresses and the share text are then rebuilt from them. LoadSettings
 * applies the shipped resource first and the local file second. The getters return references into
 * that same object, so their text changes with the next apply or reset.
 */
#include "game/foundation/Constans.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// The raw settings as read, and the values built from them.
struct Settings {
    std::string adsKeyIOS, adsKeyAndroidGoogle, adsKeyAndroidAmazon;
    std::string googlePublicKey, pushSenderId, webhookToken;
    std::string webhookHost, backendAddress, makerSite, gamePageUrl;
    std::string facebookPageUrl, facebookCommunityPostPrefix;
    std::string marketUrlIOS, marketUrlAndroidGoogle, marketUrlAndroidAmazon;
    std::string developerLevelFolder;

    // Derived.
    std::string webhookRewardRequestURL, signWithGoogleRedirectUri, shareDialogText;
    std::string appVersionCheckUrlIOS, appVersionCheckUrlAndroidGoogle, appVersionCheckUrlAndroidAmazon;
    std::string customerCarePageUrl, termsOfServicePageUrl, privacyPolicyPageUrl;
};

// Declared ahead because Current() runs it on the very first value.
void Derive(Settings& s);

Settings& Current()
{
    // Built on the first call. Derive runs even with nothing loaded, because the share text has a
    // fixed part that a plain Settings would lack.
    static Settings settings = [] {
        Settings fresh;
        Derive(fresh);
        return fresh;
    }();
    return settings;
}

bool AllOf(const std::string& text, const std::function<bool(unsigned char)>& test)
{
    // The cast matters: the ctype functions are undefined for negative values other than EOF, and
    // a char above 0x7f may be negative. An empty text passes, so each caller has to rule it out
    // itself.
    return std::all_of(text.begin(), text.end(), [&](char c) { return test(static_cast<unsigned char>(c)); });
}

bool IsHexKey(const std::string& v)
{
    return v.size() == 48 && AllOf(v, [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool IsBase64Key(const std::string& v)
{
    // Checks length and alphabet only; nothing is decoded.
    return v.size() == 392 &&
           AllOf(v, [](unsigned char c) { return std::isalnum(c) != 0 || c == '+' || c == '/' || c == '='; });
}

bool IsSenderId(const std::string& v)
{
    // Stays a text throughout, so leading zeros survive.
    return v.size() == 12 && AllOf(v, [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsToken(const std::string& v)
{
    return v.size() == 20 && AllOf(v, [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Only secure addresses without blanks or control characters are used as links.
bool IsAddress(const std::string& v)
{
    return v.size() > 8 && v.size() <= 2048 && v.rfind("https://", 0) == 0 &&
           AllOf(v, [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

// A folder given in full, without control characters.
bool IsAbsoluteFolder(const std::string& v)
{
    // What counts as absolute depends on the running platform: "/levels" is absolute on POSIX but
    // not on Windows, where the drive is missing. Bytes above 0x7f pass here, unlike in addresses,
    // so UTF-8 folder names work.
    return v.size() <= 4096 && std::filesystem::path(v).is_absolute() &&
           AllOf(v, [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

std::string WithoutTrailingSlash(std::string v)
{
    while (!v.empty() && v.back() == '/')
        v.pop_back();
    return v;
}

std::string Join(const std::string& base, std::string_view path)
{
    // An empty base gives an empty result, not a bare path such as "/terms-of-use.php", so an
    // unset address leaves its links unset too.
    return base.empty() ? std::string() : base + std::string(path);
}

// Recomputes each derived value from the raw fields alone, so it may run any number of times. It
// has to run after every change to those fields, or the getters return old addresses.
void Derive(Settings& s)
{
    s.webhookRewardRequestURL = Join(s.webhookHost, "/velmora/webhooks/game_request_new.php");
    s.signWithGoogleRedirectUri = Join(s.backendAddress, "/oauth2callback");
    s.appVersionCheckUrlIOS = Join(s.makerSite, "/appVersionCheck/zembarra_ios.txt");
    s.appVersionCheckUrlAndroidGoogle = Join(s.makerSite, "/appVersionCheck/zembarra_android_google.txt");
    s.appVersionCheckUrlAndroidAmazon = Join(s.makerSite, "/appVersionCheck/zembarra_android_amazon.txt");
    s.customerCarePageUrl = Join(s.makerSite, "/customer-care.php");
    s.termsOfServicePageUrl = Join(s.makerSite, "/terms-of-use.php");
    s.privacyPolicyPageUrl = Join(s.makerSite, "/privacy-policy.php");
    s.shareDialogText = "I like playing Zembarra. Check it out too:\n\n" + s.gamePageUrl;
}

// One row of the table. The pointer to member lets a single loop write whichever field the row
// names.
struct Entry {
    const char* name;
    std::string Settings::*field;
    bool (*valid)(const std::string&);
    bool base; // an address that paths are appended to
};

// The names are the JSON keys, matched exactly, case included. Derived values have no row, so a
// file cannot set them. A new raw setting needs a field and a row here, with base set to true if
// Derive appends paths to it.
const Entry entries[] = {
    {"adsKeyIOS", &Settings::adsKeyIOS, IsHexKey, false},
    {"adsKeyAndroidGoogle", &Settings::adsKeyAndroidGoogle, IsHexKey, false},
    {"adsKeyAndroidAmazon", &Settings::adsKeyAndroidAmazon, IsHexKey, false},
    {"googlePublicKey", &Settings::googlePublicKey, IsBase64Key, false},
    {"pushSenderId", &Settings::pushSenderId, IsSenderId, false},
    {"webhookRewardRequestTokenFromApp", &Settings::webhookToken, IsToken, false},
    {"webhookHost", &Settings::webhookHost, IsAddress, true},
    {"backendAddress", &Settings::backendAddress, IsAddress, true},
    {"makerSite", &Settings::makerSite, IsAddress, true},
    {"gamePageUrl", &Settings::gamePageUrl, IsAddress, false},
    {"facebookPageUrl", &Settings::facebookPageUrl, IsAddress, false},
    {"facebookCommunityPostPrefix", &Settings::facebookCommunityPostPrefix, IsAddress, false},
    {"marketUrlIOS", &Settings::marketUrlIOS, IsAddress, false},
    {"marketUrlAndroidGoogle", &Settings::marketUrlAndroidGoogle, IsAddress, false},
    {"marketUrlAndroidAmazon", &Settings::marketUrlAndroidAmazon, IsAddress, false},
    {"developerLevelFolder", &Settings::developerLevelFolder, IsAbsoluteFolder, false},
};

} // namespace

int Constans::SectionOfLevel(int level)
{
    // Finds the first bound not below the level, which relies on the ascending order: level 16
    // gives 0, level 17 gives 1 and level 57 gives 2. Levels of zero or less give 0.
    auto it = std::lower_bound(backgrounds.begin(), backgrounds.end(), level);
    if (it == backgrounds.end())
        return 0;
    return static_cast<int>(it - backgrounds.begin());
}

AVATAR_TYPE Constans::GuideOfLevel(int level)
{
    // Level 36 gives HAWAI_GIRL and 37 gives SHAMAN2, the value under key 57. std::prev needs a
    // non-empty map, which the fixed table guarantees.
    auto it = tutorialAvatars.lower_bound(level);
    if (it == tutorialAvatars.end())
        return std::prev(tutorialAvatars.end())->second;
    return it->second;
}

bool Constans::ApplySettings(std::string_view json, std::string_view origin)
{
    // The last argument turns exceptions off; broken text yields a discarded value, tested next.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::log::Error("Settings: {} is not a JSON object; its settings are not used", origin);
        return false;
    }
    Settings& s = Current();
    // Entries are written one by one, so a rejected entry does not undo the ones accepted before
    // it.
    for (const auto& [name, value] : document.items()) {
        const Entry* entry = nullptr;
        for (const Entry& e : entries)
            if (name == e.name)
                entry = &e;
        if (entry == nullptr) {
            engine::log::Warning("Settings: {} has an unknown setting \"{}\"", origin, name);
            continue;
        }
        // get<std::string> throws on another type, so this test comes first. An unquoted number is
        // refused, even for pushSenderId.
        if (!value.is_string()) {
            engine::log::Warning("Settings: {}: \"{}\" is not a text; ignored", origin, name);
            continue;
        }
        std::string text = value.get<std::string>();
        // Has to precede the form check, as all the forms reject an empty text. It also lets the
        // local file clear a value the shipped resource has set.
        if (text.empty()) { // an empty value leaves the service off without a complaint
            s.*(entry->field) = std::string();
            continue;
        }
        if (!entry->valid(text)) {
            // Never the value: it may be a key.
            engine::log::Warning("Settings: {}: \"{}\" does not have the expected form; ignored", origin, name);
            continue;
        }
        // Only addresses that get paths appended lose their closing slash; the others are stored
        // as written.
        s.*(entry->field) = entry->base ? WithoutTrailingSlash(std::move(text)) : std::move(text);
    }
    // Once after the loop is enough, since one document may change several raw fields.
    Derive(s);
    return true;
}

void Constans::LoadSettings()
{
    std::optional<std::string> shipped;
    // A failed read leaves shipped empty, so loading carries on to the local file.
    try {
        shipped = engine::Resources::TryLoadText("Settings/settings");
    } catch (const engine::ResourceError& error) {
        engine::log::Error("Settings: {}", error.what());
    }
    if (shipped)
        ApplySettings(*shipped, "resource Settings/settings");
    else
        engine::log::Warning("Settings: resource Settings/settings is missing; links stay off");

    std::filesystem::path local = std::filesystem::path(engine::Application::PersistentDataPath()) / "settings.json";
    // The error_code overload does not throw. An absent file ends the load quietly, because it is
    // optional.
    std::error_code error;
    if (!std::filesystem::is_regular_file(local, error))
        return;
    std::ifstream in(local, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        engine::log::Error("Settings: {} cannot be read", local.string());
        return;
    }
    ApplySettings(text, local.string());
}

void Constans::ResetSettings()
{
    // Assigns into the same object, so references handed out earlier stay valid and read as the
    // new values.
    Current() = Settings();
    Derive(Current());
}

const std::string& Constans::shareDialogText() { return Current().shareDialogText; }

const std::string& Constans::adsKeyIOS() { return Current().adsKeyIOS; }
const std::string& Constans::adsKeyAndroidGoogle() { return Current().adsKeyAndroidGoogle; }
const std::string& Constans::adsKeyAndroidAmazon() { return Current().adsKeyAndroidAmazon; }
const std::string& Constans::googlePublicKey() { return Current().googlePublicKey; }
const std::string& Constans::pushSenderId() { return Current().pushSenderId; }
const std::string& Constans::webhookRewardRequestURL() { return Current().webhookRewardRequestURL; }
// The field has a shorter name than the JSON key, which is webhookRewardRequestTokenFromApp.
const std::string& Constans::webhookRewardRequestTokenFromApp() { return Current().webhookToken; }
const std::string& Constans::signWithGoogleRedirectUri() { return Current().signWithGoogleRedirectUri; }
const std::string& Constans::facebookPageUrl() { return Current().facebookPageUrl; }
const std::string& Constans::facebookCommunityPostPrefix() { return Current().facebookCommunityPostPrefix; }
const std::string& Constans::marketUrlIOS() { return Current().marketUrlIOS; }
const std::string& Constans::marketUrlAndroidGoogle() { return Current().marketUrlAndroidGoogle; }
const std::string& Constans::marketUrlAndroidAmazon() { return Current().marketUrlAndroidAmazon; }
// The rating page is the store page.
const std::string& Constans::rateUrlIOS() { return Current().marketUrlIOS; }
const std::string& Constans::rateUrlAndroidGoogle() { return Current().marketUrlAndroidGoogle; }
const std::string& Constans::rateUrlAndroidAmazon() { return Current().marketUrlAndroidAmazon; }
const std::string& Constans::appVersionCheckUrlIOS() { return Current().appVersionCheckUrlIOS; }
const std::string& Constans::appVersionCheckUrlAndroidGoogle() { return Current().appVersionCheckUrlAndroidGoogle; }
const std::string& Constans::appVersionCheckUrlAndroidAmazon() { return Current().appVersionCheckUrlAndroidAmazon; }
const std::string& Constans::customerCarePageUrl() { return Current().customerCarePageUrl; }
const std::string& Constans::termsOfServicePageUrl() { return Current().termsOfServicePageUrl; }
const std::string& Constans::privacyPolicyPageUrl() { return Current().privacyPolicyPageUrl; }
const std::string& Constans::developerLevelFolder() { return Current().developerLevelFolder; }

// cheatsMode is a compile-time constant; while it is false the running platform decides.
bool Constans::DeveloperToolsOn() { return cheatsMode || engine::Application::Platform() == engine::PlatformKind::EDITOR; }
