#pragma once
// TView: a rectangle of the screen that draws itself and handles events.
// Every visible thing of the layer is a view; groups own their subviews.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/CommandSet.h"
#include "platform/core/Commands.h"
#include "platform/core/Consts.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/screen/Screen.h"
#include "platform/stream/Stream.h"

// The largest view a stream may hold, as the largest screen: a stored size beyond it
// is refused (stReadError), since nothing could show it and drawing it would cost
// for nothing.
constexpr int maxViewSize = maxViewWidth;

class TGroup;
class TStream;

// A palette is a Pascal string of colour indexes: the length byte, then the entries.
using TPalette = uint8_t;   // views return `const TPalette*` pointing at the length byte

class TView : public TStreamable {
public:
    explicit TView(const TRect& bounds);
    // Reads the view part of a stored view (22 bytes). Stored event masks hold only the
    // library's events: the wheel is left out of them (but for a mask of all events), and
    // the views that want it ask for it again when they are read.
    explicit TView(TStream& s);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Writes the stored form of the view.
    virtual void Store(TStream& s) const;
    // The state word Store writes: the active, selected, focused and exposed bits
    // cleared. A view that sets other bits for its own use may give back what it read.
    virtual uint16_t StoredState() const;
    // Called after a whole stored group has been read and its links resolved.
    virtual void Awaken() {}

    // ---- fields (the stored view part) ----
    TGroup* Owner = nullptr;
    TPoint Origin, Size, Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

    // ---- geometry ----
    TRect GetBounds() const { return TRect(Origin, Origin + Size); }
    void GetBounds(TRect& r) const { r = GetBounds(); }
    TRect GetExtent() const { return TRect(TPoint(), Size); }
    void GetExtent(TRect& r) const { r = GetExtent(); }
    // The part of the view not cut off by its owners, in the view's coordinates.
    TRect GetClipRect() const;
    // The rows [first, last) of it that a paint can show (inside its owners and the
    // screen): a Draw of many rows fills only these, so drawing costs what is seen.
    void PaintedRows(int& first, int& last) const;
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    virtual void ChangeBounds(const TRect& bounds);
    void SetBounds(const TRect& bounds);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    void Locate(TRect bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    TPoint MakeGlobal(TPoint p) const;
    TPoint MakeLocal(TPoint p) const;
    bool MouseInView(TPoint globalMouse) const;
    bool ContainsMouse(const TEvent& e) const;

    // ---- drawing ----
    virtual void Draw();
    // Asks for a repaint; the program repaints everything that changed before it
    // next waits for input.
    void DrawView();
    bool Exposed() const;
    virtual const TPalette* GetPalette() const { return nullptr; }
    // Maps one colour index (low byte) or two (both bytes) to attributes through
    // the palettes of this view and its owners.
    uint16_t GetColor(uint16_t color) const;
    uint8_t MapColor(uint8_t index) const;
    // Writing into the view, clipped to it and to its owners. Colour arguments of
    // WriteChar and WriteStr are palette indexes; buffers carry attributes.
    void WriteBuf(int x, int y, int w, int h, const TCell* buf);
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteBuf(x, y, w, h, buf.Data); }
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteChar(int x, int y, uint8_t c, uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view str, uint8_t color);

    // ---- cursor ----
    void SetCursor(int x, int y);
    void ShowCursor() { SetState(sfCursorVis, true); }
    void HideCursor() { SetState(sfCursorVis, false); }
    void NormalCursor() { SetState(sfCursorIns, false); }
    void BlockCursor() { SetState(sfCursorIns, true); }

    // ---- state ----
    bool GetState(uint16_t aState) const { return (State & aState) == aState; }
    virtual void SetState(uint16_t aState, bool enable);
    void Show();
    void Hide();
    void Select();
    bool Focus();
    void MakeFirst();
    // Moves the view in its owner's item order to just in front of target (directly
    // after it); with no target, behind all the others (to the start).
    void PutInFrontOf(TView* target);
    TView* TopView();
    // The view after this one in its owner's item order (wrapping), and before it.
    TView* NextView() const;
    TView* PrevView() const;
    TView* Next() const;   // as NextView, wrapping to the first
    TView* Prev() const;   // as PrevView, wrapping to the last

    // ---- events ----
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    bool EventAvail();
    // Waits for a key, or a mouse event of the mask.
    void KeyEvent(TEvent& event);
    bool MouseEvent(TEvent& event, uint16_t mask);
    virtual uint16_t Execute() { return cmCancel; }
    virtual void EndModal(uint16_t command);
    virtual bool Valid(uint16_t command) { (void)command; return true; }
    virtual uint16_t GetHelpCtx();

    // Moves or resizes the view following the mouse or the keyboard.
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // ---- data transfer ----
    virtual uint16_t DataSize() { return 0; }
    virtual void GetData(void* rec) { (void)rec; }
    virtual void SetData(const void* rec) { (void)rec; }

    // ---- commands ----
    static bool CommandEnabled(uint16_t command);
    static void DisableCommands(const TCommandSet& commands);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommand(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void GetCommands(TCommandSet& commands);
    static void SetCommands(const TCommandSet& commands);
    static void SetCmdState(const TCommandSet& commands, bool enable);

    // Shadows: two columns right, one row down, in this attribute.
    static TPoint ShadowSize;
    static uint8_t ShadowAttr;
    // Shown where a colour index falls outside a palette.
    static uint8_t ErrorAttrib;
    // Which of the program's palettes is in use (apColor, apBlackWhite, apMonochrome);
    // controls mark the focused item where there are no colours to show it.
    static inline int AppPalette = apColor;
    // The modal view of the running ExecView, or null.
    static TView* TheTopView;
    // Views being dragged with the keyboard: their keys (Esc, Enter, the arrows) are
    // theirs, and the status line leaves them alone meanwhile.
    static int KeyboardDrags;
    // Set while the command set changed and nobody was told yet.
    static bool CommandSetChanged;
    static TCommandSet CurCommandSet;
    // The commands enabled when a program starts: all but the window commands.
    static TCommandSet DefaultCommands();

    // Draws the view, its shadow and (for groups) its subviews into the screen.
    void PaintInto();

protected:
    virtual void DrawShadow();
    // Writes the 22-byte view part with options in place of Options: a class whose
    // stored form an options bit changes writes the bit its own way.
    void StoreViewPart(TStream& s, uint16_t options) const;
    friend class TGroup;
};

// Sends an event to a view and returns the view that handled it (cleared it), or null.
TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Removes a view from its owner and destroys it once the current event is done.
void DestroyView(TView* p);
// Destroys the views that DestroyView queued; the program calls it between events.
void DestroyPendingViews();

// The screen painted into, and the mark that something changed since the last paint.
namespace Paint {
extern TScreenBuffer* Target;
extern bool Dirty;
}
