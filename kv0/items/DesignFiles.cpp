#include "kv0/items/DesignFiles.h"

#include <cstring>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/StatusHint.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Overlaid.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Directory.h"
#include "platform/host/Path.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/SaveFile.h"

namespace {

std::string Message(std::u8string_view first, const std::string& name) {
    return "\x03" + Cp866(first) + "\r\x03" + FileNameForScreen(name);
}

// The file dialog for design files; the chosen name, or empty.
std::string ChooseDesignFile(std::u8string_view title, uint16_t options, uint16_t history, const std::string& offer) {
    if (!Application || !DeskTop) return {};
    auto d = Application->ValidView(std::unique_ptr<TFileDialog>(
        NewFileDialog("*.Dlg", Cp866(title), Cp866(u8"~И~мя"), options, history)));
    if (!d) return {};
    if (!offer.empty()) {
        TFileDialogRec rec;
        rec.FileName = offer;
        d->SetData(&rec);
    }
    if (DeskTop->ExecView(d.get()) == cmCancel) return {};
    // A dialog ended otherwise than by its own check may still show the wildcard.
    std::string name = d->GetFileName();
    TPathParts parts = FSplit(name);
    return IsWild(parts.Name + parts.Ext) ? std::string() : name;
}

}  // namespace

std::unique_ptr<TDesignDialog> ReadDesignFile(const std::string& path, std::string& why) {
    std::vector<uint8_t> bytes;
    {
        TDosStream f(path, stOpenRead);
        int64_t size = f.GetSize();
        if (!f.Ok() || size < 0) {
            why = Message(u8"Не удалось открыть файл", path);
            return nullptr;
        }
        bytes.resize(size_t(size));
        f.Read(bytes.data(), bytes.size());
        if (!f.Ok()) {
            why = Message(u8"Не удалось прочесть файл", path);
            return nullptr;
        }
    }
    TMemoryStream s(std::move(bytes));
    std::unique_ptr<TDesignDialog> dialog = s.Get<TDesignDialog>();
    // Nothing may be left over: a file is one design dialog.
    if (!s.Ok() || !dialog || s.Remaining() != 0) {
        why = Message(u8"Испорченный файл диалога", path);
        return nullptr;
    }
    return dialog;
}

bool WriteDesignFile(const std::string& path, const TDesignDialog& dialog, std::string& why) {
    TSaveResult r = SaveFile(path, [&](TStream& s) { s.Put(&dialog); });
    if (!r) {
        why = Message(u8"Не удалось сохранить файл", path);
        if (r.ErrorInfo) why += "\r\x03" + std::string(std::strerror(r.ErrorInfo));
    }
    return bool(r);
}

void DropDesign(TDesign& design) {
    // Each window takes itself out of the list and closes.
    TItemCollection& items = *design.DesignItems;
    for (int n = items.Count(); n > 0 && items.Count() > 0; --n) ::Message(items.At(0), evCommand, cmNo, nullptr);
    if (TDesignDialog* dialog = design.CurrentDialog) {
        design.CurrentDialog = nullptr;
        dialog->Design = nullptr;
        DestroyView(dialog);
    }
    design.Modified = false;
    design.FileName.clear();
}

bool ConfirmDropDesign(TDesign& design) {
    if (!design.Modified || !design.CurrentDialog) return true;
    std::string text = "\x03" + Cp866(u8"Диалог изменён.") + "\r\x03" + Cp866(u8"Сохранить его ?");
    switch (MessageBox(text, mfConfirmation | mfYesButton | mfNoButton | mfCancelButton)) {
        case cmYes: return SaveDesignCommand(design);
        case cmNo: return true;
        default: return false;
    }
}

void LoadDesignCommand(TDesign& design) {
    if (!ConfirmDropDesign(design)) return;
    std::string name = ChooseDesignFile(u8"Открыть диалог", fdOpenButton, cmLoadDesign, {});
    if (name.empty()) return;
    std::unique_ptr<TDesignDialog> dialog;
    std::string why;
    {
        TStatusHint hint(hcReading);
        dialog = ReadDesignFile(name, why);
    }
    if (!dialog) {
        MessageBoxFitted(why, mfError | mfOKButton);
        return;
    }
    DropDesign(design);
    if (design.Open(std::move(dialog))) design.FileName = name;
}

bool SaveDesignCommand(TDesign& design) {
    if (!design.CurrentDialog) return false;
    std::string name = ChooseDesignFile(u8"Сохранить диалог", fdOkButton, cmSaveDesign, design.FileName);
    if (name.empty()) return false;
    // Another file of that name is not replaced unasked; the design's own file is.
    if (name != design.FileName && FileExists(name)) {
        std::string text = Message(u8"Файл уже есть:", name) + "\r\x03" + Cp866(u8"Заменить его ?");
        // A playback may not answer it for the user.
        TUserQuestion user;
        if (MessageBoxFitted(text, mfConfirmation | mfYesButton | mfNoButton) != cmYes) return false;
    }
    std::string why;
    bool saved;
    {
        TStatusHint hint(hcSaving);
        saved = WriteDesignFile(name, *design.CurrentDialog, why);
    }
    if (!saved) {
        MessageBoxFitted(why, mfError | mfOKButton);
        return false;
    }
    design.Modified = false;
    design.FileName = name;
    return true;
}
