#include "kv0/items/Compile.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DesignFiles.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/NameClash.h"
#include "kv0/items/PascalText.h"
#include "kv0/items/SettingsDialog.h"
#include "kv0/items/StatusHint.h"
#include "kv0/items/UnitWriter.h"
#include "kv0/shell/CleanString.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/DesignerDialogs.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/Startup.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/stream/OpenFile.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Path.h"
#include "platform/host/ProgramDir.h"
#include "platform/stream/SaveFile.h"

namespace {

const std::string_view kTemplate = "Base_Pro.PSS";
constexpr size_t kOutputDirLength = 67;

std::string R(std::u8string_view s) { return Cp866(s); }

// "\r\x03" first "\r\x03" second: the boxes of the command.
std::string TwoLines(std::u8string_view first, const std::string& second) {
    return "\r\x03" + R(first) + "\r\x03" + second;
}

bool CanRead(const std::string& path) {
    // A pipe of that name would hold the compile in open(); it is no file to replace.
    int err = 0;
    int fd = OpenRegularFile(path, O_RDONLY, err);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Replaces the first occurrence of marker, if any.
void ReplaceFirst(std::string& line, std::string_view marker, std::string_view by) {
    size_t at = line.find(marker);
    if (at != std::string::npos) line.replace(at, marker.size(), by);
}

// One output file: written to a temporary that is put in place at the end, or to
// nothing at all when the options leave it out.
struct TOutput {
    std::string Name;                  // as messages name it
    std::unique_ptr<TSaveFile> File;   // null for a file left out
    std::ostringstream Text;
};

// Puts what a file holds into its temporary and completes it; false when that failed.
bool Complete(TOutput& out) {
    if (!out.File) return true;
    const std::string text = out.Text.str();
    out.File->Stream().Write(text.data(), text.size());
    return bool(out.File->Finish());
}

}  // namespace

std::string TemplateFileName() {
    std::string found = FindDataFileIn(KvProgramDir, "kv0", kTemplate);
    return found.empty() ? KvProgramDir + std::string(kTemplate) : found;
}

std::string PlainMessage(std::string_view text) {
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r') continue;
        std::string line = CleanString(text.substr(start, i - start), csNoLeading | csNoTrailing);
        if (!line.empty() && line[0] == '\x03') line = CleanString(line.substr(1), csNoLeading);
        if (!line.empty()) out += (out.empty() ? "" : " ") + line;
        start = i + 1;
    }
    return out;
}

