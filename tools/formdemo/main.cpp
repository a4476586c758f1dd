// Tries out a designer's form in a real terminal: one labelled field of every type,
// a cluster and a button. Up, Down and Enter move between the fields only when the
// field is valid; F2 shows the form's data record, F3 writes the form to a stream and
// reads it back as a second form; Esc on a form asks whether to erase it; Alt+X quits.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mold/forms/Field.h"
#include "mold/forms/FieldTypes.h"
#include "mold/forms/Form.h"
#include "platform/app/Main.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Memory.h"
#include "platform/menus/StatusLine.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"

namespace {

constexpr uint16_t cmShowData = 1000, cmStoreLoad = 1001;

std::unique_ptr<TForm> AllFieldsForm() {
    auto form = std::make_unique<TForm>(TRect(1, 0, 79, 21), "All field types", 1);
    form->Flags &= uint8_t(~wfClose);
    auto at = [](int y) { return TRect(24, y, 60, y + 1); };
    struct Row {
        const char* Label;
        char Letter;
        TFieldArgs Args;
    };
    const Row rows[] = {
        {"~S~tring (S)", 'S', {20}},     {"~B~yte (B)", 'B', {}},          {"~W~ord (W)", 'W', {}},
        {"S~h~ort integer (H)", 'H', {}}, {"~I~nteger (I)", 'I', {}},       {"~L~ong integer (G)", 'G', {}},
        {"Si~n~gle (N)", 'N', {12, 2}},  {"~R~eal (R)", 'R', {12, 3}},     {"~D~ouble (U)", 'U', {16, 4}},
        {"~E~xtended (E)", 'E', {22, 6}}, {"Co~m~p (X)", 'X', {20, 0}},    {"D~a~te (D)", 'D', {}},
        {"~T~ime (T)", 'T', {}},          {"~C~haracter (C)", 'C', {}},     {"L~o~gical (L)", 'L', {}},
    };
    int y = 1;
    for (const Row& r : rows) {
        TRect bounds = r.Letter == 'S' ? TRect(24, y, 46, y + 1) : at(y);
        TField& field = form->Insert(MakeField(r.Letter, bounds, r.Args));
        TRect b = field.GetBounds();
        form->Insert(std::make_unique<TLabel>(TRect(2, b.A.Y, 23, b.B.Y), r.Label, &field)).DragMode =
            dmLimitAll | dmDragMove;
        ++y;
    }
    auto& boxes = form->Insert(
        std::make_unique<TCheckBoxes>(TRect(50, 2, 70, 4), std::vector<std::string>{"~F~irst", "Secon~d~"}));
    form->Insert(std::make_unique<TLabel>(TRect(50, 1, 60, 2), "Options", &boxes));
    form->Insert(std::make_unique<TButton>(TRect(50, 5, 62, 7), "~O~k", cmOK, bfDefault));
    form->Insert(std::make_unique<TStaticText>(TRect(2, 17, 76, 19),
        "Up, Down, Enter: next field when valid   Tab: next item   Esc: erase?\r"
        "F2: data record   F3: store and load a copy   Alt+X: quit"));
    form->SelectNext(false);
    return form;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X ", v);
        s += b;
    }
    return s;
}

class TFormDemo : public TApplication {
public:
    explicit TFormDemo(TDriver& d) : TApplication(d) {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterForms();
        InitScreen();
        InsertWindow(AllFieldsForm());
    }

    TStatusLine* InitStatusLine(TRect r) override {
        r.A.Y = r.B.Y - 1;
        // The layer's Init functions hand over a new view.
        return new TStatusLine(r, NewStatusDef(0, 0xFFFF,
            NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
            NewStatusKey("~F2~ Data", kbF2, cmShowData,
            NewStatusKey("~F3~ Store and load", kbF3, cmStoreLoad,
            NewStatusKey("~F6~ Next", kbF6, cmNext,
            StdStatusKeys()))))));
    }

    TForm* CurrentForm() const { return DeskTop ? dynamic_cast<TForm*>(DeskTop->Current) : nullptr; }

    void ShowData() {
        TForm* f = CurrentForm();
        if (!f) return;
        std::vector<uint8_t> rec(f->DataSize());
        f->GetData(rec.data());
        auto d = std::make_unique<TDialog>(TRect(0, 0, 76, 12), "Data record (" + std::to_string(rec.size()) + " bytes)");
        d->Options |= ofCentered;
        d->Insert(std::make_unique<TStaticText>(TRect(2, 2, 74, 8), Hex(rec)));
        d->Insert(std::make_unique<TButton>(TRect(32, 9, 44, 11), "~O~k", cmOK, bfDefault));
        d->SelectNext(false);
        ExecuteDialog(std::move(d), nullptr, nullptr);
    }

    void StoreAndLoad() {
        TForm* f = CurrentForm();
        if (!f) return;
        TMemoryStream s;
        s.Put(f);
        size_t n = s.Bytes().size();
        s.Seek(0);
        auto copy = s.Get<TForm>();
        if (!copy || !s.Ok()) {
            MessageBox("\x03" "The form could not be read back.", mfError | mfOKButton);
            return;
        }
        copy->Title = "Copy (" + std::to_string(n) + " bytes)";
        copy->Number = int16_t(f->Number + 1);
        copy->MoveTo(copy->Origin.X + 2, copy->Origin.Y + 1);
        InsertWindow(std::move(copy));
    }

    void HandleEvent(TEvent& e) override {
        TApplication::HandleEvent(e);
        if (e.What != evCommand) return;
        switch (e.Message.Command) {
            case cmShowData: ShowData(); break;
            case cmStoreLoad: StoreAndLoad(); break;
            case cmCancel:
                if (TForm* f = CurrentForm();
                    f && MessageBox("\x03" "Erase this form?", mfConfirmation | mfYesButton | mfNoButton) == cmYes)
                    DestroyView(f);
                break;
            default: return;
        }
        ClearEvent(e);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    InitSafetyPool();
    auto driver = OpenDriver(argc, argv, "formdemo", code);
    if (!driver) return code;
    {
        TFormDemo app(*driver);
        app.Run();
    }
    driver->Close();
    return 0;
}
