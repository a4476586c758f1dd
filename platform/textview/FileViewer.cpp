#include "platform/textview/FileViewer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Cp866.h"
#include "platform/core/TextEncoding.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/stream/OpenFile.h"
#include "platform/views/ScrollBar.h"

// ---------------------------------------------------------------- TFileViewer

namespace {

constexpr int64_t kMarkLines = 1024;
constexpr int64_t kMarkBytes = 64 * 1024;
constexpr size_t kChunk = 64 * 1024;
// What one shown line may take from the file: MaxLineWidth characters of UTF-8.
constexpr size_t kMaxLineBytes = TFileViewer::MaxLineWidth * 4;

// As many of count bytes at offset as the file gives (fewer at its end, none on an
// error).
size_t ReadAt(int fd, int64_t offset, char* buf, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, buf + done, count - done, off_t(offset + int64_t(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool HasHighBytes(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

}  // namespace

TFileViewer::TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::string_view fileName)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evMouseWheel;
    ReadFile(fileName);
}

TFileViewer::~TFileViewer() { Close(); }

void TFileViewer::Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
}

void TFileViewer::Fail() {
    Close();
    IsValid = false;
    ErrorText = "Cannot open file " + FileNameForScreen(FileName);
    SetLimit(int(std::min(ErrorText.size(), MaxLineWidth)), 1);
    ScrollTo(0, 0);
    DrawView();
}

void TFileViewer::ReadFile(std::string_view fileName) {
    Close();
    FileName = std::string(fileName);
    ErrorText.clear();
    IsValid = true;
    Marks.assign(1, TMark{0, 0});
    KnownLines = ScanOffset = 0;
    ScanColumn = Longest = 0;
    ScanDone = true;
    Utf8 = -1;
    CacheFirst = -1;
    Cache.clear();

    // Only a regular file: a pipe or a device would hold the program (OpenFile.h).
    int err = 0;
    Fd = OpenRegularFile(FileName, O_RDONLY, err);
    struct stat st;
    if (Fd < 0 || ::fstat(Fd, &st) != 0) {
        Fail();
        return;
    }
    FileSize = int64_t(st.st_size);
    KnownLines = FileSize > 0 ? 1 : 0;
    ScanDone = FileSize == 0;
    DecideEncoding(0);
    Extending = true;
    ScanUntil(2 * int64_t(std::max(Size.Y, 1)));
    SetLimit(int(Longest), int(std::min<int64_t>(KnownLines, INT32_MAX)));
    Extending = false;
    ScrollTo(0, 0);
    DrawView();
}

void TFileViewer::DecideEncoding(int64_t offset) {
    if (Utf8 >= 0 || Fd < 0) return;
    std::string sample(size_t(kChunk), '\0');
    sample.resize(ReadAt(Fd, offset, sample.data(), sample.size()));
    // A sample cut inside a character would look like something else.
    size_t nl = sample.rfind('\n');
    if (offset + int64_t(sample.size()) < FileSize && nl != std::string::npos) sample.resize(nl);
    if (!HasHighBytes(sample)) return;
    Utf8 = LooksLikeUtf8(sample) ? 1 : 0;
}

void TFileViewer::ScanUntil(int64_t lines) {
    if (ScanDone || Fd < 0) return;
    std::vector<char> buf(kChunk);
    while (!ScanDone && KnownLines <= lines) {
        size_t got = ReadAt(Fd, ScanOffset, buf.data(), std::min<int64_t>(int64_t(kChunk), FileSize - ScanOffset));
        if (got == 0) {
            ScanDone = true;   // the end, or the file became shorter
            break;
        }
        for (size_t i = 0; i < got; ++i) {
            const auto b = uint8_t(buf[i]);
            if (b == '\n') {
                Longest = std::max(Longest, ScanColumn);
                ScanColumn = 0;
                const int64_t start = ScanOffset + int64_t(i) + 1;
                if (start >= FileSize) continue;
                const TMark& last = Marks.back();
                if (KnownLines - last.Line >= kMarkLines || start - last.Offset >= kMarkBytes)
                    Marks.push_back(TMark{KnownLines, start});
                ++KnownLines;
            } else if (ScanColumn < MaxLineWidth) {
                if (b == '\t') ScanColumn = std::min(MaxLineWidth, (ScanColumn / 8 + 1) * 8);
                else if (b != '\r' && (Utf8 == 0 || (b & 0xC0) != 0x80)) ++ScanColumn;
            }
        }
        ScanOffset += int64_t(got);
        if (ScanOffset >= FileSize) ScanDone = true;
    }
    if (ScanDone) Longest = std::max(Longest, ScanColumn);
}

void TFileViewer::Extend() {
    if (!IsValid || ScanDone || Extending) return;
    Extending = true;
    const bool atBottom = VScrollBar && VScrollBar->Value >= VScrollBar->Max;
    ScanUntil(atBottom ? INT64_MAX : int64_t(Delta.Y) + 2 * int64_t(std::max(Size.Y, 1)));
    SetLimit(int(Longest), int(std::min<int64_t>(KnownLines, INT32_MAX)));
    if (atBottom && VScrollBar) ScrollTo(Delta.X, VScrollBar->Max);
    Extending = false;
}

std::vector<std::string> TFileViewer::ReadLines(int64_t first, int count) {
    std::vector<std::string> out;
    if (Fd < 0 || count <= 0 || first >= KnownLines) return out;
    auto m = std::upper_bound(Marks.begin(), Marks.end(), first,
                              [](int64_t line, const TMark& mk) { return line < mk.Line; });
    --m;
    int64_t line = m->Line, offset = m->Offset;
    std::vector<char> buf(kChunk);
    std::string bytes;
    bool keeping = line >= first;
    while (int(out.size()) < count && line < KnownLines && offset < FileSize) {
        size_t got = ReadAt(Fd, offset, buf.data(), std::min<int64_t>(int64_t(kChunk), FileSize - offset));
        if (got == 0) break;
        size_t i = 0;
        while (i < got && int(out.size()) < count) {
            const char* nl = static_cast<const char*>(std::memchr(buf.data() + i, '\n', got - i));
            size_t end = nl ? size_t(nl - buf.data()) : got;
            if (keeping && bytes.size() < kMaxLineBytes)
                bytes.append(buf.data() + i, std::min(end - i, kMaxLineBytes - bytes.size()));
            i = end;
            if (!nl) break;
            ++i;
            if (keeping) {
                out.push_back(std::move(bytes));
                bytes.clear();
            }
            ++line;
            keeping = line >= first;
        }
        offset += int64_t(got);
    }
    if (keeping && int(out.size()) < count && line < KnownLines) out.push_back(std::move(bytes));
    for (std::string& text : out) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (Utf8 < 0 && HasHighBytes(text)) DecideEncoding(m->Offset);
        if (Utf8 == 1) text = Utf8ToCp866Text(text);
        text = ExpandTabs(text, MaxLineWidth);
    }
    return out;
}

std::string TFileViewer::Line(int64_t i) {
    std::vector<std::string> lines = ReadLines(i, 1);
    return lines.empty() ? std::string() : std::move(lines[0]);
}

void TFileViewer::ScrollDraw() {
    TScroller::ScrollDraw();
    Extend();
}

void TFileViewer::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    Extend();
}

void TFileViewer::Draw() {
    uint8_t color = uint8_t(GetColor(1));
    if (IsValid && (CacheFirst != Delta.Y || int(Cache.size()) < std::min<int64_t>(Size.Y, KnownLines - Delta.Y))) {
        Cache = ReadLines(Delta.Y, Size.Y);
        CacheFirst = Delta.Y;
    }
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, Size.X);
        std::string_view text;
        if (!IsValid)
            text = y == 0 && Delta.Y == 0 ? std::string_view(ErrorText) : std::string_view();
        else if (size_t(y) < Cache.size())
            text = Cache[size_t(y)];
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
    : TWindow(bounds, FileNameForScreen(fileName), number) {
    Options |= ofTileable;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = &Insert(std::make_unique<TFileViewer>(r, h, v, fileName));
}
