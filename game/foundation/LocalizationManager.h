#pragma once
// LocalizationManager: picks the language from the device once, loads its table of translations and
// answers lookups for the whole run. English is the native language and has no table; every language
// without a table shows English too.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: the translation of the game's texts into the device's language.
class LocalizationManager : public engine::Component {
public:
    // Tables larger than this are refused (English is shown).
    static constexpr size_t MAX_TABLE_BYTES = 1024 * 1024;

    // The one manager, while it exists.
    static LocalizationManager* instance;

    ~LocalizationManager() override;

    std::string language = "en";
    bool nativeLanguage = false;
    std::unordered_map<std::string, std::string> dictionary;

    // "fr", "de", "pl" or "ru" for those device languages, else "en".
    static std::string LanguageCode(std::string_view deviceLanguage);
    // Reads a table ("key;text" lines, "<BR>" a line break) into `out`; a repeated key: the last wins.
    // False (nothing read) for a table over MAX_TABLE_BYTES or one that is not UTF-8.
    static bool ParseTable(std::string_view text, std::unordered_map<std::string, std::string>& out,
                           std::string& error);
    // The three glyphs the game's fonts lack in Polish, replaced by their plain letters.
    static std::string PolishReplacements(std::string text);

    // Loads the table of a language code ("en", or no usable table: the native language).
    void LoadLanguage(const std::string& code);

    std::string GetLocalization(const std::string& text) const;
    std::string LocalizeString(const std::string& text) const;
    std::string LocalizeString(const std::string& text, const std::string& nativeText) const;
    bool IsNativeLanguage() const { return nativeLanguage; }

    // World-space and user-interface labels (one kind of label here; both forms are kept).
    void LocalizeTMPro(engine::TextLabel* label) const;
    void LocalizeTMProUGUI(engine::TextLabel* label) const;
    void LocalizeTMProWithTag(engine::TextLabel* label, const std::string& tag) const;
    void LocalizeTMProUGUIWithTag(engine::TextLabel* label, const std::string& tag) const;

    // Developer output: every text label of the loaded scenes with its object path.
    void FindAllTextsInScene() const;

    std::string TypeName() const override { return "LocalizationManager"; }

protected:
    void Awake() override;
};
