// Special offers: the resource's forms, an unparsable resource, the current offer and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/shop/OfferCountdown.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "game/support/services/TempDataFolder.h"
#include "support/QuietLog.h"

namespace {

// Feeds LoadOffers hand-built JSON and checks which offers stay, what is logged and which offer
// the profile's id leads to. The rotation test skips the JSON, fills the list directly and sets
// the profile's offer id, end time and bought flag against a fixed clock before asking for the
// next offer. OfferCountdown is tested alone, from pairs of times. The offers list and the profile
// are process-wide, so the base fixture resets both, and the derived fixture has to call its SetUp
// and TearDown.
std::string Offers(const std::string& entries)
{
    return R"({"version": 2, "offers": [)" + entries + "]}";
}

// A valid offer with one member replaced or added (`extra` is appended last, so it wins).
std::string Offer(int id, const std::string& extra = "")
{
    // A doubled brace is a literal one to fmt::format, so only the two single pairs are filled:
    // the id and the extra members. The comma comes with `extra`, because a trailing comma would
    // make the text invalid JSON.
    return fmt::format(R"({{"id": {}, "productId": "com.velmora.zembarra.push2",
        "productIdBase": "com.velmora.zembarra.push4", "goldValue": 500,
        "specialItems": [{{"item": 2, "value": 2}}, {{"item": 3, "value": 1}}],
        "time": 24, "discount": 50, "headerNumber": 2, "removeAds": false, "removeIfBought": true, "delay": 24{}}})",
                       id, extra.empty() ? "" : ", " + extra);
}

// Dereferences the optional list unchecked, so callers first assert that it is set.
std::vector<int32_t> Ids()
{
    std::vector<int32_t> ids;
    for (const SpecialOffer& o : SpecialOffersManager::offersList->offers)
        ids.push_back(o.id);
    return ids;
}

// Leaves no offers list behind, which the test of the unparsable resource relies on when it
// expects none before loading.
class SpecialOffersManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
    }
    void TearDown() override
    {
        SpecialOffersManager::offersList.reset();
        ProfileManager::instance().ClearProfile();
    }

    QuietLog quiet;
};

