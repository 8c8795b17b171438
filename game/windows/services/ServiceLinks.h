#pragma once
// ServiceLinks: how the settings and support windows send the player out of the game: pages in the
// browser (a new tab through the hosting page on the web kind), the store page of the platform kind,
// and the credits scene.

#include <string>

// Responsibility: the outside links and the credits scene of the service windows.
class ServiceLinks {
public:
    ServiceLinks() = delete;

    static bool IsWeb();
    // A web page: through OpenURLInNewTab on the web kind, the link opener elsewhere.
    static void OpenPage(const std::string& url);
    // The game's store page to rate or update it, by platform kind (the Android store page on the
    // kinds without a store of their own).
    static const std::string& StoreUrl();
    // Opens the store page with the link opener.
    static void OpenStore();
    // The credits scene through the scene transition.
    static void LoadCredits();
};
