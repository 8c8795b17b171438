/*
 * Runs the gallery: it picks the board set and buttons for the screen's orientation, opens a newly
 * won picture for its reward, and handles the claim, close and back taps. A picture to focus on
 * arrives through PersistenceObject; its board is brought into view at the start, and the zoom and
 * claim panel follow once the curtain is at rest. Closing a panel takes two steps, a tap that sets
 * a hide flag and starts a clip, and an Update that switches the panel off when the clip ends.
 * Pictures poll the panels to know when to return to their pins.
 */
#include "game/map/PinBoardSceneController.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/MapScene.h"
#include "game/map/PinBoardController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

PinBoardSceneController* PinBoardSceneController::instance = nullptr;

namespace {

// Accepts null, so callers need not check optional buttons and panels, and skips calls that would
// change nothing.
void SetActive(engine::GameObject* o, bool value)
{
    if (o != nullptr && o->ActiveSelf() != value) {
        o->SetActive(value);
    }
}

} // namespace

PinBoardSceneController::~PinBoardSceneController()
{
    // Clears the pointer only if it still refers to this object, so a newer controller that has
    // taken over is left in place.
    if (instance == this) {
        instance = nullptr;
    }
    if (mergeListener != 0) {
        // The listener captures this, so it must be removed before the object goes; 0 means none
        // is registered.
        DatabaseManager::instance().RemoveMergeListener(mergeListener);
    }
}

void PinBoardSceneController::Awake()
{
    instance = this;
    // A profile merge while the gallery is open refreshes its pictures.
    mergeListener = DatabaseManager::instance().SetMergeListener(
        "PinBoard", [this](const MergeFlags& f) { AfterProfileMerge(f.animalsProgressUpdate); });
    if (claimButtonPanel != nullptr) {
        // The player sits on a child of a panel that is still switched off, so the search has to
        // include inactive objects.
        claimButtonAnimation = claimButtonPanel->GetComponentInChildren<engine::AnimationPlayer>(true);
    }
    if (closeButtonPanel != nullptr) {
        closeButtonAnimation = closeButtonPanel->GetComponentInChildren<engine::AnimationPlayer>(true);
    }
    if (rewardTextGO != nullptr) {
        rewardText = rewardTextGO->GetComponent<engine::TextLabel>();
    }
}

void PinBoardSceneController::Start()
{
    PersistenceObject* persistence = PersistenceObject::instance;
    // Read before the label is written, because Reward depends on it. The amount shown and the
    // amount paid later therefore agree.
    bigReward = persistence != nullptr && persistence->bigRewardForPicture;
    if (rewardText != nullptr) {
        rewardText->SetText(std::to_string(Reward()));
    }
    SetGuiMode(true);
    AnalyticsManager::LogGallerySceneLoaded();
}

int PinBoardSceneController::Reward() const { return bigReward ? Constans::rewardForPictureBig : Constans::rewardForPictureSmall; }

PinBoardController* PinBoardSceneController::Current() const
{
    // Goes by the mode last applied, not by the present screen size, so during a switch it still
    // returns the set being left.
    return lastGuiMode == GUI_MODE::LANDSCAPE_NARROW ? boardLandscape : boardPortrait;
}

void PinBoardSceneController::SetGuiMode(bool atStart)
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    lastScreenSize = size;
    // A square screen counts as landscape.
    GUI_MODE mode = size.x < size.y ? GUI_MODE::PORTRAIT : GUI_MODE::LANDSCAPE_NARROW;
    PinBoardController* leaving = Current();
    int board = 0;
    int zoomed = 0;
    if (!atStart && leaving != nullptr) {
        // The board and the zoomed animal must be read before the pictures are reset, since the
        // reset puts per to 0 and the zoom could no longer be found.
        board = leaving->GetActBoard();
        zoomed = leaving->GetActPictureAnimalId();
        leaving->HidePictureInstant();
    }
    bool landscape = mode == GUI_MODE::LANDSCAPE_NARROW;
    PinBoardController* other = landscape ? boardPortrait : boardLandscape;
    PinBoardController* now = landscape ? boardLandscape : boardPortrait;
    if (other != nullptr) {
        SetActive(other->GetGameObject(), false);
    }
    SetActive(landscape ? nextButtonPortrait : nextButtonLandscape, false);
    SetActive(landscape ? prevButtonPortrait : prevButtonLandscape, false);
    SetActive(landscape ? backButtonPortrait : backButtonLandscape, false);
    if (now != nullptr) {
        // Must come before the calls below. Enabling the set ends an old slide and activates its
        // pictures, whose Awake records the pinned pose and turns the backdrop off; doing this
        // after an instant zoom would spoil it.
        SetActive(now->GetGameObject(), true);
        if (!atStart) {
            now->MoveInstant(board);
            if (zoomed > 0) {
                now->ShowPictureInstant(zoomed);
            }
        } else if (PersistenceObject* persistence = PersistenceObject::instance; persistence != nullptr && persistence->focusOnPicture > 0) {
            // Only moves to the board. The focus id is kept, so that Update can start the zoom
            // when the curtain allows it.
            now->MoveInstantToAnimal(persistence->focusOnPicture);
        }
    }
    SetActive(landscape ? nextButtonLandscape : nextButtonPortrait, true);
    SetActive(landscape ? prevButtonLandscape : prevButtonPortrait, true);
    SetActive(landscape ? backButtonLandscape : backButtonPortrait, true);
    // Written last, because Current is used above to find the set being left.
    lastGuiMode = mode;
}

