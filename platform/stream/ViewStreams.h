#pragma once
// Registration of the layer's stored views under the library's type numbers, so that
// Get can read them and Put can write them. Both may run more than once.
//
//   RegisterViews:    TView 1, TFrame 2, TScrollBar 3, TScroller 4, TListViewer 5,
//                     TGroup 6, TWindow 7
//   RegisterDialogs:  TDialog 10, TInputLine 11, TButton 12, TCluster 13,
//                     TRadioButtons 14, TCheckBoxes 15, TListBox 16, TStaticText 17,
//                     TLabel 18, TParamText 20
//
// The stream constructors and Store of these views (ViewStreams.cpp) write the
// library's stored forms: the 22-byte view part (Origin, Size, Cursor as 16-bit
// pairs, GrowMode, DragMode, HelpCtx, State without the active, selected, focused and
// exposed bits, Options, EventMask), then each class's own fields in declaration
// order. A group stores its subviews from the last in item order to the first, and
// every reference to a subview (the current one, a window's frame, a label's link, a
// list's scroll bars) as its 1-based index in that order.
//
// A view read with Get is awakened (Awaken) once the outermost object is complete; a
// caller that runs a stream constructor itself (a form file holds a window without its
// type number) calls Awaken afterwards.
void RegisterViews();
void RegisterDialogs();
