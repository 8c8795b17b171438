#pragma once
// MapController: the one controller of the "Map" scene. At wake it numbers the pins and collects the
// map's pieces; at start it runs the fourteen start steps in order (blocker, tutorials, layout,
// gallery buttons, scroll position, pins, token count, gate to open, chests, avatar, start-up
// events, music, report); every frame it checks the screen, runs the start-up events, the photo
// flash, the scrolling (drag, fling, wheel, the first-run glide, the arrow scroll) and streams the
// sections near the view. It opens the pre-level window of a tapped pin, flies new stars into the
// token counter and answers the map pieces' questions (busy, scale, coin icon, chests).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/Enumerations.h"
#include "game/map/MapStartupQueue.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
} // namespace engine

class Animal;
class FacebookFriend;
class FriendAvatar;
class Chest;
class ChestPopup;
class MapLevel;
class MapLock;
class MapTutorial;
class MapSection;
class MyScrollRect;
class PlayerAvatar;
class UIOverlay;
class WindowGetExtraLive;
class WindowNotEnoughPhotos;
class WindowNotEnoughTokensRV;
class WindowOutOfLivesMap;
class WindowStartLevelNew;
class WindowUnavailableChestInfo;
class WindowUnavailablePowerupInfo;

// Responsibility: the map scene's start, frame, scrolling and services.
class MapController : public engine::Component {
public:
    // Set while the map scene runs; null elsewhere.
    static MapController* instance;
    // True until the first map start of the process.
    static bool sceneFirstRun;
    // The camera's half height in world units; the arrows' places assume it.
    static constexpr float ORTHOGRAPHIC_SIZE = 5.0f;
    // A ratio above this scales the map as at 4:3.
    static constexpr float WIDE_RATIO = 1.4f;
    // World units beyond the camera's y past which the arrows count an animal.
    static constexpr float ARROW_RANGE = 5.0f;

    ~MapController() override;

    // --- Scene references (set by the scene builder) ---
    engine::Ref<engine::GameObject> mapRoot;
    engine::Ref<engine::GameObject> safeAreaUIContainerBack, safeAreaUIContainerFront;
    engine::Ref<engine::GameObject> bumperTopLandscape, bumperBottomLandscape, bumperTopPortrait, bumperBottomPortrait;
    engine::Ref<engine::GameObject> scrollView, scrollViewContent;
    UIOverlay* uiOverlay = nullptr;
    WindowStartLevelNew* startLevelWindow = nullptr;
    WindowOutOfLivesMap* outOfLivesWindow = nullptr;
    WindowGetExtraLive* getExtraLiveWindow = nullptr;
    WindowUnavailablePowerupInfo* unavailablePowerupWindow = nullptr;
    WindowNotEnoughTokensRV* notEnoughTokensWindowRV = nullptr;
    WindowNotEnoughPhotos* notEnoughPhotosWindow = nullptr;
    WindowUnavailableChestInfo* unavailableChestInfoWindow = nullptr;
    // Windows built by other parts of the game; null while they do not exist.
    engine::Ref<engine::GameObject> settingsWindow, calendarWindow, daylyRewardWindow, rateWindow, specialOfferWindow,
        webhookRewardInfoWindow, missionWindow;
    engine::Ref<engine::GameObject> photoEffect;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> galleryButtonLandscape, galleryButtonPortrait, galleryButtonGreyLandscape,
        galleryButtonGreyPortrait, facebookPresentButtonLandscape, facebookPresentButtonPortrait;
    engine::Ref<engine::GameObject> settingsButtonLandscape, settingsButtonPortrait;
    // HUD per orientation: counters, the tokens image (the star flights' target), the coin icon and
    // the buttons panel where the map's buttons stand (see MapHud).
    engine::Ref<engine::GameObject> livesPanelLandscape, tokensPanelLandscape, tokensImageLandscape, coinsPanelLandscape,
        coinIconLandscape, buttonsPanelLandscape;
    engine::Ref<engine::GameObject> livesPanelPortrait, tokensPanelPortrait, tokensImagePortrait, coinsPanelPortrait,
        coinIconPortrait, buttonsPanelPortrait;
    engine::Ref<engine::GameObject> startupRaycastBlocker;
    engine::Ref<engine::GameObject> prerenderTexturesFirstRunEver;
    PlayerAvatar* playerAvatar = nullptr;
    ChestPopup* chestRewardPopupScript = nullptr;
    // The pins in level order, and the sections in map order.
    std::vector<MapLevel*> levels;
    std::vector<MapSection*> sections;

