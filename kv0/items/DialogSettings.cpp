#include "kv0/items/DialogSettings.h"

#include "platform/stream/Stream.h"

namespace {
TDialogSettings Defaults() {
    TDialogSettings d;
    d.ProcedureName = "Dial";
    d.Directives[3] = "F+";
    d.Directives[4] = "O+";
    return d;
}
}  // namespace

TDialogSettings DialogSettings = Defaults();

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

void ResetDialogSettings() { DialogSettings = Defaults(); }
