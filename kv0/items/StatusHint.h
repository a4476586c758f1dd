#pragma once
// The status line's hint of a help context (4097 to 4102) while an operation runs in
// one go, whatever view has the focus: the program's help context is the hint's, and
// the status line follows it at once. Nothing modal may run meanwhile.
#include <cstdint>
#include <memory>

class TView;

class TStatusHint {
public:
    explicit TStatusHint(uint16_t helpCtx);
    ~TStatusHint();
    TStatusHint(const TStatusHint&) = delete;
    TStatusHint& operator=(const TStatusHint&) = delete;

private:
    std::unique_ptr<TView> stand_;
    TView* savedTop_ = nullptr;
};