    // --- Found at wake ---
    engine::Camera* mainCamera = nullptr;
    MyScrollRect* scrollViewScrollRect = nullptr;
    engine::RectTransform* scrollViewContentRectTransform = nullptr;
    std::vector<Animal*> animals;
    std::vector<MapLock*> mapLocks;
    std::vector<Chest*> chests;
    Animal* firstAnimalScript = nullptr;

    // --- State ---
    engine::Vec2 lastScreenSize;
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    bool photoWasTaken = false;
    bool startupRaycastBlockerActive = true;
    int lastUnlockedLevel = 1;
    std::vector<int> unseenAnimals;
    // The start-up pop-ups due (tutorial, extra life, rate, calendar, offer, mission, autoplay).
    MapStartupQueue startupQueue;
    bool shuldShowStartupScrollEffect = false;
    MapTutorial* mapTutorial = nullptr;
    bool scrollLock = false;
    float scrollPer = 0, scrollDPer = 0, scrollSPer = 0;
    float autoscrollPer = 0, autoscrollDPer = 1;
    bool autoscrollAnimal = false, autoscrollStartup = false, autoscrollStartupRecreateTutorialOverlay = false;
    bool tutorialFlag_photoIconTapped = false, tutorialFlag_levelTapped = false;
    // The token count the map shows (it lags the profile while token flights land).
    int tokensCount = 0;
    // Set after a profile merge lowered the tokens; the token counter clears it when it has jumped.
    bool tokensCountChangedAfterProfileMerge = false;
    bool facebookPresentShown = false, needShowFacebookPresent = false;
    std::string facebookPresentPostId;
    // The chest pop-up is active, and whether it has closed (its hide clip over).
    bool chestPopupOpen = false;
    bool chestPopupClosed = false;

    // --- Friends and the player's picture (online) ---
    // The sign-in windows of the map (the settings window opens them).
    engine::Ref<engine::GameObject> loginWindow, areSureDisconnectWindow, leaderboardWindow;
    std::vector<engine::Ref<engine::GameObject>> facebookFriendsAvatars;
    bool needCheckFacebookFriends = true;
    bool loadindFacebookFriends = false;
    bool waitForProfilePicture = false;
    // The friends fetched on this visit (kept by FacebookManager, which the leaderboard window reads).
    std::vector<FacebookFriend>& FacebookFriends() const;
    void UpdateFacebook();
    void GetFacebookFriends();
    void ClearFacebookAvatars();
    // A friend's picture as shown on the map, "" when that friend has none.
    std::string GetFriendsAvatar(const std::string& id) const;
    // The player's picture, "" while the avatar shows the placeholder.
    std::string GetPlayerAvatar() const;

