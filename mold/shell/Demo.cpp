#include "mold/shell/Demo.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "mold/shell/Commands.h"
#include "platform/core/Commands.h"
#include "platform/core/Endian.h"
#include "platform/host/ShiftState.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/OpenFile.h"

// The recording side keeps its own buffer over a plain descriptor, so that a signal
// can still write it out.
struct TDemoRecorder::TRecordFile {
    int Fd = -1;
    uint8_t Buf[1024];
    volatile size_t Used = 0;

    int Error = 0;
    explicit TRecordFile(const std::string& path) {
        // Only a regular file: a pipe would hold the start for ever (OpenFile.h).
        Fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, Error, 0644);
    }
    ~TRecordFile() { Close(); }
    static void WriteAll(int fd, const uint8_t* p, size_t n) {
        while (n > 0) {
            ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return;   // a full disk or a lost file: recording goes on silently
            p += w;
            n -= size_t(w);
        }
    }
    void Flush() {
        if (Fd < 0) return;
        size_t n = Used;
        Used = 0;
        WriteAll(Fd, Buf, n);
    }
    void Put(const uint8_t* p, size_t n) {
        if (Fd < 0) return;
        if (Used + n > sizeof Buf) Flush();
        std::memcpy(Buf + Used, p, n);
        Used = Used + n;
    }
    void Close() {
        Flush();
        if (Fd >= 0) ::close(Fd);
        Fd = -1;
    }
};

namespace {

// The file of the recording run, for the signal handler.
TDemoRecorder::TRecordFile* volatile SignalFile = nullptr;

// Every signal that ends the program, a crash's too: what was recorded is written out
// before the handler that was there (the terminal driver's, which gives the terminal
// back) takes over.
constexpr int kSignals[] = {SIGHUP, SIGINT,  SIGQUIT, SIGTERM, SIGSEGV, SIGBUS,    SIGABRT, SIGILL,  SIGFPE,
                            SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
struct sigaction OldActions[kSignalCount];
struct sigaction OurAction;

void OnSignal(int sig) {
    const int savedErrno = errno;
    TDemoRecorder::FlushForSignal();
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != sig) continue;
        sigaction(sig, &OldActions[i], nullptr);
        // Delivered now, to that handler, not once this one returns: a crash would
        // otherwise fault again first.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(sig);
        // That handler let the program go on (a Ctrl+C meant for a child shell): this
        // one stays in front of it.
        sigaction(sig, &OurAction, nullptr);
    }
    errno = savedErrno;
}

// Puts the handler in front of each signal's, unless it is there already.
void CatchSignals() {
    std::memset(&OurAction, 0, sizeof OurAction);
    OurAction.sa_handler = OnSignal;
    sigemptyset(&OurAction.sa_mask);
    // On the terminal driver's stack for signals where there is one: a stack that ran
    // out is a crash too.
    OurAction.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction now;
        if (sigaction(kSignals[i], nullptr, &now) != 0 || now.sa_handler == OnSignal) continue;
        // A signal ignored when we started (nohup) stays ignored.
        if (now.sa_handler == SIG_IGN && !(now.sa_flags & SA_SIGINFO)) continue;
        OldActions[i] = now;
        sigaction(kSignals[i], &OurAction, nullptr);
    }
}

// Puts back the handlers that were there before, unless another came since.
void ReleaseSignals() {
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction now;
        if (sigaction(kSignals[i], nullptr, &now) == 0 && now.sa_handler == OnSignal)
            sigaction(kSignals[i], &OldActions[i], nullptr);
    }
}

// Commands recorded when they come as input (a program's own commands never do).
bool IsRecordedCommand(uint16_t command) {
    // By the low byte, as the recorder always compared them.
    switch (command & 0xFF) {
        case cmQuit: case cmMenu: case cmClose: case cmResize: case cmHelp: case cmNewForm:
        case cmSaveFormFile: case cmLoadFormFile: case cmMoveItem: case cmDesktopColor: case cmAnimate:
        case cmEndAnimate:
            return true;
        default:
            return false;
    }
}

constexpr uint8_t ModifierKeys = kbRightShift | kbLeftShift | kbCtrlShift | kbAltShift;

}  // namespace

void EncodeDemoEvent(const TEvent& e, uint8_t out[8]) {
    std::memset(out, 0, 8);
    PutLE16(out, e.What);
    if (e.What & evMouse) {
        out[2] = e.Mouse.Buttons;
        out[3] = e.Mouse.Double ? 1 : 0;
        PutLE16(out + 4, uint16_t(int16_t(e.Mouse.Where.X)));
        PutLE16(out + 6, uint16_t(int16_t(e.Mouse.Where.Y)));
    } else if (e.What == evKeyDown) {
        PutLE16(out + 2, e.Key.KeyCode);
    } else if (e.What & evMessage) {
        PutLE16(out + 2, e.Message.Command);
        PutLE32(out + 4, uint32_t(uintptr_t(e.Message.InfoPtr)));
    }
}

