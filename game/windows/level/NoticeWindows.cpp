/*
 * Builds and runs the small windows that tell the player why something cannot happen. Most go
 * through NoticeWindow::Make, which lays out the shared frame, text and buttons and lets each type
 * attach its own component; the text is then written in Build, Prepare or OnOpening, depending on
 * when its values are known. The video notice has its own layout and flow: a press starts the
 * video, WindowUpdate collects the reward and closes the window, and OnClosed asks for the
 * photograph. The windows keep weak-looking Ref handles to their parts, so each use checks for
 * null first.
 */
#include "game/windows/level/NoticeWindows.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardArt.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

namespace {

const char* const FILM = "\xF0\x9F\x8E\xAC ";
const char* const CAMERA = "notice_camera";

// The text of a key, with its English wording where the language has no entry or is English.
std::string Keyed(const std::string& key, const std::string& english)
{
    // Works without a localization manager too: the English wording is then returned as it is.
    return LocalizationManager::instance != nullptr ? LocalizationManager::instance->LocalizeString(key, english)
                                                    : english;
}

} // namespace

// --- the simple notice ---

engine::GameObject* NoticeWindow::Make(engine::GameObject* canvas, const std::string& name, const std::string& title,
                                       const std::string& icon, NoticeWindow* (*add)(engine::GameObject*))
{
    WindowArt::Register();
    RewardArt::Register();
    // The camera picture goes into the catalogue once per run, however many notices are built.
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::art::ArtCatalogue::Add(CAMERA, engine::art::SpriteRecipe::Emoji("\xF0\x9F\x93\xB7", 128));
    }
    engine::GameObject* window = WindowParts::Frame(canvas, name, {0.08f, 0.3f}, {0.92f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    // The caller's function adds the concrete component, so the layout code here needs to know
    // only the base type.
    NoticeWindow* w = add(window);
    w->SetArea(area, {0.08f, 0.3f}, {0.92f, 0.7f}, {0.28f, 0.14f}, {0.72f, 0.86f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, title);
    if (!icon.empty()) {
        WindowParts::Picture(area, "Icon", icon, {0.06f, 0.3f}, {0.3f, 0.8f});
    }
    // With an icon the text starts at 0.32, just right of the picture that ends at 0.3; without
    // one it takes the full width from 0.06.
    w->text = WindowParts::Label(area, "Text", "", WindowParts::SMALL_SIZE, {icon.empty() ? 0.06f : 0.32f, 0.26f},
                                 {0.94f, 0.84f})
                  ->GetGameObject();
    // The OK button and the close cross share one handler. CloseClicked is virtual, so a type that
    // overrides it, as WindowInfo does, changes both.
    WindowParts::TextButton(area, "OK", WindowArt::BUTTON_GREEN, WindowParts::Text("OK"), {0.3f, 0.04f}, {0.7f, 0.22f},
                            [w] { w->CloseClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return window;
}

void NoticeWindow::SetText(const std::string& value)
{
    if (engine::TextLabel* label = WindowParts::LabelOf(text.Get())) {
        label->text = value;
    }
}

std::string NoticeWindow::Text() const
{
    engine::TextLabel* label = WindowParts::LabelOf(text.Get());
    return label != nullptr ? label->text : std::string();
}

void NoticeWindow::CloseClicked()
{
    // A press while the window is already closing counts only for notices that set
    // closeWhileClosing; for the others it does nothing, not even a sound.
    if (!IsOpen() || (closeing && !closeWhileClosing)) {
        return;
    }
    Close();
    PlayButtonSound();
}

// --- photos ---

WindowNotEnoughPhotos* WindowNotEnoughPhotos::Build(engine::GameObject* canvas)
{
    engine::GameObject* window =
        Make(canvas, "WindowNotEnoughPhotos", WindowParts::Text("Not enough photos"), CAMERA,
             [](engine::GameObject* o) -> NoticeWindow* { return o->AddComponent<WindowNotEnoughPhotos>(); });
    auto* w = window->GetComponent<WindowNotEnoughPhotos>();
    w->closeWhileClosing = true;
    return w;
}

// `count` is a public field read at this moment, so it must be set before the window opens. The
// number stands between two separately translated halves: with 3, the sentence runs "... need to
// snap 3 more shots ...".
void WindowNotEnoughPhotos::OnOpening()
{
    SetText(Keyed("NOT_ENOUGH_PHOTOS_1",
                  "It seems you\u2019re behind schedule on your photo submissions!\nYou\u2019ll need to snap") +
            " " + std::to_string(count) + " " +
            Keyed("NOT_ENOUGH_PHOTOS_2", "more shots before you\u2019re ready to move on to the next locale."));
}

// --- tokens (web) ---

WindowNotEnoughTokens* WindowNotEnoughTokens::Build(engine::GameObject* canvas)
{
    engine::GameObject* window =
        Make(canvas, "WindowNotEnoughTokens", WindowParts::Text("Not enough stars"), FoundationArt::TOKEN,
             [](engine::GameObject* o) -> NoticeWindow* { return o->AddComponent<WindowNotEnoughTokens>(); });
    auto* w = window->GetComponent<WindowNotEnoughTokens>();
    w->closeWhileClosing = true;
    return w;
}

void WindowNotEnoughTokens::Prepare(int animalCost)
{
    // The text names the shortfall, not the price: a cost of 50 with 35 tokens held reads "You
    // need 15".
    int missing = animalCost - ProfileManager::instance().profile.tokens;
    SetText(Keyed("NOT_ENOUGH_TOKENS_1", "You need") + " " + std::to_string(missing));
}

// --- tokens with a video ---

WindowNotEnoughTokensRV* WindowNotEnoughTokensRV::Build(engine::GameObject* canvas)
{
    // Laid out by hand instead of through NoticeWindow::Make, because this window needs a second
    // text and a video button where the simple notices have OK.
    WindowArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowNotEnoughTokensRV", {0.08f, 0.28f}, {0.92f, 0.72f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowNotEnoughTokensRV>();
    w->SetArea(area, {0.08f, 0.28f}, {0.92f, 0.72f}, {0.28f, 0.12f}, {0.72f, 0.88f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Not enough stars"));
    // The need text must stay first in propperTexts: Prepare writes the amount into front(). The
    // others in the list are only shown and hidden.
    w->propperTexts.emplace_back(
        WindowParts::Label(area, "NeedText", "", WindowParts::TEXT_SIZE, {0.3f, 0.58f}, {0.94f, 0.8f})->GetGameObject());
    w->propperTexts.emplace_back(
        WindowParts::Picture(area, "Token", FoundationArt::TOKEN, {0.08f, 0.56f}, {0.28f, 0.82f})->GetGameObject());
    w->propperTexts.emplace_back(WindowParts::Label(area, "VideoText",
                                                    WindowParts::Text("Watch a video to take the photo anyway!"),
                                                    WindowParts::SMALL_SIZE, {0.06f, 0.36f}, {0.94f, 0.56f})
                                     ->GetGameObject());
    // Lies over the same area as the video text and most of the need text, so the error and those
    // texts must not be visible together; OnOpening and ShowNoVideo switch between them.
    w->errorText = WindowParts::Label(area, "ErrorText",
                                      WindowParts::Text("No video is available right now. Please try again later."),
                                      WindowParts::SMALL_SIZE, {0.06f, 0.36f}, {0.94f, 0.8f})
                       ->GetGameObject();
    w->videoButton = WindowParts::TextButton(area, "Video", WindowArt::BUTTON_ORANGE, FILM + WindowParts::Text("Watch"),
                                             {0.3f, 0.06f}, {0.7f, 0.28f}, [w] { w->VideoClicked(); })
                         ->GetGameObject();
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    // A video that never showed is no video to offer again now.
    w->video.onTimedOut = [w] { w->ShowNoVideo(); };
    return w;
}

void WindowNotEnoughTokensRV::Prepare(int id, int cost)
{
    animalId = id;
    animalCost = cost;
    // Kept for StarsToAdd() as well as for the label, so both give the same number.
    starsToAdd = cost - ProfileManager::instance().profile.tokens;
    if (!propperTexts.empty()) {
        if (engine::TextLabel* label = WindowParts::LabelOf(propperTexts.front().Get())) {
            label->text = Keyed("NOT_ENOUGH_TOKENS_1", "You need") + " " + std::to_string(starsToAdd);
        }
    }
}

void WindowNotEnoughTokensRV::OnOpening()
{
    // An earlier opening may have ended in ShowNoVideo, so the offer is put back in full and the
    // error hidden. The subscription made here is undone in OnClosing.
    watched = false;
    video.Subscribe();
    for (auto& o : propperTexts) {
        WindowParts::Show(o.Get(), true);
    }
    WindowParts::Show(videoButton.Get(), true);
    WindowParts::Show(errorText.Get(), false);
}

void WindowNotEnoughTokensRV::VideoClicked()
{
    // While a video is in progress, further presses are ignored, so a second one cannot be started
    // on top of it.
    if (video.adInProgress || !Acts()) {
        return;
    }
    // When no video can start, the window stays open and swaps the offer for the error text. The
    // sound plays in both cases, since the press itself was accepted.
    if (!video.TryStartVideo()) {
        ShowNoVideo();
    }
    PlayButtonSound();
}

void WindowNotEnoughTokensRV::ShowNoVideo()
{
    for (auto& o : propperTexts) {
        WindowParts::Show(o.Get(), false);
    }
    WindowParts::Show(videoButton.Get(), false);
    WindowParts::Show(errorText.Get(), true);
}

void WindowNotEnoughTokensRV::CloseClicked()
{
    // The window cannot be closed by hand during a video, as it must still be there to collect the
    // reward in WindowUpdate.
    if (video.adInProgress || !Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}

void WindowNotEnoughTokensRV::WindowUpdate()
{
    // Closed once the video is over; the photograph waits for the window to have gone.
    if (video.TakeReward()) {
        // Set before Close, because OnClosed reads it to tell a watched video from a plain close.
        watched = true;
        Close();
    }
}

void WindowNotEnoughTokensRV::OnClosed()
{
    if (!watched) {
        return;
    }
    // Cleared before the photograph is asked for, so one video gives one photograph and a later
    // plain close gives none.
    watched = false;
    // Without a callback the request is only logged, and the window still closes normally.
    if (forceTakePhoto) {
        forceTakePhoto(animalId);
    } else {
        engine::log::Info("Map: take the photograph of animal {} anyway", animalId);
    }
}

// --- chest ---

WindowUnavailableChestInfo* WindowUnavailableChestInfo::Build(engine::GameObject* canvas)
{
    engine::GameObject* window =
        Make(canvas, "WindowUnavailableChestInfo", WindowParts::Text("Chest"), RewardArt::CHEST,
             [](engine::GameObject* o) -> NoticeWindow* { return o->AddComponent<WindowUnavailableChestInfo>(); });
    auto* w = window->GetComponent<WindowUnavailableChestInfo>();
    // This message has no changing part, so it is written once here and needs no Prepare.
    w->SetText(WindowParts::Text("Complete this level to open the chest!"));
    return w;
}

// --- power-up ---

WindowUnavailablePowerupInfo* WindowUnavailablePowerupInfo::Build(engine::GameObject* canvas)
{
    engine::GameObject* window =
        Make(canvas, "WindowUnavailablePowerupInfo", WindowParts::Text("Locked"), RewardArt::HAMMER,
             [](engine::GameObject* o) -> NoticeWindow* { return o->AddComponent<WindowUnavailablePowerupInfo>(); });
    auto* w = window->GetComponent<WindowUnavailablePowerupInfo>();
    // Make names the picture "Icon"; the handle is kept so that Prepare can swap the sprite for
    // each power-up.
    w->icon = WindowParts::Area(window)->FindChild("Icon");
    // The order is the id order and must match NAMES in Prepare: index 0 is the hammer, index 4
    // the rainbow.
    w->powerupIconsSprites = {RewardArt::HAMMER, RewardArt::SHUFFLER, RewardArt::INFUSE, RewardArt::CLONNER,
                              RewardArt::RAINBOW};
    return w;
}

void WindowUnavailablePowerupInfo::Prepare(int value)
{
    static const std::array<const char*, 5> NAMES = {"Hammer", "Shuffler", "Infuse", "Clonner", "Rainbow"};
    // The id is checked before the icon is read: any other id leaves icon and text as they were.
    if (value < 0 || value > 4) {
        engine::log::Warning("Power-up notice: no power-up {}", value);
        return;
    }
    // Stored only after the check, so Id() keeps the last valid power-up when a wrong one is
    // passed.
    id = value;
    size_t i = static_cast<size_t>(value);
    if (engine::GameObject* o = icon.Get()) {
        if (auto* image = o->GetComponent<engine::Image>()) {
            image->sprite = powerupIconsSprites[i];
        }
    }
    // Each name is both the localization key and its English fallback. Id 1 without a translation
    // ends in "Shuffler!".
    SetText(Keyed("COMPLETE_LEVELS_TO_UNLOCK", "Complete previous\nlevels to unlock\n") +
            Keyed(NAMES[i], NAMES[i]) + "!");
}

// --- message ---

WindowInfo* WindowInfo::Build(engine::GameObject* canvas)
{
    // The empty icon name makes Make leave out the picture and widen the text.
    engine::GameObject* window = Make(canvas, "WindowInfo", WindowParts::Text("Info"), "",
                                      [](engine::GameObject* o) -> NoticeWindow* { return o->AddComponent<WindowInfo>(); });
    return window->GetComponent<WindowInfo>();
}

void WindowInfo::CloseClicked()
{
    // This override tests Acts() alone, so closeWhileClosing has no effect on this window.
    if (!Acts()) {
        return;
    }
    Close();
    // Called after Close, so this window is already on its way out when the earlier one is asked
    // to return.
    backWindow.Reopen();
    PlayButtonSound();
}
