/*
 * Logs the requested link, passed through WithoutQuery, and opens nothing; the two entries differ
 * only in the wording of their log line.
 */
#include "game/services/OpenURLInNewTab.h"

#include "engine/core/Log.h"
#include "platform/http/Http.h"

void OpenURLInNewTab::Open(const std::string& url)
{
    engine::log::Info("OpenURLInNewTab: no hosting page to open {}", platform::http::Http::WithoutQuery(url));
}

void OpenURLInNewTab::Open2(const std::string& url)
{
    engine::log::Info("OpenURLInNewTab: no hosting page to open {} (second hook)", platform::http::Http::WithoutQuery(url));
}
