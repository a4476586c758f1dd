#pragma once
// TDialogSettings: the settings of the dialog under design (its title, the name of the
// generated procedure, the compiler directives of the unit). One record for the whole
// program; the design dialog's stored form carries it, and the settings dialog edits it.
#include <cstdint>

#include "platform/core/PString.h"

class TStream;

#pragma pack(push, 1)
struct TDialogSettings {
    PString<80> Title;           // of the design dialog and of the generated one
    PString<20> ProcedureName;   // of the generated procedure
    PString<20> Extra;           // the settings dialog's own; unused here
    uint16_t ExtraValue = 0;     // likewise
    PString<10> Directives[5];   // written into the unit head, blanks removed

    // Reads the 180 bytes; a string whose length byte is above its room is bad input
    // (stReadError), and the record is then left as it was.
    void Read(TStream& s);
    void Write(TStream& s) const;
};
#pragma pack(pop)
static_assert(sizeof(TDialogSettings) == 180);

// The program's settings.
extern TDialogSettings DialogSettings;
// The values at program start: no title, the procedure "Dial", the directives "", "",
// "", "F+", "O+".
void ResetDialogSettings();