bool DecodeDemoEvent(const uint8_t in[8], TPoint screen, TEvent& e) {
    e = TEvent();
    e.What = GetLE16(in);
    switch (e.What) {
        case evMouseDown: case evMouseUp: case evMouseMove: case evMouseAuto: {
            e.Mouse.Buttons = in[2];
            e.Mouse.Double = in[3] != 0;
            e.Mouse.Where.X = int16_t(GetLE16(in + 4));
            e.Mouse.Where.Y = int16_t(GetLE16(in + 6));
            TRect r(0, 0, screen.X, screen.Y);
            return r.Contains(e.Mouse.Where);
        }
        case evKeyDown:
            e.Key.KeyCode = GetLE16(in + 2);
            return true;
        case evCommand:
        case evBroadcast:
            e.Message.Command = GetLE16(in + 2);
            e.Message.InfoPtr = nullptr;
            return true;
        default:
            e.What = evNothing;
            return false;
    }
}

TDemoRecorder::TDemoRecorder() { PlaybackEnded = true; }

TDemoRecorder::TDemoRecorder(bool record, const std::string& path) {
    PlaybackMode = !record;
    if (PlaybackMode) {
        auto s = std::make_unique<TBufStream>(path, stOpen, 1024);
        if (!s->Ok()) s = std::make_unique<TBufStream>(path, stOpenRead, 1024);
        // A missing file is a run without a demonstration; anything else is worth a word.
        if (!s->Ok() && s->ErrorInfo != ENOENT) OpenError = s->ErrorInfo;
        Player = std::move(s);
        DemoDelay = Player->ReadI32();
        if (!Player->Ok()) EndPlayback();
    } else {
        DemoDelay = 0;
        Rec = std::make_unique<TRecordFile>(path);
        OpenError = Rec->Error;
        SignalFile = Rec.get();
        CatchSignals();
        CalibrationCounting = true;
        DemoRunning = true;
    }
}

TDemoRecorder::~TDemoRecorder() { Close(); }

void TDemoRecorder::AfterAppInit() {
    if (!PlaybackMode) return;
    CalibrationCounting = false;
    DemoRunning = false;
    IdleCount = 0;
    DemoRate = 1.0;
}

void TDemoRecorder::Close() {
    Player.reset();
    if (Rec && SignalFile == Rec.get()) {
        SignalFile = nullptr;
        ReleaseSignals();
    }
    Rec.reset();
}

void TDemoRecorder::FlushForSignal() {
    if (TRecordFile* f = SignalFile) f->Flush();
}

void TDemoRecorder::EndPlayback() {
    PlaybackEnded = true;
    DemoDelay = 0;
}

void TDemoRecorder::Idle() {
    if (DemoRunning) {
        if (PlaybackMode)
            --DemoDelay;
        else
            ++DemoDelay;
    } else if (CalibrationCounting) {
        ++IdleCount;
    }
}

void TDemoRecorder::InputEvent(TEvent& e, TPoint screenSize) {
    if ((e.What & evMouse) && e.Mouse.Buttons != 0) MouseHeld = true;
    if (e.What == evNothing) {
        if (PlaybackMode && DemoDelay < 0 && !PlaybackEnded && !Held) Inject(e, screenSize);
    } else {
        LastInjected = false;
        if (!PlaybackMode) Record(e);
    }
}

void TDemoRecorder::Inject(TEvent& e, TPoint screenSize) {
    uint8_t rec[9];   // the shift byte and the event; the delay of the next follows
    Player->Read(rec, sizeof rec);
    TEvent injected;
    if (!Player->Ok() || !DecodeDemoEvent(rec + 1, screenSize, injected)) {
        // The end of the file, or a record no recording made: playback ends quietly.
        EndPlayback();
        return;
    }
    // The shift keys go with the event as with the byte: a drag reads them from either.
    DemoShift = rec[0];
    SetShiftState(DemoShift);
    if (injected.What & evMouse) injected.Mouse.Shift = uint8_t(DemoShift & ModifierKeys);
    if (injected.What == evKeyDown) injected.Key.Shift = uint8_t(DemoShift & ModifierKeys);
    e = injected;
    LastInjected = true;
    int32_t next = Player->ReadI32();
    // The last record has no delay after it.
    DemoDelay = Player->Ok() ? int32_t(std::lround(next * DemoRate)) : 0;
    if (!Player->Ok()) PlaybackEnded = true;
}

void TDemoRecorder::Record(const TEvent& e) {
    const bool mouse = (e.What & evMouse) != 0;
    if (!(e.What == evKeyDown || (mouse && MouseHeld) ||
          (e.What == evCommand && IsRecordedCommand(e.Message.Command))))
        return;
    // The byte as this event left it: its own shift keys and the lock states.
    DemoShift = GetShiftState();
    uint8_t rec[DemoRecordSize];
    PutLE32(rec, uint32_t(DemoDelay));
    rec[4] = DemoShift;
    EncodeDemoEvent(e, rec + 5);
    if (Rec) Rec->Put(rec, sizeof rec);
    DemoDelay = 0;
    if (mouse && e.Mouse.Buttons == 0) MouseHeld = false;
}

bool TDemoRecorder::HandleEvent(TEvent& e) {
    if (DemoRunning || e.What != evBroadcast || e.Message.Command != cmClockTick) return false;
    if (TickPhase == 0) {
        TickPhase = 1;
    } else if (!CalibrationCounting) {
        CalibrationCounting = true;
    } else {
        DemoRunning = true;
        DemoRate = IdleCount / 450.0;
    }
    e.What = evNothing;
    return true;
}
