#pragma once
// The compile command: the unit (Name.Pas), the record type file (Name.Typ) and the
// demonstration program (the first six characters of Name, then "_D.Pas") made from
// the template Base_Pro.PSS, for the design dialog of a design.
//
// The steps, in this order: the name is refused when its characters 7 and 8 are "_D"
// (the demonstration program would be the unit), or when it, the procedure name, a
// directive, a field name or a button's command could not stand in the source, or when
// names clash there (NameClash.h: two fields of one name, ...); elements
// outside the dialog are asked about; the output directory of the options (blanks made
// one) replaces the chosen one, cut to 67 characters; files that exist are asked about,
// the unit first; the template must open; then the files are made. A file the options
// leave out is written to the null device and named nowhere.
//
// The files are written to temporaries beside them and put in place only once all of
// them are complete, so a failure at any point (a file that cannot be made or written,
// a full disk) leaves the files that were there as they were and no part of a file.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class TDesign;

// What the compile asks and tells: boxes in the program, lines on a terminal.
class TCompileHost {
public:
    virtual ~TCompileHost() = default;
    // A message that ends the command, in the message box style given.
    virtual void Report(std::string_view text, uint16_t style) = 0;
    // Elements lie outside the dialog: true to go on.
    virtual bool GoOnWithOutside(std::string_view text) = 0;
    // Files would be overwritten: true to go on.
    virtual bool Overwrite(std::string_view text) = 0;
    // Writing begins (the unit file's name, the number of items, the template's size);
    // then the progress (template bytes copied, elements written); Stopped when writing
    // ends either way.
    virtual void Started(const std::string& unitFile, int32_t items, int32_t templateSize) = 0;
    virtual void Progress(int32_t bytes, int32_t elements) = 0;
    virtual void Stopped() = 0;
    // The files are made (the record type file, the demonstration program, the unit,
    // those the options keep).
    virtual void Done(std::string_view text, const std::vector<std::string>& files) = 0;
};

// The template: Base_Pro.PSS in the program's directory (or ../share/kv0/ beside it).
std::string TemplateFileName();

// Compiles the design's dialog for the chosen file name; false when it ended early.
bool CompileDesign(TDesign& design, std::string_view chosenName, TCompileHost& host);

// The command (253): the file dialog, then CompileDesign with boxes, the progress window
// and the status line's "Транслирую " hint.
void CompileCommand(TDesign& design);

// The message of a box as one line of text: its lines joined by blanks, the centring
// bytes gone.
std::string PlainMessage(std::string_view text);

// Compiles a design file for its name, into outDir when given (else beside the design
// file), without a window. The files made go to out, one a line; a failure to err, and
// the result is not 0.
int BatchCompile(const std::string& designFile, const std::string& outDir, bool haveOutDir, std::ostream& out,
                 std::ostream& err);
