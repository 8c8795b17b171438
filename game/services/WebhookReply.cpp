/*
 * Turns the raw body of a web-hook answer into a WebhookReply. Parse checks the size, the literal
 * "NULL", the encoding and the "TRUE:" form before it tries JSON. ReadSet then copies the JSON
 * into plain records, and Parse maps their names to reward types and checks their counts. A
 * refusal at any step gives a reply of kind NOTHING with a reason, so a set is taken whole or not
 * at all.
 */
#include "game/services/WebhookReply.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/foundation/Enumerations.h"

namespace {

// The texts are the hook's names, the values the game's types. A name that is not listed voids the
// whole set that contains it.
constexpr std::array<std::pair<std::string_view, WEBHOOK_REWARD_TYPE>, 9> names{{
    {"POWERUP_HAMMER", WEBHOOK_REWARD_TYPE::PWP_HAMMER},
    {"POWERUP_SHUFFLER", WEBHOOK_REWARD_TYPE::PWP_SHUFFLER},
    {"POWERUP_INFUSE", WEBHOOK_REWARD_TYPE::PWP_INFUSE},
    {"POWERUP_CLONNER", WEBHOOK_REWARD_TYPE::PWP_CLONNER},
    {"POWERUP_RAINBOW", WEBHOOK_REWARD_TYPE::PWP_RAINBOW},
    {"BOOSTER_MOVES", WEBHOOK_REWARD_TYPE::BOOSTER_MOVESx3},
    {"BOOSTER_LINERS", WEBHOOK_REWARD_TYPE::BOOSTER_LINERSx3},
    {"BOOSTER_BOMBS", WEBHOOK_REWARD_TYPE::BOOSTER_BOMBSx3},
    {"COINS", WEBHOOK_REWARD_TYPE::COINS},
}};

// Walks the text one character at a time: the lead byte tells how many bytes follow, their payload
// bits are gathered in `code`, and the finished value is checked for its range. Empty text passes.
bool IsUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = c;
        if (c >= 0x80) {
            // Bytes 0x80 to 0xC1 cannot start a character: they are continuation bytes or leads of
            // overlong forms. Leads above 0xF4 would exceed the last code point.
            if (c >= 0xC2 && c <= 0xDF) {
                extra = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                extra = 2;
            } else if (c >= 0xF0 && c <= 0xF4) {
                extra = 3;
            } else {
                return false;
            }
            // Keeps the loop below from reading past the end: a two-byte lead as the final byte
            // leaves 1 <= 1 and is refused.
            if (text.size() - i <= extra) {
                return false;
            }
            // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
            // following bytes. E2 82 AC thus grows from 0x2 over 0x82 to 0x20AC.
            code = c & (0x3F >> extra);
            for (size_t k = 1; k <= extra; ++k) {
                auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80) {
                    return false;
                }
                code = (code << 6) | (next & 0x3F);
            }
            // Overlong forms, surrogates and values past the last code point.
            if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
                (code >= 0xD800 && code <= 0xDFFF)) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

WebhookReply Nothing(std::string why)
{
    WebhookReply reply;
    reply.why = std::move(why);
    return reply;
}

// Reads the JSON records the way the engine's utility fills them: a missing member keeps its
// default; a member of another type (a fraction, a text for a number) is refused.
bool ReadSet(const nlohmann::json& root, WebhookRewardsSetJSON& out, std::string& why)
{
    if (!root.is_object()) {
        why = "the body is not a JSON object";
        return false;
    }
    auto rewards = root.find("rewards");
    if (rewards == root.end() || !rewards->is_array()) {
        why = "the body has no rewards list";
        return false;
    }
    if (rewards->size() > WebhookReply::MAX_ITEMS) {
        why = "the set has more than " + std::to_string(WebhookReply::MAX_ITEMS) + " items";
        return false;
    }
    for (const nlohmann::json& entry : *rewards) {
        if (!entry.is_object()) {
            why = "an entry is not an object";
            return false;
        }
        WebhookRewardItemJSON item;
        // A null is treated like a missing member. The default name it leaves matches no table
        // entry, so Parse voids the set later.
        if (auto type = entry.find("itemType"); type != entry.end() && !type->is_null()) {
            if (!type->is_string()) {
                why = "an itemType is not a text";
                return false;
            }
            item.itemType = type->get<std::string>();
        }
        if (auto count = entry.find("rewardCount"); count != entry.end() && !count->is_null()) {
            if (!count->is_number_integer()) {
                why = "a rewardCount is not a whole number";
                return false;
            }
            // Large values are kept large so that the bound below voids them rather than wrapping.
            int64_t value = count->is_number_unsigned() && count->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                                ? INT64_MAX
                                : count->get<int64_t>();
            // Narrows to int without wrapping: 250000 becomes 100001 and -7 becomes -1, both of
            // which Parse refuses.
            item.rewardCount = value > WebhookReply::MAX_REWARD_COUNT ? WebhookReply::MAX_REWARD_COUNT + 1
                               : value < 0                             ? -1
                                                                       : static_cast<int>(value);
        }
        out.rewards.push_back(std::move(item));
    }
    return true;
}

} // namespace

int WebhookReply::TypeOfName(std::string_view name)
{
    for (const auto& [text, type] : names) {
        if (text == name) {
            return ToInt(type);
        }
    }
    return 0;
}

bool WebhookReply::IsPostId(std::string_view id)
{
    if (id.empty() || id.size() > MAX_POST_ID) {
        return false;
    }
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

WebhookReply WebhookReply::Parse(std::string_view body)
{
    if (body.size() > MAX_BODY_BYTES) {
        return Nothing("the body is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
    }
    // Only these four capitals match; a JSON null in lower case goes on to the parser and is
    // refused by ReadSet as not an object.
    if (body == "NULL") {
        return Nothing("nothing for this player");
    }
    if (!IsUtf8(body)) {
        return Nothing("the body is not UTF-8");
    }
    // Split at every colon: exactly "TRUE" and one more part is a present.
    size_t colon = body.find(':');
    // "TRUE:12_34" gives the post id "12_34". "TRUE:1:2" has a second colon, so it falls through
    // to the JSON parser and is refused there.
    if (colon != std::string_view::npos && body.substr(0, colon) == "TRUE" &&
        body.find(':', colon + 1) == std::string_view::npos) {
        std::string_view id = body.substr(colon + 1);
        if (!IsPostId(id)) {
            return Nothing("the present's post id is not 1 to 64 digits and '_'");
        }
        WebhookReply reply;
        reply.kind = Kind::PRESENT;
        reply.postId = std::string(id);
        return reply;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded()) {
        return Nothing("the body is not JSON");
    }
    WebhookRewardsSetJSON set;
    std::string why;
    if (!ReadSet(root, set, why)) {
        return Nothing(why);
    }
    if (set.rewards.empty()) {
        return Nothing("the rewards list is empty");
    }
    // Filled item by item, with the kind set only after the last one; an early return throws the
    // partial set away.
    WebhookReply reply;
    for (const WebhookRewardItemJSON& item : set.rewards) {
        int type = TypeOfName(item.itemType);
        if (type == 0) {
            return Nothing("an item has an unknown name");
        }
        if (item.rewardCount <= 0 || item.rewardCount > MAX_REWARD_COUNT) {
            return Nothing("an item's count is outside 1.." + std::to_string(MAX_REWARD_COUNT));
        }
        reply.rewards.rewards.push_back(WebhookRewardItem{type, item.rewardCount});
    }
    reply.kind = Kind::REWARDS;
    return reply;
}
