#pragma once
// ProfileStream: the profile as the object-graph stream of the save file, both ways, and the schemas
// of its records for tools that read the same file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Profile.h"
#include "platform/nrbf/Schema.h"

class ProfileStream {
public:
    ProfileStream() = delete;

    // The profile in a save file's bytes as stored: members the file lacks are zero, false or empty
    // (run Profile::CheckNewFields next). None with `error` set when the bytes are not such a stream.
    static std::optional<Profile> Read(const std::vector<uint8_t>& bytes, std::string& error);
    static std::vector<uint8_t> Write(const Profile& profile);

    static const platform::nrbf::Schema<Profile>& ProfileSchema();
    static const platform::nrbf::Schema<LevelStats>& LevelStatsSchema();
    static const platform::nrbf::Schema<WebhookRewardsSet>& WebhookRewardsSetSchema();
    static const platform::nrbf::Schema<WebhookRewardItem>& WebhookRewardItemSchema();
};
