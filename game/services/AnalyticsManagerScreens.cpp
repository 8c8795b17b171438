// The facade's screens, windows and navigation, and the operations that report nothing.
#include "game/foundation/PersistenceObject.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"

using namespace analytics_sinks;

void AnalyticsManager::LogTitleScreenSceneLoaded()
{
    Safely("TitleScreenSceneLoaded", [] {
        // Both services get the event, each in its own naming: parts divided by colons for the
        // first, one joined word for the second. The two calls share one guard, so if the first
        // throws, the second is not sent.
        Design().DesignEvent("TitleScreen:Show");
        Events().CustomEvent("TitleScreenShow");
    });
}

void AnalyticsManager::LogTitleScreenPlayTapped()
{
    // The tap goes to the first service only, unlike the screen's show above.
    Safely("TitleScreenPlayTapped", [] { Design().DesignEvent("TitleScreen:PlayTapped"); });
}

void AnalyticsManager::LogIntroStart()
{
    Safely("IntroStart", [] {
        Design().DesignEvent("Intro:Start");
        Events().CustomEvent("IntroStart");
    });
}

void AnalyticsManager::LogIntroEnd()
{
    Safely("IntroEnd", [] {
        Design().DesignEvent("Intro:End");
        Events().CustomEvent("IntroEnd");
    });
}

void AnalyticsManager::LogIntroSkip()
{
    Safely("IntroSkip", [] {
        // A skip has its own event; this method does not send the end event as well, so a skipped
        // intro counts as ended only if LogIntroEnd is called too.
        Design().DesignEvent("Intro:Skip");
        Events().CustomEvent("IntroSkip");
    });
}

void AnalyticsManager::LogMapSceneLoaded()
{
    Safely("MapSceneLoaded", [] {
        Design().DesignEvent("Map:Show");
        Events().CustomEvent("MapShow");
    });
}

void AnalyticsManager::LogGallerySceneLoaded()
{
    Safely("GallerySceneLoaded", [] {
        Design().DesignEvent("Gallery:Show");
        Events().CustomEvent("GalleryShow");
    });
}

void AnalyticsManager::LogGalleryBackToMapTapped()
{
    Safely("GalleryBackToMapTapped", [] {
        // The names differ by more than the colon here: the first service has no "Tapped" at the
        // end, the second has. Both must be known to compare the figures.
        Design().DesignEvent("Gallery:BackToMap");
        Events().CustomEvent("GalleryBackToMapTapped");
    });
}

void AnalyticsManager::LogGalleryButtonTapped()
{
    Safely("GalleryButtonTapped", [] { Design().DesignEvent("GalleryButtonTapped"); });
}

void AnalyticsManager::LogInviteFriendsTapped()
{
    Safely("InviteFriendsTapped", [] {
        Design().DesignEvent("InviteFriendsTapped");
        // The second service knows this tap under the shorter name "InviteTapped".
        Events().CustomEvent("InviteTapped");
    });
}

void AnalyticsManager::LogRateWindowShow()
{
    // The window's show and its two answers share the prefix "Rate:RateWindow:", so the share of
    // each answer can be read against the shows.
    Safely("RateWindowShow", [] { Design().DesignEvent("Rate:RateWindow:Show"); });
}

void AnalyticsManager::LogRateWindowRateClicked()
{
    Safely("RateWindowRateClicked", [] { Design().DesignEvent("Rate:RateWindow:RateTapped"); });
}

void AnalyticsManager::LogRateWindowCancelClicked()
{
    Safely("RateWindowCancelClicked", [] { Design().DesignEvent("Rate:RateWindow:CancelTapped"); });
}

void AnalyticsManager::LogRateFromSettings()
{
    // Stands outside the "RateWindow" group, so ratings begun from the settings do not mix with
    // the window's answers.
    Safely("RateFromSettings", [] { Design().DesignEvent("Rate:RateFromSettingsTapped"); });
}

void AnalyticsManager::LogNewVersionWindowShow()
{
    // Follows the rating window's pattern: one show event, then an update or a cancel event under
    // the same prefix.
    Safely("NewVersionWindowShow", [] { Design().DesignEvent("NewVersion:NewVersionWindow:Show"); });
}

void AnalyticsManager::LogNewVersionWindowUpdateClicked()
{
    Safely("NewVersionWindowUpdateClicked", [] { Design().DesignEvent("NewVersion:NewVersionWindow:UpdateTapped"); });
}

void AnalyticsManager::LogNewVersionWindowCancelClicked()
{
    Safely("NewVersionWindowCancelClicked", [] { Design().DesignEvent("NewVersion:NewVersionWindow:CancelTapped"); });
}

void AnalyticsManager::LogMapLevelTapped(int levelNumber)
{
    Safely("MapLevelTapped", [&] {
        // Reports only the new player's tap on the first pin. Taps on other levels, and on level 1
        // once it is passed, send nothing.
        if (levelNumber == 1 && !LevelPassed(1)) {
            Design().DesignEvent("MapLevel1PinTapped");
        }
    });
}

void AnalyticsManager::LogMapPlayTapped()
{
    Safely("MapPlayTapped", [] {
        // This method is given no level, so it takes the chosen one from the persistence object,
        // which may not exist yet.
        const PersistenceObject* persistence = PersistenceObject::instance;
        // The null test must stay first, since the level is read through the pointer right after
        // it. Without the object the tap goes unreported. The rest is the same first-level rule as
        // in LogMapLevelTapped.
        if (persistence != nullptr && persistence->levelNumber == 1 && !LevelPassed(1)) {
            Design().DesignEvent("MapStartLevel1PlayTapped");
        }
    });
}

void AnalyticsManager::FacebookLoginSuccess()
{
    Safely("FacebookLoginSuccess", [] {
        Design().DesignEvent("FacebookLogin:Success");
        // Tells the second service that the player linked a network, besides the plain event
        // below; the network is named only as "social".
        Events().SocialNetworkConnect("social");
        Events().CustomEvent("FacebookLoginSuccess");
    });
}

// Their callers call them all the same; they send nothing and read nothing.
void AnalyticsManager::IncrementCounter() {}
void AnalyticsManager::LogCustomCallendarClosed() {}
// The title screen's own login steps are silent; a successful login is reported through
// FacebookLoginSuccess.
void AnalyticsManager::LogTitleScreenFacebookLoginTapped() {}
void AnalyticsManager::LogTitleScreenFacebookLoginBackToGame() {}
void AnalyticsManager::LogTitleScreenFacebookLoginSuccess() {}
void AnalyticsManager::LogTitleScreenFacebookLoginFailed() {}
void AnalyticsManager::LogTitleScreenFacebookLikeTapped() {}
void AnalyticsManager::LogMapStartLevelWindowCloseTapped() {}
void AnalyticsManager::LogMapSettingsTapped() {}
void AnalyticsManager::LogMapAddLivesTapped() {}
void AnalyticsManager::LogMapTutorialTipShow(int /*number*/) {}
void AnalyticsManager::LogMapTutorialTipDone(int /*number*/) {}
// The tutorial tips that do report go through LogGameTutorialTipShow and LogGameTutorialTipDone.
void AnalyticsManager::LogCoinTutorialTipShow(int /*level*/, int /*number*/) {}
void AnalyticsManager::LogCoinTutorialTipDone(int /*level*/, int /*number*/) {}
