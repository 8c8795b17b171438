/*
 * Runs CurlHttpClient against an HTTP server on the local machine, where Route picks each answer
 * from the request target. Fetch starts a request and then polls the client until the callback has
 * stored a reply, because replies are delivered from Poll and not from Get. The tests compare
 * replies with a table of outcomes, check that query values arrive encoded and stay out of the
 * log, and check that refused addresses still get a reply while cancelled requests get none. Each
 * test has its own server and its own log capture through the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/Http.h"
#include "tests/platform/support/LocalHttpServer.h"

namespace {

using platform::http::CurlHttpClient;
using platform::http::Http;
using platform::http::HttpReply;

// Targets that may carry a query or a number are matched by prefix, the others exactly. The exact
// match on "/big" matters: as a prefix it would also take "/big-unsized".
LocalHttpAnswer Route(const std::string& target)
{
    if (target.starts_with("/ok")) {
        return {200, "1.2.3", {}};
    }
    if (target == "/missing") {
        return {404, "nope", {}};
    }
    if (target.starts_with("/slow")) {
        // The delay of 5.0 outlasts the 400 ms that Quick allows for a whole request, so the
        // client gives up before this answer comes.
        return {200, "late", {}, 5.0};
    }
    if (target == "/big") {
        // 70 * 1024 is 71680 bytes, just over the 65536 the client accepts.
        return {200, std::string(70 * 1024, 'x'), {}};
    }
    if (target == "/big-unsized") {
        LocalHttpAnswer a{200, std::string(70 * 1024, 'y'), {}};
        // With no length announced, the client can only notice the excess by counting the body as
        // it arrives.
        a.noLength = true;
        return a;
    }
    if (target == "/to-ftp") {
        return {302, "", {"Location: ftp://127.0.0.1/secret"}};
    }
    if (target == "/to-file") {
        return {302, "", {"Location: file:///etc/passwd"}};
    }
    if (target.starts_with("/hop/")) {
        // The number is how many redirects are still to come: "/hop/3" goes through 2 and 1 to 0
        // and lands after three, which the client follows. "/hop/4" needs a fourth and ends as a
        // network error.
        int left = std::stoi(target.substr(5));
        if (left == 0) {
            return {200, "landed", {}};
        }
        return {302, "", {"Location: /hop/" + std::to_string(left - 1)}};
    }
    return {500, "unrouted", {}};
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    LocalHttpServer server{&Route};
    engine::log::Capture capture;

    static CurlHttpClient::Options Quick()
    {
        CurlHttpClient::Options o;
        o.connectTimeoutMs = 2000;
        // The total limit is the shorter of the two, so it decides how long the "/slow" requests
        // take to fail.
        o.totalTimeoutMs = 400;
        return o;
    }

    // Polls until the reply arrives (or a generous wall-clock limit for a loaded machine).
    static std::optional<HttpReply> Fetch(CurlHttpClient& client, const std::string& url)
    {
        std::optional<HttpReply> got;
        client.Get(url, [&](const HttpReply& r) { got = r; });
        // A callback that ran inside Get would reach callers before they had stored the request's
        // handle, so even an immediate refusal has to wait for Poll.
        EXPECT_FALSE(got) << "answered inside Get";
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!got && std::chrono::steady_clock::now() < limit) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }
};

TEST_F(CurlHttpClientTest, RepliesCarryStatusBodyOrANetworkError)
{
    struct Case {
        std::string target;
        bool networkError;
        long status;
        std::string body;
        // Text that must occur somewhere in the reply's error. A 404 is a complete reply and no
        // network error, yet its error text still names the status.
        std::string errorPart;
    };
    const Case cases[] = {
        {"/ok?p=123", false, 200, "1.2.3", ""},
        {"/missing", false, 404, "nope", "404"},
        {"/slow", true, 0, "", ""},
        {"/big", true, 0, "", "larger than 65536"},
        {"/big-unsized", true, 0, "", "larger than 65536"},
        {"/to-ftp", true, 0, "", ""},
        {"/to-file", true, 0, "", ""},
        {"/hop/3", false, 200, "landed", ""},
        {"/hop/4", true, 0, "", ""},
    };
    // One client serves all the cases in turn, so a timed out or refused request must not disturb
    // the next one.
    CurlHttpClient client(Quick());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto reply = Fetch(client, server.Url(c.target));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->networkError, c.networkError) << reply->error;
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body, c.body);
        if (c.networkError) {
            EXPECT_FALSE(reply->error.empty());
        }
        EXPECT_NE(reply->error.find(c.errorPart), std::string::npos) << reply->error;
    }
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, QueriesArriveIntactAndNeverReachTheLog)
{
    CurlHttpClient client(Quick());
    // The first value tries to smuggle in a second token parameter. Encoded, its "&" and "="
    // become %26 and %3D, so the server sees one user_id and one token.
    std::string url = server.Url("/ok") + Http::Query({{"user_id", "12&token=forged"}, {"token", "s3cr3t"}});
    auto reply = Fetch(client, url);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->IsSuccess());
    EXPECT_EQ(server.Targets().back(), "/ok?user_id=12%26token%3Dforged&token=s3cr3t");

    // A failing request logs its address without the query.
    auto failed = Fetch(client, server.Url("/slow") + Http::Query({{"token", "s3cr3t"}}));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->networkError);
    for (const auto& [level, line] : capture.Lines()) {
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    }
    // Shows that the failure really was logged; without it the loop above would also pass on an
    // empty log.
    EXPECT_TRUE(capture.Contains("/slow"));
}

TEST_F(CurlHttpClientTest, OtherSchemesAreRefusedAtTheNextPollAndCancelledRequestsStaySilent)
{
    CurlHttpClient client(Quick());
    for (std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "", "127.0.0.1/ok"}) {
        SCOPED_TRACE(url);
        auto reply = Fetch(client, url);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->networkError);
    }

    int calls = 0;
    auto handle = client.Get(server.Url("/ok"), [&](const HttpReply&) { ++calls; });
    EXPECT_TRUE(handle.Pending());
    handle.Cancel();
    EXPECT_FALSE(handle.Pending());
    // Fifty rounds of at least 2 ms give a local reply some 100 ms to arrive, so a request that
    // survived Cancel would show up in calls.
    for (int i = 0; i < 50; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.PendingCount(), 0u);
}

} // namespace
