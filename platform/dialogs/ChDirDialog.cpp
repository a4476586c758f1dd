#include "platform/dialogs/ChDirDialog.h"

#include "platform/controls/History.h"
#include "platform/controls/Label.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Directory.h"
#include "platform/host/Path.h"
#include "platform/views/ScrollBar.h"

namespace {

// The tree's lines in code page 866.
constexpr std::string_view kPathDir = "\xC0\xC4\xC2";    // └─┬ a directory on the way down
constexpr std::string_view kFirstDir = "\xC0\xC2\xC4";   // └┬─ the first of several subdirectories
constexpr std::string_view kMiddleDir = " \xC3\xC4";     //  ├─
constexpr std::string_view kLastDir = " \xC0\xC4";       //  └─
constexpr std::string_view kOnlyDir = "\xC0\xC4\xC4";    // └── an end of the tree
constexpr std::string_view kIndent = "  ";

constexpr const char* kInvalidDir = "Invalid directory.";

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// The full name without a trailing "/", the root excepted.
std::string Normal(std::string_view dir, std::string_view base) {
    std::string full = FExpand(dir, base);
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
}

std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- TDirListBox

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 1, nullptr, aScrollBar) {
    SetRange(0);
}

void TDirListBox::NewDirectory(std::string_view dir) {
    std::string full = Normal(dir, {});
    List.clear();
    List.push_back({std::string(kPathDir) + "/", "/"});
    int level = 0;
    std::string path;
    std::string_view rest = std::string_view(full).substr(1);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        path += '/';
        path += part;
        ++level;
        List.push_back({Repeat(kIndent, level) + std::string(kPathDir) + FileNameForScreen(part), path});
    }
    Cur = Count() - 1;

    std::vector<TDirEntry> subs;
    ReadDirectory(full, subs, "*", ldDirectories);
    if (subs.empty()) List.back().Text.replace(size_t(level) * kIndent.size(), kPathDir.size(), kOnlyDir);
    for (size_t i = 0; i < subs.size(); ++i) {
        std::string_view lines = subs.size() == 1 ? kOnlyDir
                                 : i == 0          ? kFirstDir
                                 : i + 1 == subs.size() ? kLastDir
                                                        : kMiddleDir;
        List.push_back({Repeat(kIndent, level + 1) + std::string(lines) + FileNameForScreen(subs[i].Name),
                        JoinPath(full, subs[i].Name)});
    }
    Focused = 0;
    TopItem = 0;
    SetRange(Count());
    FocusItemNum(Cur);
    DrawView();
}

std::string TDirListBox::DirOf(int item) const {
    if (item < 0 || item >= Count()) return {};
    return List[size_t(item)].Dir;
}

std::string TDirListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= Count()) return {};
    std::string s = List[size_t(item)].Text;
    if (maxLen >= 0 && s.size() > size_t(maxLen)) s.resize(size_t(maxLen));
    return s;
}

bool TDirListBox::IsSelected(int item) { return item == Cur; }

void TDirListBox::SelectItem(int item) {
    (void)item;
    PutEvent(TEvent::Command(evCommand, cmChangeDir, this));
}

void TDirListBox::SetState(uint16_t aState, bool enable) {
    TListViewer::SetState(aState, enable);
    if ((aState & sfFocused) && DefaultButton && Owner && Owner->IndexOf(DefaultButton) >= 0)
        DefaultButton->MakeDefault(enable);
}

// ---------------------------------------------------------------- TChDirDialog

TChDirDialog::TChDirDialog(uint16_t aOptions, uint16_t histId) : TDialog(TRect(16, 2, 64, 20), "Change Directory") {
    Options |= ofCentered;

    DirInput = &Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), 255));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 17, 3), "Directory ~n~ame", DirInput));
    Insert(std::make_unique<THistory>(TRect(30, 3, 33, 4), DirInput, histId));

    auto* bar = &Insert(std::make_unique<TScrollBar>(TRect(32, 6, 33, 16)));
    DirList = &Insert(std::make_unique<TDirListBox>(TRect(3, 6, 32, 16), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 17, 6), "Directory ~t~ree", DirList));

    OkButton = &Insert(std::make_unique<TButton>(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
    ChDirButton = &Insert(std::make_unique<TButton>(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal));
    Insert(std::make_unique<TButton>(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
    if (aOptions & cdHelpButton) Insert(std::make_unique<TButton>(TRect(35, 15, 45, 17), "~H~elp", cmHelp, bfNormal));
    DirList->DefaultButton = ChDirButton;

    if (!(aOptions & cdNoLoadDir)) SetUpDialog();
    SelectNext(false);
}

std::string TChDirDialog::TypedDir() const {
    // The line shows the directory in code page 866, cut when it is longer than the
    // line holds; untouched, it still means itself, whatever the screen could not show.
    if (DirInput->Data == FileNameForScreen(CurDir).substr(0, size_t(DirInput->MaxLen))) return CurDir;
    std::string text = FileNameFromScreen(Trim(DirInput->Data));
    return text.empty() ? CurDir : Normal(text, CurDir);
}

void TChDirDialog::SetUpDialog() { ShowDirectory(GetCurDir()); }

void TChDirDialog::ShowDirectory(const std::string& dir) {
    CurDir = Normal(dir, {});
    DirList->NewDirectory(CurDir);
    DirInput->SetText(FileNameForScreen(CurDir));
    DirInput->DrawView();
}

void TChDirDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmReceivedFocus) {
        if (event.Message.InfoPtr == DirInput)
            TypedLast = true;
        else if (event.Message.InfoPtr == DirList)
            TypedLast = false;
        return;
    }
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmRevert:
            ShowDirectory(GetCurDir());
            break;
        case cmChangeDir: {
            std::string dir;
            if (TypedLast) {
                dir = TypedDir();
                if (!IsDirectory(dir)) {
                    ClearEvent(event);
                    MessageBox(kInvalidDir, mfError | mfOKButton);
                    DirInput->Select();
                    return;
                }
            } else {
                dir = DirList->DirOf(DirList->Focused);
                if (dir.empty()) dir = CurDir;
            }
            ShowDirectory(dir);
            break;
        }
        default:
            return;
    }
    DirList->Select();
    ClearEvent(event);
}

bool TChDirDialog::Valid(uint16_t command) {
    if (!TDialog::Valid(command)) return false;
    if (command != cmOK) return true;
    if (ChDir(TypedDir()) != 0) {
        MessageBox(kInvalidDir, mfError | mfOKButton);
        DirInput->Select();
        return false;
    }
    return true;
}
