#pragma once
// THistory: the "▐↓▌" button beside an input line. Down in the line or a click opens
// a window listing the line's history; the string chosen goes into the line. The
// line's text is recorded when it loses the focus and when a button is pressed
// (cmRecordHistory).
#include <string>

#include "platform/views/ListViewer.h"
#include "platform/views/Window.h"

class TInputLine;

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, uint16_t aHistoryId);

    uint16_t HistoryId = 0;

    const TPalette* GetPalette() const override;
    std::string GetText(int item, int maxLen) override;
    // Enter or a double click choose (cmOK), Esc cancels.
    void HandleEvent(TEvent& event) override;
    // The width of the longest string of the list.
    int HistoryWidth() const;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, uint16_t historyId);

    THistoryViewer* Viewer = nullptr;

    const TPalette* GetPalette() const override;
    // The focused string.
    virtual std::string GetSelection();
    virtual void InitViewer(uint16_t historyId);
};

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, uint16_t aHistoryId);
    // After the view part: the linked line as a peer index (16-bit), then HistoryId.
    explicit THistory(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored history) ----
    TInputLine* Link = nullptr;
    uint16_t HistoryId = 0;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
    virtual void RecordHistory(const std::string& s);

private:
    bool LinkAlive() const;
};
