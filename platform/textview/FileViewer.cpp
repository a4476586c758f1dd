#include "platform/textview/FileViewer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/TextEncoding.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/stream/FileStream.h"
#include "platform/views/ScrollBar.h"

// ---------------------------------------------------------------- TFileViewer

TFileViewer::TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::string_view fileName)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evMouseWheel;
    ReadFile(fileName);
}

void TFileViewer::ReadFile(std::string_view fileName) {
    FileName = std::string(fileName);
    FileLines.clear();
    ErrorText.clear();
    IsValid = true;

    std::string bytes;
    std::error_code ec;
    if (std::filesystem::is_directory(FileName, ec)) {
        IsValid = false;   // it opens, but holds no text
    } else {
        TDosStream s(FileName, stOpenRead);
        int64_t size = s.GetSize();
        if (s.Ok() && size > 0) {
            bytes.resize(size_t(size));
            s.Read(bytes.data(), bytes.size());
        }
        IsValid = s.Ok();
    }
    if (!IsValid) {
        ErrorText = "Cannot open file " + FileName;
        SetLimit(int(ErrorText.size()), 1);
        ScrollTo(0, 0);
        DrawView();
        return;
    }
    if (LooksLikeUtf8(bytes)) bytes = Utf8ToCp866Text(bytes);

    size_t longest = 0;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        FileLines.push_back(ExpandTabs(line, MaxLineWidth));
        longest = std::max(longest, FileLines.back().size());
    }
    SetLimit(int(longest), int(std::min<size_t>(FileLines.size(), size_t(INT32_MAX))));
    ScrollTo(0, 0);
    DrawView();
}

void TFileViewer::Draw() {
    uint8_t color = uint8_t(GetColor(1));
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, Size.X);
        int64_t i = int64_t(Delta.Y) + y;
        std::string_view text;
        if (!IsValid)
            text = i == 0 ? std::string_view(ErrorText) : std::string_view();
        else if (i < int64_t(FileLines.size()))
            text = FileLines[size_t(i)];
        if (text.size() > size_t(Delta.X)) b.MoveStr(0, text.substr(size_t(Delta.X)), color, Size.X);
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TFileViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    if (event.What == evMouseWheel && VScrollBar) VScrollBar->HandleEvent(event);
}

bool TFileViewer::Valid(uint16_t command) {
    if (command != cmValid || IsValid) return true;
    MessageBox(ErrorText, mfError | mfOKButton);
    return false;
}

// ---------------------------------------------------------------- TFileWindow

int16_t TFileWindow::NextNumber = 1;

namespace {
TRect DeskTopExtent() {
    return TopGroups.DeskTop ? TopGroups.DeskTop->GetExtent() : TRect(0, 0, 80, 23);
}
}  // namespace

TFileWindow::TFileWindow(std::string_view fileName)
    : TFileWindow(DeskTopExtent(), fileName, NextNumber) {
    if (NextNumber < INT16_MAX) ++NextNumber;
}

TFileWindow::TFileWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : TWindow(bounds, fileName, number) {
    Options |= ofTileable;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = &Insert(std::make_unique<TFileViewer>(r, h, v, fileName));
}
