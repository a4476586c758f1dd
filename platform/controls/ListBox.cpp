#include "platform/controls/ListBox.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    SetRange(0);
}

TListBox::~TListBox() = default;

void TListBox::NewList(std::unique_ptr<TStrings> aList) {
    if (aList.get() != list.get()) list = std::move(aList);
    else aList.release();   // the same list again: it is ours already
    SetRange(list ? list->Count() : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

std::unique_ptr<TStrings> TListBox::TakeList() {
    std::unique_ptr<TStrings> l = std::move(list);
    SetRange(0);
    DrawView();
    return l;
}

std::string TListBox::GetText(int item, int maxLen) {
    if (!list || item < 0 || item >= list->Count()) return {};
    const std::string& s = list->At(item);
    return maxLen >= 0 && s.size() > size_t(maxLen) ? s.substr(0, size_t(maxLen)) : s;
}

uint16_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(void* rec) {
    TListBoxRec r{list.get(), uint16_t(Focused)};
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    NewList(std::unique_ptr<TStrings>(r.List));
    FocusItemNum(r.Selection);
    DrawView();
}

// ---------------------------------------------------------------- stored form

TListBox::TListBox(TStream& s) : TListViewer(s) { list = s.Get<TStrings>(); }

void TListBox::Store(TStream& s) const {
    TListViewer::Store(s);
    const TStrings* l = list.get();
    if (!l || FindStreamRec(typeid(*l))) {
        s.Put(l);
        return;
    }
    // Strings in the order given have no type number of their own: they go as a string
    // collection holding them in that order, as the library's programs fill one.
    TStringCollection copy(l->Limit, l->Delta);
    for (const std::string& item : *l) copy.AtInsert(copy.Count(), item);
    s.Put(&copy);
}
