#pragma once
// ActionBlocker: a window that must not be interrupted, for example while its rewarded video runs.

// Responsibility: tells whether a window may be closed from outside now.
class ActionBlocker {
public:
    virtual ~ActionBlocker() = default;
    // True while the window must not be closed from outside.
    virtual bool Block() = 0;
};
