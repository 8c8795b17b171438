#pragma once
// MissionViews: hands the level windows their view of the running mission (the indicator, the
// star trails, the loss warnings) through the windows' mission seam, so the windows need nothing of
// the map. Registered once at start-up.

// Responsibility: connects the mission seam to the missions.
class MissionViews {
public:
    MissionViews() = delete;
    static void Register();
};
