#include "kv0/items/UnitWriter.h"

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogSettings.h"
#include "kv0/items/PascalText.h"
#include "kv0/shell/CleanString.h"
#include "platform/core/Cp866.h"

void TDesignDialog::WriteHead(std::ostream& code, std::ostream& type) {
    const TDialogSettings settings =
        Design ? Design->DialogSettings : LoadedSettings ? *LoadedSettings : TDialogSettings();
    PutLine(type, "type");
    PutLine(type, " TD  = record");

    PutLine(code, "(*********************************************)");
    PutLine(code, Cp866(u8"(*    Данный модуль создан программой        *)"));
    PutLine(code, "(*            VuVivazo                       *)");
    PutLine(code, "(*                                           *)");
    PutLine(code, "(*********************************************)");
    PutLine(code, " Unit " + UnitName + ";");
    for (const auto& d : settings.Directives) {
        std::string directive = CleanString(d.view(), csNoBlanks);
        if (!directive.empty()) PutLine(code, "{$" + directive + "}");
    }
    const std::string procedure = settings.ProcedureName.str();
    PutLine(code, "Interface");
    PutLine(code, " Uses Dos, Crt, Objects, Drivers, Views, Dialogs,AuxItem;");
    PutLine(code, " procedure " + procedure + "(var P : PView);");
    PutLine(code, "");
    PutLine(code, "Implementation");
    PutLine(code, "");
    PutLine(code, " procedure " + procedure + "(var P : PView);");
    PutLine(code, "  var ");
    PutLine(code, "   S  : string;");
    PutLine(code, "   R  : TRect;");
    PutLine(code, "   PD : PDialog;");
    PutLine(code, "   ID : PView;");
    PutLine(code, "   Pi : PSItem;");
    PutLine(code, "");
    PutLine(code, "   begin ");
    PutLine(code, RectLine(Origin.X, Origin.Y, Origin.X + Size.X, Origin.Y + Size.Y));
    PutLine(code, "    S  := " + PasLiteral(Title) + ";");
    PutLine(code, "    PD := New(PDialog, Init(R,S));");
    code.flush();
    type.flush();
}

void WriteTails(std::ostream& code, std::ostream& type) {
    PutLine(code, "P := PD;");
    PutLine(code, "end;");
    PutLine(code, "end.");
    PutLine(type, "end;");
    code.flush();
    type.flush();
}