// A bad offer costs only itself, unless its absence breaks the run of ids; then the offers after
// it go too.
TEST_F(SpecialOffersManagerTest, OffersFailingTheFormsAreLeftOutWithALine)
{
    // `kept` lists the ids that stay, in order; `line` is a fragment of the expected log line, and
    // an empty one means that nothing may be logged.
    struct Case {
        const char* name;
        std::string offers;
        std::vector<int32_t> kept;
        std::string line;
    };
    // In the row where a bad offer opens a gap, offer 2 falls to its time of -1, so offer 3 finds
    // 2 missing and is left out as well, leaving only offer 1.
    const Case cases[] = {
        {"valid", Offers(Offer(1) + "," + Offer(2, R"("specialItems": [], "delay": 0)")), {1, 2}, ""},
        {"a gold pack as the product", Offers(Offer(1, R"("productId": "com.velmora.zembarra.gold1")")), {},
         "\"com.velmora.zembarra.gold1\" is not a special-offer product"},
        {"an unknown comparison product", Offers(Offer(1, R"("productIdBase": "push9")")), {},
         "\"push9\" is not a store product"},
        {"three items", Offers(Offer(1, R"("specialItems": [{"item": 1, "value": 1}, {"item": 2, "value": 1}, {"item": 3, "value": 1}])")),
         {}, "it has 3 special items, at most 2 are shown"},
        {"item kind 6", Offers(Offer(1, R"("specialItems": [{"item": 6, "value": 1}])")), {},
         "special item kind 6 is not a power-up"},
        {"item count 0", Offers(Offer(1, R"("specialItems": [{"item": 1, "value": 0}])")), {}, "count 0 is not positive"},
        {"header 0", Offers(Offer(1, R"("headerNumber": 0)")), {}, "header number 0 is not a title (1 to 6)"},
        {"header 7", Offers(Offer(1, R"("headerNumber": 7)")), {}, "header number 7"},
        {"no time", Offers(Offer(1, R"("time": 0)")), {}, "time 0 is not a positive number of hours"},
        {"negative gold", Offers(Offer(1, R"("goldValue": -5)")), {}, "gold value -5 is negative"},
        {"negative delay", Offers(Offer(1, R"("delay": -1)")), {}, "delay -1 is negative"},
        {"discount over 100", Offers(Offer(1, R"("discount": 150)")), {}, "discount 150 is not a percentage"},
        {"a number for a flag", Offers(Offer(1, R"("removeAds": 1)")), {}, "\"removeAds\" is not true or false"},
        {"a repeated id keeps the first", Offers(Offer(1) + "," + Offer(1, R"("goldValue": 9)")), {1},
         "entry 2 (offer 1) is left out: an earlier offer has the same id"},
        {"a gap drops what follows it", Offers(Offer(1) + "," + Offer(3)), {1},
         "entry 2 (offer 3) is left out: the ids must run from 1 without a gap, and offer 2 is missing"},
        {"a bad offer opens a gap", Offers(Offer(1) + "," + Offer(2, R"("time": -1)") + "," + Offer(3)), {1},
         "(offer 3) is left out"},
        {"no offers list", R"({"version": 1})", {}, "SpecialOffers/offers has no \"offers\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::Capture capture;
        SpecialOffersManager::LoadOffers(c.offers);
        ASSERT_TRUE(SpecialOffersManager::offersList);
        EXPECT_EQ(Ids(), c.kept);
        if (c.line.empty()) {
            EXPECT_TRUE(capture.Lines().empty());
        } else {
            // The message reads the last line only if there is one, since back() on an empty
            // container is undefined.
            EXPECT_TRUE(capture.Contains(c.line)) << (capture.Lines().empty() ? "" : capture.Lines().back().second);
            EXPECT_TRUE(capture.Contains("SpecialOffers/offers"));
        }
    }
    // A later load replaces the list left by the failing rows, and its members are read back as
    // the JSON gave them.
    SpecialOffersManager::LoadOffers(Offers(Offer(1)));
    const SpecialOffer& offer = SpecialOffersManager::offersList->offers.at(0);
    EXPECT_EQ(offer.productId, "com.velmora.zembarra.push2");
    EXPECT_EQ(offer.specialItems, (std::vector<SpecialOfferItem>{{2, 2}, {3, 1}}));
    EXPECT_TRUE(offer.removeIfBought);
    EXPECT_EQ(SpecialOffersManager::offersList->version, 2);
}

TEST_F(SpecialOffersManagerTest, AnUnparsableResourceIsLoggedWithItsPlaceAndLeavesNoOffers)
{
    EXPECT_FALSE(SpecialOffersManager::offersList); // none before loading
    engine::log::Capture capture;
    SpecialOffersManager::LoadOffers("{\n  \"offers\": [\n    {\"id\": 1,}\n  ]\n}");
    // A failed parse still sets the list, only empty, which tells it from a list that was not
    // loaded.
    ASSERT_TRUE(SpecialOffersManager::offersList);
    EXPECT_TRUE(SpecialOffersManager::offersList->offers.empty());
    EXPECT_TRUE(capture.Contains("SpecialOffersManager: the resource SpecialOffers/offers is not valid JSON at line 3, "
                                 "column 14"))
        << capture.Lines().front().second;
    EXPECT_EQ(SpecialOffersManager::ActOffer(), nullptr);
}

TEST_F(SpecialOffersManagerTest, TheCurrentOfferAndTheLineForAMissingOne)
{
    // The offers stand in the order 2, 1 and both stay: the check for gaps goes by the ids, not by
    // the place in the file, and so do the lookups.
    SpecialOffersManager::LoadOffers(Offers(Offer(2) + "," + Offer(1, R"("goldValue": 300)")));
    Profile& profile = ProfileManager::instance().profile;
    EXPECT_EQ(SpecialOffersManager::ActOffer(), nullptr); // none activated yet
    profile.specialOfferId = 1;
    ASSERT_NE(SpecialOffersManager::ActOffer(), nullptr);
    EXPECT_EQ(SpecialOffersManager::ActOffer()->goldValue, 300);
    profile.specialOfferId = 3; // an offer an older resource had
    engine::log::Capture capture;
    EXPECT_EQ(SpecialOffersManager::ActOffer(), nullptr);
    EXPECT_TRUE(capture.Lines().empty()); // the property itself says nothing

    EXPECT_EQ(SpecialOffersManager::FindOffer(2)->id, 2);
    EXPECT_EQ(SpecialOffersManager::FindOffer(3), nullptr);
    // Only the failed lookup adds a line; finding offer 2 and asking for the current offer add
    // none. The size is asserted before the first line is read.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], std::make_pair(engine::log::Level::ERROR, std::string("Can't find offer with id 3")));
}

// Offers 1..count, each running `time` hours with no pause, withdrawn once bought.
SpecialOffersList Rotation(size_t count)
{
    // The running time differs for each offer, 11 hours for offer 1 and 14 for offer 4, so a new
    // end time also shows which offer was started.
    SpecialOffersList list;
    for (size_t i = 1; i <= count; ++i) {
        SpecialOffer o;
        o.id = static_cast<int32_t>(i);
        o.productId = "com.velmora.zembarra.push1";
        o.time = static_cast<int32_t>(10 + i);
        o.removeIfBought = true;
        list.offers.push_back(o);
    }
    return list;
}

// Holds the clock at one moment, so that end times compare exactly, and puts a recording file
// layer under the profile to count its saves.
class SpecialOfferRotationTest : public SpecialOffersManagerTest {
protected:
    fixtures::TempDataFolder data;
    fixtures::JournalFileLayer files;
    const platform::DateTime now = platform::DateTime::FromParts(2026, 5, 1, 9, 30, 0);

    void SetUp() override
    {
        SpecialOffersManagerTest::SetUp();
        ProfileManager::instance().SetFileLayer(&files);
        platform::DateTime::SetNowSource([this] { return now; });
    }
    void TearDown() override
    {
        // The clock source captures this fixture and the file layer is one of its members, so both
        // are unhooked before the fixture is destroyed.
        platform::DateTime::SetNowSource({});
        ProfileManager::instance().SetFileLayer(nullptr);
        SpecialOffersManagerTest::TearDown();
    }
};

// After the last offer the rotation goes back to 2, not 1: offer 1 starts only for a profile with
// no offer yet. An id the list lacks also leads to 2, even with its end still ahead.
TEST_F(SpecialOfferRotationTest, TheNextOfferStartsOnlyWhenTheCurrentOneIsOverAndItsPauseHasRun)
{
    // `endInHours` places the stored end relative to now, negative for the past; `delay` is the
    // pause in hours after that end.
    struct Case {
        const char* name;
        size_t offers;
        int32_t id;
        double endInHours;
        bool bought;
        bool removeIfBought;
        int32_t delay;
        bool shownBefore;
        bool triggered;
        int32_t idAfter;
    };
    // With a pause of 24, an end 1 hour ago leaves 23 hours to wait, while an end 25 hours ago is
    // an hour past the pause and offer 4 starts. A bought offer withdrawn an hour before its end
    // gives way at once with no pause, but is held back by a pause of 24.
    const Case cases[] = {
        {"fresh profile", 5, 0, 0, false, true, 0, false, true, 1},
        {"5 of 5 is followed by 2", 5, 5, -1, false, true, 0, false, true, 2},
        {"a single offer has no second", 1, 1, -1, false, true, 0, false, false, 1},
        {"running", 5, 3, 1, false, true, 0, true, false, 3},
        {"bought and withdrawn", 5, 3, 1, true, true, 0, false, true, 4},
        {"bought, still on sale", 5, 3, 1, true, false, 0, true, false, 3},
        {"in the pause after the end", 5, 3, -1, false, true, 24, false, false, 3},
        {"the pause runs from the scheduled end, also when withdrawn early", 5, 3, 1, true, true, 24, false, false, 3},
        {"after the pause", 5, 3, -25, false, true, 24, false, true, 4},
        {"an end equal to now is over", 5, 3, 0, false, true, 0, false, true, 4},
        {"an id the list no longer holds", 5, 9, 10, false, true, 0, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialOffersManager::offersList = Rotation(c.offers);
        for (SpecialOffer& o : SpecialOffersManager::offersList->offers) {
            o.removeIfBought = c.removeIfBought;
            o.delay = c.delay;
        }
        Profile& profile = ProfileManager::instance().profile;
        profile.specialOfferId = c.id;
        // The profile stores when the offer ends, not when it started.
        profile.specialOfferTimestamp = now.AddHours(c.endInHours);
        profile.specialOfferBought = c.bought;
        // Cleared for each row, so that the saves counted below are this row's own.
        files.lines.clear();
        engine::log::Capture capture;
        // Asked before the trigger, which may change the id, the end and the bought flag this
        // answer depends on.
        EXPECT_EQ(SpecialOffersManager::ShuldShowActOffer(), c.shownBefore);
        EXPECT_EQ(SpecialOffersManager::TriggerOfferIfNeeded(), c.triggered);
        EXPECT_EQ(profile.specialOfferId, c.idAfter);
        // A new offer is saved exactly once; a call that starts nothing writes nothing.
        EXPECT_EQ(files.Saves("profile1.dat"), c.triggered ? 1 : 0);
        if (c.triggered) {
            EXPECT_FALSE(profile.specialOfferBought);
            // The end is now plus the new offer's own time: going from 3 to 4 gives now + 14
            // hours.
            EXPECT_EQ(profile.specialOfferTimestamp.Get(), now.AddHours(10 + c.idAfter));
            EXPECT_TRUE(SpecialOffersManager::ShuldShowActOffer());
        }
        // Only the list of one offer has no offer 2 to go on to, so that row alone logs the failed
        // lookup and keeps id 1.
        EXPECT_EQ(capture.Contains("Can't find offer with id 2"), c.offers == 1);
    }
    // An offer the list no longer holds is neither shown nor withdrawn.
    ProfileManager::instance().profile.specialOfferId = 9;
    EXPECT_FALSE(SpecialOffersManager::ShuldShowActOffer());
    EXPECT_FALSE(SpecialOffersManager::ShuldHideOfferAfterBuy());
}

// Tick takes the end and the current time and returns whether the text changed, so a caller can
// leave the label alone in between.
TEST(OfferCountdownTest, WholeHoursMinutesAndSecondsRedrawnOnlyWhenTheSecondChanges)
{
    const platform::DateTime start = platform::DateTime::FromParts(2026, 5, 1, 9, 30, 0);
    const platform::DateTime end = start.AddHours(48);
    OfferCountdown countdown;
    EXPECT_TRUE(countdown.Tick(end, start));
    EXPECT_EQ(countdown.Text(), "48:00:00");
    // 48 hours less 0.4 s is 172799.6 s, cut to 172799, which reads 47:59:59. At one full second
    // the count is still 172799, so the next call reports no change.
    EXPECT_TRUE(countdown.Tick(end, start.AddMilliseconds(400))) << "the fraction is cut off";
    EXPECT_EQ(countdown.Text(), "47:59:59");
    EXPECT_FALSE(countdown.Tick(end, start.AddSeconds(1))) << "the same whole second";
    // Hours are not carried into days: 50 hours stay 50.
    EXPECT_TRUE(countdown.Tick(start.AddHours(50), start));
    EXPECT_EQ(countdown.Text(), "50:00:00");
    // Past the end the count stops at zero instead of going negative.
    EXPECT_TRUE(countdown.Tick(end, end.AddHours(3)));
    EXPECT_EQ(countdown.Text(), "00:00:00");
    countdown.Reset();
    EXPECT_TRUE(countdown.Tick(end, end.AddHours(3))) << "a reset redraws";
    // A span too long for a signed 32-bit count is held at its largest value rather than wrapping.
    EXPECT_EQ(OfferCountdown::SecondsLeft(platform::DateTime::MaxValue(), platform::DateTime::MinValue()), 2147483647);
}

} // namespace
