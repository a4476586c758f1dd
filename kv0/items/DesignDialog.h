#pragma once
// TDesignDialog: the dialog under design, on the desktop. Its subviews are its frame
// and the item views of the elements placed in it.
//
// Stored form (type 2000), not the dialog's own: origin X, Y and size X, Y (16-bit
// each), the title (a length byte and the characters), the 180-byte settings record,
// FixedViews (16-bit), the count N (16-bit) of the items of DesignItems whose view is
// in this dialog, then those N views, each with Put, in DesignItems order.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kv0/items/DialogSettings.h"

class TDesign;
#include "kv0/shell/auxitem/AuxItem.h"

class TDesignDialog : public TAuxDialog {
public:
    TDesignDialog(const TRect& bounds, std::string_view title);
    // Makes the dialog from its origin, size and title, then (unless memory is low:
    // the application's OutOfMemory, and nothing more is read) reads the settings,
    // FixedViews and the views. Reading the views stops at the first one the
    // application does not accept (a null one among them); the ones before stay.
    // Anything but an item view there is bad input. The settings and the item windows
    // stay with the dialog until a design takes it (TDesign::Open). The window can
    // move, grow, close and zoom; CheckMode is 0.
    explicit TDesignDialog(TStream& s);
    ~TDesignDialog() override;
    // The settings written are the design's, or those read with the dialog while no
    // design has it.
    void Store(TStream& s) const override;

    // The design this dialog is the dialog of; null while none has taken it.
    TDesign* Design = nullptr;
    // The settings read with the dialog, until a design takes them.
    std::unique_ptr<TDialogSettings> LoadedSettings;

    // 0: never refuses a command; 1: the controls' validity applies; 2: the focus
    // also stays on a control that is not valid.
    uint8_t CheckMode = 0;
    // The subviews the dialog had when made (its frame).
    uint16_t FixedViews = 0;
    // The name of the generated unit.
    std::string UnitName;

    // A right click on no element opens the dialog's popup menu. cmClose (of this
    // dialog) on a dialog with elements asks first and deletes them all on OK;
    // cmDesignButton beeps. With CheckMode 2 the focus stays on invalid controls.
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;

    // The views in this dialog of the items of DesignItems, in that order; while no
    // design has the dialog, its item views in its own order.
    std::vector<TView*> ItemViews() const;

    // The head of the generated unit, up to the making of the dialog, and of the record
    // type (UnitWriter.cpp).
    virtual void WriteHead(std::ostream& code, std::ostream& type);

private:
    struct THead {
        TRect Bounds;
        std::string Title;
    };
    static THead ReadHead(TStream& s);
    TDesignDialog(const THead& head, TStream& s);
    // False when the user keeps a dialog that holds elements.
    bool CloseElements();
    // Whether the screen point lies in one of the design's views.
    bool InItemView(TPoint where) const;
};
