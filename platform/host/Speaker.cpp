#include "platform/host/Speaker.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/host/HostDriver.h"
#include "platform/screen/Driver.h"

namespace {

struct TSpeaker {
    std::mutex M;
    std::vector<TTone> Log;
    int Hz = 0;         // sounding now; 0 silent
    long long Ms = 0;   // delayed while sounding
};

TSpeaker& Speaker() {
    static TSpeaker s;
    return s;
}

// Ends the sounding tone; true when it should ring the bell. The lock is held.
bool EndTone(TSpeaker& s) {
    if (s.Hz == 0) return false;
    int ms = s.Ms > 0x7FFFFFFF ? 0x7FFFFFFF : int(s.Ms);
    s.Log.push_back({s.Hz, ms});
    s.Hz = 0;
    s.Ms = 0;
    return ms >= BellMinMs;
}

void Ring(bool ring) {
    TDriver* d = HostDriver();
    if (ring && d) d->Bell();
}

}  // namespace

void Sound(int hz) {
    TSpeaker& s = Speaker();
    bool ring;
    {
        std::lock_guard<std::mutex> l(s.M);
        ring = EndTone(s);
        s.Hz = hz > 0 ? hz : 0;
    }
    Ring(ring);
}

void NoSound() {
    TSpeaker& s = Speaker();
    bool ring;
    {
        std::lock_guard<std::mutex> l(s.M);
        ring = EndTone(s);
    }
    Ring(ring);
}

void Delay(int ms) {
    if (ms <= 0) return;
    TSpeaker& s = Speaker();
    {
        std::lock_guard<std::mutex> l(s.M);
        if (s.Hz) s.Ms += ms;
    }
    int wait = ms < MaxDelayMs ? ms : MaxDelayMs;
    if (TDriver* d = HostDriver())
        d->Sleep(wait);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

void Tone(int hz, int ms) {
    Sound(hz);
    Delay(ms);
    NoSound();
}

std::vector<TTone> SpeakerLog() {
    TSpeaker& s = Speaker();
    std::lock_guard<std::mutex> l(s.M);
    return s.Log;
}

void ClearSpeakerLog() {
    TSpeaker& s = Speaker();
    std::lock_guard<std::mutex> l(s.M);
    s.Log.clear();
}
