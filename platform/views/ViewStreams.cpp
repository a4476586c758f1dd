#include "platform/views/ViewStreams.h"

#include "platform/views/Frame.h"
#include "platform/views/ListViewer.h"
#include "platform/views/ScrollBar.h"
#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

void RegisterViews() {
    RegisterType<TView>(1, "TView");
    RegisterType<TFrame>(2, "TFrame");
    RegisterType<TScrollBar>(3, "TScrollBar");
    RegisterType<TScroller>(4, "TScroller");
    RegisterType<TListViewer>(5, "TListViewer");
    RegisterType<TGroup>(6, "TGroup");
    RegisterType<TWindow>(7, "TWindow");
}
