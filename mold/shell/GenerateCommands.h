#pragma once
// The commands that turn forms into code: Generate source (106) and Generate record
// (107) for the current form, in the current source type, and Write palette to text
// (217); and the same from the command line, without a window.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

class TForm;
struct TDesignerState;

// Runs 106, 107 or 217 in the state's source type; true when the command was one of
// them (the caller clears it).
bool DispatchGenerateCommand(TEvent& event, const TDesignerState& state);

void GenerateSourceCommand(const TDesignerState& state);
void GenerateRecordCommand(const TDesignerState& state);
void WritePaletteCommand(const TDesignerState& state);

// What a generator writes: each file's full name and its text.
using TGeneratedFiles = std::vector<std::pair<std::string, std::string>>;

// The files of a form's code in C++ (cpp) or Pascal, named after path, whose extension
// is replaced by the source type's (the include file goes beside it): the source and the
// include file, or with recordOnly the record file alone. False, with a message for the
// user, when the name can't name such code or the form can't be written.
bool GenerateFormFiles(TForm& form, bool cpp, bool recordOnly, const std::string& path, TGeneratedFiles& files,
                       std::string& error);

// "mold --generate FORM.TFM|LIB.TFL:NAME [--lang cpp|pas] [--record] [--out DIR]": -1
// when the arguments hold no --generate (the designer starts as usual), else the exit
// code, after the files are written or the reason they could not be is told on stderr.
int GenerateFromCommandLine(int argc, char** argv);
