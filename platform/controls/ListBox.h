#pragma once
// TListBox: a list viewer over a collection of strings that it owns. Its data record
// is the collection's address and the focused item, as the library's.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/stream/Collection.h"
#include "platform/views/ListViewer.h"

using TStrings = TCollectionOf<std::string>;   // TStringCollection and TStringItems alike

#pragma pack(push, 1)
struct TListBoxRec {
    TStrings* List;
    uint16_t Selection;
};
#pragma pack(pop)

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
    // The list is stored with Put after the list viewer part (a string collection).
    explicit TListBox(TStream& s);
    void Store(TStream& s) const override;
    ~TListBox() override;

    TStrings* List() const { return list.get(); }
    // Shows a new list, which the box then owns (the old one is destroyed; null
    // shows an empty box), and focuses its first item.
    virtual void NewList(std::unique_ptr<TStrings> aList);
    // Hands the list back to the caller and shows an empty box.
    std::unique_ptr<TStrings> TakeList();

    std::string GetText(int item, int maxLen) override;

    uint16_t DataSize() override;
    // The record gets the list's address (still owned by the box) and the focused item.
    void GetData(void* rec) override;
    // Takes over the list in the record as NewList does and focuses its Selection.
    void SetData(const void* rec) override;

private:
    std::unique_ptr<TStrings> list;
};
