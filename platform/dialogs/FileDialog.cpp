#include "platform/dialogs/FileDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/controls/Button.h"
#include "platform/controls/History.h"
#include "platform/controls/Label.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Path.h"
#include "platform/views/ScrollBar.h"

namespace {

constexpr const char* kInvalidDir = "Invalid drive or directory.";

char Fold(char c) { return char(LoCase866(uint8_t(c))); }

bool StartsWithFolded(std::string_view s, std::string_view prefix) {
    if (prefix.size() > s.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Fold(s[i]) != Fold(prefix[i])) return false;
    return true;
}

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

std::string WithSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

bool Exists(const std::string& path) { return FileExists(path) || IsDirectory(path); }

}  // namespace

bool IsWild(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// ---------------------------------------------------------------- TFileInputLine

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.What != evBroadcast || event.Message.Command != cmFileFocused || (State & sfSelected)) return;
    const auto* entry = static_cast<const TDirEntry*>(event.Message.InfoPtr);
    if (!entry) return;
    std::string name = entry->Name;
    if (entry->Directory) {
        auto* dialog = dynamic_cast<TFileDialog*>(Owner);
        name += '/';
        name += dialog ? dialog->WildCard : std::string("*");
    }
    ShowName(name);
    CurPos = FirstPos = SelStart = SelEnd = 0;
    DrawView();
}

void TFileInputLine::ShowName(const std::string& fsName) {
    ShownName = fsName;
    ShownText = FileNameForScreen(fsName).substr(0, size_t(MaxLen));
    Data = ShownText;
}

std::string TFileInputLine::FileSystemName() const {
    if (!ShownText.empty() && Data == ShownText) return ShownName;
    return FileNameFromScreen(Data);
}

// ---------------------------------------------------------------- TFileList

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 2, nullptr, aScrollBar) {
    SetRange(0);
}

const TDirEntry* TFileList::Entry(int item) const {
    if (item < 0 || item >= Count()) return nullptr;
    return &List[size_t(item)];
}

int TFileList::ReadDirectory(std::string_view dir, std::string_view wildCard) {
    SearchText.clear();
    ReadError = ::ReadDirectory(dir, List, wildCard, ldFileDialog);
    Focused = 0;
    TopItem = 0;
    SetRange(Count());
    if (Count() > 0)
        FocusItem(0);
    else
        Message(Owner, evBroadcast, cmFileFocused, nullptr);
    DrawView();
    return ReadError;
}

std::string TFileList::GetText(int item, int maxLen) {
    const TDirEntry* e = Entry(item);
    if (!e) return {};
    std::string s = FileNameForScreen(e->Name);
    if (e->Directory) s += '/';
    if (maxLen >= 0 && s.size() > size_t(maxLen)) s.resize(size_t(maxLen));
    return s;
}

void TFileList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    Message(Owner, evBroadcast, cmFileFocused, const_cast<TDirEntry*>(Entry(item)));
}

void TFileList::SelectItem(int item) {
    (void)item;
    // Choosing a name is what Enter does: the dialog's default button decides.
    PutEvent(TEvent::Command(evBroadcast, cmDefault));
}

void TFileList::SetState(uint16_t aState, bool enable) {
    TListViewer::SetState(aState, enable);
    // The name line, left by the user, shows the entry the list offers.
    if ((aState & sfSelected) && enable && Range > 0)
        Message(Owner, evBroadcast, cmFileFocused, const_cast<TDirEntry*>(Entry(Focused)));
}

void TFileList::Search(const std::string& prefix) {
    for (int i = 0; i < Count(); ++i) {
        if (StartsWithFolded(FileNameForScreen(List[size_t(i)].Name), prefix)) {
            SearchText = prefix;
            FocusItemNum(i);
            DrawView();
            return;
        }
    }
}

void TFileList::HandleEvent(TEvent& event) {
    int old = Focused;
    TListViewer::HandleEvent(event);
    if (Focused != old) SearchText.clear();
    if (event.What != evKeyDown) return;
    if (event.Key.KeyCode == kbBack) {
        if (SearchText.empty()) return;
        SearchText.pop_back();
        if (!SearchText.empty()) Search(SearchText);
        ClearEvent(event);
        return;
    }
    uint8_t ch = event.Key.CharCode();
    if (ch > ' ' && ch != 0x7F) {
        Search(SearchText + char(ch));
        ClearEvent(event);
    }
}

