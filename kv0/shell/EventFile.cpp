#include "kv0/shell/EventFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <vector>

#include "kv0/shell/CaptionBox.h"
#include "kv0/shell/CleanString.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/HelpScope.h"
#include "kv0/shell/Overlaid.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/stream/OpenFile.h"
#include "platform/stream/StdFile.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/ProgramDir.h"
#include "platform/host/Speaker.h"

namespace {

std::string R(std::u8string_view s) { return Cp866(s); }

struct TMouseWord {
    std::string_view Word;
    uint16_t What;
};
constexpr TMouseWord MouseWords[] = {
    {"down", evMouseDown}, {"up", evMouseUp}, {"move", evMouseMove}, {"auto", evMouseAuto}};

constexpr int MaxCoord = 32767;

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) w.push_back(s.substr(start, i - start));
    }
    return w;
}

bool Number(std::string_view s, long lo, long hi, long& value, int base = 10) {
    if (s.empty()) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [end, ec] = std::from_chars(first, last, value, base);
    return ec == std::errc() && end == last && value >= lo && value <= hi;
}

bool Blank(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    return i == std::string_view::npos || line[i] == '#';
}

bool Fail(std::string& error, std::string_view why) {
    error = why;
    return false;
}

// The caption text of the file (UTF-8 with escapes) as code page 866. A character the
// code page has no byte for is refused rather than lost: the caption would not say
// what was written.
bool DecodeCaption(std::string_view text, std::string& caption, std::string& error) {
    caption.clear();
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\\') {
            if (++i == text.size()) return Fail(error, R(u8"пояснение кончается знаком \\"));
            switch (text[i++]) {
                case 'n': caption += '\r'; break;
                case 'c': caption += '\x03'; break;
                case '\\': caption += '\\'; break;
                default: return Fail(error, R(u8"в пояснении неизвестный знак после \\"));
            }
            continue;
        }
        size_t at = i;
        char32_t u = DecodeUtf8(text, i);
        int b = u < 0x20 || u == 0x7F ? int(u) : UnicodeToCp866(u);
        if (u == 0xFFFD && text.substr(at, i - at) != "\xEF\xBF\xBD")
            return Fail(error, R(u8"пояснение не в кодировке UTF-8"));
        if (b < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(u));
            return Fail(error, R(u8"знака ") + code + R(u8" нет в кодовой странице 866"));
        }
        // The screen shows no byte 0, and written out it would not read back.
        if (b != 0) caption += char(b);
    }
    if (caption.empty()) return Fail(error, R(u8"пустое пояснение"));
    return true;
}

}  // namespace

std::string FormatEventLine(const TEvent& e) {
    char buf[64];
    if (e.What == evKeyDown) {
        std::snprintf(buf, sizeof buf, "key %04X", unsigned(e.Key.KeyCode));
        return buf;
    }
    for (const auto& m : MouseWords) {
        if (e.What == m.What) {
            std::snprintf(buf, sizeof buf, "%s %d %d %u%s", std::string(m.Word).c_str(), e.Mouse.Where.X,
                          e.Mouse.Where.Y, unsigned(e.Mouse.Buttons), e.Mouse.Double ? " double" : "");
            return buf;
        }
    }
    if (e.What == evMouseWheel) {
        std::snprintf(buf, sizeof buf, "wheel %d %d %d", e.Mouse.Where.X, e.Mouse.Where.Y, int(e.Mouse.Wheel));
        return buf;
    }
    return {};
}

std::string FormatCaptionLine(std::string_view caption) {
    std::string out = "caption ";
    for (char c : caption) {
        if (c == '\r') out += "\\n";
        else if (c == '\x03') out += "\\c";
        else if (c == '\\') out += "\\\\";
        else out += Cp866ToUtf8(std::string_view(&c, 1));
    }
    return out;
}

