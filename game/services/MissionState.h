#pragma once
// MissionState: the running mission's seven values as the backend queue keeps and sends them; the end
// time is whole milliseconds from 1 January 1970 on the device's local clock.

#include <cstdint>
#include <utility>
#include <vector>

class MissionState {
public:
    int32_t missionType = 0;
    int32_t missionId = 0;
    std::vector<int32_t> missionRewardsSets;
    std::vector<int32_t> missionTresholds;
    int32_t actMissionValue = 0;
    int64_t missionEndTimestamp = 0;
    bool missionSuccess = false;

    MissionState() = default;
    // Keeps the arrays it is given; callers that keep their own pass copies.
    MissionState(int32_t missionType, int32_t missionId, std::vector<int32_t> missionRewardsSets,
                 std::vector<int32_t> missionTresholds, int32_t actMissionValue, int64_t missionEndTimestamp,
                 bool missionSuccess)
        : missionType(missionType), missionId(missionId), missionRewardsSets(std::move(missionRewardsSets)),
          missionTresholds(std::move(missionTresholds)), actMissionValue(actMissionValue),
          missionEndTimestamp(missionEndTimestamp), missionSuccess(missionSuccess)
    {
    }

    friend bool operator==(const MissionState&, const MissionState&) = default;
};