    // --- Services ---
    GUI_MODE GuiMode() const { return guiMode; }
    bool AnyWindowActive(bool exceptTutorial = false) const;
    // True while the daily-reward, special-offer or chest reward window is open.
    bool AnyRewardWindowActive() const;
    void SetRewardWindowActive(bool value) { rewardWindowActive = value; }
    bool AnyChestOnLevel(int levelNumber) const;
    void ForceTakePhoto(int animalId);
    void TakePhoto();
    bool PhotoWasTaken() const { return photoWasTaken; }
    bool PhotoFinished() const;
    void ShowNotEnoughTokensWindow(int animalId, int animalCost);
    void MakeTokenCharger(engine::Vec3 startPosition);
    void ChargeTokens();
    void RefreshTokens();
    void TriggerMapLockAnimation();
    void ChestRewardPopupClosed(int chestId);
    void AfterProfileMerge(bool tokensChanged, bool animalsProgressUpdate, bool levelsProgressUpdate, bool boostersChanged,
                           bool daylyRewardsChanged, bool missionChanged);
    float GetScale() const;
    engine::Vec3 GetCoinsIconPosition() const;
    engine::Vec3 GetTokensIconPosition() const;
    void LevelPressed(int number);
    void LevelPressedShowPowerup(int powerup);

    // --- Layout and scrolling ---
    // The map's scale for a screen: 2 x size x (W/H up to 1.4, else 4/3); 0 for a zero-size screen.
    static float MapScale(float width, float height);
    void Resize();
    bool CheckScreenResolutionChange();
    void PrepareMapPosition();
    void HandleScroll();
    void SetPositionOnLevel(int number);
    void SetPositionOnNearestAnimal(DIRECTION dir);
    int AnimalsUnderMap() const;
    int AnimalsAboveMap() const;
    // The normalised scroll position of a world height (clamped to 0..1).
    float NormalizedOfWorldY(float y) const;
    // The world y the camera travels between, for the current orientation.
    float ScrollLow() const;
    float ScrollHigh() const;
    MapLevel* Level(int number) const;

    // --- Start-up seams (the start-up pop-up queue fills these in) ---
    void DeactivateUnnecessaryTutorials();
    void PrepareStartupEvents();
    void UpdateStartEvents();
    // The map tutorial's overlay over the camera's view.
    void PrepareTutorialOverlay();

    // --- Buttons ---
    void InviteClicked();
    void MissionButtonClicked();
    void SettingsClicked();
    void PinBoardClicked();
    void AchievementsClicked();
    void FecebookPresentButtonClicked();
    void CheckScrollDirection() {}
    void UpdateCheats() {}

    // Sections are built within this many screens of the view and released beyond the second.
    static constexpr float BUILD_SCREENS = 1.0f;
    static constexpr float RELEASE_SCREENS = 2.0f;
    static constexpr float PREFETCH_SCREENS = 3.0f;
    // Builds every section that should be near the view now (tests, screenshots); normally one per frame.
    void StreamSectionsNow();

    // After the scroll view and the map objects, so the camera follows a drag and a held pin's
    // scroll lock within the same frame.
    int ExecutionOrder() const override { return 100; }
    std::string TypeName() const override { return "MapController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Scenario `scenario` of the map tutorial is done (recorded in the profile).
    static bool MapTutorialDone(int scenario);
    bool AnimalUnlockedBy(int level) const;
    // A live gate on the level asks more photographs than the profile holds.
    bool GateCloses(int level) const;

private:
    int CountAnimalsBeyond(bool above) const;
    void ArriveAtAnimals();
    void PrepareLevels();
    void PrepareChests();
    void PreparePlayerAvatar();
    // The merge listener and the disconnect's hook while the map runs.
    void ConnectOnline();
    void DisconnectOnline();
    void UpdatePhotoFlash();
    void UpdatePresentButton();
    void StreamSections(int maxBuilds);
    void ShowOrientationPanels();
    void PlaceSafeAreaContainers();
    void GoToScene(const char* scene);
    engine::Routine DisablePrerenderedTexturesFirstRunEver();
    engine::Routine RecreateTutorialOverlay();
    engine::Routine RecreateUIRaycastBlockers();

    bool rewardWindowActive = false;
    int mergeListener = 0;
    bool glideEnded = false;
    bool justWonLevel = false;
    bool sceneButtonClicked = false;
    bool started = false;
};
