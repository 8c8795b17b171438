// The special-offer window, its flying items and the map's shop button, over the store stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ProfileManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/ShopButton.h"
#include "game/shop/SpecialOfferPupupItemFly.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowShop.h"
#include "game/shop/WindowSpecialOffer.h"
#include "game/support/shop/StoreFixture.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/NoticeWindows.h"

namespace {

std::string TextOf(const engine::Ref<engine::GameObject>& o)
{
    engine::TextLabel* label = WindowParts::LabelOf(o.Get());
    return label != nullptr ? label->text : std::string("<none>");
}

// An empty reference counts as hidden, so a false result does not prove that the object exists.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() != nullptr && o.Get()->ActiveInHierarchy(); }

// Live objects of that name among the scene's roots and their descendants.
std::vector<engine::GameObject*> Named(std::string_view name)
{
    std::vector<engine::GameObject*> out;
    // A std::function, not a plain auto lambda, because the body calls itself by name.
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
        // An object waiting to be destroyed can still hang in the tree; leaving it out makes a
        // flight or burst count as gone once its end is requested.
        if (o->Name() == name && !o->IsDestroyRequested())
            out.push_back(o);
        for (engine::GameObject* child : o->Children())
            walk(child);
    };
    // The search covers the whole active scene, so it finds flights and bursts wherever they are
    // attached.
    for (engine::GameObject* root : engine::SceneManager::ActiveScene().RootObjects())
        walk(root);
    return out;
}

int Count(std::string_view name) { return static_cast<int>(Named(name).size()); }

// Builds the offer window beside a real shop window and replaces the map with two small functions,
// so that a test can take the map away while items are flying.
class WindowSpecialOfferTest : public gametest::StoreFixture {
protected:
    WindowSpecialOffer* window = nullptr;
    WindowShop* shop = nullptr;
    engine::Camera* camera = nullptr;
    // Read on each call of the target function, so setting it to false takes effect on flights
    // already under way.
    bool mapThere = true;
    int targetAsked = 0;

    void SetUp() override
    {
        StoreFixture::SetUp();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        // The coin target below lies at z -90, ten units from this camera.
        cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
        camera = cameraObject->AddComponent<engine::Camera>();
        shop = WindowShop::Build(canvas);
        window = WindowSpecialOffer::Build(canvas);
        // Failed purchases are told in this window, so the link must exist before a test clicks
        // the buy button.
        window->infoWindow = info->GetGameObject();
        window->mainCamera = camera;
        window->coinsIconPosition = [this]() -> std::optional<engine::Vec3> {
            ++targetAsked;
            if (!mapThere)
                return std::nullopt;
            return engine::Vec3{-2, 8, -90};
        };
        window->mapGuiMode = [] { return GUI_MODE::PORTRAIT; };
    }
    // The standard offer with its items replaced by n simple ones. Item i gets the pair i + 1 and
    // i + 2, so n = 2 gives {1, 2} and {2, 3}; the 500 coins stay.
    SpecialOffer WithItems(size_t n)
    {
        SpecialOffer o = TheOffer();
        o.specialItems.clear();
        for (size_t i = 0; i < n; ++i)
            o.specialItems.push_back({static_cast<int32_t>(i + 1), static_cast<int32_t>(i + 2)});
        return o;
    }
    // The flights still alive, in the order in which the scene walk meets them.
    std::vector<SpecialOfferPupupItemFly*> Flights()
    {
        std::vector<SpecialOfferPupupItemFly*> out;
        for (engine::GameObject* o : Named("SpecialOfferItemFly"))
            out.push_back(o->GetComponent<SpecialOfferPupupItemFly>());
        return out;
    }
};

