#pragma once
// The desktop: the group that holds the windows, over a patterned background.
#include "platform/views/Group.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t pattern);
    void Draw() override;
    const TPalette* GetPalette() const override;
    uint8_t Pattern;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;
    // Lays the tileable windows side by side, or stacked with their titles showing.
    void Tile(const TRect& r);
    void Cascade(const TRect& r);
    virtual void TileError() {}
    virtual std::unique_ptr<TBackground> InitBackground(const TRect& r);

    TBackground* Background = nullptr;
    bool TileColumnsFirst = false;
    static uint8_t DefaultBkgrnd;
};
