#pragma once
// The demonstration recorder and player. Every run of the designer either records
// what the user does into "molddemo.dat" or plays that file back as if the user were
// typing, paced in idle passes of the event loop and calibrated to the machine.
//
// The file is a sequence of 13-byte records: the idle passes before the event
// (32-bit), the shift-state byte that went with it, and the 8-byte event record.
// What is recorded is the user's input as it arrives, before the status line turns
// keys into commands, and it is played back at the same place: so every key replays
// through the status line as it was pressed, and nothing that the program puts back
// into the queue (a menu's command, a reopened menu) is recorded a second time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"

class TStream;

constexpr size_t DemoRecordSize = 13;

// The 8-byte event record as the file holds it.
void EncodeDemoEvent(const TEvent& e, uint8_t out[8]);
// False for a record no recording could hold: an unknown kind, or a mouse position
// off a screen of this size. Commands come back without their info pointer, which
// pointed into the recording run.
bool DecodeDemoEvent(const uint8_t in[8], TPoint screenSize, TEvent& e);

class TDemoRecorder {
public:
    // Plays nothing and records nothing: a playback of a missing file.
    TDemoRecorder();
    // Records into path ("write" on the command line) or plays it back. The file stays
    // open until Close.
    TDemoRecorder(bool record, const std::string& path = "molddemo.dat");
    ~TDemoRecorder();
    TDemoRecorder(const TDemoRecorder&) = delete;
    TDemoRecorder& operator=(const TDemoRecorder&) = delete;

    bool PlaybackMode = true;
    // Recording: idle passes since the last recorded event; playback: idle passes left
    // before the next event is injected.
    int32_t DemoDelay = 0;
    // The shift-state byte of the event recorded or injected last.
    uint8_t DemoShift = 0;
    // A button went down and its release has not been recorded yet.
    bool MouseHeld = false;
    double DemoRate = 1.0;
    int16_t IdleCount = 0;
    uint8_t TickPhase = 0;
    bool CalibrationCounting = false;
    bool DemoRunning = false;
    // Playback met the end of the file or a damaged record: nothing more is injected.
    bool PlaybackEnded = false;
    // While held nothing is injected: the program waits for the user's own input.
    bool Held = false;
    // Whether what the program does now may come from the recording rather than from
    // the user: a playback that has not ended, or one whose last event is the latest
    // input.
    bool Driving() const { return PlaybackMode && (!PlaybackEnded || LastInjected); }
    // Ends the playback: nothing more is injected.
    void StopPlayback() { EndPlayback(); }
    // Why the file did not open (an errno or errNotRegularFile; a playback of a file
    // that is not there is no error), 0 when it did.
    int OpenError = 0;

    // After the application object exists: playback waits for its calibration.
    void AfterAppInit();
    // Closes the file, writing out what is buffered.
    void Close();

    // The application's hooks. Idle counts the passes; InputEvent sees each event of
    // the user's input (and each empty one) before the status line does, records it or
    // puts the next recorded one in place of an empty one; HandleEvent takes the clock
    // ticks of the calibration and says so.
    void Idle();
    void InputEvent(TEvent& e, TPoint screenSize);
    bool HandleEvent(TEvent& e);

    // Writes out what the recording run holds; safe to call from a signal handler. The
    // recording run calls it on every signal that ends the program, a crash's too, then
    // hands the signal on to the handler that was there before.
    static void FlushForSignal();

    // The recording run's file: its own buffer over a plain descriptor.
    struct TRecordFile;

private:
    void Inject(TEvent& e, TPoint screenSize);
    void Record(const TEvent& e);
    void EndPlayback();

    // The latest input event was injected.
    bool LastInjected = false;
    std::unique_ptr<TRecordFile> Rec;
    std::unique_ptr<TStream> Player;
};
