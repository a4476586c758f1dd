#include "mold/shell/StaticTextEditor.h"

#include <algorithm>
#include <typeinfo>

#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerState.h"
#include "platform/controls/StaticText.h"
#include "platform/views/Frame.h"
#include "platform/views/Window.h"

TStaticTextEditor::TStaticTextEditor(const TRect& bounds, TDesignerState& state)
    : TInputLine(bounds, 255), Shell(state) {
    Options |= ofPreProcess;
    Shell.TextEditor = this;
}

TStaticTextEditor::~TStaticTextEditor() {
    if (Shell.TextEditor != this) return;
    Shell.TextEditor = nullptr;
    Shell.StaticTextEditing = false;
    EnableCommands(Shell.SavedCommands);
}

TStaticText* TStaticTextEditor::RowText() const {
    if (!Owner) return nullptr;
    TStaticText* found = nullptr;
    // Labels and parameter texts are static texts too, but not the form's lines.
    Owner->ForEach([&](TView* v) {
        if (typeid(*v) == typeid(TStaticText) && v->Origin.Y == Origin.Y) found = static_cast<TStaticText*>(v);
    });
    return found;
}

void TStaticTextEditor::LoadRow() {
    TStaticText* st = RowText();
    Data = st ? st->Text.substr(0, 254) : std::string();
    SelectAll(false);
}

void TStaticTextEditor::StoreRow(bool keep) {
    if (!Owner) return;
    TStaticText* st = RowText();
    auto* form = dynamic_cast<TForm*>(Owner);
    if (Data.empty()) {
        if (st) {
            Owner->Delete(st);
            if (form) form->Modified = true;
        }
    } else if (!keep) {
        if (form && (!st || st->Text != Data)) form->Modified = true;
        if (st) {
            st->Text = Data;
            st->GrowTo(int(Data.size()) + 1, st->Size.Y);
            st->DrawView();
        } else {
            auto text = std::make_unique<TStaticText>(
                TRect(Origin.X + 1, Origin.Y, Origin.X + Size.X - 1, Origin.Y + 1), Data);
            auto* w = dynamic_cast<TWindow*>(Owner);
            if (w && w->Frame && w->IndexOf(w->Frame) >= 0)
                Owner->InsertBefore(std::move(text), w->Frame);
            else
                Owner->InsertAt(std::move(text), 0);
        }
    }
    MakeFirst();
}

void TStaticTextEditor::HandleEvent(TEvent& event) {
    if (Owner && Size.X != Owner->Size.X) {
        GrowTo(Owner->Size.X, Size.Y);
        DrawView();
    }
    if (event.What == evKeyDown) {
        // A click elsewhere may have taken the focus; what is typed still belongs here,
        // and adds to the line instead of replacing it, as taking the focus would.
        if (!(State & sfSelected)) {
            Select();
            SelectAll(false);
        }
        const TKeyCode key = event.Key.KeyCode;
        const uint8_t ch = event.Key.CharCode();
        if (key == kbUp || key == kbDown || ch == 13 || ch == 27) {
            StoreRow(ch == 27);
            if (key == kbUp || key == kbDown) {
                const int lastRow = Owner ? Owner->Size.Y - 2 : Origin.Y;
                if (key == kbDown && Origin.Y < lastRow) MoveTo(Origin.X, Origin.Y + 1);
                if (key == kbUp && Origin.Y > 1) MoveTo(Origin.X, Origin.Y - 1);
                LoadRow();
                ClearEvent(event);
            } else {
                Shell.StaticTextEditing = false;
                TEvent done = TEvent::Command(evBroadcast, cmStaticTextDone, this);
                PutEvent(done);
                ClearEvent(event);
            }
            return;
        }
        // Tab would walk the focus away from the line being edited.
        if (key == kbTab || key == kbShiftTab) {
            ClearEvent(event);
            return;
        }
    }
    TInputLine::HandleEvent(event);
}
