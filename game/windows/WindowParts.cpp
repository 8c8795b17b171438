/*
 * Assembles windows and their parts in code from game objects and components, keeping no state of
 * its own. Frame makes the root object, and Area later finds the panel in it by name so that
 * templates can fill it. Label, Picture, TitleBar, TextButton and IconButton all start from Box,
 * so their anchors are fractions of the parent object. Each of them returns the component a caller
 * is likely to adjust further, not the object it sits on.
 */
#include "game/windows/WindowParts.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizationManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowBase.h"

using engine::GameObject;
using engine::Vec2;

engine::GameObject* WindowParts::Frame(GameObject* canvas, const std::string& name, Vec2 anchorMin, Vec2 anchorMax)
{
    // The art is registered before an Image below names one of its sprites.
    WindowArt::Register();
    GameObject* window = GameObject::Create(name, canvas);
    // The window stays inactive while it is put together, and whoever opens it has to activate it.
    window->SetActive(false);
    window->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* catcher = GameObject::Create("TapCatcher", window);
    catcher->AddComponent<engine::RectTransform>()->Stretch();
    // Fully transparent, so the catcher covers the screen without darkening it.
    catcher->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);

    GameObject* area = Box(window, "Area", anchorMin, anchorMax);
    // The opacity group sits on "Area" because both clips address that panel; the catcher beside
    // it keeps its full size while the panel moves or fades.
    area->AddComponent<engine::OpacityGroup>();
    GameObject* body = Box(area, "Body", {0, 0}, {1, 1});
    body->AddComponent<engine::Image>(WindowArt::PANEL)->borderScale = 0.6f;

    auto* player = window->AddComponent<engine::AnimationPlayer>();
    // Activating the window must not start a clip by itself; opening and closing each play their
    // own.
    player->playOnEnable = false;
    engine::anim::AnimationClip fall =
        engine::anim::ClipLibrary::FallDown(WindowBase::OPEN_CLIP, "Area", 420, WindowBase::OPEN_SECONDS);
    // Two equal keys hold the scale at 1 for the whole clip, so a window opened again after a
    // close has its full size.
    fall.Scale("Area", {{0, 1}, {WindowBase::OPEN_SECONDS, 1}}); // undoes the fade-out's shrink
    player->AddClip(std::move(fall));
    player->AddClip(engine::anim::ClipLibrary::FadeOut(WindowBase::CLOSE_CLIP, "Area", WindowBase::CLOSE_SECONDS));
    return window;
}

// Depends on the name "Area" given in Frame; the two must change together.
engine::GameObject* WindowParts::Area(GameObject* window) { return window->FindChild("Area"); }

engine::GameObject* WindowParts::Box(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax)
{
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Stretch();
    // Anchors {0, 0} and {1, 1} fill the parent; values outside 0 to 1 reach beyond its edges.
    rect->SetAnchors(anchorMin, anchorMax);
    return o;
}

// Shows the text as given, so a caller that wants a translation passes it through Text first. With
// shrinkToFit the size is the largest one used, which leaves room for longer wordings.
engine::TextLabel* WindowParts::Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                                      Vec2 anchorMin, Vec2 anchorMax, engine::Color color)
{
    GameObject* o = Box(parent, name, anchorMin, anchorMax);
    auto* label = o->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->color = color;
    label->bold = true;
    label->shrinkToFit = true;
    return label;
}

engine::Image* WindowParts::Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                                    Vec2 anchorMin, Vec2 anchorMax)
{
    GameObject* o = Box(parent, name, anchorMin, anchorMax);
    auto* image = o->AddComponent<engine::Image>(sprite);
    image->preserveAspect = true;
    // A plain picture takes no taps, so it does not block a control it overlaps.
    image->raycastTarget = false;
    return image;
}

engine::TextLabel* WindowParts::TitleBar(GameObject* area, const std::string& name, const std::string& sprite,
                                         const std::string& text)
{
    // Spans 84% of the panel's width and 14% of its height; the top at 1.02 stands 2% above the
    // panel's edge.
    GameObject* bar = Box(area, name, {0.08f, 0.88f}, {0.92f, 1.02f});
    bar->AddComponent<engine::Image>(sprite)->borderScale = 0.6f;
    engine::TextLabel* label =
        Label(bar, "Header", text, TITLE_SIZE, {0.05f, 0.1f}, {0.95f, 0.95f}, engine::Color::White());
    label->outlineWidth = 0.08f;
    return label;
}

engine::Button* WindowParts::TextButton(GameObject* parent, const std::string& name, const std::string& sprite,
                                        const std::string& text, Vec2 anchorMin, Vec2 anchorMax,
                                        std::function<void()> onClick)
{
    GameObject* o = Box(parent, name, anchorMin, anchorMax);
    o->AddComponent<engine::Image>(sprite)->borderScale = 0.6f;
    auto* button = o->AddComponent<engine::Button>();
    button->AddListener(std::move(onClick));
    engine::TextLabel* label = Label(o, "Text", text, TEXT_SIZE, {0.06f, 0.12f}, {0.94f, 0.9f}, engine::Color::White());
    label->outlineWidth = 0.08f;
    return button;
}

engine::Button* WindowParts::IconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                                        Vec2 anchorMin, Vec2 anchorMax, std::function<void()> onClick)
{
    GameObject* o = Box(parent, name, anchorMin, anchorMax);
    o->AddComponent<engine::Image>(sprite)->preserveAspect = true;
    auto* button = o->AddComponent<engine::Button>();
    button->AddListener(std::move(onClick));
    return button;
}

engine::Button* WindowParts::CloseButton(GameObject* area, std::function<void()> onClick)
{
    GameObject* o = GameObject::Create("Close", area);
    // Placed in fixed canvas units instead of fractions, so the button keeps its size on panels of
    // different sizes.
    o->AddComponent<engine::RectTransform>()->Place({1, 1}, {-14, -14}, {64, 64});
    o->AddComponent<engine::Image>(WindowArt::CLOSE)->preserveAspect = true;
    auto* button = o->AddComponent<engine::Button>();
    button->AddListener(std::move(onClick));
    return button;
}

// The English wording doubles as the lookup key and as the fallback while there is no
// LocalizationManager.
std::string WindowParts::Text(const std::string& english)
{
    return LocalizationManager::instance != nullptr ? LocalizationManager::instance->LocalizeString(english) : english;
}

engine::TextLabel* WindowParts::LabelOf(GameObject* object)
{
    return object != nullptr ? object->GetComponent<engine::TextLabel>() : nullptr;
}

// Accepts null, so callers can hand over what a Ref yields without checking it first.
void WindowParts::Show(GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