bool ParseEventLine(std::string_view line, TEvent& event, std::string& caption, std::string& error) {
    event = TEvent{};
    caption.clear();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return Fail(error, R(u8"пустая строка"));
    line.remove_prefix(start);
    if (line.starts_with("caption") && (line.size() == 7 || line[7] == ' ' || line[7] == '\t')) {
        std::string_view text = line.substr(std::min<size_t>(line.size(), 8));
        return DecodeCaption(text, caption, error);
    }
    std::vector<std::string_view> w = Words(line);
    long a = 0, b = 0, c = 0;
    if (w[0] == "key") {
        if (w.size() != 2 || w[1].size() > 4 || !Number(w[1], 1, 0xFFFF, a, 16))
            return Fail(error, R(u8"у клавиши один код, до четырёх шестнадцатеричных цифр"));
        event = TEvent::KeyDown(TKeyCode(a));
        return true;
    }
    for (const auto& m : MouseWords) {
        if (w[0] != m.Word) continue;
        bool dbl = w.size() == 5 && w[4] == "double";
        if ((w.size() != 4 && !dbl) || !Number(w[1], 0, MaxCoord, a) || !Number(w[2], 0, MaxCoord, b) ||
            !Number(w[3], 0, 7, c))
            return Fail(error, R(u8"у мыши X, Y и кнопки (от 0 до 7), за ними может быть \"double\""));
        event = TEvent::MouseEv(m.What, TPoint{int(a), int(b)}, uint8_t(c), dbl);
        return true;
    }
    if (w[0] == "wheel") {
        if (w.size() != 4 || !Number(w[1], 0, MaxCoord, a) || !Number(w[2], 0, MaxCoord, b) ||
            !Number(w[3], -1, 1, c) || c == 0)
            return Fail(error, R(u8"у колеса X, Y и -1 или 1"));
        event = TEvent::MouseEv(evMouseWheel, TPoint{int(a), int(b)}, 0);
        event.Mouse.Wheel = int8_t(c);
        return true;
    }
    if (w[0] == "command") {
        if (w.size() != 2 || !Number(w[1], 1, 0xFFFF, a)) return Fail(error, R(u8"у команды её номер"));
        event = TEvent::Command(evCommand, uint16_t(a));
        return true;
    }
    return Fail(error, R(u8"неизвестная запись"));
}

// ---------------------------------------------------------------- TEventFile

TEventFile::TEventFile(std::unique_ptr<std::istream> in, std::string name)
    : Name(std::move(name)), In(std::move(in)) {}
TEventFile::TEventFile(std::unique_ptr<std::ostream> out, std::string name)
    : Name(std::move(name)), Out(std::move(out)) {}
TEventFile::~TEventFile() = default;

std::unique_ptr<TEventFile> TEventFile::Create(const std::string& name) {
    // Only a regular file: a pipe or a device would hold the program (OpenFile.h).
    int err = 0;
    std::unique_ptr<std::ostream> out = CreateOutputFile(name, err);
    if (!out || !*out) return nullptr;
    auto f = std::make_unique<TEventFile>(std::unique_ptr<std::ostream>(std::move(out)), name);
    *f->Out << "# kv0 events\n";
    if (!*f->Out) return nullptr;
    return f;
}

std::unique_ptr<TEventFile> TEventFile::Open(const std::string& name, int* error) {
    int err = 0;
    std::unique_ptr<std::istream> in = OpenInputFile(name, err);
    if (error) *error = err;
    if (!in || !*in) return nullptr;
    return std::make_unique<TEventFile>(std::unique_ptr<std::istream>(std::move(in)), name);
}