TEST_F(WindowSpecialOfferTest, SlotsHoldTheItemsAndTheCoinsByTheirNumber)
{
    // What the slots must show for a number of items: which are visible, which one holds the
    // coins, and the horizontal anchors of slot 0.
    struct Case {
        size_t items;
        std::array<bool, 3> shown;
        size_t coinsSlot;
        float slot0Min, slot0Max;
    };
    // Slot 0 is a third of the width in each case: centred when alone, from 0.125 when two slots
    // show, and from the left edge when all three do. Three items give the same layout as one,
    // with the coins in slot 1.
    const Case cases[] = {
        {0, {true, false, false}, 0, 1.0f / 3, 2.0f / 3},
        {1, {true, true, false}, 1, 0.125f, 0.45833334f},
        {2, {true, true, true}, 2, 0, 1.0f / 3},
        {3, {true, true, false}, 1, 0.125f, 0.45833334f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        MakeOfferCurrent(WithItems(c.items));
        ASSERT_TRUE(window->Prepare());
        // Switched on directly, without Open, because the slots only count as shown while the
        // window itself is active.
        window->GetGameObject()->SetActive(true);
        for (size_t s = 0; s < 3; ++s)
            EXPECT_EQ(Shown(window->specialOfferItems[s]), c.shown[s]) << "slot " << s;
        EXPECT_EQ(TextOf(window->specialOfferItemsTexts[c.coinsSlot]), "500");
        EXPECT_EQ(window->specialOfferItemsImages[c.coinsSlot].Get()->GetComponent<engine::Image>()->sprite,
                  ShopArt::ItemIcon(0));
        // Without items slot 0 holds the coins. Otherwise it shows the second number of the first
        // pair, which is 2.
        if (c.items > 0) {
            EXPECT_EQ(TextOf(window->specialOfferItemsTexts[0]), "2");
        }
        // The coins take the last slot in use, so their index plus one is the number of slots
        // filled.
        EXPECT_EQ(window->AllItemsCount(), static_cast<int>(c.coinsSlot) + 1);
        auto* rect = window->specialOfferItems[0].Get()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchorMin.x, c.slot0Min);
        EXPECT_FLOAT_EQ(rect->anchorMax.x, c.slot0Max);
        window->GetGameObject()->SetActive(false);
    }
    EXPECT_EQ(TextOf(window->price), "$0.99");
    EXPECT_EQ(TextOf(window->oldPrice), "$2.99");
    EXPECT_EQ(TextOf(window->discount), "60%");
    EXPECT_EQ(TextOf(window->headerText), "Starter Pack!");
    EXPECT_FALSE(Shown(window->noAdsIcon));
}

TEST_F(WindowSpecialOfferTest, PrepareRefusesWithoutTheStoreOrAnOfferToShow)
{
    // The fixture starts without a current offer, so nothing needs to be cleared first.
    EXPECT_FALSE(window->Prepare()) << "no offer";
    SpecialOffer bought = TheOffer();
    MakeOfferCurrent(bought);
    ProfileManager::instance().profile.specialOfferBought = true;
    EXPECT_FALSE(window->Prepare()) << "bought and withdrawn";
    // Taking the flag back leaves the store as the only reason for the next refusal.
    ProfileManager::instance().profile.specialOfferBought = false;
    // Restarts the store without waiting until it is ready.
    StartStore(false);
    EXPECT_FALSE(window->Prepare()) << "store not ready";
    // Once the start-up frames have passed, the same offer is accepted, so an earlier refusal
    // leaves nothing behind.
    engine->RunFrames(platform::store::StandInStore::DEFAULT_INIT_FRAMES + 4);
    EXPECT_TRUE(window->Prepare());
}

