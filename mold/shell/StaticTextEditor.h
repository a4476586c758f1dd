#pragma once
// TStaticTextEditor: the one-row line editor that writes a form's static texts in
// place. It spans its window's full width on one row and stands for the static text
// of that row: Up and Down store the row and move to the one above or below, Enter
// stores it and ends, Esc ends (storing only an emptied row, which removes the text).
// An emptied row loses its static text; a row with none gets one. Ending puts the
// broadcast cmStaticTextDone (with the editor as InfoPtr) into the event queue, and
// whoever hears it removes the editor.
#include <string>

#include "platform/controls/InputLine.h"

class TStaticText;
struct TDesignerState;

class TStaticTextEditor : public TInputLine {
public:
    // Capacity 255 characters; it sees keys before the window's other items. It is the
    // state's open editor until it is destroyed.
    TStaticTextEditor(const TRect& bounds, TDesignerState& state);
    // An editor destroyed before it ended (its window went) gives the commands back.
    ~TStaticTextEditor() override;

    void HandleEvent(TEvent& event) override;

    // The editor's window's static text on the editor's row: of several, the one
    // furthest back (the one placed last by the editor); null when the row has none.
    TStaticText* RowText() const;
    // Shows the text of the static text on the editor's row (at most 254 characters),
    // or nothing, unselected.
    void LoadRow();
    // Writes the editor's text into the row: an empty text destroys the row's static
    // text; otherwise, unless keep is set, the text goes into the row's static text,
    // which is created when the row has none.
    void StoreRow(bool keep);

private:
    TDesignerState& Shell;
};
