/*
 * Loads the offer list, keeps only entries that can be sold and shown, and moves the profile
 * through them over time. Loading runs from LoadOffers through ParseOffers to ReadOffer and
 * ReadItems, which explain each refusal in a shared `why` text for the log. The list is static,
 * while the current id, end time and bought flag live in the profile and are changed here only by
 * TriggerOfferIfNeeded. LoadOffers has to run before the queries can find an offer, and it
 * replaces the list, so pointers from ActOffer or FindOffer must not be kept across it.
 */
#include "game/shop/SpecialOffersManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/JsonResource.h"
#include "game/foundation/ProfileManager.h"
#include "game/shop/StoreProductIds.h"

using nlohmann::json;

std::optional<SpecialOffersList> SpecialOffersManager::offersList;

namespace {

constexpr std::string_view OWNER = "SpecialOffersManager";
constexpr std::string_view OFFERS = "SpecialOffers/offers";
constexpr size_t maxItems = 2; // the windows lay out two

// `entry` is the position in the resource, counted from 1, and `what` is an optional suffix that
// names the offer's id.
void Dropped(size_t entry, std::string_view what, const std::string& why)
{
    engine::log::Error("{}: {} entry {}{} is left out: {}", OWNER, OFFERS, entry, what, why);
}

// A missing or null list is valid and means a bundle without power-ups. On failure `why` holds the
// reason and `out` may already contain earlier items, so the caller has to discard the offer, as
// ReadOffer does.
bool ReadItems(const json& entry, std::vector<SpecialOfferItem>& out, std::string& why)
{
    const auto items = entry.find("specialItems");
    if (items == entry.end() || items->is_null())
        return true;
    if (!items->is_array()) {
        why = "\"specialItems\" is not a list";
        return false;
    }
    if (items->size() > maxItems) {
        why = fmt::format("it has {} special items, at most {} are shown", items->size(), maxItems);
        return false;
    }
    for (const json& value : *items) {
        SpecialOfferItem item;
        if (!value.is_object()) {
            why = "a special item is not an object";
            return false;
        }
        if (!JsonResource::ReadInt(value, "item", item.item, why) || !JsonResource::ReadInt(value, "value", item.value, why))
            return false;
        if (item.item < ToInt(SPECIAL_OFFER_ITEM_TYPE::PWP_HAMMER) || item.item > ToInt(SPECIAL_OFFER_ITEM_TYPE::PWP_RAINBOW)) {
            why = fmt::format("special item kind {} is not a power-up (1 to 5)", item.item);
            return false;
        }
        if (item.value < 1) {
            why = fmt::format("special item count {} is not positive", item.value);
            return false;
        }
        out.push_back(item);
    }
    return true;
}

// `why` must be empty on entry: the range checks report through it, and text left from an earlier
// entry would refuse a good offer.
std::optional<SpecialOffer> ReadOffer(const json& entry, std::string& why)
{
    SpecialOffer offer;
    if (!entry.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    if (!entry.contains("id")) {
        why = "it has no id";
        return std::nullopt;
    }
    // The chain stops at the first field that fails, so `why` names that one.
    if (!JsonResource::ReadInt(entry, "id", offer.id, why) ||
        !JsonResource::ReadString(entry, "productId", offer.productId, why) ||
        !JsonResource::ReadString(entry, "productIdBase", offer.productIdBase, why) ||
        !JsonResource::ReadInt(entry, "goldValue", offer.goldValue, why) || !ReadItems(entry, offer.specialItems, why) ||
        !JsonResource::ReadInt(entry, "time", offer.time, why) ||
        !JsonResource::ReadInt(entry, "discount", offer.discount, why) ||
        !JsonResource::ReadInt(entry, "headerNumber", offer.headerNumber, why) ||
        !JsonResource::ReadBool(entry, "removeAds", offer.removeAds, why) ||
        !JsonResource::ReadBool(entry, "removeIfBought", offer.removeIfBought, why) ||
        !JsonResource::ReadInt(entry, "delay", offer.delay, why))
        return std::nullopt;
    // Limits are inclusive: a discount of 0 or 100, no gold and no delay are accepted, while the
    // time must be at least 1 hour, or the offer would be over as soon as it starts.
    if (!StoreProductIds::IsSpecialOffer(offer.productId))
        why = fmt::format("\"{}\" is not a special-offer product", offer.productId);
    else if (!StoreProductIds::IsKnown(offer.productIdBase))
        why = fmt::format("\"{}\" is not a store product", offer.productIdBase);
    else if (offer.goldValue < 0)
        why = fmt::format("gold value {} is negative", offer.goldValue);
    else if (offer.time < 1)
        why = fmt::format("time {} is not a positive number of hours", offer.time);
    else if (offer.discount < 0 || offer.discount > 100)
        why = fmt::format("discount {} is not a percentage", offer.discount);
    else if (offer.headerNumber < 1 || offer.headerNumber > 6)
        why = fmt::format("header number {} is not a title (1 to 6)", offer.headerNumber);
    else if (offer.delay < 0)
        why = fmt::format("delay {} is negative", offer.delay);
    if (!why.empty())
        return std::nullopt;
    return offer;
}

// Works in two passes: the first reads entries and drops bad or repeated ones, the second drops
// ids beyond the first gap. The gap can only be found once the surviving ids are known, since a
// refused entry may itself open one.
SpecialOffersList ParseOffers(const json& root)
{
    SpecialOffersList list;
    std::string why;
    if (!JsonResource::ReadInt(root, "version", list.version, why))
        list.version = 0; // not read by the game
    const auto offers = root.find("offers");
    if (offers == root.end() || offers->is_null() || !offers->is_array()) {
        engine::log::Error("{}: {} has no \"offers\" list", OWNER, OFFERS);
        return list;
    }
    std::vector<std::pair<size_t, SpecialOffer>> read; // with their entry numbers
    size_t number = 0;
    for (const json& entry : *offers) {
        // Counted before any check, so refused entries keep their number and the log points at the
        // right place in the resource.
        ++number;
        why.clear();
        std::optional<SpecialOffer> offer = ReadOffer(entry, why);
        if (!offer) {
            Dropped(number, "", why);
            continue;
        }
        // Compares only with offers already accepted: the first valid entry keeps the id, and a
        // refused entry does not reserve it.
        const bool repeated = std::any_of(read.begin(), read.end(), [&](const auto& r) { return r.second.id == offer->id; });
        if (repeated) {
            Dropped(number, fmt::format(" (offer {})", offer->id), "an earlier offer has the same id");
            continue;
        }
        read.emplace_back(number, std::move(*offer));
    }
    std::vector<int32_t> ids;
    for (const auto& r : read)
        ids.push_back(r.second.id);
    // `reach` is the last id before the first gap. Ids 1, 2 and 4 give 2, so offer 4 is dropped
    // with the message that offer 3 is missing; without an id 1, none are kept. The kept count
    // therefore equals the highest id, which NextOfferId relies on.
    const int32_t reach = JsonResource::IdsFromOne(ids);
    for (auto& [entry, offer] : read) {
        if (offer.id < 1 || offer.id > reach) {
            Dropped(entry, fmt::format(" (offer {})", offer.id),
                    fmt::format("the ids must run from 1 without a gap, and offer {} is missing", reach + 1));
            continue;
        }
        list.offers.push_back(std::move(offer));
    }
    return list;
}

} // namespace

void SpecialOffersManager::LoadOffers()
{
    std::optional<json> root = JsonResource::Load(OFFERS, OWNER);
    // A failed load stores an empty list rather than none, so the load still counts as done.
    offersList = root ? ParseOffers(*root) : SpecialOffersList();
}

void SpecialOffersManager::LoadOffers(std::string_view text)
{
    std::optional<json> root = JsonResource::Parse(text, OFFERS, OWNER);
    offersList = root ? ParseOffers(*root) : SpecialOffersList();
}

// Finds nothing silently, unlike FindOffer, because a profile without a current offer is an
// ordinary state.
const SpecialOffer* SpecialOffersManager::ActOffer()
{
    if (!offersList)
        return nullptr;
    const int32_t id = ProfileManager::instance().profile.specialOfferId;
    for (const SpecialOffer& offer : offersList->offers)
        if (offer.id == id)
            return &offer;
    return nullptr;
}

const SpecialOffer* SpecialOffersManager::FindOffer(int32_t id)
{
    if (offersList) {
        for (const SpecialOffer& offer : offersList->offers)
            if (offer.id == id)
                return &offer;
    }
    engine::log::Error("Can't find offer with id {}", id);
    return nullptr;
}

bool SpecialOffersManager::OfferBought() { return ProfileManager::instance().profile.specialOfferBought; }

platform::DateTime SpecialOffersManager::OfferEndTimestamp()
{
    return ProfileManager::instance().profile.specialOfferTimestamp.Get();
}

bool SpecialOffersManager::ShuldHideOfferAfterBuy()
{
    const SpecialOffer* offer = ActOffer();
    return offer != nullptr && offer->removeIfBought;
}

bool SpecialOffersManager::ShuldShowActOffer()
{
    const Profile& profile = ProfileManager::instance().profile;
    const SpecialOffer* offer = ActOffer();
    if (profile.specialOfferId <= 0 || offer == nullptr)
        return false;
    // An end equal to the present moment already counts as over, the same boundary
    // TriggerOfferIfNeeded uses.
    if (!(profile.specialOfferTimestamp.Get() > platform::DateTime::Now()))
        return false;
    return !(profile.specialOfferBought && offer->removeIfBought);
}

// Offer 1 opens the rotation and does not come back: with 3 offers the ids run 1, 2, 3, 2, 3. An
// id far beyond a shortened list also leads to 2, and with a single offer the result after 1 is 2,
// which the list does not hold.
int32_t SpecialOffersManager::NextOfferId(int32_t current, size_t count)
{
    if (current <= 0)
        return 1;
    // Widened to 64 bits so that adding 1 to the largest 32-bit id cannot overflow.
    const int64_t next = static_cast<int64_t>(current) + 1;
    return next > static_cast<int64_t>(count) ? 2 : static_cast<int32_t>(next);
}

bool SpecialOffersManager::TriggerOfferIfNeeded()
{
    Profile& profile = ProfileManager::instance().profile;
    const platform::DateTime now = platform::DateTime::Now();
    // An offer the list no longer holds counts as over, with no pause.
    const SpecialOffer* previous = profile.specialOfferId > 0 ? ActOffer() : nullptr;
    const platform::DateTime end = profile.specialOfferTimestamp.Get();
    // Still running, unless it was bought and is withdrawn by that purchase; such an offer may
    // give way before its end time.
    if (previous != nullptr && end > now && !(profile.specialOfferBought && previous->removeIfBought))
        return false;
    const size_t count = offersList ? offersList->offers.size() : 0;
    const int32_t nextId = NextOfferId(profile.specialOfferId, count);
    const SpecialOffer* next = FindOffer(nextId);
    if (next == nullptr)
        return false;
    // The pause counts from the scheduled end, not from the purchase. An offer that ended at 10:00
    // with a delay of 12 blocks the next until 22:00. With a delay of 0, an offer withdrawn by its
    // purchase is followed at once.
    if (previous != nullptr && previous->delay > 0 && end.AddHours(previous->delay) > now)
        return false;
    // Cleared together with the change of id, or the new offer would count as bought and might be
    // hidden at once. The save follows when the three fields agree.
    profile.specialOfferBought = false;
    profile.specialOfferId = next->id;
    profile.specialOfferTimestamp = now.AddHours(next->time);
    ProfileManager::instance().Save();
    return true;
}
