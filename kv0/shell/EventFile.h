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
//   caption TEXT              a caption to show; UTF-8 of characters that code page
//                             866 has, where \n breaks a line, \c centres the line it
//                             begins and \\ is a backslash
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
    // Files on disk; null when the file cannot be created or opened (error gets the
    // error number: OpenFile.h). Only regular files are taken.
    static std::unique_ptr<TEventFile> Create(const std::string& name);
    static std::unique_ptr<TEventFile> Open(const std::string& name, int* error = nullptr);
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

// The tutorial below the program directory, the DOS way.
inline constexpr std::string_view TutorialFile = "Tut\\Tutor.evt";

// directory + name + ".evt", whatever extension was typed.
std::string EventFileName(std::string_view chosen);
// The full name of the tutorial file: the one found below the program directory,
// else the name it would have there.
std::string TutorialFileName();
// The same for a program in dir.
std::string TutorialFileNameIn(const std::string& dir);

class TProgram;
class TCompilerStatusLine;

// The recording and the playback of events: the application owns one and hands it
// each event it fetches.
class TEventRecorder {
public:
    TEventRecorder();
    // A recording in progress is closed, so that what it holds is saved.
    ~TEventRecorder();
    TEventRecorder(const TEventRecorder&) = delete;
    TEventRecorder& operator=(const TEventRecorder&) = delete;

    bool Recording = false;
    bool Playing = false;
    // The file being recorded into, and the one being played back; null when there is
    // none. They are apart so that a recording started during a playback does not take
    // the place of the file played.
    std::unique_ptr<TEventFile> RecordFile;
    std::unique_ptr<TEventFile> PlayFile;
    // The event most recently read for replay.
    TEvent ReplayBuffer;
    // Entries replayed one per this many empty polls (below 0 read as 1), the empty
    // polls left before the next, and whether replayed mouse events sound.
    int16_t PlaybackDelay = 20;
    int16_t PlaybackCountdown = 1;
    uint16_t SoundOn = 0;
    // Made anew at each start of a playback: the captions it has shown, and where the
    // user interrupted it.
    std::unique_ptr<TCollectionOf<std::string>> PlaybackCaptions;
    std::unique_ptr<TCollectionOf<TInterruption>> PlaybackInterruptions;
    // The application's status line.
    TCompilerStatusLine* SavedStatusLine = nullptr;
    // A caption is up and the playback waits for it.
    bool CaptionShown = false;
    // Questions up that only the user may answer (TUserQuestion).
    int UserQuestions = 0;
    // The program's recorder: the one made last, while it lives (then the one before it
    // again). A program abandoned in the middle of a modal run keeps its recorder alive,
    // and the next program's must still be the one its questions hold.
    static TEventRecorder* Program();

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

    // The Events menu: start or stop a recording (file dialog "SaveEvents"); play a file
    // chosen in the dialog "PlayEvents", or the tutorial.
    void SaveEventsCommand();
    void PlayEventsCommand(bool tutorial);

    // The writer of one polled event, the reader of the next entry (an event, or a
    // caption when caption comes back non-empty), the caption display, the end of a
    // playback (closes the file, Playing false) and the user's interruption of one.
    void WriteEventEntry(const TEvent& event);
    bool ReadEventEntry(TEvent& buffer, std::string& caption);
    void ShowCaption(std::string_view caption);
    void EndPlayback();
    void InterruptPlayback();
    // The user's key or click during a playback: the interruption routine, run with
    // Playing false; afterwards Playing tells whether the playback goes on.
    void OfferToStop();

    // The program's next event, as the program itself fetches it; while recording,
    // status line keys and clicks are not turned into commands on the way (the
    // status line does so once the event is handled), so that they are recorded as
    // the user gave them.
    void Fetch(TProgram& app, TEvent& event);
    // One poll of the event loop during a playback (after the event was fetched;
    // pending tells whether it was a put-back one): interruption, pacing and the next
    // entry, which is put back and fetched again, so that it takes the normal path.
    void PlaybackPoll(TProgram& app, TEvent& event, bool pending);

private:
    void ClosePlayback();
};

// While it lives, a question is up that only the user may answer (whether files may be
// replaced): a playback holds its own events, and the user's keys and clicks are the
// answer, not an interruption.
class TUserQuestion {
public:
    TUserQuestion();
    ~TUserQuestion();
    TUserQuestion(const TUserQuestion&) = delete;
    TUserQuestion& operator=(const TUserQuestion&) = delete;

private:
    TEventRecorder* recorder_;
};
