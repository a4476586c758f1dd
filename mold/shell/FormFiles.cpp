#include "mold/shell/FormFiles.h"

#include <cerrno>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "mold/dialogs/DialogParts.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/dialogs/Modal.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/EditCommands.h"
#include "mold/shell/FileMessages.h"
#include "mold/shell/HelpContexts.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Directory.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/ResourceFile.h"
#include "platform/stream/SaveFile.h"
#include "platform/views/ScrollBar.h"

// ---------------------------------------------------------------- the dialog

void TResourceListBox::FocusItem(int item) {
    TListBox::FocusItem(item);
    std::string name = GetText(item, 255);
    Message(Owner, evBroadcast, cmResourceFocused, &name);
}

TResourceNameLine::TResourceNameLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
    EventMask |= evBroadcast;
}

void TResourceNameLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmResourceFocused &&
        !(State & sfSelected) && event.Message.InfoPtr) {
        SetText(*static_cast<const std::string*>(event.Message.InfoPtr));
        DrawView();
    }
}

TResourceListDialog::TResourceListDialog(std::string_view fileName, TResourceFile& resourceFile, bool readOnly)
    : TDialog(TRect(4, 1, 50, 22), FileNameForScreen(fileName)), Library(resourceFile) {
    TScrollBar& bar = Insert(std::make_unique<TScrollBar>(TRect(43, 3, 44, 14)));
    List = &InsertLabelled(*this, std::make_unique<TResourceListBox>(TRect(2, 3, 43, 14), 1, &bar), 0,
                           TRect(2, 2, 17, 3), "Resource ~L~ist");
    NameLine = &InsertLabelled(*this, std::make_unique<TResourceNameLine>(TRect(2, 16, 44, 17), 255), 0,
                               TRect(2, 15, 17, 16), "Resource ~N~ame");
    if (readOnly) {
        InsertButton(*this, TRect(3, 18, 16, 20), "~R~ead", cmResourceRead, bfDefault);
        InsertButton(*this, TRect(17, 18, 30, 20), "~A~ll", cmResourceAll, bfNormal);
        InsertButton(*this, TRect(31, 18, 44, 20), "~C~ancel", cmCancel, bfNormal);
    } else {
        InsertButton(*this, TRect(1, 18, 9, 20), "~S~ave", cmResourceSave, bfDefault);
        InsertButton(*this, TRect(9, 18, 16, 20), "~A~ll", cmResourceAll, bfNormal);
        InsertButton(*this, TRect(16, 18, 24, 20), "~P~ack", cmResourcePack, bfNormal);
        InsertButton(*this, TRect(24, 18, 34, 20), "~D~elete", cmResourceDelete, bfNormal);
        InsertButton(*this, TRect(34, 18, 44, 20), "~C~ancel", cmCancel, bfNormal);
    }
    ReloadNames();
    SelectNext(false);
}

void TResourceListDialog::ReloadNames() {
    auto names = std::make_unique<TStringItems>(10, 10);
    for (int i = 0; i < Library.Count(); ++i) names->Insert(Library.KeyAt(i));
    bool any = names->Count() > 0;
    List->NewList(std::move(names));
    if (any) List->FocusItem(0);
}

void TResourceListDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmResourceRead:
        case cmResourceSave:
        case cmResourcePack:
        case cmResourceAll:
            EndModal(event.Message.Command);
            ClearEvent(event);
            break;
        case cmResourceDelete:
            if (!SelectedName().empty()) {
                Library.Delete(SelectedName());
                Deleted = true;
                NameLine->SetText("");
                ReloadNames();
            }
            ClearEvent(event);
            break;
        default:
            break;
    }
}

std::string TResourceListDialog::SelectedName() const { return NameLine->Data; }

// ---------------------------------------------------------------- helpers

void FixFormPalette(TForm& form) {
    if (form.FormPalette.Len == 31) {
        form.FormPalette.Data[31] = 0x3F;
        form.FormPalette.Len = 32;
    }
}

