/*
 * Checks the URL helpers of Http and the ScriptedHttpClient that replaces the network in tests.
 * The helpers are pure string functions, while the scripted client is given replies by URL prefix
 * and hands them out from Poll once its latency has passed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/http/Http.h"
#include "platform/http/ScriptedHttpClient.h"

namespace {

using platform::http::Http;
using platform::http::HttpReply;
using platform::http::ScriptedHttpClient;

TEST(HttpTest, QueryEncodesEveryOutsideValue)
{
    EXPECT_EQ(Http::Query({{"p", "42"}}), "?p=42");
    // Dots stay as they are, a space becomes %20 and not "+", and a literal "+" becomes %2B, so a
    // decoder cannot confuse the two.
    EXPECT_EQ(Http::Query({{"user_id", "1/../2?x=y&token=z#f"}, {"token", "a b+c"}}),
              "?user_id=1%2F..%2F2%3Fx%3Dy%26token%3Dz%23f&token=a%20b%2Bc");
    // Encoding works on bytes: the two UTF-8 bytes of one letter give two escapes.
    EXPECT_EQ(Http::Query({{"k", "\xC3\xA9\n"}}), "?k=%C3%A9%0A");
    EXPECT_EQ(Http::Query({}), "");
    EXPECT_EQ(Http::WithoutQuery("https://h/p/x.php?user_id=1&token=t#frag"), "https://h/p/x.php");
}

TEST(HttpTest, WebAddressesNeedHttpOrHttpsAndAHost)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a", true}, {"HTTP://example.org", true}, {"http://127.0.0.1:80/v.txt?p=1", true},
        {"https:///path", false},        {"ftp://example.org", false}, {"file:///etc/passwd", false},
        {"example.org", false},          {"", false},                  {"http://exa mple.org", false},
        {"javascript://x", false},
    };
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(Http::IsWebAddress(url), ok) << url;
    }
}

TEST(HttpTest, ScriptedClientAnswersByLongestPrefixAfterItsLatency)
{
    ScriptedHttpClient client;
    client.Reply("https://h/", {false, 200, "short", ""});
    // The hook URL matches both prefixes; the longer one wins whatever the shorter one says.
    client.Reply("https://h/hook", {false, 200, "NULL", ""});
    // A latency of 2 means nothing at the first Poll and every reply at the second, including the
    // network error for the URL that no prefix matches.
    client.SetLatency(2);
    std::optional<HttpReply> hook, other, unknown;
    client.Get("https://h/hook?user_id=1", [&](const HttpReply& r) { hook = r; });
    client.Get("https://h/v.txt", [&](const HttpReply& r) { other = r; });
    client.Get("https://elsewhere/", [&](const HttpReply& r) { unknown = r; });
    client.Poll();
    EXPECT_FALSE(hook || other || unknown);
    client.Poll();
    ASSERT_TRUE(hook && other && unknown);
    EXPECT_EQ(hook->body, "NULL");
    EXPECT_EQ(other->body, "short");
    EXPECT_TRUE(unknown->networkError);
    EXPECT_EQ(client.Requests().size(), 3u);
}

} // namespace