void PinBoardSceneController::Update()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        GUI_MODE mode = size.x < size.y ? GUI_MODE::PORTRAIT : GUI_MODE::LANDSCAPE_NARROW;
        lastScreenSize = size;
        // A new size with the same orientation needs no switch; the board set rescales itself.
        if (mode != lastGuiMode) {
            SetGuiMode(false);
        }
    }
    PersistenceObject* persistence = PersistenceObject::instance;
    Fader* fader = Fader::instance;
    bool curtainStill = fader == nullptr || fader->FadedOut();
    if (persistence != nullptr && persistence->focusOnPicture > 0 && curtainStill) {
        if (PinBoardController* set = Current()) {
            set->ShowPicture(persistence->focusOnPicture);
        }
        // Kept for the analytics of the later claim, as the focus id is cleared on the next line
        // so that this block runs once per request.
        lastFocusedPicture = persistence->focusOnPicture;
        persistence->focusOnPicture = 0;
        persistence->shuldShowAutoplayAfterPicture = true;
        SetActive(claimButtonPanel, true);
        AnalyticsManager::LogGalleryClaimShow(lastFocusedPicture);
    }
    if (hideClaimButton && (claimButtonAnimation == nullptr || !claimButtonAnimation->IsPlaying())) {
        // Switching the panel off is also the signal for the zoomed picture to go back. Without an
        // animation player this happens at the next Update instead of after the clip.
        SetActive(claimButtonPanel, false);
        hideClaimButton = false;
        engine::GameObject* back = lastGuiMode == GUI_MODE::LANDSCAPE_NARROW ? backButtonLandscape : backButtonPortrait;
        if (auto* player = back != nullptr ? back->GetComponent<engine::AnimationPlayer>() : nullptr) {
            player->Play(BACK_CLIP);
        }
    }
    if (hideCloseButton && (closeButtonAnimation == nullptr || !closeButtonAnimation->IsPlaying())) {
        // The picture has not waited for this: CloseButtonHiden is already true from the tap
        // onwards, so it shrinks while the button does.
        SetActive(closeButtonPanel, false);
        hideCloseButton = false;
    }
}

bool PinBoardSceneController::ButtonsBusy() const
{
    // The flags cover the time between a tap and the Update that ends the hide, even when a panel
    // has no player.
    return hideClaimButton || hideCloseButton || (claimButtonAnimation != nullptr && claimButtonAnimation->IsPlaying()) ||
           (closeButtonAnimation != nullptr && closeButtonAnimation->IsPlaying());
}

void PinBoardSceneController::ClaimTapped()
{
    // Pays once: a second tap during the hide (or after it) does nothing.
    if (ButtonsBusy() || claimed || claimButtonPanel == nullptr || !claimButtonPanel->ActiveSelf()) {
        return;
    }
    // Set before anything is paid, and it remains set after the panel has gone.
    claimed = true;
    PersistenceObject* persistence = PersistenceObject::instance;
    AnalyticsManager::LogClaimPictureReward(persistence != nullptr ? persistence->levelNumber : 0, lastFocusedPicture, bigReward);
    hideClaimButton = true;
    if (claimButtonAnimation != nullptr) {
        claimButtonAnimation->Play(HIDE_CLIP);
    }
    if (coinsParticle != nullptr) {
        coinsParticle->Emit(24);
    }
    int reward = Reward();
    // The profile stores the new total, while DeltaEvent gets only the change: with 100 coins and
    // a reward of 25, 125 is saved and 25 is sent.
    ProfileManager::instance().profile.coins += reward;
    ProfileManager::instance().Save();
    DatabaseManager::instance().DeltaEvent(TQD::COINS, reward);
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->claimReward, true);
    }
}

void PinBoardSceneController::CloseTapped()
{
    if (ButtonsBusy() || closeButtonPanel == nullptr || !closeButtonPanel->ActiveSelf()) {
        return;
    }
    // Setting the flag is enough to release the zoomed picture; the clip is only the visible part.
    hideCloseButton = true;
    if (closeButtonAnimation != nullptr) {
        closeButtonAnimation->Play(HIDE_CLIP);
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}

void PinBoardSceneController::BackTapped()
{
    if (backTapped) {
        return;
    }
    Fader* fader = Fader::instance;
    // A tap during a fade is dropped without setting backTapped, so a later tap still works.
    if (fader != nullptr && !fader->FadedOut()) {
        return;
    }
    backTapped = true;
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
    AnalyticsManager::LogGalleryBackToMapTapped();
    // Leaves through the curtain if there is one, otherwise loads the map directly.
    if (fader != nullptr) {
        fader->LoadScene(MapScene::NAME);
    } else {
        engine::SceneManager::LoadScene(MapScene::NAME);
    }
}

void PinBoardSceneController::AfterProfileMerge(bool animalsProgressUpdate)
{
    if (animalsProgressUpdate) {
        // Only the set in use is refreshed; the other one catches up in its own OnEnable when it
        // is next switched on.
        if (PinBoardController* set = Current()) {
            set->RefreshPictures();
        }
    }
}

bool PinBoardSceneController::CloseButtonInactive() const { return closeButtonPanel == nullptr || !closeButtonPanel->ActiveSelf(); }

void PinBoardSceneController::ShowCloseButton() { SetActive(closeButtonPanel, true); }

bool PinBoardSceneController::CloseButtonHiden() const
{
    // True as soon as hiding begins, unlike CloseButtonInactive, which waits for the panel to be
    // off. The first lets a picture start back early, and the second stops a new zoom until the
    // button has gone.
    return hideCloseButton || closeButtonPanel == nullptr || !closeButtonPanel->ActiveSelf();
}
