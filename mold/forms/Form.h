#pragma once
// TForm: the window that stands for one designed dialog. Its items (typed fields and
// their labels, buttons, clusters, static text) are its subviews in item order, which
// is the focus order and the order of the form's data record. It maps its items'
// colours through its own 32-entry palette, and Up, Down and Enter move the focus only
// when the current item is valid.
#include <string_view>

#include "platform/core/PString.h"
#include "platform/views/Window.h"

// A new form's palette: the gray dialog's entries 0x20 to 0x3F, but the three label
// colours (entries 7, 8 and 9) are 0x2F, 0x11 and 0x15.
extern const PString<32> CForm;

class TForm : public TWindow {
public:
    // The title is cut to 80 characters.
    TForm(const TRect& bounds, std::string_view aTitle, int16_t aNumber);
    // A stored palette longer than 32 entries is bad input (stReadError).
    explicit TForm(TStream& s);
    // The palette is always written as 33 bytes: a palette shorter than 32 entries is
    // completed from CForm, so that it reads back as the same colours plus the missing
    // ones, and Load reads exactly what Store wrote.
    void Store(TStream& s) const override;

    // ---- fields (after the window's own) ----
    PString<32> FormPalette = CForm;
    // Edited since it was made, loaded or saved; not stored.
    bool Modified = false;

    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Gives each item with data its part of the record, in item order.
    void SetData(const void* rec) override;
};

// The form's stream type; the fields' are in the field type table.
constexpr uint16_t otForm = 1000;

// Enters the form's stream type and the fields'. Start-up calls it after the layer's own.
void RegisterForms();
