#pragma once
// The help compiler: turns a help source text into a help file (HelpFile.h).
//
//   ; a comment (at the start of a line)
//   .topic Name[=n][, Name[=n]...]    starts a topic; "topic" in any case. A name
//                                     without a number takes the one after the last
//                                     number given (the first is 2: 0 and 1 are the
//                                     library's hcNoContext and hcDragging)
//   Text at the start of a line       wraps to the window's width
//    Text after a blank               is shown as it stands, one line per line
//   (an empty line)                   ends a paragraph and shows as an empty line
//   {text}  {text:Name}               a cross reference to the topic Name (or text)
//   {{                                a literal "{"
//
// Topic names are identifiers, compared without regard to case. A source that is
// UTF-8 is turned into code page 866; any other is taken as code page 866 bytes. Tabs
// stop at every eighth column. What the format cannot hold is an error: a topic of
// more than 32767 characters of text, a reference text of more than 255.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/HelpFile.h"

struct THelpSourceError {
    int Line = 0;   // from 1
    std::string Message;
};

struct THelpSymbol {
    std::string Name;
    uint16_t Context = 0;
};

class THelpCompiler {
public:
    // Reads the whole source; false when it has errors (Errors lists them in line order).
    bool Compile(std::string_view source);

    const std::vector<THelpSourceError>& Errors() const { return errors_; }
    // "file(line): message", one per error.
    std::vector<std::string> ErrorMessages(std::string_view fileName) const;

    // The names in the order they were given, with their contexts.
    const std::vector<THelpSymbol>& Symbols() const { return symbols_; }
    // The topics in source order; Contexts(i) are the contexts that show topic i.
    int TopicCount() const { return int(topics_.size()); }
    const THelpTopic& Topic(int i) const { return topics_[size_t(i)].Topic; }
    const std::vector<uint16_t>& Contexts(int i) const { return topics_[size_t(i)].Contexts; }

    // Writes the help file into a stream (emptied first) and hands it back; the
    // stream's status tells how it went.
    std::unique_ptr<TStream> WriteHelpFile(std::unique_ptr<TStream> stream) const;
    std::vector<uint8_t> HelpFileBytes() const;
    // A C++ header with a constant hcName for every name.
    std::string SymbolsHeader(std::string_view sourceName) const;

private:
    struct TPendingRef {
        int Line;
        std::string Target;
    };
    struct TTopicDef {
        THelpTopic Topic;   // complete once the references are resolved
        std::vector<uint16_t> Contexts;
        std::vector<TParagraph> Paragraphs;
        std::vector<TCrossRef> Refs;
        std::vector<TPendingRef> Targets;   // one for each of Refs
        int Length = 0;
        bool TooLong = false;
    };
    void Error(int line, std::string message);
    void StartTopic(int line, std::string_view names);
    void AddText(int line, std::string_view text);
    void EndParagraph();
    void EndTopic();
    void Resolve();
    int FindSymbol(std::string_view name) const;

    std::vector<THelpSourceError> errors_;
    std::vector<THelpSymbol> symbols_;
    std::map<std::string, int> byName_;      // upper-case name -> symbol
    std::map<uint16_t, int> byContext_;      // context -> symbol
    std::vector<TTopicDef> topics_;
    bool inTopic_ = false;
    TParagraph para_;
    bool paraOpen_ = false;
    int blankLines_ = 0;   // empty lines not yet known to stand between paragraphs
    int lastContext_ = 1;
    bool outsideReported_ = false;
};

// What helpc does: compiles the file source into the help file output and, when
// symbols is not empty, the header symbols. Nothing is written when the source has
// errors. The lines for the user go to messages; the result is the exit status
// (0 done, 1 not).
int RunHelpCompiler(const std::string& source, const std::string& output,
                    const std::string& symbols, std::string& messages);
