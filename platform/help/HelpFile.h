#pragma once
// The help file: topics found by help context number, in the library's format.
//
//   offset 0   LongInt 0x46484246 ("FBHF"), LongInt file size - 8, LongInt IndexPos
//   offset 12  the topics, each written with Put (THelpTopic, type 10000)
//   IndexPos   the index, written with Put (THelpIndex, type 10001), last in the file
//
// A topic: Integer paragraph count; each paragraph Integer Size, Boolean Wrap and Size
// bytes of text; then Integer NumRefs and NumRefs x {Word Ref, Integer Offset, Byte
// Length}. Offset is the 1-based position of the reference's first character in the
// topic's text (all paragraphs one after another). Inside a paragraph a line that
// wraps ends with a blank, one that does not with CR (13).
//
// The index: Word Used, Word Size, Size context Words (ascending), Size LongInt
// positions; the Size - Used unused slots are 0xFF bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/stream/Stream.h"

inline constexpr uint32_t HelpFileMagic = 0x46484246;   // "FBHF"
inline constexpr uint16_t HelpTopicType = 10000, HelpIndexType = 10001;
inline constexpr const char* NoHelpText = "No help available in this context.";

struct TParagraph {
    std::string Text;
    bool Wrap = false;
};

struct TCrossRef {
    uint16_t Ref = 0;      // the help context of the topic it leads to
    int16_t Offset = 0;    // 1-based position in the topic's text
    uint8_t Length = 0;
};

// One page of help. Its lines depend on the width it is laid out for (SetWidth).
class THelpTopic : public TStreamable {
public:
    THelpTopic() = default;
    explicit THelpTopic(TStream& s);
    void Store(TStream& s) const override;

    void AddParagraph(std::string text, bool wrap);
    void AddCrossRef(TCrossRef ref);
    const std::vector<TParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<TCrossRef>& CrossRefs() const { return refs_; }
    // The length of the whole text, all paragraphs together.
    int TextLength() const { return textLength_; }

    // ---- the lines at a width ----
    void SetWidth(int width);
    int Width() const { return width_; }
    int NumLines() const;
    // Line 0 is the first; a line outside the topic is empty.
    std::string GetLine(int line) const;
    // The 0-based position in the topic's text of the line's first character.
    int LineStart(int line) const;
    int LongestLine() const;

    int NumCrossRefs() const { return int(refs_.size()); }
    // Where reference i begins: column and line (both from 0).
    void GetCrossRef(int i, TPoint& loc, uint8_t& length, uint16_t& ref) const;

private:
    struct TLine {
        int Start = 0;   // position in the topic's text
        int Len = 0;
    };
    void Layout() const;

    std::vector<TParagraph> paragraphs_;
    std::vector<TCrossRef> refs_;
    int textLength_ = 0;
    int width_ = 78;
    mutable std::vector<TLine> lines_;
    mutable bool laidOut_ = false;
};

// Context numbers and where their topics are.
class THelpIndex : public TStreamable {
public:
    THelpIndex() = default;
    explicit THelpIndex(TStream& s);
    void Store(TStream& s) const override;

    // The position of the context's own topic; -1 when the index does not hold it.
    int32_t Position(uint16_t context) const;
    // Enters or moves a context.
    void Add(uint16_t context, int32_t position);
    int Used() const { return int(contexts_.size()); }
    uint16_t ContextAt(int i) const { return contexts_[size_t(i)]; }
    int32_t PositionAt(int i) const { return positions_[size_t(i)]; }

    // Slots are taken this many at a time, as the stored Size shows.
    static constexpr int Delta = 10;

private:
    std::vector<uint16_t> contexts_;   // ascending
    std::vector<int32_t> positions_;
    int slots_ = 0;
};

// A help file on a stream it owns. Reading: the constructor checks the header, the
// index and every topic the index names; damage sets the stream's status (stReadError,
// or stGetError for an object of the wrong type) and leaves an empty index, and the
// caller tells the user. Writing: a new file, RecordPositionInIndex for each context of
// a topic, then PutTopic; Close (or the destructor) writes the index and the header.
class THelpFile {
public:
    explicit THelpFile(std::unique_ptr<TStream> stream, bool create = false);
    ~THelpFile();
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    std::unique_ptr<TStream> Stream;
    bool Modified = false;
    int32_t IndexPos = 12;
    std::unique_ptr<THelpIndex> Index;

    bool Ok() const { return Stream && Stream->Ok(); }
    // The context's topic, or the "No help available in this context." topic.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
    static std::unique_ptr<THelpTopic> InvalidTopic();

    void RecordPositionInIndex(uint16_t context);
    void PutTopic(const THelpTopic& topic);
    // Writes the index and the header when something was added.
    void Flush();
    // Flushes and hands the stream back.
    std::unique_ptr<TStream> Close();

private:
    void Load();
};

// Registers THelpTopic (10000) and THelpIndex (10001).
void RegisterHelpFile();
