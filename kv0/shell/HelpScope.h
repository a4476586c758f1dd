#pragma once
// While an operation runs, the desktop and the application carry the help context of
// its subject: what the operation shows without a context of its own (its file dialog,
// its message boxes, on the desktop or above it) then has that subject's topic under
// F1. The contexts they had before come back when the scope ends, so scopes nest.
#include <cstdint>

class THelpScope {
public:
    explicit THelpScope(uint16_t helpCtx);
    ~THelpScope();
    THelpScope(const THelpScope&) = delete;
    THelpScope& operator=(const THelpScope&) = delete;

private:
    uint16_t deskTop_ = 0, application_ = 0;
    bool set_ = false;
};
