#pragma once
// TDialogSettings: the settings of the dialog under design (its title, the name of the
// generated procedure, the compiler directives of the unit). The design keeps one
// (TDesign::DialogSettings); the design dialog's stored form carries it, and the
// settings dialog edits it.
#include <cstdint>

#include "platform/core/PString.h"

class TStream;

#pragma pack(push, 1)
// A fresh record holds the values at program start: no title, the procedure "Dial",
// the directives "", "", "", "F+", "O+".
struct TDialogSettings {
    PString<80> Title;           // of the design dialog and of the generated one
    PString<20> ProcedureName{"Dial"};   // of the generated procedure
    PString<20> Extra;           // the settings dialog's own; unused here
    uint16_t ExtraValue = 0;     // likewise
    PString<10> Directives[5] = {{}, {}, {}, {"F+"}, {"O+"}};   // written into the unit head, blanks removed

    // Reads the 180 bytes; a string whose length byte is above its room is bad input
    // (stReadError), and the record is then left as it was.
    void Read(TStream& s);
    void Write(TStream& s) const;
};
#pragma pack(pop)
static_assert(sizeof(TDialogSettings) == 180);
