#pragma once
// What the designer's commands remember between uses, apart from the forms
// themselves: the command to repeat, the source type, Animate mode, the static text
// editor, the help window and the form colour clipboard. The application object owns
// one and hands it to the operations that need it.
#include <cstdint>
#include <memory>
#include <string>

#include "mold/forms/Form.h"
#include "platform/core/CommandSet.h"
#include "platform/core/Geometry.h"
#include "platform/core/PString.h"

struct TStatusDef;
class TStaticTextEditor;

struct TDesignerState {
    TDesignerState();
    ~TDesignerState();
    TDesignerState(const TDesignerState&) = delete;
    TDesignerState& operator=(const TDesignerState&) = delete;

    // The last command dispatched, for cmRepeatCommand; 13 before any.
    uint16_t LastCommand = 13;

    // The source type: C++ (with its masks and the prefix of a character written by
    // its code) or Pascal.
    bool SourceIsCpp = true;
    std::string SourceMask = "*.CPP", IncludeMask = "*.H", HexCharPrefix = "\\x";

    // Animate mode: on or off, and the window numbers of the forms on the call path,
    // one character each, the last called last.
    bool AnimateActive = false;
    std::string FormCallStack;
    // The status line of the mode, while it is not attached; the line's own
    // definitions while it is.
    std::unique_ptr<TStatusDef> AnimateStatusDef;
    std::unique_ptr<TStatusDef> SavedStatusDefs;

    // The static text editor that is open (null when none), and the commands it
    // disabled, which come back when it ends.
    bool StaticTextEditing = false;
    TCommandSet SavedCommands;
    TStaticTextEditor* TextEditor = nullptr;

    // Where the help window opens (where it was closed last), and whether it is open.
    TRect HelpBounds{12, 3, 68, 22};
    bool HelpShowing = false;

    // The form palette copied last; at start the standard form palette.
    PString<32> FormColorClipboard = CForm;
};