namespace {

// Runs a file dialog; the chosen full name, or empty on Cancel.
std::string AskFileName(std::string_view mask, std::string_view title, std::string_view label,
                        uint16_t histId, uint16_t helpCtx) {
    auto d = std::make_unique<TFileDialog>(mask, title, label, fdOkButton, histId);
    d->HelpCtx = helpCtx;
    if (ExecModal(d) == cmCancel) return {};
    return d->GetFileName();
}

// A message about a file: the text, then why on a line of its own.
void FileMessage(const std::string& text, int error) {
    std::string why = FileTrouble(error);
    MessageBoxFitted("\x03" + text + (why.empty() ? "" : "\r\x03" + why), mfError | mfOKButton);
}

// A library opened to read; null, after telling the user why, when it can't be read.
// A library of which only some entries can be read says so and lists those.
std::unique_ptr<TResourceFile> OpenLibraryToRead(const std::string& name) {
    int error = 0;
    bool whole = true;
    std::unique_ptr<TResourceFile> lib = OpenLibrary(name, error, whole);
    if (!lib) {
        FileMessage("Can't open " + FileNameForScreen(name), error);
        return nullptr;
    }
    if (!whole)
        MessageBoxFitted("\x03" + FileNameForScreen(name) + "\r\x03" "is damaged: only the forms\r\x03" "that can be read are listed.",
                         mfWarning | mfOKButton);
    return lib;
}

// Asks for the library to save into and reads it whole into memory, so that a failed
// save leaves the old file as it was; null when the user gives up. A library that
// can't be read whole is never written into, nor is a file that is no library
// replaced without asking.
std::unique_ptr<TResourceFile> LibraryToSaveInto(std::string& name) {
    for (;;) {
        name = AskFileName("*.TFL", "Save to Lib", "~S~ave to ...", hlFormLibraries, hcSaveFormLibrary);
        if (name.empty()) return nullptr;
        const std::string shown = FileNameForScreen(name);
        std::vector<uint8_t> bytes;
        if (FileExists(name)) {
            TBufStream in(name, stOpenRead, 1024);
            const int64_t size = in.Ok() ? in.GetSize() : -1;
            if (size > 0) {
                bytes.resize(size_t(size));
                in.Read(bytes.data(), bytes.size());
            }
            if (!in.Ok() || size < 0) {
                FileMessage("Can't open " + shown, in.ErrorInfo ? in.ErrorInfo : EIO);
                return nullptr;
            }
        }
        const bool empty = bytes.empty();
        auto lib = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>(std::move(bytes)));
        if (!lib->Stream().Ok()) {
            if (MessageBoxFitted("\x03" + shown + "\r\x03" "is damaged and is left as it is.\r\x03"
                                 "Save into another library?",
                                 mfError | mfYesButton | mfNoButton) == cmYes)
                continue;
            return nullptr;
        }
        if (!empty && !lib->Found()) {
            if (MessageBoxFitted("\x03" + shown + "\r\x03" "is not a form library.\r\x03" "Replace it?",
                                 mfConfirmation | mfYesButton | mfNoButton) != cmYes)
                continue;
            lib = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>());
        }
        return lib;
    }
}

void PlaceForm(std::unique_ptr<TForm> form) {
    form->Flags &= uint8_t(~wfClose);
    FixFormPalette(*form);
    if (TForm* placed = Application->InsertWindow(std::move(form))) {
        placed->Modified = false;
        TDesignerApp::EnableFormCommands();
    }
}

// Asks what to do with a form's unsaved changes: cmYes save, cmNo drop them, cmCancel
// stay.
uint16_t AskSaveChanges(const TForm& form) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 9), "Unsaved Changes");
    d->Options |= ofCentered;
    const std::string name = form.Title.empty() ? "number " + std::to_string(form.Number) : "\"" + form.Title + "\"";
    d->Insert(std::make_unique<TStaticText>(TRect(3, 2, 47, 4), "\x03" "The form " + name + "\r"
                                                               "\x03" "has changes that are not saved."));
    InsertButton(*d, TRect(3, 5, 15, 7), "~S~ave", cmYes, bfDefault);
    InsertButton(*d, TRect(16, 5, 33, 7), "~D~on't save", cmNo, bfNormal);
    InsertButton(*d, TRect(34, 5, 46, 7), "Cancel", cmCancel, bfNormal);
    d->SelectNext(false);
    return Application->ExecuteDialog(std::move(d), nullptr, nullptr);
}

// A name for a form in a library: its title, else "Form" and its number.
std::string LibraryName(const TForm& f) {
    if (!f.Title.empty()) return f.Title;
    return "Form" + std::to_string(f.Number);
}

}  // namespace

bool IsWholeForm(const TForm& form) {
    return (form.State & sfVisible) && form.Size.X >= SmallestForm.X && form.Size.Y >= SmallestForm.Y &&
           (form.FormPalette.Len == 31 || form.FormPalette.Len == 32);
}

