#pragma once
// TStaticText: text that wraps at the view's width. A line that begins with byte 3
// is centred; byte 13 breaks a line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/View.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view aText);
    explicit TStaticText(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored static text) ----
    std::string Text;

    void Draw() override;
    const TPalette* GetPalette() const override;
    // The text to show; derived views compute it.
    virtual std::string GetText() const;
};

// Lays text out as TStaticText draws it: the rows of a view of this width, each as
// (column, characters). At most maxRows rows.
struct TTextRow {
    int Column = 0;
    std::string Chars;
};
std::vector<TTextRow> WrapStaticText(std::string_view text, int width, int maxRows);