bool TEventFile::ReadLine() {
    Next.clear();
    NextTooLong = false;
    if (!In || !*In) return false;
    std::streambuf* sb = In->rdbuf();
    if (!sb) return false;
    bool any = false;
    for (;;) {
        int c;
        try {
            c = sb->sbumpc();
        } catch (...) {
            In->setstate(std::ios::badbit);
            return false;
        }
        if (c == std::char_traits<char>::eof()) {
            In->setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // A line too long is read to its end but not kept.
        if (Next.size() < MaxEventLine) Next += char(c);
        else NextTooLong = true;
    }
    if (!any) return false;
    if (!Next.empty() && Next.back() == '\r') Next.pop_back();
    ++Line;
    return true;
}

bool TEventFile::AtEnd() {
    for (;;) {
        if (!HaveNext) {
            if (!ReadLine()) return true;
            HaveNext = true;
        }
        if (NextTooLong || !Blank(Next)) return false;
        HaveNext = false;
    }
}

bool TEventFile::Read(TEvent& event, std::string& caption) {
    event = TEvent{};
    caption.clear();
    if (AtEnd()) {
        Error = R(u8"записей больше нет");
        return false;
    }
    HaveNext = false;
    std::string why;
    if (NextTooLong) why = R(u8"слишком длинная строка");
    else if (ParseEventLine(Next, event, caption, why)) return true;
    event = TEvent{};
    caption.clear();
    Error = R(u8"строка ") + std::to_string(Line) + ": " + why;
    return false;
}

bool TEventFile::Write(const TEvent& event) {
    if (!Out) return false;
    std::string line = FormatEventLine(event);
    if (!line.empty()) *Out << line << '\n';
    return bool(*Out);
}

bool TEventFile::WriteCaption(std::string_view caption) {
    if (!Out) return false;
    if (caption.empty()) return true;
    *Out << FormatCaptionLine(caption) << '\n';
    return bool(*Out);
}

bool TEventFile::Close() {
    bool ok = true;
    if (Out) {
        Out->flush();
        ok = bool(*Out);
        if (auto* f = dynamic_cast<TFileOStream*>(Out.get())) ok = f->Close() && ok;
        Out.reset();
    }
    In.reset();
    return ok;
}

// ---------------------------------------------------------------- the routines

std::string EventFileName(std::string_view chosen) {
    size_t slash = chosen.find_last_of('/');
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    size_t dot = chosen.find_last_of('.');
    std::string_view stem = chosen;
    if (dot != std::string_view::npos && dot > nameStart) stem = chosen.substr(0, dot);
    return std::string(stem) + ".evt";
}

void TEventRecorder::ResetPlaybackCountdown() {
    if (PlaybackDelay < 0) PlaybackDelay = 1;
    PlaybackCountdown = PlaybackDelay;
}

namespace {

void FileMessage(std::u8string_view first, const std::string& name, const std::string& last) {
    std::string text = "\x03" + R(first) + "\r\x03" + FileNameForScreen(name);
    if (!last.empty()) text += "\r\x03" + last;
    // Wide enough for the whole name where the screen allows: it is the one line
    // that says which file is meant.
    MessageBoxFitted(text, mfError | mfOKButton);
}

}  // namespace

namespace {
// Every recorder alive, the last made last.
std::vector<TEventRecorder*>& LiveRecorders() {
    static std::vector<TEventRecorder*> live;
    return live;
}
}  // namespace

TEventRecorder* TEventRecorder::Program() {
    const auto& live = LiveRecorders();
    return live.empty() ? nullptr : live.back();
}

TEventRecorder::TEventRecorder() { LiveRecorders().push_back(this); }

TEventRecorder::~TEventRecorder() {
    if (Recording && RecordFile) RecordFile->Close();
    std::erase(LiveRecorders(), this);
}

TUserQuestion::TUserQuestion() : recorder_(TEventRecorder::Program()) {
    if (recorder_) ++recorder_->UserQuestions;
}

TUserQuestion::~TUserQuestion() {
    if (recorder_ && TEventRecorder::Program() == recorder_) --recorder_->UserQuestions;
}

// Ends a playback without a word: the file goes, Playing false, the pointer hidden.
void TEventRecorder::ClosePlayback() {
    if (PlayFile) {
        PlayFile->Close();
        PlayFile.reset();
    }
    Playing = false;
    if (Application) Application->HideMousePointer();
}

namespace {

void PlayTone(uint16_t what) {
    switch (what) {
        case evMouseAuto: Tone(1440, 1); break;
        case evMouseMove: Tone(800, 1); break;
        case evMouseDown: Tone(440, 3); break;
        case evMouseUp: Tone(640, 1); break;
        default: break;
    }
}

}  // namespace

bool TEventRecorder::StartRecording(const std::string& name) {
    StopRecording();
    auto f = TEventFile::Create(name);
    if (!f) {
        FileMessage(u8"Не удалось создать файл :", name, "");
        return false;
    }
    RecordFile = std::move(f);
    Recording = true;
    return true;
}

bool TEventRecorder::StopRecording() {
    if (!Recording) return true;
    Recording = false;
    bool ok = true;
    std::string name;
    if (RecordFile) {
        name = RecordFile->Name;
        ok = RecordFile->Close();
        RecordFile.reset();
    }
    if (!ok) {
        THelpScope help(cmSaveEvents);
        FileMessage(u8"Ошибка записи файла :", name, "");
    }
    return ok;
}

bool TEventRecorder::StartPlayback(const std::string& name) {
    StopRecording();
    PlaybackCaptions = std::make_unique<TCollectionOf<std::string>>(10, 3);
    PlaybackInterruptions = std::make_unique<TCollectionOf<TInterruption>>(3, 3);
    if (Playing) ClosePlayback();
    int err = 0;
    PlayFile = TEventFile::Open(name, &err);
    if (!PlayFile) {
        switch (FileProblem(err)) {
            case TFileProblem::NotRegular:
            case TFileProblem::IsDirectory:
                FileMessage(u8"Файл :", name, R(u8"не обычный файл: его не читаем"));
                break;
            case TFileProblem::NoPermission: FileMessage(u8"Нет доступа к файлу :", name, ""); break;
            default: FileMessage(u8"Файла :", name, R(u8"нет")); break;
        }
        return false;
    }
    ResetPlaybackCountdown();
    Playing = true;
    return true;
}

std::string TutorialFileName() { return TutorialFileNameIn(ProgramDir()); }

std::string TutorialFileNameIn(const std::string& dir) {
    std::string found = dir.empty() ? std::string() : FindDataFileIn(dir, "kv0", TutorialFile);
    if (!found.empty()) return found;
    std::string rel(TutorialFile);
    std::replace(rel.begin(), rel.end(), '\\', '/');
    // Blanks are kept: directories on this system may well have them.
    return CleanString(dir.empty() ? rel : dir + "/" + rel, csNoControl);
}

namespace {

// The file dialog of the Events menu on the desktop; empty when cancelled.
std::string ChooseEventFile(std::string_view title) {
    if (!DeskTop || !Application) return {};
    std::unique_ptr<TFileDialog> d =
        Application->ValidView(NewFileDialog("*.evt", title, "~N~ame", fdOpenButton | fdHelpButton, 100));
    if (!d || DeskTop->ExecView(d.get()) == cmCancel) return {};
    return d->GetFileName();
}

}  // namespace

void TEventRecorder::SaveEventsCommand() {
    if (Recording) {
        StopRecording();
        return;
    }
    std::string chosen = ChooseEventFile("SaveEvents");
    if (chosen.empty()) return;
    StartRecording(EventFileName(chosen));
}

void TEventRecorder::PlayEventsCommand(bool tutorial) {
    StopRecording();
    std::string name;
    if (tutorial) {
        name = TutorialFileName();
    } else {
        std::string chosen = ChooseEventFile("PlayEvents");
        if (chosen.empty()) return;
        name = EventFileName(chosen);
    }
    StartPlayback(name);
}

void TEventRecorder::WriteEventEntry(const TEvent& event) {
    if (!Recording || !RecordFile) return;
    if (!RecordFile->Write(event)) {
        // Nothing more would reach the file either: stop now and say so.
        StopRecording();
    }
}

bool TEventRecorder::ReadEventEntry(TEvent& buffer, std::string& caption) {
    if (!PlayFile) {
        buffer = TEvent{};
        caption.clear();
        return false;
    }
    return PlayFile->Read(buffer, caption);
}

void TEventRecorder::ShowCaption(std::string_view caption) {
    if (PlaybackCaptions) PlaybackCaptions->Insert(std::string(caption));
    if (!Application || CaptionShown) return;
    // The playback waits while the caption is read; its box takes the keys and clicks.
    CaptionShown = true;
    TCaptionBox box(caption, *this);
    Application->ExecView(&box);
    CaptionShown = false;
}

void TEventRecorder::EndPlayback() { ClosePlayback(); }

void TEventRecorder::InterruptPlayback() {
    if (PlaybackInterruptions && PlayFile)
        PlaybackInterruptions->Insert(
            TInterruption{PlayFile->Line, Application ? uint32_t(Application->IdleCount) : 0u});
    THelpScope help(cmPlayEvents);
    // Above a menu or a caption that may be open.
    if (MessageBox(R(u8"\x03Прервать воспроизведение ?"), mfConfirmation | mfYesButton | mfNoButton | mfInsertInApp) ==
        cmYes)
        EndPlayback();
}

void TEventRecorder::OfferToStop() {
    Playing = false;
    InterruptPlayback();
    // The routine may have ended the playback; then it stays ended.
    Playing = PlayFile != nullptr;
}

void TEventRecorder::Fetch(TProgram& app, TEvent& event) {
    if (SavedStatusLine) SavedStatusLine->Deferred = Recording;
    app.TProgram::GetEvent(event);
    if (SavedStatusLine) SavedStatusLine->Deferred = false;
}

void TEventRecorder::PlaybackPoll(TProgram& app, TEvent& event, bool pending) {
    // Without a file there is nothing to pace (the flag alone lights the lamp); a
    // caption, or a question for the user alone, is waited for.
    if (CaptionShown || UserQuestions > 0 || !PlayFile) return;
    if (!pending && (event.What == evMouseDown || (event.What == evKeyDown && event.Key.KeyCode != kbEnter))) {
        OfferToStop();
        event.What = evNothing;
        if (!Playing) return;
    }
    if (event.What == evNothing) --PlaybackCountdown;
    else ResetPlaybackCountdown();
    // Below zero too: a delay of 0 would otherwise never come round again.
    if (PlaybackCountdown > 0) return;
    if (PlayFile->AtEnd()) {
        EndPlayback();
        event.What = evNothing;
        return;
    }
    std::string caption;
    if (!ReadEventEntry(ReplayBuffer, caption)) {
        std::string name = PlayFile->Name, why = PlayFile->Error;
        EndPlayback();
        event.What = evNothing;
        THelpScope help(cmPlayEvents);
        FileMessage(u8"Испорченный файл событий :", name, why);
        return;
    }
    if (!caption.empty()) {
        ShowCaption(caption);
    } else {
        event = ReplayBuffer;
        if (event.What & evMouse) {
            if (TProgram::MousePresent) app.SetMousePointer(event.Mouse.Where);
            if (SoundOn) PlayTone(event.What);
        }
        app.PutEvent(event);
        Fetch(app, event);
    }
    if (Playing) ResetPlaybackCountdown();
}
