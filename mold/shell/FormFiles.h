#pragma once
// Form files (.TFM: one form as it stores itself) and form libraries (.TFL: a
// resource file of forms under names), and the resource list dialog that picks the
// names of a library.
#include <memory>
#include <string>

#include "platform/controls/InputLine.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/Dialog.h"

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

// Reads a form file; null (with a message for the user in error) when it can't.
std::unique_ptr<TForm> ReadFormFile(const std::string& path);
// Writes a form file safely: the old file stays until the new one is complete.
bool WriteFormFile(const std::string& path, const TForm& form);