// ---------------------------------------------------------------- TFileInfoPane

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { EventMask |= evBroadcast; }

const TPalette* TFileInfoPane::GetPalette() const {
    static const TPalette p[] = {1, 30};
    return p;
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmFileFocused) {
        const auto* entry = static_cast<const TDirEntry*>(event.Message.InfoPtr);
        HasFile = entry != nullptr;
        if (entry) File = *entry;
        DrawView();
    }
}

void TFileInfoPane::Draw() {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto* dialog = dynamic_cast<TFileDialog*>(Owner);
    const uint8_t color = uint8_t(GetColor(1));
    const int room = std::max(0, Size.X - 2);
    TDrawBuffer b;

    b.MoveChar(0, ' ', color, Size.X);
    if (dialog) {
        std::string path = FileNameForScreen(dialog->Directory + dialog->WildCard);
        // A long path shows its end, where the names that matter are.
        if (int(path.size()) > room && room > 2) path = ".." + path.substr(path.size() - size_t(room - 2));
        b.MoveStr(1, path, color, room);
    }
    WriteLine(0, 0, Size.X, 1, b);

    b.MoveChar(0, ' ', color, Size.X);
    if (dialog && dialog->FileList && dialog->FileList->ReadError) {
        std::string why = "Can't read: " + std::generic_category().message(dialog->FileList->ReadError);
        b.MoveStr(1, why, color, room);
    } else if (HasFile) {
        // "Mar 14,2021   3:09pm" at the right end, the size before it, the name first.
        const TFileTime& t = File.Time;
        int hour = t.Hour % 12;
        if (hour == 0) hour = 12;
        char when[40];
        std::snprintf(when, sizeof when, "%s %02d,%04d  %2d:%02d%s",
                      kMonths[std::clamp(t.Month, 1, 12) - 1], std::clamp(t.Day, 0, 99),
                      std::clamp(t.Year, 0, 9999), hour, std::clamp(t.Minute, 0, 99), t.Hour >= 12 ? "pm" : "am");
        int whenCol = std::max(1, Size.X - 1 - int(std::string_view(when).size()));
        std::string size = File.Directory ? std::string() : std::to_string(File.Size);
        int sizeCol = std::max(1, whenCol - 2 - int(size.size()));
        std::string name = FileNameForScreen(File.Name);
        if (File.Directory) name += '/';
        b.MoveStr(1, name, color, std::max(0, sizeCol - 2));
        if (!size.empty()) b.MoveStr(sizeCol, size, color, std::max(0, Size.X - 1 - sizeCol));
        b.MoveStr(whenCol, when, color, std::max(0, Size.X - 1 - whenCol));
    }
    WriteLine(0, 1, Size.X, 1, b);

    if (Size.Y > 2) {
        b.MoveChar(0, ' ', color, Size.X);
        WriteLine(0, 2, Size.X, Size.Y - 2, b);
    }
}

