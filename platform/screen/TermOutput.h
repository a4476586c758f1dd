#pragma once
// Turns frames into the bytes that bring a terminal from what it shows to the new frame:
// only the cells that changed, a cursor move only where the next cell isn't where the
// cursor already is (and then the shortest that gets there), a colour change only where
// the attribute changes, characters as UTF-8. Expects autowrap off (so the bottom-right
// cell never scrolls). No output of its own.
#include <cstdint>
#include <string>
#include "platform/screen/Driver.h"
#include "platform/screen/Screen.h"

struct TTermOutputOptions {
    // Wraps a frame that changes many rows or cells in synchronized output, so the
    // terminal shows it whole; a small change goes out bare.
    bool SyncOutput = false;
    // Places the cursor explicitly after a run of characters of ambiguous East Asian width
    // (box drawing, Cyrillic, some graphics), which East Asian locales show two cells wide.
    bool AnchorAmbiguous = false;
    // The Linux console sets the cursor shape with its own sequence.
    bool LinuxCursor = false;
};

class TTermOutput {
public:
    TTermOutputOptions Options;

    TTermOutput() = default;
    explicit TTermOutput(const TTermOutputOptions& options) : Options(options) {}

    // Appends to out what brings the terminal to frame, with the cursor at cursor in
    // shape (hidden for TCursorShape::Hidden or a place outside the frame).
    // A frame of another size than the last one is painted whole.
    void Encode(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape,
                std::string& out);
    std::string Encode(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) {
        std::string out;
        Encode(frame, cursor, shape, out);
        return out;
    }
    // Appends the whole of the last frame again, for a terminal that lost it.
    void Repaint(std::string& out);
    // What the terminal shows is unknown: the next frame clears it and paints every cell.
    void Invalidate();
    // The last frame encoded.
    const TScreenBuffer& Shown() const { return Prev; }
    // Whether the last frame was large enough to be wrapped in synchronized output.
    bool LastWrapped() const { return Wrapped; }

    // True for the code page 866 bytes whose characters have ambiguous East Asian width.
    static bool IsAmbiguous(uint8_t ch);
    // A frame is wrapped in synchronized output when it changes this many rows, or more
    // cells than a row holds.
    static constexpr int SyncRows = 3;

private:
    TScreenBuffer Prev;
    bool Valid = false;
    int CurX = -1, CurY = -1;    // the terminal's cursor, -1 when unknown
    bool Uncertain = false;      // the cursor follows characters of ambiguous width
    int Pen = -1;                // the attribute the terminal writes with, -1 unknown
    int CursorOn = -1;           // the cursor shown (1), hidden (0), unknown (-1)
    int ShapeShown = -1;
    TPoint LastCursor{-1, -1};
    TCursorShape LastShape = TCursorShape::Hidden;
    bool Wrapped = false;

    struct Bytes;
    bool Ambiguous(uint8_t ch) const { return Options.AnchorAmbiguous && IsAmbiguous(ch); }
    int RewriteCost(const TScreenBuffer& f, int from, int x, int y, int limit) const;
    void MoveTo(const TScreenBuffer& f, int x, int y, bool forCursor, Bytes& out);
    void PutCell(TCell c, int x, int w, Bytes& out);
    void SetPen(uint8_t attr, Bytes& out);
};
