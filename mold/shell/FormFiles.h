#pragma once
// Form files (.TFM: one form as it stores itself) and form libraries (.TFL: a
// resource file of forms under names), and the resource list dialog that picks the
// names of a library.
#include <memory>
#include <string>

#include "platform/controls/InputLine.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/Dialog.h"
#include "platform/stream/SaveFile.h"

class TForm;
class TResourceFile;

// The list of a library's names; focusing a name tells the dialog.
class TResourceListBox : public TListBox {
public:
    using TListBox::TListBox;
    void FocusItem(int item) override;
};

// The name line: follows the list until the user types in it.
class TResourceNameLine : public TInputLine {
public:
    TResourceNameLine(const TRect& bounds, int maxLen);
    void HandleEvent(TEvent& event) override;
};

class TResourceListDialog : public TDialog {
public:
    // The read layout (Read, All, Cancel) when readOnly, else the write layout (Save,
    // All, Pack, Delete, Cancel).
    TResourceListDialog(std::string_view fileName, TResourceFile& resourceFile, bool readOnly);
    void HandleEvent(TEvent& event) override;
    // The name in the name line.
    std::string SelectedName() const;
    // Shows the library's names again (after a change).
    void ReloadNames();

    TResourceListBox* List = nullptr;
    TResourceNameLine* NameLine = nullptr;
    TResourceFile& Library;
    // Set once Delete removed a name (write layout).
    bool Deleted = false;
};

// A 31-entry palette of an older form gets the entry 0x3F appended.
void FixFormPalette(TForm& form);

// The commands behind the Form menu's file entries.
void LoadFormFile();
void LoadFormLibrary();
void SaveFormFile();
void SaveFormLibrary();
// Saves a form into a form file the user names; true when it was written.
bool SaveFormFile(TForm& form);
// Before quitting: asks about each form with unsaved changes whether to save it, drop
// the changes or stay; false when the program should stay (a Cancel, or a save that
// did not happen).
bool SaveChangesBeforeQuit();

// The smallest form the designer makes; a stored one smaller than this is damaged.
inline constexpr TPoint SmallestForm{16, 4};
// Whether a form read from a file is one the designer could have stored: shown, at
// least the smallest form's size, and with a palette of 31 or 32 entries.
bool IsWholeForm(const TForm& form);

// Reads a form file; null when it can't, with why in error (an errno,
// errNotRegularFile or errDamagedFile).
std::unique_ptr<TForm> ReadFormFile(const std::string& path, int* error = nullptr);
// Opens a form library to read. Null when it can't, with why in error (an errno,
// errNotRegularFile, errDamagedFile or errWrongKind); whole is false when some of its
// entries can't be read (the others can).
std::unique_ptr<TResourceFile> OpenLibrary(const std::string& path, int& error, bool& whole);
// What the entry under key of a library is; form holds it when it is a whole form.
enum class TLibraryEntry { Form, NotAForm, Damaged };
TLibraryEntry ReadLibraryForm(TResourceFile& lib, std::string_view key, std::unique_ptr<TForm>& form);
// Writes a form file safely: the old file stays until the new one is complete.
TSaveResult WriteFormFile(const std::string& path, const TForm& form);
