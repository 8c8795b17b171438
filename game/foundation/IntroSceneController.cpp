/*
 * Start puts the translated lines into the movies and lays the scene out once; after that Update
 * repeats the layout whenever the screen's width or height changes. A translation travels from the
 * text table through a key-to-text map into the Conversation components, which are reached through
 * the strip's MoviesController. Without a usable table the movies keep the lines they already
 * hold. SkipTapped works once per controller, guarded by `exiting`, and hands the change of scene
 * to the Fader.
 */
#include "game/foundation/IntroSceneController.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Conversation.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/MoviesController.h"
#include "game/foundation/SwitchMovie.h"
#include "game/services/AnalyticsManager.h"

IntroSceneController* IntroSceneController::instance = nullptr;

IntroSceneController::~IntroSceneController()
{
    // Only the registered controller clears the pointer, so the late teardown of an older one
    // cannot unregister a newer one whose Awake has already run.
    if (instance == this) {
        instance = nullptr;
    }
}

void IntroSceneController::Awake() { instance = this; }

void IntroSceneController::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void IntroSceneController::Start()
{
    Translate();
    Layout();
    AnalyticsManager::LogIntroStart();
}

void IntroSceneController::Update()
{
    engine::Vec2 size(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    // Layout stores the size it used, so an unchanged screen costs no more than this comparison.
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        Layout();
    }
}

std::string IntroSceneController::StoryKey(int movie, int line)
{
    return "INTRO_" + std::to_string(movie) + "_" + std::to_string(line);
}

void IntroSceneController::ParseStoryTable(std::string_view text, std::unordered_map<std::string, std::string>& out)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may end without a newline; `end` is then npos and the rest of the text is
        // taken.
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A table saved with Windows line ends keeps no carriage return in its texts.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        size_t first = line.find(';');
        if (first != std::string_view::npos && first > 0) {
            // Fields after the second are dropped: in "INTRO_1_2;Hello;note" `first` is 9 and
            // `second` is 15, so the length is 5 and the text is "Hello". Without a second
            // semicolon the text runs to the end of the line.
            size_t second = line.find(';', first + 1);
            size_t length = second == std::string_view::npos ? std::string_view::npos : second - first - 1;
            out[std::string(line.substr(0, first))] = std::string(line.substr(first + 1, length));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

void IntroSceneController::Translate()
{
    LocalizationManager* localization = LocalizationManager::instance;
    if (localization == nullptr || localization->IsNativeLanguage()) {
        return;
    }
    const std::string name = "Localization/story_" + localization->language;
    std::optional<std::string> table = engine::Resources::TryLoadText(name);
    if (!table) {
        return;
    }
    if (table->size() > MAX_TABLE_BYTES) {
        engine::log::Error("{}: larger than 1 MB; the story stays in English", name);
        return;
    }
    std::unordered_map<std::string, std::string> story;
    ParseStoryTable(*table, story);
    // The replacements run on the parsed texts only, before they are handed out, so the lookup
    // keys stay as they are in the table.
    if (localization->language == "pl") {
        for (auto& [key, text] : story) {
            text = LocalizationManager::PolishReplacements(std::move(text));
        }
    }
    MoviesController* movies = moviesContainer != nullptr ? moviesContainer->GetComponent<MoviesController>() : nullptr;
    if (movies == nullptr) {
        return;
    }
    for (size_t i = 0; i < movies->movies.size(); ++i) {
        SwitchMovie* movie = movies->movies[i];
        Conversation* conversation = movie != nullptr ? movie->GetGameObject()->GetComponent<Conversation>() : nullptr;
        if (conversation == nullptr) {
            continue;
        }
        for (size_t j = 0; j < conversation->dialogues.size(); ++j) {
            // Keys count from 1 and the vectors from 0: the third line of the first movie (i = 0,
            // j = 2) looks up INTRO_1_3. A movie skipped above still uses up its number, so the
            // later ones keep their keys.
            std::string key = StoryKey(static_cast<int>(i + 1), static_cast<int>(j + 1));
            auto found = story.find(key);
            // Once a table has been loaded, a line it lacks shows its key instead of the English
            // text.
            conversation->dialogues[j].text = found != story.end() ? found->second : key;
        }
    }
}

float IntroSceneController::StripScale(float width, float height)
{
    // Avoids dividing by a zero height.
    if (height <= 0.0f) {
        return 1.0f;
    }
    // A 1920x1080 screen has an aspect of about 1.78 and keeps scale 1; 1080x1920 has 0.5625,
    // which gives 0.5625 / 1.6, about 0.35.
    return width / height >= FULL_SCALE_ASPECT ? 1.0f : width / height / FULL_SCALE_ASPECT;
}

void IntroSceneController::Layout()
{
    float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    lastScreenSize = {width, height};
    float s = StripScale(width, height);
    if (moviesContainer != nullptr) {
        moviesContainer->GetTransform().SetLocalScale({s, s, 1});
    }
    for (engine::GameObject* object : scaledWithStrip) {
        if (object != nullptr) {
            object->GetTransform().SetLocalScale({s, s, 1});
        }
    }
    // A square screen counts as landscape.
    bool portrait = width < height;
    if (skipButtonPortrait != nullptr) {
        skipButtonPortrait->SetActive(portrait);
    }
    if (skipButtonLandscape != nullptr) {
        skipButtonLandscape->SetActive(!portrait);
    }
}

void IntroSceneController::SkipTapped()
{
    if (exiting) {
        return;
    }
    // Set before the fade is requested, so that further taps neither load the map again nor log
    // the skip twice.
    exiting = true;
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene("Map");
    }
    AnalyticsManager::LogIntroSkip();
    AnalyticsManager::LogIntroEnd();
}
