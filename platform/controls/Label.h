#pragma once
// TLabel: the caption of another control. Its hot letter or a click focuses the
// linked control, and it shows highlighted while that control has the focus.
#include <string_view>

#include "platform/controls/HotKey.h"
#include "platform/controls/StaticText.h"

class TLabel : public TStaticText, public THotKeyed {
public:
    TLabel(const TRect& bounds, std::string_view aText, TView* aLink);
    explicit TLabel(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored label) ----
    TView* Link = nullptr;
    bool Light = false;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    bool TakesHotKey(const TEvent& event) const override;

private:
    void FocusLink(TEvent& event);
    bool LinkAlive() const;
};
