#pragma once
// The parts the designer's dialogs are built of: a control with its help context and
// the label that names it, and a button with its help context.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/views/Group.h"

// Inserts control with helpCtx, then its label with text on labelBounds; the control.
template <class T>
T& InsertLabelled(TGroup& g, std::unique_ptr<T> control, uint16_t helpCtx, const TRect& labelBounds,
                  std::string_view text) {
    T& c = g.Insert(std::move(control));
    c.HelpCtx = helpCtx;
    g.Insert(std::make_unique<TLabel>(labelBounds, text, &c));
    return c;
}

// Whether a dialog may close with command as far as its typed fields go: the first
// field whose text is no value of its type is focused, with the field beep and a
// message that names it and the values it takes. The check of a new view, focus moves
// and Cancel pass.
bool FieldsValid(TGroup& dialog, uint16_t command);

// A label whose text no longer fits is made as wide as a new label of that text, as far
// as its owner's interior allows: to the right, or to the left when it stands left of
// the view it names on the same rows, so that it keeps clear of it.
void WidenLabel(TLabel& label);

inline TButton& InsertButton(TGroup& g, const TRect& r, std::string_view title, uint16_t command, uint8_t flags,
                             uint16_t helpCtx = 0) {
    TButton& b = g.Insert(std::make_unique<TButton>(r, title, command, flags));
    b.HelpCtx = helpCtx;
    return b;
}