TEST_F(WindowSpecialOfferTest, ABoughtOfferFliesEachItemToTheCoinsWithOneBurstApiece)
{
    MakeOfferCurrent(TheOffer());
    ASSERT_TRUE(window->Prepare());
    window->Open();
    engine->RunFrames(30);
    window->BuiClicked();
    window->BuiClicked(); // one purchase at a time
    int started = 0;
    // Stops at the first frame that has flights, so the delays are read at their start. The limit
    // of 120 frames keeps a purchase that never completes from hanging the test.
    for (int i = 0; i < 120 && started == 0; ++i) {
        engine->Step();
        started = static_cast<int>(Flights().size());
    }
    ASSERT_EQ(started, 3);
    std::vector<int> delays;
    for (SpecialOfferPupupItemFly* f : Flights())
        delays.push_back(f->delay);
    // The steps are 125 apart, counted back from the coins in the last slot: slot 2 has 0, slot 1
    // has 125 and slot 0 has 250.
    EXPECT_EQ(delays, (std::vector<int>{250, 125, 0})) << "slot 0 waits longest, the coins start at once";
    EXPECT_TRUE(window->Bought());
    EXPECT_TRUE(window->IsClosing());
    Profile& profile = ProfileManager::instance().profile;
    // The profile already holds everything when the flights begin; they only show the gain and do
    // not deliver it.
    EXPECT_EQ(profile.coins, 500);
    EXPECT_EQ(profile.powerups[0], 3);
    EXPECT_EQ(profile.powerups[4], 2);
    EXPECT_EQ(ConsumedInLedger(), 1);
    int bursts = 0;
    for (int i = 0; i < 90; ++i) {
        engine->Step();
        // Keeps the highest number seen in one frame. It reaches 3 only because a burst lasts
        // longer than the gaps between the arrivals, so all three overlap.
        bursts = std::max(bursts, Count("SpecialOfferItemBurst"));
    }
    EXPECT_TRUE(Flights().empty());
    EXPECT_EQ(bursts, 3);
    engine->RunFrames(70);
    EXPECT_EQ(Count("SpecialOfferItemBurst"), 0) << "each burst lasts a second";
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(WindowSpecialOfferTest, WithTheMapGoneAFlightEndsWithoutItsBurst)
{
    // With no items only the coins fly, which gives exactly one flight to follow.
    MakeOfferCurrent(WithItems(0));
    ASSERT_TRUE(window->Prepare());
    window->Open();
    engine->RunFrames(30);
    window->BuiClicked();
    for (int i = 0; i < 120 && Flights().empty(); ++i)
        engine->Step();
    ASSERT_EQ(Flights().size(), 1u);
    // Lets the flight get under way, so that the map disappears in the middle of it and not before
    // its start.
    engine->RunFrames(10);
    mapThere = false;
    // The flight must notice the lost target within these frames, so it cannot rely on a position
    // taken once at the start.
    engine->RunFrames(3);
    EXPECT_TRUE(Flights().empty());
    EXPECT_EQ(Count("SpecialOfferItemBurst"), 0);
}

TEST_F(WindowSpecialOfferTest, TheFlightDipsAndSwellsAtItsMiddle)
{
    const engine::Vec3 start{0, 0, -90}, end{4, 10, -80};
    const engine::Vec3 mid = SpecialOfferPupupItemFly::PositionAt(start, end, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2);
    // The straight line would be at y = 5 halfway; the dip takes off another 5, which brings the
    // item back to its starting height.
    EXPECT_FLOAT_EQ(mid.y, 0);
    // The end lies at z -80, but the flight keeps the z of its start instead of passing through
    // -85.
    EXPECT_FLOAT_EQ(mid.z, -90) << "z stays";
    EXPECT_FLOAT_EQ(SpecialOfferPupupItemFly::ScaleAt(0.5f), 1.2f);
    // The scale falls from 1.2 at the middle to 0.2 at the end; the tolerance allows for rounding.
    EXPECT_NEAR(SpecialOfferPupupItemFly::ScaleAt(1), 0.2f, 1e-5);
    // The dip is gone at the end, so the item arrives exactly at the height of its target.
    EXPECT_FLOAT_EQ(SpecialOfferPupupItemFly::PositionAt(start, end, 1).y, 10);
}

TEST_F(WindowSpecialOfferTest, AFailedPurchaseIsToldInTheInformationWindow)
{
    MakeOfferCurrent(TheOffer());
    // The store will decline, so the window must close and hand over without starting any flight.
    script->SetValue("approve", false);
    ASSERT_TRUE(window->Prepare());
    window->Open();
    engine->RunFrames(30);
    window->BuiClicked();
    engine->RunFrames(60);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(info->IsOpen());
    EXPECT_TRUE(Flights().empty());
    EXPECT_EQ(ProfileManager::instance().profile.coins, 0);
}

TEST_F(WindowSpecialOfferTest, TheShopButtonWearsTheOfferWhileItIsShown)
{
    // The offer has to be current before the button is built, so that its first activation finds
    // it.
    MakeOfferCurrent(TheOffer());
    ShopButton* button = ShopButton::Build(canvas);
    button->shopWindow = shop->GetGameObject();
    button->specialOfferWindow = window->GetGameObject();
    engine->Step();
    ASSERT_TRUE(button->AsSpecialOffer());
    EXPECT_EQ(button->image.Get()->GetComponent<engine::Image>()->sprite, ShopArt::GIFT);
    EXPECT_EQ(TextOf(engine::Ref<engine::GameObject>(button->discount.Get()->FindChild("Text"))), "60%");
    EXPECT_EQ(TextOf(button->timer), "48:00:00");
    button->OnClick();
    EXPECT_TRUE(window->IsOpen());
    // Switched off directly, so that no closing runs on into the next part and only the shop can
    // answer the next tap.
    window->GetGameObject()->SetActive(false);

    // The end passes: the shop look within a frame, and a tap opens the shop.
    Advance(48 * 3600 + 1);
    // One second past the 48 hours; a single frame must be enough for the button to notice.
    engine->Step();
    EXPECT_FALSE(button->AsSpecialOffer());
    EXPECT_EQ(button->image.Get()->GetComponent<engine::Image>()->sprite, ShopArt::STALL);
    EXPECT_FALSE(Shown(button->timer));
    button->OnClick();
    EXPECT_TRUE(shop->IsOpen());
    shop->GetGameObject()->SetActive(false);

    // A newer offer is picked up at the next activation; bought and withdrawn, it goes at once.
    MakeOfferCurrent(TheOffer());
    // Switching the button off and on is the activation that makes it look for an offer again.
    button->GetGameObject()->SetActive(false);
    button->GetGameObject()->SetActive(true);
    EXPECT_TRUE(button->AsSpecialOffer());
    ProfileManager::instance().profile.specialOfferBought = true;
    // Unlike a new offer, a withdrawn one is noticed in an ordinary frame, without another
    // activation.
    engine->Step();
    EXPECT_FALSE(button->AsSpecialOffer());

    // With the store down the offer look opens nothing.
    ProfileManager::instance().profile.specialOfferBought = false;
    // Puts the offer look back by a direct call, so that the tap below takes the offer's path
    // while the store is not ready.
    button->Prepare();
    StartStore(false);
    button->OnClick();
    EXPECT_FALSE(window->IsOpen());
    // The tap does not fall back to the shop either.
    EXPECT_FALSE(shop->IsOpen());
}

} // namespace
