#pragma once
// OpenURLInNewTab: the web kind's link opener, which asks the hosting page to open a link in a new
// tab. Without a hosting page (every build of this game) it only logs what it was asked.

#include <string>

// Responsibility: opens a link through the web page that hosts the game.
class OpenURLInNewTab {
public:
    OpenURLInNewTab() = delete;

    static void Open(const std::string& url);
    // The hosting page's second way in (the present post); the same without a page.
    static void Open2(const std::string& url);
};
