#include "kv0/items/StatusHint.h"

#include "platform/app/Program.h"
#include "platform/menus/StatusLine.h"

// The status line asks the view in front for its help context: a view of the hint's
// context stands in front while the hint shows.
TStatusHint::TStatusHint(uint16_t helpCtx) : stand_(std::make_unique<TView>(TRect(0, 0, 0, 0))) {
    stand_->HelpCtx = helpCtx;
    savedTop_ = TView::TheTopView;
    TView::TheTopView = stand_.get();
    if (Application) Application->HelpCtx = helpCtx;
    if (StatusLine) StatusLine->Update();
    if (Application) Application->Redraw();
}

TStatusHint::~TStatusHint() {
    TView::TheTopView = savedTop_;
    if (Application) Application->HelpCtx = hcNoContext;
    if (StatusLine) StatusLine->Update();
}
