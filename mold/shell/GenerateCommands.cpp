#include "mold/shell/GenerateCommands.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "mold/dialogs/Modal.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/DesignerState.h"
#include "mold/shell/EditCommands.h"
#include "mold/shell/FileMessages.h"
#include "mold/shell/FormCode.h"
#include "mold/shell/FormFiles.h"
#include "mold/shell/GenerateCpp.h"
#include "mold/shell/GeneratePascal.h"
#include "mold/shell/GenerateText.h"
#include "mold/shell/HelpContexts.h"
#include "platform/app/Program.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Directory.h"
#include "platform/host/Path.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/ResourceFile.h"
#include "platform/stream/SaveFile.h"

namespace {

// The extensions of a source type's files, as its masks give them.
struct TSourceExts {
    std::string Source, Include;
};
TSourceExts ExtsOf(bool cpp) { return cpp ? TSourceExts{".CPP", ".H"} : TSourceExts{".PAS", ".INC"}; }

// An extension is written in the case of the name it ends: orders.cpp, ORDERS.CPP.
std::string InCaseOf(const std::string& base, std::string ext) {
    bool lower = false;
    for (char c : base)
        if (c >= 'a' && c <= 'z') lower = true;
    if (lower)
        for (char& c : ext) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return ext;
}

// A C++ file name goes into an #include line, where nothing could quote it: only
// letters, digits, "_", "-" and "." may stand in it.
bool IsPlainFileBase(std::string_view base) {
    if (base.empty() || base[0] == '.' || base[0] == '-') return false;
    for (char c : base)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

// The names of code whose files are called base, or false with the reason.
bool NamesFor(const std::string& base, bool cpp, TCodeNames& names, std::string& error) {
    if (base.empty()) {
        error = "No file name was given.";
        return false;
    }
    if (cpp ? !IsPlainFileBase(base) : !IsPascalUnitName(base)) {
        error = cpp ? "A file of C++ code may be named only with letters, digits, \"_\", \"-\" and \".\": " + base
                    : "A Pascal unit's name must be an identifier that names no unit it uses: " + base;
        return false;
    }
    names.Id = NameFromText(base, "Form");
    if (names.Id.empty()) {
        error = "The name holds no letter or digit to name the code by: " + base;
        return false;
    }
    const TSourceExts exts = ExtsOf(cpp);
    names.Unit = base;
    names.Source = base + InCaseOf(base, exts.Source);
    names.Include = base + InCaseOf(base, exts.Include);
    return true;
}

// Runs a file dialog; the chosen full name, or empty on Cancel.
std::string AskFileName(const std::string& mask, std::string_view title, uint16_t histId, uint16_t helpCtx) {
    auto d = std::make_unique<TFileDialog>(mask, title, "~N~ame", fdOkButton, histId);
    d->HelpCtx = helpCtx;
    if (ExecModal(d) == cmCancel) return {};
    return d->GetFileName();
}

std::string FileNameOf(const std::string& path) {
    TPathParts p = FSplit(path);
    return p.Name + p.Ext;
}

// Asks before each file that would be replaced; false when the user says no to one.
bool MayReplace(const TGeneratedFiles& files) {
    for (const auto& [path, text] : files)
        if (FileExists(path) &&
            MessageBox("\x03" "Replace the existing file?\r\x03" + path, mfConfirmation | mfYesButton | mfNoButton) !=
                cmYes)
            return false;
    return true;
}

// Writes every file safely; the name of the first that could not be written, or empty.
std::string WriteFiles(const TGeneratedFiles& files) {
    for (const auto& [path, text] : files)
        if (!SaveFile(path, std::vector<uint8_t>(text.begin(), text.end()))) return path;
    return {};
}

void WriteAndTell(const TGeneratedFiles& files) {
    if (!MayReplace(files)) return;
    std::vector<std::string> paths;
    for (const auto& [path, text] : files) paths.push_back(path);
    if (!DemoMayWrite(paths)) return;
    std::string failed = WriteFiles(files);
    if (!failed.empty()) {
        MessageBox("\x03" "Error writing file " + failed, mfError | mfOKButton);
        return;
    }
    std::string list = "\x03" "Written:";
    for (const auto& [path, text] : files) list += "\r\x03" + FileNameOf(path);
    MessageBox(list, mfInformation | mfOKButton);
}

void GenerateForCurrentForm(const TDesignerState& state, bool recordOnly) {
    TForm* form = CurrentForm();
    if (!form) return;
    std::string name = recordOnly
        ? AskFileName(state.IncludeMask, "Generate record", hlGenerateRecord, hcGenerateRecord)
        : AskFileName(state.SourceMask, "Generate source", hlGenerateSource, hcGenerateSource);
    if (name.empty()) return;
    TGeneratedFiles files;
    std::string error;
    if (!GenerateFormFiles(*form, state.SourceIsCpp, recordOnly, name, files, error)) {
        MessageBox("\x03" + error, mfError | mfOKButton);
        return;
    }
    WriteAndTell(files);
}

// ---------------------------------------------------------------- the command line

constexpr const char* Usage = "usage: mold --generate FORM.TFM|LIB.TFL:NAME [--lang cpp|pas] [--record] [--out DIR]";

int Fail(const std::string& message) {
    std::fprintf(stderr, "mold: %s\n", message.c_str());
    return 1;
}

bool EndsWithLibrary(std::string_view s) {
    if (s.size() < 4) return false;
    std::string ext(s.substr(s.size() - 4));
    for (char& c : ext) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return ext == ".TFL";
}

std::unique_ptr<TForm> LoadFromLibrary(const std::string& path, const std::string& key, std::string& error) {
    int why = 0;
    bool whole = true;
    std::unique_ptr<TResourceFile> opened = OpenLibrary(path, why, whole);
    if (!opened) {
        error = "Can't open " + path + ": " + FileTrouble(why);
        return nullptr;
    }
    TResourceFile& lib = *opened;
    bool found = false;
    for (int i = 0; i < lib.Count(); ++i) found = found || lib.KeyAt(i) == key;
    if (!found) {
        error = "Resource not found: " + key;
        return nullptr;
    }
    std::unique_ptr<TForm> form;
    switch (ReadLibraryForm(lib, key, form)) {
        case TLibraryEntry::NotAForm: error = "Resource not a TForm: " + key; break;
        case TLibraryEntry::Damaged: error = "The form " + key + " of " + path + " is damaged."; break;
        case TLibraryEntry::Form: break;
    }
    return form;
}

// A name for the files of code made without a dialog: the form's own name when it can
// name them, else one made of its words.
std::string BaseFor(const std::string& name, bool cpp) {
    bool usable = cpp ? IsPlainFileBase(name) && !NameFromText(name).empty() : IsPascalUnitName(name);
    if (usable) return name;
    std::string base = NameFromText(name, "Form");
    if (base.empty()) base = "Form";
    if (!cpp && !IsPascalUnitName(base)) base += "Form";
    return base;
}

}  // namespace

bool GenerateFormFiles(TForm& form, bool cpp, bool recordOnly, const std::string& path, TGeneratedFiles& files,
                       std::string& error) {
    files.clear();
    TPathParts parts = FSplit(path);
    TCodeNames names;
    if (!NamesFor(parts.Name, cpp, names, error)) return false;
    TFormCode code;
    if (!DescribeForm(form, code, error)) return false;
    const std::string include = parts.Dir + names.Include;
    if (recordOnly) {
        files.push_back({include, cpp ? CppRecordFile(code, names) : PascalRecordFile(code, names)});
        return true;
    }
    files.push_back({parts.Dir + names.Source, cpp ? CppSource(code, names) : PascalUnit(code, names)});
    files.push_back({include, cpp ? CppHeader(code, names) : PascalRecordFile(code, names)});
    return true;
}

void GenerateSourceCommand(const TDesignerState& state) { GenerateForCurrentForm(state, false); }
void GenerateRecordCommand(const TDesignerState& state) { GenerateForCurrentForm(state, true); }

void WritePaletteCommand(const TDesignerState& state) {
    std::string name = AskFileName(state.IncludeMask, "Write palette to text", hlWritePalette, hcWritePalette);
    if (name.empty()) return;
    const bool cpp = state.SourceIsCpp;
    TPathParts parts = FSplit(name);
    TCodeNames names;
    std::string error;
    if (!NamesFor(parts.Name, cpp, names, error)) {
        MessageBox("\x03" + error, mfError | mfOKButton);
        return;
    }
    const TForm* form = CurrentForm();
    const std::string text = cpp ? CppPalettes(Application->Palettes, form, names)
                                 : PascalPalettes(Application->Palettes, form, names);
    WriteAndTell({{parts.Dir + names.Include, text}});
}

bool DispatchGenerateCommand(TEvent& event, const TDesignerState& state) {
    if (event.What != evCommand) return false;
    switch (event.Message.Command) {
        case cmGenerateSource: GenerateSourceCommand(state); return true;
        case cmGenerateRecord: GenerateRecordCommand(state); return true;
        case cmWritePalette: WritePaletteCommand(state); return true;
        default: return false;
    }
}

int GenerateFromCommandLine(int argc, char** argv) {
    int at = 1;
    while (at < argc && std::strcmp(argv[at], "--generate") != 0) ++at;
    if (at >= argc) return -1;
    std::string spec, outDir = ".";
    bool cpp = true, recordOnly = false, haveSpec = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string lang;
        if (a == "--generate") {
            if (haveSpec || !value(spec)) return Fail(std::string(Usage)) + 1;
            haveSpec = true;
        } else if (a == "--lang") {
            if (!value(lang) || (lang != "cpp" && lang != "pas")) return Fail(std::string(Usage)) + 1;
            cpp = lang == "cpp";
        } else if (a == "--record") {
            recordOnly = true;
        } else if (a == "--out") {
            if (!value(outDir)) return Fail(std::string(Usage)) + 1;
        } else {
            return Fail("unknown argument " + a + "\n" + Usage) + 1;
        }
    }
    if (!IsDirectory(outDir)) return Fail("no such directory: " + outDir);

    RegisterDesignerTypes();
    std::unique_ptr<TForm> form;
    std::string name, error;
    size_t colon = spec.find(':');
    while (colon != std::string::npos && !EndsWithLibrary(std::string_view(spec).substr(0, colon)))
        colon = spec.find(':', colon + 1);
    if (colon != std::string::npos) {
        name = spec.substr(colon + 1);
        form = LoadFromLibrary(spec.substr(0, colon), name, error);
        if (!form) return Fail(error);
    } else {
        int why = 0;
        form = ReadFormFile(spec, &why);
        if (!form) return Fail("Error opening file " + spec + ": " + FileTrouble(why));
        name = FSplit(spec).Name;
    }
    FixFormPalette(*form);

    TGeneratedFiles files;
    if (!GenerateFormFiles(*form, cpp, recordOnly, JoinPath(outDir, BaseFor(name, cpp)), files, error))
        return Fail(error);
    std::string failed = WriteFiles(files);
    if (!failed.empty()) return Fail("Error writing file " + failed);
    for (const auto& [path, text] : files) std::printf("%s\n", path.c_str());
    return 0;
}