// ---------------------------------------------------------------- TFileDialog

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                         uint16_t aOptions, uint16_t histId)
    : TDialog(TRect(15, 1, 64, 20), aTitle) {
    Options |= ofCentered;
    if (!aWildCard.empty() && IsDirectory(aWildCard) && !IsWild(aWildCard)) {
        Directory = WithSlash(FExpand(aWildCard));
        WildCard = "*";
    } else {
        TPathParts parts = FSplit(aWildCard);
        Directory = WithSlash(parts.Dir.empty() ? GetCurDir() : FExpand(parts.Dir));
        WildCard = parts.Name + parts.Ext;
        if (WildCard.empty()) WildCard = "*";
    }

    FileName = &Insert(std::make_unique<TFileInputLine>(TRect(3, 3, 31, 4), 255));
    FileName->ShowName(WildCard);
    Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
    Insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), FileName, histId));

    auto* bar = &Insert(std::make_unique<TScrollBar>(TRect(3, 14, 34, 15)));
    FileList = &Insert(std::make_unique<TFileList>(TRect(3, 6, 34, 14), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 8, 6), "~F~iles", FileList));

    struct TButtonDef {
        const char* Title;
        uint16_t Command;
        uint8_t Flags;
    };
    std::vector<TButtonDef> buttons;
    static const struct {
        uint16_t Bit;
        const char* Title;
        uint16_t Command;
    } kChoices[] = {{fdOpenButton, "O~p~en", cmFileOpen},
                    {fdOkButton, "O~K~", cmOK},
                    {fdReplaceButton, "~R~eplace", cmFileReplace},
                    {fdClearButton, "~C~lear", cmFileClear}};
    for (const auto& c : kChoices)
        if (aOptions & c.Bit) buttons.push_back({c.Title, c.Command, buttons.empty() ? bfDefault : bfNormal});
    buttons.push_back({"Cancel", cmCancel, bfNormal});
    if (aOptions & fdHelpButton) buttons.push_back({"~H~elp", cmHelp, bfNormal});
    // Three rows a button; closer when more of them must fit above the pane.
    const int step = buttons.size() <= 4 ? 3 : 2;
    TRect r(35, 3, 46, 5);
    for (const TButtonDef& def : buttons) {
        Insert(std::make_unique<TButton>(r, def.Title, def.Command, def.Flags));
        r.Move(0, step);
    }

    InfoPane = &Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 48, 18)));
    SelectNext(false);
    if (!(aOptions & fdNoLoadDir)) ReadDirectory();
}

void TFileDialog::ReadDirectory() {
    FileList->ReadDirectory(Directory, WildCard);
    InfoPane->DrawView();
}

std::string TFileDialog::GetFileName() {
    std::string typed = Trim(FileName->FileSystemName());
    if (typed.empty()) return Directory + WildCard;
    std::string full = FExpand(typed, Directory);
    if (typed.back() == '/') return WithSlash(full) + WildCard;
    TPathParts parts = FSplit(full);
    if (IsWild(parts.Name + parts.Ext)) return full;
    std::string found = MatchFileCase(full);
    if (Exists(found)) return found;
    if (parts.Ext.empty() && WildCard.find(';') == std::string::npos) {
        std::string ext = FSplit(WildCard).Ext;
        if (!ext.empty() && !IsWild(ext)) return MatchFileCase(full + ext);
    }
    return full;
}

void TFileDialog::GetFileName(std::string& s) { s = GetFileName(); }

bool TFileDialog::ListName(const std::string& name) {
    std::string dir, mask;
    if (IsDirectory(name)) {
        dir = name;
        mask = WildCard;
    } else {
        TPathParts parts = FSplit(name);
        mask = parts.Name + parts.Ext;
        if (!IsWild(mask)) return false;
        dir = parts.Dir;
        if (!IsDirectory(dir)) {
            MessageBox(kInvalidDir, mfError | mfOKButton);
            FileName->Select();
            return true;
        }
    }
    Directory = WithSlash(FExpand(dir));
    WildCard = mask;
    // Set first: a list that has the focus puts its first entry over it.
    FileName->ShowName(WildCard);
    FileName->SelectAll(true);
    ReadDirectory();
    return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            if (State & sfModal) {
                EndModal(event.Message.Command);
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

bool TFileDialog::Valid(uint16_t command) {
    if (command != cmFileOpen && command != cmOK && command != cmFileReplace) return TDialog::Valid(command);
    if (!TDialog::Valid(command)) return false;
    std::string name = GetFileName();
    if (ListName(name)) return false;
    if (!IsDirectory(FSplit(name).Dir)) {
        MessageBox(kInvalidDir, mfError | mfOKButton);
        FileName->Select();
        return false;
    }
    return true;
}

uint16_t TFileDialog::DataSize() { return sizeof(TFileDialogRec); }

void TFileDialog::GetData(void* rec) {
    TFileDialogRec r;
    r.FileName = GetFileName();
    std::memcpy(rec, &r, sizeof r);
}

void TFileDialog::SetData(const void* rec) {
    TFileDialogRec r;
    std::memcpy(&r, rec, sizeof r);
    std::string name = r.FileName.str();
    if (name.empty()) return;
    FileName->ShowName(name);
    FileName->SelectAll(true);
    ListName(GetFileName());
}
