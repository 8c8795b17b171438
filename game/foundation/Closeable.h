#pragma once
// Closeable: a window that another object may close, so that the shop can open over it and reopen it
// afterwards.

// Responsibility: lets a window be closed from outside.
class Closeable {
public:
    virtual ~Closeable() = default;
    // The window starts closing itself (its closing animation, then it hides).
    virtual void Close() = 0;
};
