#pragma once
// ObjectiveState: one objective slot of a running level, handed by value to the level windows.

// Responsibility: the kind of one objective slot and how many are still to collect.
class ObjectiveState {
public:
    // An OBJECTIVE_ID; 0 marks an empty slot.
    int id = 0;
    // Still to collect; for the points objective the points still missing.
    int count = 0;

    friend bool operator==(const ObjectiveState&, const ObjectiveState&) = default;
};
