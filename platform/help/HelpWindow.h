#pragma once
// The help window: THelpViewer shows one topic of a help file, wrapped to its width,
// with its cross references highlighted; THelpWindow is the "Help" window around it.
//
// Keys of the viewer: Tab and Shift+Tab select the next and previous cross reference,
// Enter follows the selected one, Alt+F1 goes back to the topic shown before; the
// arrows and pages scroll (through the scroll bars). A click selects a reference, a
// double click follows it. Esc closes the window.
#include <string>
#include <memory>
#include <vector>

#include "platform/help/HelpFile.h"
#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

class THelpViewer : public TScroller {
public:
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                std::unique_ptr<THelpFile> hFile, uint16_t context);

    std::unique_ptr<THelpFile> HFile;
    std::unique_ptr<THelpTopic> Topic;
    uint16_t Context = 0;   // the help context of the topic shown
    int Selected = 0;       // the selected cross reference from 1; 0 when there is none

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Shows another topic; the one shown now can be gone back to.
    void SwitchToTopic(uint16_t context);
    // Shows the topic shown before, where it was left; false when there is none.
    bool GoBack();
    int HistoryDepth() const { return int(History.size()); }
    // The cross reference under a point of the view, from 1; 0 when none.
    int CrossRefAt(TPoint local) const;

    static constexpr int MaxHistory = 64;

private:
    struct TVisit {
        uint16_t Context;
        TPoint Delta;
        int Selected;
    };
    std::vector<TVisit> History;
    void ShowTopic(uint16_t context, TPoint delta, int selected);
    void UpdateLimit();
    void MakeSelectVisible();
};

class THelpWindow : public TWindow {
public:
    // A 50x18 window, centred where it is inserted, on the help file's topic for context.
    THelpWindow(std::unique_ptr<THelpFile> hFile, uint16_t context);

    THelpViewer* Viewer = nullptr;

    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
};

// A help window on the help file at fileName for the context; null when the file
// can't be opened or holds no undamaged help file (the caller shows its own message).
// The caller owns the window: a raw pointer still, as the programs take it.
THelpWindow* OpenHelpWindow(const std::string& fileName, uint16_t context);
