#pragma once
// TListViewer: a list of items in one or more columns, one of them focused,
// scrolled by its scroll bars. Derived views give the items' text.
#include <string>

#include "platform/views/View.h"

class TScrollBar;

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
    explicit TListViewer(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored list viewer) ----
    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    int NumCols = 1;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    virtual void FocusItem(int item);
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item);
    // Tells the owner an item was chosen (cmListItemSelected, info = this).
    virtual void SelectItem(int item);
    // Focuses the item, kept inside the range.
    void FocusItemNum(int item);
    void SetRange(int aRange);

    // Items that show at once, and the width of a column with its divider.
    int PageItems() const;
    int ColWidth() const;

private:
    int ItemAt(TPoint local) const;
    void UpdateSteps();
};
