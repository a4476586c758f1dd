#include "mold/shell/Demo.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/app/EventQueue.h"
#include "platform/core/Endian.h"
#include "platform/stream/FileStream.h"

TDemoState Demo;

namespace {

// The recording side keeps its own buffer over a plain descriptor, so that a signal
// can still write it out.
struct Recorder {
    int Fd = -1;
    uint8_t Buf[1024];
    volatile size_t Used = 0;

    void Open(const std::string& path) {
        Fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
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

Recorder Rec;
std::unique_ptr<TStream> Player;

struct sigaction OldActions[4];
constexpr int kSignals[4] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void OnSignal(int sig) {
    DemoFlushForSignal();
    // Hand on to whoever was there before (the terminal driver restores the terminal).
    for (int i = 0; i < 4; ++i) {
        if (kSignals[i] != sig) continue;
        sigaction(sig, &OldActions[i], nullptr);
    }
    raise(sig);
}

void CatchSignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 4; ++i) sigaction(kSignals[i], &sa, &OldActions[i]);
}

bool IsRecordedCommand(uint16_t command) {
    switch (command & 0xFF) {
        case 1: case 3: case 4: case 6: case 9: case 101: case 102: case 104: case 124: case 128:
        case 204: case 205:
            return true;
        default:
            return false;
    }
}

// Stops the playback for good: no further shift states, events or delays.
void EndPlayback() {
    Demo.PlaybackEnded = true;
    Demo.DemoDelay = 0;
}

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

void DemoStart(bool record, const std::string& path) {
    Demo = TDemoState();
    Demo.PlaybackMode = !record;
    if (Demo.PlaybackMode) {
        auto s = std::make_unique<TBufStream>(path, stOpen, 1024);
        if (!s->Ok()) s = std::make_unique<TBufStream>(path, stOpenRead, 1024);
        Player = std::move(s);
        Demo.DemoDelay = Player->ReadI32();
        if (!Player->Ok()) EndPlayback();
    } else {
        Demo.DemoDelay = 0;
        Rec.Open(path);
        CatchSignals();
        Demo.CalibrationCounting = true;
        Demo.DemoRunning = true;
    }
}

void DemoAfterAppInit() {
    if (!Demo.PlaybackMode) return;
    Demo.CalibrationCounting = false;
    Demo.DemoRunning = false;
    Demo.IdleCount = 0;
    Demo.DemoRate = 1.0;
}

void DemoClose() {
    Player.reset();
    Rec.Close();
}

void DemoFlushForSignal() { Rec.Flush(); }

void DemoIdle() {
    if (Demo.DemoRunning) {
        if (Demo.PlaybackMode) {
            --Demo.DemoDelay;
        } else {
            ++Demo.DemoDelay;
            Demo.DemoShift = ShiftState;
        }
    } else if (Demo.CalibrationCounting) {
        ++Demo.IdleCount;
    }
}

void DemoGetEvent(TEvent& e, TPoint screenSize) {
    if ((e.What & evMouse) && e.Mouse.Buttons != 0) Demo.MouseHeld = true;

    if (e.What == evNothing && Demo.PlaybackMode && Demo.DemoDelay < 0 && !Demo.PlaybackEnded) {
        uint8_t rec[9];   // the shift byte and the event; the delay of the next follows
        Player->Read(rec, sizeof rec);
        TEvent injected;
        if (!Player->Ok() || !DecodeDemoEvent(rec + 1, screenSize, injected)) {
            // The end of the file, or a record no recording made: playback ends quietly.
            EndPlayback();
            return;
        }
        Demo.DemoShift = rec[0];
        ShiftState = Demo.DemoShift;
        e = injected;
        int32_t next = Player->ReadI32();
        // The last record has no delay after it.
        Demo.DemoDelay = Player->Ok() ? int32_t(std::lround(next * Demo.DemoRate)) : 0;
        if (!Player->Ok()) Demo.PlaybackEnded = true;
        return;
    }

    if (e.What != evNothing && !Demo.PlaybackMode) {
        bool mouse = (e.What & evMouse) != 0;
        if (e.What == evKeyDown || (mouse && Demo.MouseHeld) ||
            (e.What == evCommand && IsRecordedCommand(e.Message.Command))) {
            uint8_t rec[DemoRecordSize];
            PutLE32(rec, uint32_t(Demo.DemoDelay));
            rec[4] = Demo.DemoShift;
            EncodeDemoEvent(e, rec + 5);
            Rec.Put(rec, sizeof rec);
            Demo.DemoDelay = 0;
            if (mouse && e.Mouse.Buttons == 0) Demo.MouseHeld = false;
        }
    }
}

bool DemoHandleEvent(TEvent& e) {
    if (Demo.DemoRunning || e.What != evBroadcast || e.Message.Command != cmClockTick) return false;
    if (Demo.TickPhase == 0) {
        Demo.TickPhase = 1;
    } else if (!Demo.CalibrationCounting) {
        Demo.CalibrationCounting = true;
    } else {
        Demo.DemoRunning = true;
        Demo.DemoRate = Demo.IdleCount / 450.0;
    }
    e.What = evNothing;
    return true;
}