std::unique_ptr<TForm> ReadFormFile(const std::string& path, int* error) {
    int dummy = 0;
    int& err = error ? *error : dummy;
    TBufStream s(path, stOpenRead, 1024);
    if (!s.Ok()) {
        err = s.ErrorInfo ? s.ErrorInfo : errDamagedFile;
        return nullptr;
    }
    auto form = std::make_unique<TForm>(s);
    if (!s.Ok() || !IsWholeForm(*form)) {
        err = errDamagedFile;
        return nullptr;
    }
    form->Awaken();
    err = 0;
    return form;
}

std::unique_ptr<TResourceFile> OpenLibrary(const std::string& path, int& error, bool& whole) {
    auto stream = std::make_unique<TBufStream>(path, stOpenRead, 512);
    if (!stream->Ok()) {
        error = stream->ErrorInfo;
        return nullptr;
    }
    const bool empty = stream->GetSize() == 0;
    auto lib = std::make_unique<TResourceFile>(std::move(stream));
    whole = lib->Stream().Ok();
    // An empty file is a library without entries; any other file without a library's
    // block is something else.
    error = !whole && lib->Count() == 0 ? errDamagedFile : !lib->Found() && !empty ? errWrongKind : 0;
    if (error) return nullptr;
    lib->Stream().Reset();
    return lib;
}

TLibraryEntry ReadLibraryForm(TResourceFile& lib, std::string_view key, std::unique_ptr<TForm>& form) {
    // The type number the entry starts with.
    uint16_t type = 0;
    for (int i = 0; i < lib.Count(); ++i)
        if (lib.KeyAt(i) == key) {
            lib.Stream().Seek(lib.BasePos() + lib.ItemAt(i).Pos);
            type = lib.Stream().ReadU16();
        }
    std::unique_ptr<TStreamable> obj = lib.Get(key);
    const int status = lib.Stream().Status;
    lib.Stream().Reset();
    // An object of another type is no form; a form that does not read whole is damaged.
    if (type != otForm && status != stReadError) return TLibraryEntry::NotAForm;
    if (status != stOk) return TLibraryEntry::Damaged;
    auto* f = dynamic_cast<TForm*>(obj.get());
    if (!f) return TLibraryEntry::NotAForm;
    obj.release();
    form.reset(f);
    if (!IsWholeForm(*form)) {
        form.reset();
        return TLibraryEntry::Damaged;
    }
    return TLibraryEntry::Form;
}

TSaveResult WriteFormFile(const std::string& path, const TForm& form) {
    return SaveFile(path, [&](TStream& s) { form.Store(s); });
}

// ---------------------------------------------------------------- the commands

void LoadFormFile() {
    if (!MemoryOK()) return;
    std::string name = AskFileName("*.TFM", "Load from file", "~N~ame", hlFormFiles, hcLoadFormFile);
    if (name.empty()) return;
    int error = 0;
    std::unique_ptr<TForm> form = ReadFormFile(name, &error);
    if (!form) {
        FileMessage("Error opening file " + FileNameForScreen(name), error);
        return;
    }
    PlaceForm(std::move(form));
}

void LoadFormLibrary() {
    std::string name = AskFileName("*.TFL", "Read from Lib", "~R~ead from ...", hlFormLibraries, hcLoadFormLibrary);
    if (name.empty()) return;
    std::unique_ptr<TResourceFile> lib = OpenLibraryToRead(name);
    if (!lib) return;
    auto d = std::make_unique<TResourceListDialog>(name, *lib, true);
    d->HelpCtx = hcResourceList;
    const uint16_t r = ExecModal(d);
    if (!d) return;
    const std::string key = d->SelectedName();
    d.reset();
    if (r == cmResourceRead) {
        int i = 0;
        while (i < lib->Count() && lib->KeyAt(i) != key) ++i;
        if (key.empty() || i >= lib->Count()) {
            MessageBox("\x03" "Resource not found.", mfWarning | mfOKButton);
            return;
        }
        std::unique_ptr<TForm> form;
        switch (ReadLibraryForm(*lib, key, form)) {
            case TLibraryEntry::Form:
                PlaceForm(std::move(form));
                break;
            case TLibraryEntry::NotAForm:
                MessageBox("\x03" "Resource not a TForm !.", mfError | mfOKButton);
                break;
            case TLibraryEntry::Damaged:
                MessageBoxFitted("\x03" "The form " + key + " of\r\x03" + FileNameForScreen(name) + "\r\x03" "is damaged.",
                                 mfError | mfOKButton);
                break;
        }
    } else if (r == cmResourceAll) {
        int damaged = 0;
        {
            // One batch: the front form takes the focus once, at the end.
            TViewBatch batch(*DeskTop);
            for (int i = 0; i < lib->Count(); ++i) {
                std::unique_ptr<TForm> form;
                const TLibraryEntry entry = ReadLibraryForm(*lib, lib->KeyAt(i), form);
                damaged += entry == TLibraryEntry::Damaged;
                if (entry != TLibraryEntry::Form || !MemoryOK()) continue;
                form->Flags &= uint8_t(~wfClose);
                FixFormPalette(*form);
                if (TForm* placed = Application->InsertWindow(std::move(form))) placed->Modified = false;
            }
        }
        if (DeskTop->Current) TDesignerApp::EnableFormCommands();
        if (damaged)
            MessageBoxFitted("\x03" + std::to_string(damaged) + (damaged == 1 ? " form of" : " forms of") + "\r\x03" +
                                 FileNameForScreen(name) + "\r\x03" + (damaged == 1 ? "is" : "are") +
                                 " damaged and not loaded.",
                             mfError | mfOKButton);
    }
}

