#pragma once
// IntroSceneController: runs the intro story scene: translates the movies' lines from the story table
// of the device's language, scales the movie strip to the screen, shows the skip button of the
// current orientation and leaves for the map when the player skips.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// Responsibility: the intro scene's translation, layout and skip.
class IntroSceneController : public engine::Component {
public:
    // Story tables larger than this are refused (the English lines stay).
    static constexpr size_t MAX_TABLE_BYTES = 1024 * 1024;
    // Aspect ratio from which the strip keeps its size; narrower screens shrink it to fit the width.
    static constexpr float FULL_SCALE_ASPECT = 1.6f;

    // The running intro's controller; null when there is none.
    static IntroSceneController* instance;

    bool exiting = false;
    // The movie strip; it carries the movie controller and is scaled to the screen.
    engine::GameObject* moviesContainer = nullptr;
    engine::GameObject* skipButtonPortrait = nullptr;
    engine::GameObject* skipButtonLandscape = nullptr;
    // Further objects scaled with the strip (the frame around the movie).
    std::vector<engine::GameObject*> scaledWithStrip;
    engine::Vec2 lastScreenSize;

    ~IntroSceneController() override;

    // Reads "key;text" lines into `out`: a line with a non-empty key and at least two fields adds
    // the second field (a repeated key: the last wins). Nothing in the text is replaced.
    static void ParseStoryTable(std::string_view text, std::unordered_map<std::string, std::string>& out);
    // The strip's scale for a screen size: 1 from 16:10 on, else the aspect ratio divided by 1.6.
    static float StripScale(float width, float height);
    // The table key of line `line` of movie `movie`, both from 1.
    static std::string StoryKey(int movie, int line);

    void SkipTapped();
    // Puts the translation of the device's language into every line of every movie.
    void Translate();
    void Layout();

    std::string TypeName() const override { return "IntroSceneController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
