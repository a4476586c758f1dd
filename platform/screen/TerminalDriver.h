#pragma once
// The driver for a real terminal: raw mode, the alternate screen, xterm-style keys and
// SGR mouse reports in, frames out in one write each, and the terminal always given
// back as it was: on Close, at exit, on a fatal signal, around a stop (Ctrl+Z) and
// around a child process. One TerminalDriver can be open at a time.
#include <cstdint>
#include <string>
#include "platform/screen/Driver.h"
#include "platform/screen/TermInput.h"
#include "platform/screen/TermOutput.h"

class TerminalDriver : public TDriver {
public:
    struct TOptions {
        // Ctrl+Z (byte 0x1A, with the terminal's own signal keys off) stops the program
        // as a shell job; when false it arrives as the key kbCtrlZ.
        bool CtrlZSuspends = true;
        // Synchronized output around large frames: -1 decides from the terminal, 0 off, 1 on.
        int SyncOutput = -1;
        // The cursor placed after characters of ambiguous width: -1 decides from the
        // locale (East Asian locales draw them two cells wide), 0 off, 1 on.
        int AnchorAmbiguous = -1;
    };

    TerminalDriver() = default;
    explicit TerminalDriver(const TOptions& options) : Opt(options) {}
    ~TerminalDriver() override;
    TerminalDriver(const TerminalDriver&) = delete;
    TerminalDriver& operator=(const TerminalDriver&) = delete;

    // False when there is no terminal or another TerminalDriver is open.
    bool Open() override;
    void Close() override;
    bool IsOpen() const { return Opened; }

    TPoint Size() const override { return CurSize; }
    bool TakeResize(TPoint& newSize) override;
    // A timeout of 0 only looks; a negative one waits until something comes.
    bool WaitEvent(TEvent& ev, int64_t timeoutUs) override;
    void Flush(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) override;
    void Invalidate() override { Output.Invalidate(); }
    int64_t NowUs() override;
    void Bell() override;
    // Asks the terminal for rows lines (CSI 8;rows;cols t) and waits briefly for it to
    // follow; false under tmux, screen and the Linux console, which don't.
    bool SetRows(int rows) override;
    void Suspend() override;
    void Resume() override;

private:
    TOptions Opt;
    bool Opened = false;
    bool Suspended = false;      // given away by Suspend
    bool Dead = false;           // the terminal went away
    bool OwnFd = false;          // the descriptors are our own /dev/tty
    int InFd = -1, OutFd = -1;
    int SavedInFlags = 0, SavedOutFlags = 0;
    bool LinuxConsole = false;
    bool ResizePending = false;
    bool ResizeReported = false;
    TPoint CurSize{80, 25};
    int OriginalRows = 0;        // the rows before SetRows changed them, 0 when unchanged
    TTermInput Input;
    TTermOutput Output;
    std::string OutBuf;

    void EnterMode();
    void LeaveMode();
    void HandleSignals();
    bool QuerySize(TPoint& size) const;
    void UpdateSize();
    void Write(std::string_view bytes);
    void ReadInput();
    bool PopEvent(TEvent& ev);
    void StopAsJob();
    std::string RestoreSequence() const;
};
