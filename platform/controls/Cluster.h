#pragma once
// TCluster: a group of items (check boxes or radio buttons) in columns, one of them
// selected (Sel). TCheckBoxes keeps a bit mask, TRadioButtons the index of the pressed
// button; both transfer Value as 16 bits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/HotKey.h"
#include "platform/views/View.h"

class TCluster : public TView, public THotKeyed {
public:
    TCluster(const TRect& bounds, std::vector<std::string> aStrings);
    // A cluster stored by the library's later version (ofVersion20 in its options) is
    // refused (stGetError). Store writes this form, the bit clear.
    explicit TCluster(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored cluster) ----
    uint16_t Value = 0;
    int Sel = 0;
    std::vector<std::string> Strings;   // "~" marks hot letters
    // The Limit and Delta of the stored item collection: kept from a load, so that the
    // cluster is stored back as it was read; a new cluster sizes it to its items, with
    // no growth step.
    int StringsLimit = 0;
    int StringsDelta = 0;
    // Bit i clear: item i is disabled. Items from 32 on are always enabled.
    uint32_t EnableMask = 0xFFFFFFFF;

    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Whether item is enabled.
    virtual bool ButtonState(int item) const;
    // Enables or disables the items of the mask; a cluster with no enabled item can't
    // be selected.
    void SetButtonState(uint32_t aMask, bool enable);
    // Whether item shows marked, and which of the marker characters it shows.
    virtual bool Mark(int item) const;
    virtual int MultiMark(int item) const { return Mark(item) ? 1 : 0; }
    // Acts on item: toggles a check box, presses a radio button.
    virtual void Press(int item);
    // Called when the selection moved to item by the keyboard.
    virtual void MovedTo(int item);

    bool TakesHotKey(const TEvent& event) const override;

protected:
    // Draws the items as icon (five cells, the mark in the middle) then text; markers
    // holds the characters of MultiMark 0, 1, ...
    void DrawMultiBox(std::string_view icon, std::string_view markers);
    void DrawBox(std::string_view icon, uint8_t marker);
    // The column where item starts, its row, and the item at a local point (-1).
    int Column(int item) const;
    int Row(int item) const;
    int FindSel(TPoint p) const;

private:
    int Rows() const { return Size.Y > 0 ? Size.Y : 1; }
    // The first enabled item found stepping from Sel; -1 when there is none.
    int Step(int (*next)(int s, int count, int rows)) const;
    void MoveSel(int s);
    int HotItem(const TEvent& event) const;
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    void Draw() override;
    bool Mark(int item) const override;
    void Press(int item) override;
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    void Draw() override;
    bool Mark(int item) const override;
    void Press(int item) override;
    void MovedTo(int item) override;
    void SetData(const void* rec) override;
};