bool CompileDesign(TDesign& design, std::string_view chosenName, TCompileHost& host) {
    TDesignDialog* dialog = design.CurrentDialog;
    if (!dialog) return false;
    const TPathParts parts = FSplit(chosenName);
    const std::string& name = parts.Name;

    // The names.
    if (name.size() >= 8 && name.compare(6, 2, "_D") == 0) {
        host.Report("\r\x03" + R(u8"Имя файла не должно заканчиваться") + "\r\x03" + R(u8"строкой") + " \"_D\" ",
                    mfError);
        return false;
    }
    // Everything that becomes an identifier or code must be one.
    if (!IsPasIdentifier(name)) {
        host.Report("\x03" + R(u8"Имя модуля должно быть") + "\r\x03" + R(u8"идентификатором Паскаля:") + "\r\x03" +
                        FileNameForScreen(name),
                    mfError);
        return false;
    }
    if (std::string problem = SettingsProblem(design.DialogSettings); !problem.empty()) {
        host.Report(problem, mfError);
        return false;
    }
    for (TDialogItem* item : *design.DesignItems) {
        if (!item->View) continue;
        if (std::string problem = item->CodeProblem(false); !problem.empty()) {
            host.Report(problem, mfError);
            return false;
        }
    }
    // Names that are identifiers each, but clash.
    {
        const bool withProgram = design.Options.OutputFiles & ofDemoProgram;
        std::string programText;
        if (withProgram) {
            std::ifstream t(TemplateFileName(), std::ios::binary);
            std::ostringstream text;
            if (t) text << t.rdbuf();
            programText = text.str();
        }
        if (std::string clash = NameClash(design, name, programText, withProgram); !clash.empty()) {
            host.Report(clash, mfError);
            return false;
        }
    }

    // Elements outside the dialog.
    bool outside = false;
    for (int i = 0; i < dialog->Count(); ++i) {
        const TView* v = dialog->At(i);
        if (v->Size == dialog->Size) continue;
        const TPoint o = v->Origin;
        if (o.X + 2 >= dialog->Size.X || o.X < 0 || o.Y < 0 || o.Y >= dialog->Size.Y) outside = true;
    }
    if (outside && !host.GoOnWithOutside(TwoLines(u8"Есть объекты вне диалога", R(u8"Продолжить ?")))) return false;

    // The output directory.
    std::string outDir = CleanString(design.Options.OutputDir.view(), csOneBlank);
    design.Options.OutputDir = outDir;
    std::string dir = parts.Dir;
    if (!outDir.empty()) {
        // Typed on the screen (code page 866); the file system spells it in UTF-8.
        dir = FileNameFromScreen(outDir.substr(0, kOutputDirLength));
        // A directory without its slash would join its last part to the names.
        if (dir.back() != '/') dir += '/';
    }

    const bool typeOn = design.Options.OutputFiles & ofRecordType;
    const bool demoOn = design.Options.OutputFiles & ofDemoProgram;
    TOutput unit, type, demo;
    unit.Name = dir + name + ".Pas";
    type.Name = typeOn ? dir + name + ".Typ" : DosPathToHost("NUL");
    demo.Name = demoOn ? dir + name.substr(0, 6) + "_D.Pas" : DosPathToHost("NUL");
    std::vector<std::string> files;
    std::string created;
    for (const TOutput* o : {&type, &demo, &unit}) {
        if ((o == &type && !typeOn) || (o == &demo && !demoOn)) continue;
        files.push_back(o->Name);
        created += "\r\x03" + FileNameForScreen(o->Name);
    }

    // Files that would be overwritten, the unit first.
    std::string destroyed;
    if (CanRead(unit.Name)) destroyed += "\r\x03" + FileNameForScreen(unit.Name);
    if (typeOn && CanRead(type.Name)) destroyed += "\r\x03" + FileNameForScreen(type.Name);
    if (demoOn && CanRead(demo.Name)) destroyed += "\r\x03" + FileNameForScreen(demo.Name);
    if (!destroyed.empty() && !host.Overwrite(R(u8"Будут уничтожены файлы:") + destroyed)) return false;

    // The template, as text and for its size.
    const std::string templateName = TemplateFileName();
    std::ifstream templ(templateName, std::ios::binary);
    std::ifstream templBytes(templateName, std::ios::binary | std::ios::ate);
    if (!templ || !templBytes) {
        host.Report(TwoLines(u8"Ошибка при открытии файла", std::string(kTemplate)), mfWarning);
        return false;
    }

    // The files, in this order; nothing of theirs is in place until all are complete.
    for (TOutput* o : {&unit, &type, &demo}) {
        if ((o == &type && !typeOn) || (o == &demo && !demoOn)) continue;
        o->File = std::make_unique<TSaveFile>(o->Name);
        if (!o->File->Ok()) {
            host.Report(TwoLines(u8"Ошибка при создании файла", FileNameForScreen(o->Name)), mfWarning);
            return false;
        }
    }

    const int32_t items = int32_t(design.DesignItems->Count());
    const std::streamoff size = templBytes.tellg();
    const int32_t templateSize = size > 0 ? int32_t(size) : 0;
    templBytes.close();
    host.Started(unit.Name, items, templateSize);
    auto fail = [&](const TOutput& o) {
        host.Stopped();
        host.Report(TwoLines(u8"Ошибка при записи файла", FileNameForScreen(o.Name)), mfWarning);
        return false;
    };

    dialog->UnitName = name;
    dialog->WriteHead(unit.Text, type.Text);
    for (int32_t i = 0; i < items; ++i) {
        host.Progress(0, i);
        TDialogItem* item = design.DesignItems->At(i);
        if (item->View) item->WriteCode(unit.Text, type.Text);
    }
    host.Progress(0, items);
    WriteTails(unit.Text, type.Text);
    if (!Complete(type)) return fail(type);
    if (!Complete(unit)) return fail(unit);

    // The template, line by line, its markers replaced.
    const std::string procedure = design.DialogSettings.ProcedureName.str();
    int32_t copied = 0;
    std::string line;
    while (std::getline(templ, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 255) line.resize(255);
        copied += int32_t(line.size()) + 1;
        host.Progress(copied, items);
        ReplaceFirst(line, "$$$", name);
        ReplaceFirst(line, "$$1", procedure);
        PutLine(demo.Text, line);
    }
    if (templ.bad()) {
        host.Stopped();
        host.Report(TwoLines(u8"Ошибка при чтении файла", std::string(kTemplate)), mfWarning);
        return false;
    }
    host.Progress(templateSize, items);
    if (!Complete(demo)) return fail(demo);

    // All complete: into their places.
    for (TOutput* o : {&type, &demo, &unit})
        if (o->File && !o->File->Commit()) return fail(*o);

    if (!created.empty()) host.Done("\x03" + R(u8"Готово. Созданы файлы:") + created, files);
    host.Stopped();
    return true;
}

