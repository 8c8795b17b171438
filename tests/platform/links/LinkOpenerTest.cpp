/*
 * Checks which links DesktopLinkOpener agrees to open. Each link is validated first, and a
 * headless run records the accepted ones instead of launching anything, so the test can compare
 * that record with the cases marked true.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/links/DesktopLinkOpener.h"

namespace {

using platform::links::DesktopLinkOpener;

TEST(LinkOpenerTest, OnlyWebAndStoreLinksReachThePlatform)
{
    const std::pair<std::string, bool> cases[] = {
        {"https://www.example.org/customer-care.php", true},
        {"http://www.example.org/posts/12_34", true},
        {"market://details?id=com.velmora.zembarra", true},
        {"MARKET://details?id=x", true},
        {"", false},
        {"market://", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"mailto:a@b.c", false},
        {"/usr/bin/xterm", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n; rm -rf ~", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    engine::log::Capture capture;
    engine::log::SetQuiet(true);
    DesktopLinkOpener opener;
    std::vector<std::string> expected;
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(opener.Open(url), ok) << url;
        if (ok) {
            expected.push_back(url);
        }
    }
    engine::log::SetQuiet(false);
    // Headless, the checked links are recorded, in order; the rest never got that far.
    EXPECT_EQ(opener.Opened(), expected);
    EXPECT_TRUE(capture.Contains("the link is empty"));
}

} // namespace
