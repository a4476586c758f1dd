#pragma once
// The file dialog: a name line with its history, the files and subdirectories of a
// directory in two columns, a pane about the focused file, and buttons that end it
// with cmFileOpen, cmOK, cmFileReplace, cmFileClear or cmCancel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/InputLine.h"
#include "platform/core/Cp866.h"
#include "platform/core/PString.h"
#include "platform/dialogs/Dialog.h"
#include "platform/host/Directory.h"
#include "platform/views/ListViewer.h"

constexpr uint16_t fdOkButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004,
    fdClearButton = 0x0008, fdHelpButton = 0x0010, fdNoLoadDir = 0x0100;

// Whether a name holds the mask characters "*" or "?".
bool IsWild(std::string_view name);

// The name line. While the user is not in it, it follows the file list: the focused
// file's name, or a directory's name with "/" and the wildcard.
//
// The line holds code page 866 text, as typed; names of the file system (UTF-8) are
// turned into it when shown and back when read. A name shown from the list or the
// dialog is remembered, so that one the screen can't show exactly (a character code
// page 866 lacks, bytes that are not UTF-8) still means itself while it stands as shown.
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int aMaxLen);
    void HandleEvent(TEvent& event) override;
    // Shows a name of the file system.
    void ShowName(const std::string& fsName);
    // What the line holds, as the file system spells it.
    std::string FileSystemName() const;

private:
    std::string ShownText, ShownName;
};

// The files of a directory that match the wildcard, then its subdirectories, then "..",
// in two columns with a horizontal scroll bar. Typing letters finds the first name that
// begins with them; Space or a double click chooses the focused name (as Enter).
// Focusing an entry broadcasts cmFileFocused with the entry (a TDirEntry*) as info.
class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    // Lists dir; returns 0, or the error number when it can't be read (the list is
    // then empty and ReadError keeps the number).
    int ReadDirectory(std::string_view dir, std::string_view wildCard);
    int ReadError = 0;

    int Count() const { return int(List.size()); }
    // The entry of an item, or null.
    const TDirEntry* Entry(int item) const;

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

private:
    std::vector<TDirEntry> List;
    std::string SearchText;
    void Search(const std::string& prefix);
};

// Two rows under the list: the directory and wildcard read, and the focused entry's
// name, size, date and time (or why the directory could not be read).
class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    TDirEntry File;
    bool HasFile = false;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
};

#pragma pack(push, 1)
// The dialog's data record: the full file name.
struct TFileDialogRec {
    PString<255> FileName;
};
#pragma pack(pop)
static_assert(sizeof(TFileDialogRec) == 256);

class TFileDialog : public TDialog {
public:
    // wildCard: one mask or several separated by ';', with or without a directory in
    // front ("*.TFM", "/home/me/forms/*.TFM"); the list shows that directory, or the
    // current one. inputName labels the name line ("~N~ame"). options: the fd bits.
    TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                uint16_t aOptions, uint16_t histId);

    TFileInputLine* FileName = nullptr;
    TFileList* FileList = nullptr;
    TFileInfoPane* InfoPane = nullptr;
    // The masks the list shows, without a directory.
    std::string WildCard;
    // The directory the list shows, ending in "/".
    std::string Directory;

    // The full name of what the name line holds: relative names are taken in Directory;
    // an empty name or a directory name ending in "/" gets the wildcard; a name without
    // an extension gets the wildcard's extension when it has one and the name as typed
    // does not exist; an existing file that differs only in case is found.
    void GetFileName(std::string& s);
    std::string GetFileName();
    // Lists Directory with WildCard (the constructor does it unless fdNoLoadDir).
    void ReadDirectory();

    void HandleEvent(TEvent& event) override;
    // For cmFileOpen, cmOK and cmFileReplace: a name that is a directory or holds a
    // mask is entered or listed instead, and the dialog stays; so does a name whose
    // directory doesn't exist (the error "Invalid drive or directory.").
    bool Valid(uint16_t command) override;

    // A TFileDialogRec: GetData gives the full file name (cut at 255 characters, where
    // GetFileName has no limit); SetData puts a name in the line, and lists it when it
    // is a directory or a mask.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

private:
    // Enters the directory or lists the mask that name holds; false when it is neither.
    bool ListName(const std::string& name);
};
