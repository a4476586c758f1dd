#pragma once
// The event file of a recording or a playback, the text form of its entries, and the
// operations of the Events menu that start and stop them.
//
// One entry a line; blank lines and lines that begin with '#' are skipped:
//   key 1C0D                 a key press, its BIOS code in hex
//   down X Y BUTTONS [double] mouse press at screen cell X, Y; "up", "move" and
//                             "auto" (a held button repeating) alike
//   wheel X Y DIR             the wheel turned up (-1) or down (1)
//   command N                 a command, without a message pointer
//   caption TEXT              a caption to show; UTF-8, where \n breaks a line,
//                             \c centres the line it begins and \\ is a backslash
// Words are separated by blanks; numbers are decimal.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/stream/Collection.h"
#include "platform/stream/Stream.h"

// Longest line read; a longer one makes the file damaged.
constexpr size_t MaxEventLine = 1024;

class TEventFile {
public:
    // Files on disk; null when the file cannot be created or opened.
    static std::unique_ptr<TEventFile> Create(const std::string& name);
    static std::unique_ptr<TEventFile> Open(const std::string& name);
    // Reads entries from any stream (tests, fuzzing).
    explicit TEventFile(std::unique_ptr<std::istream> in, std::string name = {});
    explicit TEventFile(std::unique_ptr<std::ostream> out, std::string name = {});
    ~TEventFile();

    // Passes over blank and comment lines; true when no entry follows or the file
    // cannot be read.
    bool AtEnd();
    // The next entry: the event, or a caption when caption comes back non-empty.
    // False when the line is damaged; Error says why and where.
    bool Read(TEvent& event, std::string& caption);
    // Writes key and mouse events and skips the others; false on a write error.
    bool Write(const TEvent& event);
    bool WriteCaption(std::string_view caption);
    // Flushes and closes; false when something written did not reach the file.
    bool Close();

    std::string Name;
    std::string Error;
    // Lines read so far.
    int Line = 0;

private:
    std::unique_ptr<std::istream> In;
    std::unique_ptr<std::ostream> Out;
    std::string Next;
    bool HaveNext = false;
    bool NextTooLong = false;
    bool ReadLine();
};

// The line an event is written as; empty for the events not written (nothing,
// commands and broadcasts, which the replayed keys and clicks bring about again).
std::string FormatEventLine(const TEvent& event);
// The line of a caption (code page 866 text).
std::string FormatCaptionLine(std::string_view caption);
// Parses one line that is not blank or a comment; false with the reason in error.
bool ParseEventLine(std::string_view line, TEvent& event, std::string& caption, std::string& error);

// The file being recorded into, and the one being played back; null when there is
// none. They are apart so that a recording started during a playback does not take
// the place of the file played.
extern std::unique_ptr<TEventFile> RecordFile;
extern std::unique_ptr<TEventFile> PlayFile;
// The event most recently read for replay.
extern TEvent ReplayBuffer;
// Empty polls left before the next entry.
extern int16_t PlaybackCountdown;
// Where the user interrupted a playback: the line last read and the idle pass.
struct TInterruption {
    int32_t Line = 0;
    uint32_t Poll = 0;
};
template <>
struct TItemIO<TInterruption> {
    static constexpr int MinSize = 8;
    static void Read(TStream& s, TInterruption& item) {
        item.Line = int32_t(s.ReadU32());
        item.Poll = s.ReadU32();
    }
    static void Write(TStream& s, const TInterruption& item) {
        s.WriteU32(uint32_t(item.Line));
        s.WriteU32(item.Poll);
    }
};

// Made anew at each start of a playback: the captions it has shown, and where the
// user interrupted it.
extern std::unique_ptr<TCollectionOf<std::string>> PlaybackCaptions;
extern std::unique_ptr<TCollectionOf<TInterruption>> PlaybackInterruptions;

// The tutorial below the program directory, the DOS way.
inline constexpr std::string_view TutorialFile = "Tut\\Tutor.evt";

// directory + name + ".evt", whatever extension was typed.
std::string EventFileName(std::string_view chosen);
// PlaybackDelay below 0 becomes 1; the countdown starts again from it.
void ResetPlaybackCountdown();

// Starts a recording into name (a recording in progress ends first); false (and a
// message) when the file cannot be made.
bool StartRecording(const std::string& name);
// Ends the recording in progress, if any; false (and a message) when the file could
// not be written whole.
bool StopRecording();
// Stops a recording, ends a playback in progress and plays name; false (and the
// message "Файла :" / name / "нет") when it cannot be opened.
bool StartPlayback(const std::string& name);
// The full name of the tutorial file: the one found below the program directory,
// else the name it would have there.
std::string TutorialFileName();
// The same for a program in dir.
std::string TutorialFileNameIn(const std::string& dir);

// The Events menu: start or stop a recording (file dialog "SaveEvents"); play a file
// chosen in the dialog "PlayEvents", or the tutorial.
void SaveEventsCommand();
void PlayEventsCommand(bool tutorial);

// One poll of the event loop during a playback (after the event was fetched; pending
// tells whether it was a put-back one): interruption, pacing and the next entry.
class TProgram;
void PlaybackPoll(TProgram& app, TEvent& event, bool pending);
