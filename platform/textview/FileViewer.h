#pragma once
// The text file viewer: TFileViewer scrolls over the lines of a file both ways;
// TFileWindow is a window titled with the file's name around it, with scroll bars.
//
// The file is read whole when the viewer is made, tabs expanded to every eighth
// column; a UTF-8 file is shown in code page 866 (core/TextEncoding.h). A file that cannot
// be read shows "Cannot open file " and its name, and makes the viewer not valid: the
// check that a program runs before inserting it (ValidView) tells the user so in a
// message box and the window is not shown.
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

class TFileViewer : public TScroller {
public:
    TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                std::string_view fileName);

    std::string FileName;
    std::vector<std::string> FileLines;
    bool IsValid = true;
    std::string ErrorText;   // what the viewer says when the file could not be read

    // Reads the file again (or another one) and shows it from the top.
    void ReadFile(std::string_view fileName);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;

    // A longer line is cut there: nothing scrolls further.
    static constexpr size_t MaxLineWidth = 32767;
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
