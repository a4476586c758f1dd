#pragma once
// Turns what a terminal sends into key and mouse events: xterm-style key sequences
// (and the variants of VTE, konsole, kitty, alacritty, tmux, screen, rxvt and the Linux
// console) into BIOS key codes, UTF-8 text into code page 866 characters, SGR mouse
// reports into raw mouse events, bracketed paste into characters marked Pasted. What the
// terminal sends that is no key (answers to queries, string sequences, kitty's key
// releases) is read to its end and dropped.
// Bytes and time in, events out; no input or output of its own.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include "platform/core/Event.h"

class TTermInput {
public:
    // How long an incomplete input waits for the rest: a lone Esc, and a started sequence.
    static constexpr int64_t EscTimeoutUs = 50'000;
    static constexpr int64_t SeqTimeoutUs = 150'000;
    // A paste gives at most this many characters (an input line holds 255); the rest
    // is dropped, so that a huge clipboard never floods the queue.
    static constexpr size_t MaxPasteChars = 4096;

    // Takes bytes that arrived at nowUs. What waited past its time is resolved first.
    void Feed(std::string_view bytes, int64_t nowUs);
    // Resolves what waits for more bytes once its time has come: a lone Esc becomes the
    // Esc key, Esc Esc two of them; a sequence left unfinished is given back as what was
    // typed (Esc [ 1 1 is Alt+[ and "11").
    void Timeout(int64_t nowUs);
    // Resolves everything that waits, now.
    void Flush();
    // When Timeout has work to do (microseconds, the clock Feed was given), or -1.
    int64_t Deadline() const;

    bool HasEvent() const { return !Events.empty(); }
    // Takes the oldest event; false when there is none.
    bool TakeEvent(TEvent& ev);
    // Forgets partial input, pasting and the mouse buttons held (after the terminal
    // was given away and taken back).
    void Reset();

private:
    std::string Buf;                 // bytes not yet resolved
    int64_t PendingSince = 0;        // arrival of the latest of them
    std::deque<TEvent> Events;
    bool InPaste = false;
    // Pasted lines are joined by one blank: a line break waits for the text after it.
    bool PasteBreak = false;
    size_t PasteCount = 0;
    bool SkipCsi = false;            // inside an overlong sequence, dropping to its end
    bool SkipString = false;         // inside an overlong string sequence, the same
    uint8_t Held = 0;                // mouse buttons held
    TPoint LastMouse{-1, -1};
    uint8_t LastMouseButtons = 0;

    void Parse(bool force);
    size_t ParsePaste(std::string_view s, bool force);
    size_t ParseOne(std::string_view s, bool force, bool& needMore);
    size_t ParseEsc(std::string_view s, bool force, bool& needMore, bool alt);
    size_t ParseCsi(std::string_view s, bool force, bool& needMore, bool alt);
    size_t ParseLinuxFKey(std::string_view s, bool force, bool& needMore, bool alt);
    size_t ParseLegacyMouse(std::string_view s, bool force, bool& needMore, bool alt);
    struct Csi;
    enum class Scan : uint8_t;
    static Scan ScanCsi(std::string_view s, Csi& c, size_t& len);
    void CsiEvent(const Csi& c, bool alt);
    void CsiFinalKey(const Csi& c, int extra);
    void CsiTildeKey(const Csi& c, int extra);
    size_t ParseString(std::string_view s, bool force, bool& needMore);
    size_t GiveBack(std::string_view s, bool force, bool& needMore, bool alt);
    size_t SkipStringBytes(std::string_view s);
    size_t ParseSs3(std::string_view s, bool force, bool& needMore, bool alt);
    size_t ParseText(std::string_view s, bool force, bool& needMore, bool alt);
    void PasteText(std::string_view s);
    void PasteChar(uint8_t c);
    void Mouse(int b, int x, int y, bool release, bool legacy);
    void Key(TKeyCode code, uint8_t shift);
};
