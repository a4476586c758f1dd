#include "kv0/items/DialogSettings.h"

#include "platform/stream/Stream.h"

void TDialogSettings::Read(TStream& s) {
    TDialogSettings r;
    s.ReadFixed(r.Title);
    s.ReadFixed(r.ProcedureName);
    s.ReadFixed(r.Extra);
    r.ExtraValue = s.ReadU16();
    for (auto& d : r.Directives) s.ReadFixed(d);
    if (s.Ok()) *this = r;
}

void TDialogSettings::Write(TStream& s) const { s.Write(this, sizeof *this); }