// ---------------------------------------------------------------- in the program

namespace {

class TBoxHost : public TCompileHost {
public:
    void Report(std::string_view text, uint16_t style) override { MessageBoxFitted(text, style | mfOKButton); }
    bool GoOnWithOutside(std::string_view text) override {
        return MessageBoxFitted(text, mfWarning | mfOKButton | mfCancelButton) == cmOK;
    }
    bool Overwrite(std::string_view text) override {
        // A playback may not answer it for the user.
        TUserQuestion user;
        return MessageBoxFitted(text, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
    }
    void Started(const std::string& unitFile, int32_t items, int32_t templateSize) override {
        HintUnitName = FileNameForScreen(unitFile);
        hint_.emplace(hcCompiling);
        if (Application) Application->Idle();
        if (DeskTop) window_ = &DeskTop->Insert(NewProgressWindow(items, templateSize));
        Show();
    }
    void Progress(int32_t bytes, int32_t elements) override {
        if (!window_) return;
        TProgressRec rec{bytes, elements};
        window_->SetData(&rec);
        Show();
    }
    void Stopped() override {
        hint_.reset();
        if (window_) DestroyView(window_);
        window_ = nullptr;
    }
    void Done(std::string_view text, const std::vector<std::string>&) override {
        hint_.reset();
        MessageBoxFitted(text, mfInformation | mfOKButton);
    }

private:
    void Show() {
        if (Application) Application->Redraw();
    }
    std::optional<TStatusHint> hint_;
    TProgressWindow* window_ = nullptr;
};

class TLineHost : public TCompileHost {
public:
    TLineHost(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void Report(std::string_view text, uint16_t) override { err_ << "kv0: " << Cp866ToUtf8(PlainMessage(text)) << '\n'; }
    bool GoOnWithOutside(std::string_view text) override {
        err_ << "kv0: " << Cp866ToUtf8(PlainMessage(text.substr(0, text.rfind('\r')))) << '\n';
        return true;
    }
    bool Overwrite(std::string_view) override { return true; }
    void Started(const std::string&, int32_t, int32_t) override {}
    void Progress(int32_t, int32_t) override {}
    void Stopped() override {}
    void Done(std::string_view, const std::vector<std::string>& files) override {
        for (const std::string& f : files) out_ << f << '\n';
    }

private:
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

void CompileCommand(TDesign& design) {
    if (!design.CurrentDialog || !Application || !DeskTop) return;
    auto d = Application->ValidView(
        std::unique_ptr<TFileDialog>(NewFileDialog("*.Pas", "Compile", "~N~ame", fdOpenButton | fdHelpButton, 100)));
    if (!d) return;
    if (DeskTop->ExecView(d.get()) == cmCancel) return;
    const std::string name = d->GetFileName();
    d.reset();
    TBoxHost host;
    CompileDesign(design, name, host);
}

int BatchCompile(const std::string& designFile, const std::string& outDir, bool haveOutDir, std::ostream& out,
                 std::ostream& err) {
    std::string why;
    std::unique_ptr<TDesignDialog> dialog = ReadDesignFile(designFile, why);
    if (!dialog) {
        err << "kv0: " << Cp866ToUtf8(PlainMessage(why)) << '\n';
        return 1;
    }
    TDesign design;
    if (dialog->LoadedSettings) design.DialogSettings = *dialog->LoadedSettings;
    dialog->Design = &design;
    design.CurrentDialog = dialog.get();
    // The item windows stay with their views; the design lists them in the dialog's order.
    for (int i = 0; i < dialog->Count(); ++i)
        if (TItemView* v = AsItemView(dialog->At(i)); v && v->Item) design.AppendItem(v->Item);
    // The settings hold it as the screen shows it, as if typed there.
    design.Options.OutputDir = haveOutDir ? FileNameForScreen(outDir) : std::string();
    if (haveOutDir && outDir.size() > kOutputDirLength) {
        err << "kv0: " << Cp866ToUtf8(R(u8"слишком длинное имя каталога (больше 67 знаков): ")) << outDir << '\n';
        return 1;
    }
    TLineHost host(out, err);
    bool ok = CompileDesign(design, designFile, host);
    // The windows go with the dialog, before the design.
    dialog.reset();
    return ok ? 0 : 1;
}
