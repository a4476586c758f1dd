#pragma once
// The PC speaker. Terminals have only a bell, so every tone is logged (tests read
// the log) and a tone of BellMinMs or more rings the program's terminal bell (its
// driver's, HostDriver.h).
#include <vector>

struct TTone {
    int Hz = 0;
    int Ms = 0;
    bool operator==(const TTone&) const = default;
};

constexpr int BellMinMs = 50;
// The longest a single Delay sleeps in a real run.
constexpr int MaxDelayMs = 1000;

// Starts a tone (0 Hz is silence); a tone already sounding ends first.
void Sound(int hz);
// Ends the tone: it goes into the log with the time delayed while it sounded.
void NoSound();
// Waits ms milliseconds (at most MaxDelayMs) through the program's driver
// (HostDriver.h); a headless run does not wait, but a sounding tone still counts the
// full time.
void Delay(int ms);
// Sound, Delay, NoSound.
void Tone(int hz, int ms);

std::vector<TTone> SpeakerLog();
void ClearSpeakerLog();