void SaveFormFile() {
    if (TForm* form = CurrentForm()) SaveFormFile(*form);
}

bool SaveFormFile(TForm& form) {
    std::string name = AskFileName("*.TFM", "Save to file", "~N~ame", hlFormFiles, hcSaveFormFile);
    if (name.empty()) return false;
    if (FileExists(name) &&
        MessageBox("\x03" "Replace the existing file?\r\x03" + FileNameForScreen(name), mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return false;
    if (!DemoMayWrite({name})) return false;
    if (TSaveResult r = WriteFormFile(name, form); !r) {
        FileMessage("Error writing file " + FileNameForScreen(name), r.ErrorInfo);
        return false;
    }
    form.Modified = false;
    return true;
}

bool SaveChangesBeforeQuit() {
    if (!DeskTop) return true;
    // Front to back, each form asked about in turn, in front so that the user sees it.
    std::vector<TForm*> changed;
    for (int i = DeskTop->Count() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TForm*>(DeskTop->At(i)); f && f->Modified && typeid(*f) == typeid(TForm))
            changed.push_back(f);
    for (TForm* f : changed) {
        if (DeskTop->IndexOf(f) < 0 || !f->Modified) continue;
        f->Select();
        switch (AskSaveChanges(*f)) {
            case cmYes:
                if (!SaveFormFile(*f)) return false;
                break;
            case cmNo:
                break;
            default:
                return false;
        }
    }
    return true;
}

void SaveFormLibrary() {
    TForm* form = CurrentForm();
    if (!form) return;
    std::string name;
    std::unique_ptr<TResourceFile> lib = LibraryToSaveInto(name);
    if (!lib) return;
    auto d = std::make_unique<TResourceListDialog>(name, *lib, false);
    d->HelpCtx = hcSaveFormLibrary;
    d->NameLine->SetText(LibraryName(*form));
    const uint16_t r = ExecModal(d);
    if (!d) return;
    const std::string key = d->SelectedName();
    // Deleting works inside the dialog; it is kept when the dialog ends with a save.
    bool changed = d->Deleted;
    d.reset();
    std::vector<TForm*> saved;
    switch (r) {
        case cmResourceSave:
            if (key.empty()) return;
            lib->Put(form, key);
            saved.push_back(form);
            changed = true;
            break;
        case cmResourceAll:
            for (int i = 0; i < DeskTop->Count(); ++i)
                if (auto* f = dynamic_cast<TForm*>(DeskTop->At(i))) {
                    lib->Put(f, LibraryName(*f));
                    saved.push_back(f);
                }
            changed = true;
            break;
        case cmResourcePack: {
            lib->Flush();
            auto old = lib->SwitchTo(std::make_unique<TMemoryStream>(), true);
            changed = true;
            break;
        }
        default:
            // Cancel forgets the deletions too.
            return;
    }
    if (!changed || !DemoMayWrite({name})) return;
    lib->Flush();
    auto* mem = dynamic_cast<TMemoryStream*>(&lib->Stream());
    TSaveResult result;
    result.Status = lib->Stream().Ok() && mem ? stOk : stWriteError;
    if (result) result = SaveFile(name, mem->Bytes());
    if (!result) {
        FileMessage("Error writing file " + FileNameForScreen(name), result.ErrorInfo);
        return;
    }
    for (TForm* f : saved) f->Modified = false;
}
