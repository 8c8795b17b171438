/*
 * Checks how social graph paths are parsed, how a social file is read and how a profile picture is
 * drawn. Each goes through a static function of SocialGraph, so the tests need no kit, queue or
 * network. Path parsing is strict and explains a refusal, whereas file parsing is lenient: it
 * drops or mends bad entries and logs where they stood. Pictures depend on the id and the
 * requested size, which lets the tests compare single pixels.
 */
#include "platform/social/SocialGraph.h"

#include <gtest/gtest.h>

#include "engine/art/Canvas.h"
#include "engine/core/Log.h"

using platform::social::GraphPath;
using platform::social::SocialGraph;

namespace {

TEST(SocialGraphTest, PathsTheGameAsksForAreServedAndCraftedOnesAreRefused)
{
    struct Row {
        std::string path;
        bool ok;
        GraphPath::Kind kind;
        std::string who;
        int size;
    };
    // The longest id that is accepted; the row that adds one more "a" makes 65 characters and is
    // refused.
    const std::string id64(64, 'a');
    // Parameters may come in another order, as in the row with width first, but a repeated,
    // missing or extra one is refused, as are unequal sides and sizes of 0 or 5000. In refused
    // rows the kind, who and size are fillers that are not compared.
    const Row rows[] = {
        {"me?fields=id", true, GraphPath::Kind::ME_ID, "me", 0},
        {"me/picture?type=square&height=512&width=512", true, GraphPath::Kind::PICTURE, "me", 512},
        {"100000000000011/picture?type=square&height=128&width=128", true, GraphPath::Kind::PICTURE, "100000000000011", 128},
        {"A_b-9/picture?width=64&type=square&height=64", true, GraphPath::Kind::PICTURE, "A_b-9", 64},
        {id64 + "/picture?type=square&height=128&width=128", true, GraphPath::Kind::PICTURE, id64, 128},
        {id64 + "a/picture?type=square&height=128&width=128", false, {}, "", 0},
        {"../../etc/passwd/picture?type=square&height=128&width=128", false, {}, "", 0},
        {"..%2F..%2Fx/picture?type=square&height=128&width=128", false, {}, "", 0},
        {"/picture?type=square&height=128&width=128", false, {}, "", 0},
        {"a b/picture?type=square&height=128&width=128", false, {}, "", 0},
        {"me/picture?type=square&height=128&width=64", false, {}, "", 0},
        {"me/picture?type=square&height=5000&width=5000", false, {}, "", 0},
        {"me/picture?type=square&height=0&width=0", false, {}, "", 0},
        {"me/picture?type=square&height=128&width=128&x=1", false, {}, "", 0},
        {"me/picture?type=square&height=128&height=128&width=128", false, {}, "", 0},
        {"me/picture", false, {}, "", 0},
        {"me/friends", false, {}, "", 0},
        {"me?fields=id,name", false, {}, "", 0},
        {"", false, {}, "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        std::string error;
        auto parsed = SocialGraph::ParsePath(r.path, error);
        // Stops the test on a mismatch and prints the parser's reason, which helps when a path
        // that should pass is refused.
        ASSERT_EQ(parsed.has_value(), r.ok) << error;
        if (parsed) {
            EXPECT_EQ(parsed->kind, r.kind);
            EXPECT_EQ(parsed->who, r.who);
            EXPECT_EQ(parsed->size, r.size);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(SocialGraphTest, AnInvalidSocialFileKeepsWhatIsValidAndNamesThePlaces)
{
    engine::log::SetQuiet(true);
    // The capture still receives the messages while the log is quiet, and the checks below rely on
    // that.
    engine::log::Capture capture;
    auto people = SocialGraph::Parse(R"({"player": {"id": "p1", "name": "Pat"},
        "friends": [{"id": "f1", "name": "Ann"}, {"id": "../x"}, {"name": "no id"}, {"id": "f1"}, {"id": "f2", "emoji": 3}]})",
                                     "social.json");
    EXPECT_EQ(people.player.id, "p1");
    // Of the five entries the first and the last remain. Messages count places in the file, so f2
    // is friends[4] in the log but friends[1] in the result.
    ASSERT_EQ(people.friends.size(), 2u);
    EXPECT_EQ(people.friends[1].id, "f2");
    // An entry without a name is shown by its id. The emoji of the wrong type is reported, yet the
    // friend is kept.
    EXPECT_EQ(people.friends[1].name, "f2");
    EXPECT_TRUE(capture.Contains("social.json: friends[1]: needs an id"));
    EXPECT_TRUE(capture.Contains("social.json: friends[2]: needs an id"));
    EXPECT_TRUE(capture.Contains("social.json: friends[3]: the id f1 is given twice"));
    EXPECT_TRUE(capture.Contains("social.json: friends[4].emoji"));
    // Text that is not JSON still yields people, with the default player id "player".
    EXPECT_EQ(SocialGraph::Parse("{", "broken.json").player.id, "player");
    engine::log::SetQuiet(false);
    EXPECT_TRUE(capture.Contains("broken.json: not JSON at byte"));
}

TEST(SocialGraphTest, APictureIsADiscColouredByTheId)
{
    auto a = SocialGraph::Picture({"f1", "Ann", ""}, 128);
    auto b = SocialGraph::Picture({"f2", "Bo", ""}, 128);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->w, 128);
    EXPECT_EQ(a->h, 128);
    // With a side of 128 the centre is at (64, 64). The corner is about 90 pixels away, more than
    // the 64 a disc can reach, while (64, 8) is 56 away and lies inside it.
    engine::art::Canvas ca(a);
    engine::art::Canvas cb(b);
    EXPECT_EQ(ca.Pixel(0, 0).a, 0);          // outside the disc
    EXPECT_EQ(ca.Pixel(64, 8).a, 255);       // on the disc, above the emoji
    EXPECT_EQ(SocialGraph::Picture({"f1", "", ""}, 512)->w, 512);
    // Same id, same colour; the default seeds pick different discs for these two.
    engine::art::Canvas again(SocialGraph::Picture({"f1", "Other name", ""}, 128));
    EXPECT_EQ(again.Pixel(64, 8), ca.Pixel(64, 8));
    EXPECT_NE(ca.Pixel(64, 8), cb.Pixel(64, 8));
}

} // namespace
