#pragma once
// TIndicator: a small lamp on the menu bar row that shows whether events are being
// recorded ("S") or played back ("R").
#include <string>
#include <string_view>

#include "platform/views/View.h"

class TIndicator : public TView {
public:
    TIndicator(const TRect& bounds, std::string_view text);

    // Lit: the text on blanks in the error attribute; unlit: blanks in entry 2.
    void Draw() override;
    // Redraws when the state shown is no longer the state wanted.
    virtual void Update();

    bool On = false;
    bool Shown = false;
    // At most 80 characters.
    std::string Text;
    static constexpr size_t MaxText = 80;

private:
    std::string ShownText;
};
