#pragma once
// The text file viewer: TFileViewer scrolls over the lines of a file both ways;
// TFileWindow is a window titled with the file's name around it, with scroll bars.
//
// The file stays open while the viewer shows it, and is read only as far as the
// viewer needs: the lines shown come from an index of line starts (one mark every
// 1024 lines or 64 KB) that grows as the view moves down, a page ahead of the window;
// going to the end reads to the end. So a file of any size opens at once and costs
// memory in proportion to what is shown. Tabs are expanded to every eighth column, a
// line is cut at MaxLineWidth characters; a UTF-8 file is shown in code page 866
// (core/TextEncoding.h), decided on the first 64 KB that hold bytes above 0x7F.
//
// A file that cannot be read (missing, a directory, a pipe or a device) shows
// "Cannot open file " and its name, and makes the viewer not valid: the check that a
// program runs before inserting it (ValidView) tells the user so in a message box and
// the window is not shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

class TFileViewer : public TScroller {
public:
    TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                std::string_view fileName);
    ~TFileViewer() override;
    TFileViewer(const TFileViewer&) = delete;
    TFileViewer& operator=(const TFileViewer&) = delete;

    std::string FileName;
    bool IsValid = true;
    std::string ErrorText;   // what the viewer says when the file could not be read

    // Reads the file again (or another one) and shows it from the top.
    void ReadFile(std::string_view fileName);
    // The lines whose start the index knows so far, and whether it has seen the end.
    int64_t LinesKnown() const { return KnownLines; }
    bool AtEnd() const { return ScanDone; }
    // Line i (from 0) as it is shown: code page 866, tabs expanded; empty past the end.
    std::string Line(int64_t i);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void ScrollDraw() override;
    void ChangeBounds(const TRect& bounds) override;
    bool Valid(uint16_t command) override;

    // A longer line is cut there: nothing scrolls further.
    static constexpr size_t MaxLineWidth = 32767;

private:
    struct TMark {
        int64_t Line, Offset;
    };
    int Fd = -1;
    int64_t FileSize = 0;
    std::vector<TMark> Marks;   // Marks[0] is line 0 at offset 0
    int64_t KnownLines = 0;
    int64_t ScanOffset = 0;     // bytes the index has looked at
    bool ScanDone = true;
    size_t ScanColumn = 0;      // the width of the line being scanned
    size_t Longest = 0;
    int Utf8 = -1;              // -1 until bytes above 0x7F have been seen
    bool Extending = false;
    // The lines last shown, from CacheFirst.
    int64_t CacheFirst = -1;
    std::vector<std::string> Cache;

    void Close();
    void Fail();
    // Reads on until the index knows more than lines lines, or the file ends.
    void ScanUntil(int64_t lines);
    // Keeps the index a page ahead of the window (to the end when the bar is there).
    void Extend();
    void DecideEncoding(int64_t offset);
    // count lines from first, as shown.
    std::vector<std::string> ReadLines(int64_t first, int count);
};

class TFileWindow : public TWindow {
public:
    // Fills the desktop.
    explicit TFileWindow(std::string_view fileName);
    TFileWindow(const TRect& bounds, std::string_view fileName, int16_t number);

    TFileViewer* Viewer = nullptr;

    // The number the next window of the first constructor gets (1, 2, ...).
    static int16_t NextNumber;
};
