#pragma once
// The change-directory dialog: a directory name line with its history, the tree from
// the root down to the directory shown and that directory's subdirectories, and the
// buttons OK, Chdir, Revert (and Help). Chdir shows another directory; OK makes the
// named one the process's current directory and ends the dialog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/dialogs/Dialog.h"
#include "platform/views/ListViewer.h"

constexpr uint16_t cdNormal = 0x0000, cdNoLoadDir = 0x0001, cdHelpButton = 0x0002;

// The directory tree:
//   └─┬/
//     └─┬home
//       └┬─a        the subdirectories of the directory shown (/home)
//        └─b
// The directory shown is drawn selected. Space or a double click asks for cmChangeDir;
// while the list has the focus, Enter presses DefaultButton (the dialog's Chdir).
class TDirListBox : public TListViewer {
public:
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

    struct TDirItem {
        std::string Text;   // as shown, with the tree's lines
        std::string Dir;    // the full name
    };

    // Shows the tree of dir and focuses dir itself.
    void NewDirectory(std::string_view dir);
    int Count() const { return int(List.size()); }
    // The full name of an item; empty past the end.
    std::string DirOf(int item) const;

    // The item of the directory shown.
    int Cur = 0;
    TButton* DefaultButton = nullptr;

    std::string GetText(int item, int maxLen) override;
    bool IsSelected(int item) override;
    void SelectItem(int item) override;
    void SetState(uint16_t aState, bool enable) override;

private:
    std::vector<TDirItem> List;
};

class TChDirDialog : public TDialog {
public:
    TChDirDialog(uint16_t aOptions, uint16_t histId);

    TInputLine* DirInput = nullptr;
    TDirListBox* DirList = nullptr;
    TButton* OkButton = nullptr;
    TButton* ChDirButton = nullptr;
    // The directory the tree shows.
    std::string CurDir;

    // Shows the process's current directory (the constructor does it unless cdNoLoadDir).
    void SetUpDialog();

    // cmChangeDir shows the directory typed in the line, when the line had the focus last,
    // else the one focused in the tree; cmRevert shows the process's current directory.
    void HandleEvent(TEvent& event) override;
    // cmOK changes into the directory named in the line (relative to the one shown); one
    // that can't be entered gives the error "Invalid directory." and the dialog stays.
    bool Valid(uint16_t command) override;

    // No data: the result is the process's current directory.
    uint16_t DataSize() override { return 0; }
    void GetData(void* rec) override { (void)rec; }
    void SetData(const void* rec) override { (void)rec; }

private:
    bool TypedLast = true;
    // The directory the line names, taken in the one shown.
    std::string TypedDir() const;
    void ShowDirectory(const std::string& dir);
};
