/*
 * Loads the translation table for the device language and looks texts up in it, with the English
 * text as the usual key. Awake makes the first manager the shared instance, keeps it across scenes
 * and calls LoadLanguage, which reads the table through ParseTable. The Localize methods then
 * depend on two fields: nativeLanguage, which bypasses the lookup for English, and dictionary. Any
 * failure to load leaves the manager in its English state, so callers need no error handling.
 */
#include "game/foundation/LocalizationManager.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"

LocalizationManager* LocalizationManager::instance = nullptr;

namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s)
{
    // For each character n is the number of continuation bytes that must follow and cp gathers the
    // code point, starting with the lead byte's payload bits.
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + n, so a character cut off at the end of the text
        // is refused before it is read.
        if (i + n >= s.size()) {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs n continuation bytes. The bytes C0 80 decode to 0,
        // which is below 0x80, so this overlong form is refused.
        static constexpr uint32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += n + 1;
    }
    return true;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty string is found at every position and the
// loop would never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// Gathers the object and all its descendants, parents before children, whether or not they carry a
// label.
void CollectLabels(engine::GameObject* object, std::vector<engine::GameObject*>& out)
{
    out.push_back(object);
    for (engine::GameObject* child : object->Children()) {
        CollectLabels(child, out);
    }
}

} // namespace

LocalizationManager::~LocalizationManager()
{
    // A duplicate destroyed by Awake must not clear the pointer to the manager that is in use.
    if (instance == this) {
        instance = nullptr;
    }
}

void LocalizationManager::Awake()
{
    // A second manager, for instance from a scene loaded again, removes itself and leaves the
    // first one and its table as they are.
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    // The whole tree is kept across scenes, so the climb goes to its topmost object.
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
    LoadLanguage(LanguageCode(engine::Application::Language()));
}

std::string LocalizationManager::LanguageCode(std::string_view deviceLanguage)
{
    // The match is exact: "pl" is accepted, while "pl-PL" falls to "en".
    for (const char* code : {"fr", "de", "pl", "ru"}) {
        if (deviceLanguage == code) {
            return code;
        }
    }
    return "en";
}

bool LocalizationManager::ParseTable(std::string_view text, std::unordered_map<std::string, std::string>& out,
                                     std::string& error)
{
    // Both checks come before the first entry is stored, so a refused table leaves `out`
    // untouched.
    if (text.size() > MAX_TABLE_BYTES) {
        error = "larger than 1 MB";
        return false;
    }
    if (!IsUtf8(text)) {
        error = "not UTF-8";
        return false;
    }
    size_t start = 0;
    // A text that ends in a line break leaves start equal to the size; that last empty line is
    // still a valid substring, is skipped for lack of a ";", and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Fields split at every ";": the key, the text; further fields are ignored.
        size_t first = line.find(';');
        // Lines without a ";" or with an empty key are skipped. "PLAY;Graj;note" stores "Graj"
        // under "PLAY", and a key that appears again replaces the earlier entry.
        if (first != std::string_view::npos && first > 0) {
            size_t second = line.find(';', first + 1);
            std::string value(line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                       : second - first - 1));
            ReplaceAll(value, "<BR>", "\n");
            out[std::string(line.substr(0, first))] = std::move(value);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

// Swaps these three letters for plain ones and keeps the other Polish letters: "Ładny" becomes
// "Ladny".
std::string LocalizationManager::PolishReplacements(std::string text)
{
    ReplaceAll(text, "\xC5\x84", "n"); // ń
    ReplaceAll(text, "\xC5\xB9", "Z"); // Ź
    ReplaceAll(text, "\xC5\x81", "L"); // Ł
    return text;
}

void LocalizationManager::LoadLanguage(const std::string& code)
{
    // The English state is set first, so each early return below leaves a usable manager.
    // `language` keeps the requested code even when the table is missing or refused.
    language = code;
    dictionary.clear();
    nativeLanguage = true;
    if (code == "en") {
        return;
    }
    std::optional<std::string> table = engine::Resources::TryLoadText("Localization/game_" + code);
    if (!table) {
        return;
    }
    // The table is parsed into a local map, so entries reach the dictionary after the whole text
    // was accepted.
    std::unordered_map<std::string, std::string> read;
    std::string error;
    if (!ParseTable(*table, read, error)) {
        engine::log::Error("Localization/game_{}: {}; the game shows English", code, error);
        return;
    }
    if (code == "pl") {
        for (auto& [key, value] : read) {
            // Only the values change; the keys must stay as written, because lookups compare them
            // with the untouched text.
            value = PolishReplacements(std::move(value));
        }
    }
    dictionary = std::move(read);
    nativeLanguage = false;
}

std::string LocalizationManager::GetLocalization(const std::string& text) const
{
    auto found = dictionary.find(text);
    // An unknown text comes back as it is, so a missing entry shows its key instead of a blank.
    return found != dictionary.end() ? found->second : text;
}

std::string LocalizationManager::LocalizeString(const std::string& text) const
{
    return nativeLanguage ? text : GetLocalization(text);
}

// For texts whose key is not the English wording: English shows nativeText, other languages look
// up `text`.
std::string LocalizationManager::LocalizeString(const std::string& text, const std::string& nativeText) const
{
    return nativeLanguage ? nativeText : GetLocalization(text);
}

void LocalizationManager::LocalizeTMPro(engine::TextLabel* label) const
{
    if (label != nullptr && !nativeLanguage) {
        // The label's current text serves as the key, so it must still be the original wording.
        // Once translated, a label is looked up by its translation, which normally has no entry
        // and stays as it is.
        label->text = GetLocalization(label->text);
    }
}

void LocalizationManager::LocalizeTMProUGUI(engine::TextLabel* label) const { LocalizeTMPro(label); }

// The key comes from `tag`, not from the label, so repeated calls give the same result. In English
// the label keeps the text it has.
void LocalizationManager::LocalizeTMProWithTag(engine::TextLabel* label, const std::string& tag) const
{
    if (label != nullptr && !nativeLanguage) {
        label->text = GetLocalization(tag);
    }
}

void LocalizationManager::LocalizeTMProUGUIWithTag(engine::TextLabel* label, const std::string& tag) const
{
    LocalizeTMProWithTag(label, tag);
}

// Logs one line per label of the active and the persistent scene and changes nothing.
void LocalizationManager::FindAllTextsInScene() const
{
    std::vector<engine::GameObject*> objects;
    for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()}) {
        for (engine::GameObject* root : scene->RootObjects()) {
            CollectLabels(root, objects);
        }
    }
    engine::log::Info("Objects in the loaded scenes: {}", objects.size());
    std::string out;
    // An object's labels are all world-space or all user-interface ones (a label is in the UI when its
    // object has a rectangle), so one pass gives the world labels of an object before its UI labels.
    for (engine::GameObject* object : objects) {
        for (engine::TextLabel* label : object->GetComponents<engine::TextLabel>()) {
            // A label "Play" on the object "Text" below "Canvas" and "Button" gives
            // "Play;Text;Canvas;Button;".
            out += label->text + ";" + object->Name() + ";";
            std::vector<std::string> ancestors;
            for (engine::GameObject* p = object->Parent(); p != nullptr; p = p->Parent()) {
                // Inserting at the front turns the climb from parent to root into a path that
                // starts at the root.
                ancestors.insert(ancestors.begin(), p->Name());
            }
            if (ancestors.empty()) {
                out += "NOPARRENT";
            }
            for (const std::string& name : ancestors) {
                out += name + ";";
            }
            out += "\n";
        }
    }
    engine::log::Info("{}", out);
}
