#pragma once
// The demonstration recorder and player. Every run of the designer either records
// what the user does into "molddemo.dat" or plays that file back as if the user were
// typing, paced in idle passes of the event loop and calibrated to the machine.
//
// The file is a sequence of 13-byte records: the idle passes before the event
// (32-bit), the shift-state byte, and the 8-byte event record.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"

class TStream;

constexpr uint16_t cmClockTick = 215;
constexpr size_t DemoRecordSize = 13;

struct TDemoState {
    bool PlaybackMode = true;
    int32_t DemoDelay = 0;
    uint8_t DemoShift = 0;
    bool MouseHeld = false;
    double DemoRate = 1.0;
    int16_t IdleCount = 0;
    uint8_t TickPhase = 0;
    bool CalibrationCounting = false;
    bool DemoRunning = false;
    // Playback met the end of the file or a damaged record: nothing more is injected.
    bool PlaybackEnded = false;
};

extern TDemoState Demo;

// The 8-byte event record as the file holds it.
void EncodeDemoEvent(const TEvent& e, uint8_t out[8]);
// False for a record no recording could hold: an unknown kind, or a mouse position
// off a screen of this size. Commands come back without their info pointer, which
// pointed into the recording run.
bool DecodeDemoEvent(const uint8_t in[8], TPoint screenSize, TEvent& e);

// Start-up: chooses recording ("write" as the first argument, exactly) or playback and
// opens the file in the current directory (or at path).
void DemoStart(bool record, const std::string& path = "molddemo.dat");
// After the application object exists: playback waits for its calibration.
void DemoAfterAppInit();
// Closes the file, writing out what is buffered.
void DemoClose();

// The three hooks of the application object.
void DemoIdle();
void DemoGetEvent(TEvent& e, TPoint screenSize);
// Calibration on clock ticks while playback has not started; true when it took the event.
bool DemoHandleEvent(TEvent& e);

// Writes out what the recorder holds; safe to call from a signal handler.
void DemoFlushForSignal();
