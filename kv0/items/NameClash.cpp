#include "kv0/items/NameClash.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/PascalText.h"
#include "kv0/items/UnitWriter.h"
#include "platform/core/Cp866.h"

namespace {

// The units that the unit and the demonstration program are built with under Free
// Pascal and Free Vision, and the ones these use: a unit of one of these names would
// take its place.
constexpr std::string_view kLibraryUnits[] = {
    "app",     "auxitem", "baseunix", "crt",    "dialogs", "dos",     "drivers",  "fpintres",
    "fvcommon", "fvconsts", "gpm",    "histlist", "keyboard", "linuxvcs", "menus", "mouse",
    "msgbox",  "objects", "objpas",  "si_prc", "sockets", "strings", "syscall",  "sysmsg",
    "system",  "sysutils", "termio", "unix",   "unixtype", "unixutil", "validate", "video",
    "views",
};

std::string R(std::u8string_view s) { return Cp866(s); }

// The element as a user finds it: its kind, its name and its place.
std::string Described(const TDialogItem& item) {
    std::string text = KindName(item) + " \"" + item.FieldName.str() + "\"";
    if (const TView* v = item.View) text += " (" + std::to_string(v->Origin.X) + "," + std::to_string(v->Origin.Y) + ")";
    return text;
}

std::string Taken(std::u8string_view what, std::string_view name, std::u8string_view by) {
    return "\x03" + R(what) + " " + std::string(name) + R(u8" занято:") + "\r\x03" + R(by);
}

// How often each name (folded) is referred to in the text.
std::map<std::string, int> Uses(std::string_view text) {
    std::map<std::string, int> count;
    for (const std::string& id : PasIdentifiers(text)) ++count[PasFold(id)];
    return count;
}

}  // namespace

std::string NameClash(TDesign& design, std::string_view unitName, std::string_view programTemplate,
                      bool withProgram) {
    // The record's fields.
    std::map<std::string, const TDialogItem*> fields;
    for (const TDialogItem* item : *design.DesignItems) {
        if (!item->View || !HasRecordField(*item)) continue;
        auto [at, fresh] = fields.emplace(PasFold(item->FieldName.view()), item);
        if (!fresh)
            return "\x03" + R(u8"Два поля записи с одним именем:") + "\r\x03" + Described(*at->second) + "\r\x03" +
                   Described(*item);
    }

    const std::string unit = PasFold(unitName);
    const std::string procedure(design.DialogSettings.ProcedureName.view());
    const std::string proc = PasFold(procedure);
    if (unit == proc)
        return "\x03" + R(u8"Процедура названа так же,") + "\r\x03" + R(u8"как модуль: ") + procedure;
    if (std::find(std::begin(kLibraryUnits), std::end(kLibraryUnits), unit) != std::end(kLibraryUnits))
        return Taken(u8"Имя модуля", unitName, u8"так называется модуль Free Pascal");

    // The unit as it would be written: its own name once, the procedure's twice (its
    // heading in the interface and in the implementation); any other use is a clash.
    TDesignDialog* dialog = design.CurrentDialog;
    if (dialog) {
        std::ostringstream code, type;
        const std::string saved = dialog->UnitName;
        dialog->UnitName = std::string(unitName);
        dialog->WriteHead(code, type);
        dialog->UnitName = saved;
        for (TDialogItem* item : *design.DesignItems)
            if (item->View) item->WriteCode(code, type);
        WriteTails(code, type);
        std::map<std::string, int> uses = Uses(code.str());
        if (uses[unit] > 1) return Taken(u8"Имя модуля", unitName, u8"его использует созданный модуль");
        if (uses[proc] > 2) return Taken(u8"Имя процедуры", procedure, u8"его использует созданный модуль");
    }
    if (withProgram) {
        std::map<std::string, int> uses = Uses(programTemplate);
        if (uses.count(unit)) return Taken(u8"Имя модуля", unitName, u8"его использует программа-пример");
        if (uses.count(proc)) return Taken(u8"Имя процедуры", procedure, u8"его использует программа-пример");
    }
    return {};
}
