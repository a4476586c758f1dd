#pragma once
// TDesign: the dialog being designed and everything the element operations share
// about it: the design dialog, the item windows in code order, the cluster kinds' work
// area, the origin a duplicate starts from, the answers of the idle queries, whether
// it changed, its settings and the program's options. The application owns one; the
// design dialog and every item window know it (their Design), and a test makes a
// fresh one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kv0/items/DialogSettings.h"
#include "platform/core/Geometry.h"
#include "platform/core/PString.h"
#include "platform/stream/Collection.h"

class TDesignDialog;
class TDialogItem;
class TSizeFrame;
class TView;

// Item windows are written inside their views' records, never as a list; a list that
// is put anyway writes each window with its type number.
template <>
struct TItemIO<TDialogItem*> {
    static constexpr int MinSize = 2;
    static void Write(TStream& s, TDialogItem* const& item);
};

// A list of item windows that owns none of them: they belong to the desktop.
using TItemCollection = TCollectionOf<TDialogItem*>;

// Set by Duplicate to the source view's origin; the next placement starts there.
struct TCopyOrigin {
    bool Set = false;
    TPoint Point;
};

// Output files bits of the options.
constexpr uint16_t ofDemoProgram = 1, ofRecordType = 2;
// Item windows bit of the options: they stay visible after Ok.
constexpr uint16_t iwStayVisible = 1;

#pragma pack(push, 1)
// The options (the data record of the options dialog).
struct TOptionsRec {
    uint16_t ScreenPalette = 0;   // apColor, apBlackWhite, apMonochrome
    uint16_t CheckMode = 0;       // what a new design dialog's CheckMode becomes
    uint16_t OutputFiles = ofDemoProgram | ofRecordType;
    uint16_t ItemWindows = 0;
    PString<80> OutputDir;        // when not empty, compiled files go there
};
#pragma pack(pop)
static_assert(sizeof(TOptionsRec) == 89);

class TDesign {
public:
    // The state at start-up: no design dialog, an empty item list (limit 10, delta 3),
    // empty work areas and answers, the settings and options at their first values
    // (no output directory: files go where the user names them), and the sizing frame.
    TDesign();
    ~TDesign();
    TDesign(const TDesign&) = delete;
    TDesign& operator=(const TDesign&) = delete;

    // The design dialog; null while there is none. A design dialog that goes clears it.
    TDesignDialog* CurrentDialog = nullptr;
    // Every item window, in the order their elements are stored and their code written.
    // An item window that goes takes itself out.
    std::unique_ptr<TItemCollection> DesignItems;
    // The cluster kinds collect their item texts here.
    std::array<PString<80>, 16> ClusterLines{};
    TCopyOrigin CopyOrigin;
    // The view that answered the last cmSelectedView query and the item window that
    // answered the last cmCurrentItem query; cleared when that view or window goes.
    TView* SelectedView = nullptr;
    TDialogItem* CurrentItem = nullptr;
    // The view that answered the last cmFindInfoWindow query (the information window).
    TView* InfoWindow = nullptr;
    // The design changed since it was last saved, or confirmed lost.
    bool Modified = false;
    // The design file it was last read from or saved to; empty for a new design.
    std::string FileName;
    // The settings of the dialog under design (title, procedure name, directives).
    TDialogSettings DialogSettings;
    TOptionsRec Options;
    // What the new-dialog command gives the design dialog as its CheckMode.
    uint8_t CheckMode = 0;
    // A popup menu of an element or of the design dialog is open.
    bool PopupOpen = false;
    // The frame the size command uses.
    std::unique_ptr<TSizeFrame> SizeFrame;

    // The index of an item window in DesignItems, -1 when it is not there.
    int IndexOfItem(const TDialogItem* item) const;
    // Makes the item window one of this design's and appends it to DesignItems (once);
    // returns its index.
    int AppendItem(TDialogItem* item);
    // Takes an item window out of DesignItems (nothing when it is not there); it is no
    // longer one of this design's.
    void RemoveItem(TDialogItem* item);
    // Tells the desktop that the item list changed: cmItemListChanged with a pointer to
    // the 16-bit index of the item added or rebuilt, or with none (index < 0) for a
    // deletion.
    void BroadcastItemListChanged(int index) const;
    // The view and the item window of the design that go: the answers that name them
    // are forgotten.
    void Forget(const TView* view);

    // Takes a design dialog read from a stream: it goes onto the desktop and becomes
    // CurrentDialog, the settings it brought become DialogSettings, and the item
    // windows its views brought go onto the desktop and to the end of DesignItems, in
    // the dialog's order. The design is then unchanged (Modified false). Null (and
    // the dialog gone) when there is no desktop.
    TDesignDialog* Open(std::unique_ptr<TDesignDialog> dialog);
    // The same for one item view read alone: its item window goes onto the desktop and
    // to the end of DesignItems.
    void Adopt(TView& itemView);
};
