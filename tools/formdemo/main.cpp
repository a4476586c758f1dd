// Tries out a designer's form in a real terminal: one labelled field of every type,
// a cluster and a button. Up, Down and Enter move between the fields only when the
// field is valid; F2 shows the form's data record, F3 writes the form to a stream and
// reads it back as a second form; Esc on a form asks whether to erase it; Alt+X quits.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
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
    // Each field with its label in front of it.
    auto add = [&](const char* text, std::unique_ptr<TField> field) {
        TField& f = form->Insert(std::move(field));
        TRect b = f.GetBounds();
        auto label = std::make_unique<TLabel>(TRect(2, b.A.Y, 23, b.B.Y), text, &f);
        label->DragMode = dmLimitAll | dmDragMove;
        form->Insert(std::move(label));
    };
    auto at = [](int y) { return TRect(24, y, 60, y + 1); };
    add("~S~tring (S)", std::make_unique<TField>(TRect(24, 1, 46, 2), 20));
    add("~B~yte (B)", std::make_unique<TFieldByte>(at(2)));
    add("~W~ord (W)", std::make_unique<TFieldWord>(at(3)));
    add("S~h~ort integer (H)", std::make_unique<TFieldShortInt>(at(4)));
    add("~I~nteger (I)", std::make_unique<TFieldInteger>(at(5)));
    add("~L~ong integer (G)", std::make_unique<TFieldLongInt>(at(6)));
    add("Si~n~gle (N)", std::make_unique<TFieldSingle>(at(7), 12, 2));
    add("~R~eal (R)", std::make_unique<TFieldReal>(at(8), 12, 3));
    add("~D~ouble (U)", std::make_unique<TFieldDouble>(at(9), 16, 4));
    add("~E~xtended (E)", std::make_unique<TFieldExtended>(at(10), 22, 6));
    add("Co~m~p (X)", std::make_unique<TFieldComp>(at(11), 20, 0));
    add("D~a~te (D)", std::make_unique<TFieldDate>(at(12), "dd.mm.yy"));
    add("~T~ime (T)", std::make_unique<TFieldTime>(at(13), "hh:mm:ss"));
    add("~C~haracter (C)", std::make_unique<TFieldChar>(at(14)));
    add("L~o~gical (L)", std::make_unique<TFieldLogical>(at(15)));
    auto* boxes = &form->Insert(std::make_unique<TCheckBoxes>(TRect(50, 2, 70, 4), std::vector<std::string>{"~F~irst", "Secon~d~"}));
    form->Insert(std::make_unique<TLabel>(TRect(50, 1, 60, 2), "Options", boxes));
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
        return new TStatusLine(r, NewStatusDef(0, 0xFFFF,   // InitScreen takes it over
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
