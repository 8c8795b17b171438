/*
 * Feeds literal reply bodies to WebhookReply::Parse and compares the kind, post id and reward
 * items that come out. Each body is read on its own, with no server, profile or engine involved. A
 * single table holds accepted bodies next to near misses, so every limit is pinned from both
 * sides. Whatever is not understood in full must come back as NOTHING with a reason, and never as
 * a partial set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/WebhookReply.h"

namespace {

using Kind = WebhookReply::Kind;
using Items = std::vector<WebhookRewardItem>;

// Puts no separator between entries; a caller passing several supplies the commas.
std::string Set(const std::string& entries) { return R"({"rewards":[)" + entries + "]}"; }
std::string Coins(int n) { return R"({"itemType":"COINS","rewardCount":)" + std::to_string(n) + "}"; }

TEST(WebhookReplyTest, BodiesMeanNothingAPresentOrOneSet)
{
    // Twenty comma-separated coin items, the longest list accepted. The same text plus one more
    // item makes the 21-item case.
    std::string twenty;
    for (int i = 0; i < 20; ++i) {
        twenty += (i ? "," : "") + Coins(1);
    }
    struct Case {
        std::string name;
        std::string body;
        Kind kind;
        std::string postId;
        Items items;
    };
    // The items pair a number with a count: POWERUP_HAMMER is 1, the names in "every name" run
    // from 2 to 8, and COINS is 9. Limits come in pairs: a post id of 64 characters passes and 65
    // fails, a count of 100000 passes and 100001 fails. Twenty equal items stay twenty entries and
    // are not added up. The oversized body is a valid set followed by 65536 spaces, so its length
    // alone is the reason to refuse it.
    const std::vector<Case> cases = {
        {"null", "NULL", Kind::NOTHING, "", {}},
        {"null is exact", "null", Kind::NOTHING, "", {}},
        {"present", "TRUE:12_34", Kind::PRESENT, "12_34", {}},
        {"three parts", "TRUE:a:b", Kind::NOTHING, "", {}},
        {"empty post", "TRUE:", Kind::NOTHING, "", {}},
        {"post with a query", "TRUE:12_34&x", Kind::NOTHING, "", {}},
        {"post with a path", "TRUE:..%2F1", Kind::NOTHING, "", {}},
        {"longest post", "TRUE:" + std::string(64, '7'), Kind::PRESENT, std::string(64, '7'), {}},
        {"post too long", "TRUE:" + std::string(65, '7'), Kind::NOTHING, "", {}},
        {"lower-case true", "true:12", Kind::NOTHING, "", {}},
        {"two items", Set(R"({"itemType":"POWERUP_HAMMER","rewardCount":2},)" + Coins(50)), Kind::REWARDS, "",
         {{1, 2}, {9, 50}}},
        {"every name",
         Set(R"({"itemType":"POWERUP_SHUFFLER","rewardCount":1},{"itemType":"POWERUP_INFUSE","rewardCount":1},)"
             R"({"itemType":"POWERUP_CLONNER","rewardCount":1},{"itemType":"POWERUP_RAINBOW","rewardCount":1},)"
             R"({"itemType":"BOOSTER_MOVES","rewardCount":1},{"itemType":"BOOSTER_LINERS","rewardCount":1},)"
             R"({"itemType":"BOOSTER_BOMBS","rewardCount":3})"),
         Kind::REWARDS, "", {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 3}}},
        {"largest count", Set(Coins(100000)), Kind::REWARDS, "", {{9, 100000}}},
        {"twenty items", Set(twenty), Kind::REWARDS, "", Items(20, {9, 1})},
        {"empty list", Set(""), Kind::NOTHING, "", {}},
        {"count 0", Set(Coins(0)), Kind::NOTHING, "", {}},
        {"negative count", Set(Coins(-5)), Kind::NOTHING, "", {}},
        {"count 100001", Set(Coins(100001)), Kind::NOTHING, "", {}},
        {"count past int64", Set(R"({"itemType":"COINS","rewardCount":99999999999999999999})"), Kind::NOTHING, "", {}},
        {"fraction", Set(R"({"itemType":"COINS","rewardCount":2.5})"), Kind::NOTHING, "", {}},
        {"count as text", Set(R"({"itemType":"COINS","rewardCount":"5"})"), Kind::NOTHING, "", {}},
        {"no count", Set(R"({"itemType":"COINS"})"), Kind::NOTHING, "", {}},
        {"lower-case name", Set(R"({"itemType":"coins","rewardCount":5})"), Kind::NOTHING, "", {}},
        {"unlimited lives", Set(R"({"itemType":"UNLIMITED_LIVESx6h","rewardCount":1})"), Kind::NOTHING, "", {}},
        {"one bad item voids all", Set(Coins(5) + R"(,{"itemType":"GEMS","rewardCount":5})"), Kind::NOTHING, "", {}},
        {"21 items", Set(twenty + "," + Coins(1)), Kind::NOTHING, "", {}},
        {"no rewards key", R"({"gifts":[]})", Kind::NOTHING, "", {}},
        {"rewards not a list", R"({"rewards":{"itemType":"COINS"}})", Kind::NOTHING, "", {}},
        {"entry not an object", Set("5"), Kind::NOTHING, "", {}},
        {"not JSON", "<html>busy</html>", Kind::NOTHING, "", {}},
        {"empty", "", Kind::NOTHING, "", {}},
        {"not UTF-8", Set(R"({"itemType":"COINS","rewardCount":5,"note":"\xC3\x28"})"), Kind::NOTHING, "", {}},
        {"oversized", Set(Coins(5)) + std::string(64 * 1024, ' '), Kind::NOTHING, "", {}},
    };
    for (const Case& c : cases) {
        // Names the table row in a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        WebhookReply reply = WebhookReply::Parse(c.body);
        EXPECT_EQ(reply.kind, c.kind) << reply.why;
        EXPECT_EQ(reply.postId, c.postId);
        // Compared for every kind, so a refused set must leave no items behind, not even the good
        // ones read before the bad one.
        EXPECT_EQ(reply.rewards.rewards, c.items);
        // A plain NULL needs a reason as well, not just malformed bodies.
        if (c.kind == Kind::NOTHING) {
            EXPECT_FALSE(reply.why.empty());
        }
    }
}

} // namespace
