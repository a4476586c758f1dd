#include "mold/shell/Palettes.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "mold/dialogs/ColorDialogs.h"
#include "mold/dialogs/DialogParts.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/dialogs/Modal.h"
#include "mold/forms/CharFields.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/FileMessages.h"
#include "mold/shell/DesignerState.h"
#include "mold/shell/HelpContexts.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/stream/FileStream.h"

namespace {

// The desktop's current window when it is a form itself (not a kind of form such as
// the coordinates window).
TForm* CurrentPlainForm() {
    TView* v = DeskTop ? DeskTop->Current : nullptr;
    if (!v || typeid(*v) != typeid(TForm)) return nullptr;
    return static_cast<TForm*>(v);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Runs the palette file dialog; the command it ended with, and the name chosen.
uint16_t AskPaletteFile(bool load, std::string& name) {
    auto d = load ? std::make_unique<TFileDialog>("*.TFP", "Load palette", "~L~oad palette from", fdOpenButton,
                                                  hlLoadPalette)
                  : std::make_unique<TFileDialog>("*.TFP", "Save palette", "~S~ave palette to", fdOkButton,
                                                  hlSavePalette);
    d->HelpCtx = load ? hcLoadPalette : hcSavePalette;
    const uint16_t r = ExecModal(d);
    if (r != cmCancel) name = d->GetFileName();
    return r;
}

void SetFormPalette(TForm& f, const PString<32>& palette) {
    if (f.FormPalette.view() != palette.view()) f.Modified = true;
    f.FormPalette = palette;
    f.DrawView();
}

}  // namespace

// ---------------------------------------------------------------- palette files

bool ReadPaletteStrings(TStream& s, std::array<std::string, 3>& strings) {
    std::array<std::string, 3> read;
    for (std::string& str : read) {
        uint8_t len = s.ReadU8();
        // An empty string would be a palette of no colours: the file is not one of ours.
        if (!s.Ok() || len == 0) return false;
        str.resize(len);
        s.Read(str.data(), len);
        if (!s.Ok()) return false;
    }
    strings = std::move(read);
    return true;
}

void ApplyPaletteStrings(const std::array<std::string, 3>& strings, TAppPalette (&pals)[3]) {
    for (size_t k = 0; k < 3; ++k) {
        // The palettes keep their length: a string never reaches past its last entry.
        size_t n = std::min<size_t>(strings[k].size(), pals[k][0]);
        for (size_t i = 0; i < n; ++i) pals[k][i + 1] = uint8_t(strings[k][i]);
    }
}

bool LoadPaletteFile(const std::string& path, TAppPalette (&pals)[3], int* error) {
    int dummy = 0;
    int& err = error ? *error : dummy;
    TBufStream s(path, stOpenRead, 512);
    if (!s.Ok()) {
        err = s.ErrorInfo ? s.ErrorInfo : errDamagedFile;
        return false;
    }
    std::array<std::string, 3> strings;
    // The three strings are the whole file: bytes after them mean it is something else.
    if (!ReadPaletteStrings(s, strings) || s.GetPos() != s.GetSize()) {
        err = errDamagedFile;
        return false;
    }
    ApplyPaletteStrings(strings, pals);
    err = 0;
    return true;
}

TSaveResult SavePaletteFile(const std::string& path, const TAppPalette (&pals)[3]) {
    return SaveFile(path, [&](TStream& s) {
        for (const TAppPalette& p : pals) s.Write(p.data(), size_t(p[0]) + 1);
    });
}

// ---------------------------------------------------------------- the commands

void LoadPaletteCommand() {
    if (!MemoryOK()) return;
    std::string name;
    if (AskPaletteFile(true, name) != cmFileOpen) return;
    int error = 0;
    if (!LoadPaletteFile(name, Application->Palettes, &error)) {
        MessageBoxFitted("\x03" "Error opening file\r\x03" + FileNameForScreen(name) + "\r\x03" + FileTrouble(error),
                         mfError | mfCancelButton);
        return;
    }
    Application->RedrawAll();
    MessageBox("\x03" "DeskTop Palette Loaded ...", mfInformation | mfOKButton);
}

void SavePaletteCommand() {
    if (!MemoryOK()) return;
    std::string name;
    if (AskPaletteFile(false, name) == cmCancel || name.empty()) return;
    if (FileExists(name) && MessageBox("\x03" "Replace the existing file?\r\x03" + FileNameForScreen(name),
                                       mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return;
    if (!DemoMayWrite({name})) return;
    if (TSaveResult r = SavePaletteFile(name, Application->Palettes); !r)
        MessageBoxFitted("\x03" "Error writing file " + FileNameForScreen(name) + "\r\x03" + FileTrouble(r.ErrorInfo),
                         mfError | mfOKButton);
}

uint16_t NewScreenMode(uint16_t command, uint16_t mode) {
    switch (command) {
        case cmScreenBW80: return uint16_t((mode & smFont8x8) | smBW80);
        case cmScreenCO80: return uint16_t((mode & smFont8x8) | smCO80);
        // The font is one bit: toggling it never takes a mode below zero.
        case cmScreenFont8x8: return uint16_t(mode ^ smFont8x8);
        default: return mode;
    }
}

void ScreenModeCommand(uint16_t command) {
    // A monochrome screen has no other modes (the commands are disabled there).
    if ((TProgram::ScreenMode & 0xFF) == smMono) return;
    Application->SetScreenMode(NewScreenMode(command, TProgram::ScreenMode));
}

void BackgroundCharCommand() {
    if (!DeskTop || !DeskTop->Background) return;
    auto d = std::make_unique<TDialog>(TRect(30, 0, 62, 6), "");
    d->HelpCtx = hcBackgroundChar;
    InsertLabelled(*d, std::make_unique<TFieldChar>(TRect(26, 1, 28, 2)), 0, TRect(1, 1, 25, 2),
                   "~D~eskTop BackGround Char");
    InsertButton(*d, TRect(1, 3, 14, 5), "~O~k", cmOK, bfDefault);
    InsertButton(*d, TRect(16, 3, 29, 5), "~C~ancel", cmCancel, bfNormal);
    d->SelectNext(false);
    uint8_t c = DeskTop->Background->Pattern;
    if (Application->ExecuteDialog(std::move(d), &c, &c) == cmCancel) return;
    // An emptied field names no character: the pattern stays.
    if (c == 0) return;
    DeskTop->Background->Pattern = c;
    DeskTop->Background->DrawView();
}

void FormColorCommand() {
    auto* form = DeskTop ? dynamic_cast<TForm*>(DeskTop->Current) : nullptr;
    if (!form || !MemoryOK()) return;
    auto d = std::make_unique<TFormColorsDialog>(form);
    d->HelpCtx = hcFormColor;
    const uint16_t r = ExecModal(d);
    if (!d) return;
    if (r == cmCancel) form->FormPalette = d->SavedPalette;
    if (form->FormPalette.view() != d->SavedPalette.view()) form->Modified = true;
    form->DrawView();
}

void RestoreFormColor() {
    if (TForm* f = CurrentPlainForm()) SetFormPalette(*f, CForm);
}

void CopyFormColor(TDesignerState& s) {
    if (TForm* f = CurrentPlainForm()) s.FormColorClipboard = f->FormPalette;
}

void PasteFormColor(const TDesignerState& s) {
    if (TForm* f = CurrentPlainForm()) SetFormPalette(*f, s.FormColorClipboard);
}

bool DispatchPaletteCommand(TEvent& event, TDesignerState& s) {
    if (event.What != evCommand) return false;
    switch (event.Message.Command) {
        case cmFormColor: FormColorCommand(); return true;
        case cmDesktopColor:
            if (MemoryOK()) EditDesktopPalette();
            return true;
        case cmScreenBW80:
        case cmScreenCO80:
        case cmScreenFont8x8: ScreenModeCommand(event.Message.Command); return true;
        case cmBackgroundChar: BackgroundCharCommand(); return true;
        case cmLoadPalette: LoadPaletteCommand(); return true;
        case cmSavePalette: SavePaletteCommand(); return true;
        case cmRestoreFormColor: RestoreFormColor(); return true;
        case cmCopyFormColor: CopyFormColor(s); return true;
        case cmPasteFormColor: PasteFormColor(s); return true;
        default: return false;
    }
}
