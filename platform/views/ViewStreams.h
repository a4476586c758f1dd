#pragma once
// The stored forms of the views: the 22-byte view part (Origin, Size, Cursor as
// 16-bit pairs, GrowMode, DragMode, HelpCtx, State without the active, selected,
// focused and exposed bits, Options, EventMask), then each class's own fields in
// declaration order; each view's stream constructor and Store sit in its own file.
// A group stores its subviews from the last in item order to the first, and every
// reference to a subview (the current one, a window's frame, a label's link, a
// list's scroll bars) as its 1-based index in that order.
//
// A view read with Get is awakened (Awaken) once the outermost object is complete; a
// caller that runs a stream constructor itself (a form file holds a window without its
// type number) calls Awaken afterwards.
#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/stream/Stream.h"
#include "platform/views/Group.h"

// Registers the views under the library's type numbers, so that Get can read them
// and Put can write them: TView 1, TFrame 2, TScrollBar 3, TScroller 4,
// TListViewer 5, TGroup 6, TWindow 7. It may run more than once.
void RegisterViews();

inline TPoint ReadPoint(TStream& s) {
    int x = s.ReadI16();
    int y = s.ReadI16();
    return TPoint(x, y);
}
inline void WritePoint(TStream& s, TPoint p) {
    s.WriteI16(int16_t(p.X));
    s.WriteI16(int16_t(p.Y));
}
// The 1-based stored index of p among the subviews of g (stored last to first), 0 for none.
inline uint16_t StoredIndex(const TGroup& g, const TView* p) {
    int i = p ? g.IndexOf(p) : -1;
    return i < 0 ? 0 : uint16_t(g.Count() - i);
}
