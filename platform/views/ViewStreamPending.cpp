// Stored forms of the views, until the stream layer provides them.
#include <cstdlib>
#include <cstdio>

#include "platform/views/Group.h"

TView::TView(TStream&) { std::fputs("view streams are not available\n", stderr); std::abort(); }
void TView::Store(TStream&) const { std::fputs("view streams are not available\n", stderr); std::abort(); }
TGroup::TGroup(TStream& s) : TView(s) {}
void TGroup::Store(TStream& s) const { TView::Store(s); }
