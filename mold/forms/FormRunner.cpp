#include "mold/forms/FormRunner.h"

#include "platform/app/Main.h"
#include "platform/menus/StatusLine.h"

TFormApp::TFormApp(TDriver& driver, std::unique_ptr<TForm> form) : TApplication(driver) {
    InitScreen();
    Form = InsertWindow(std::move(form));
}

TStatusLine* TFormApp::InitStatusLine(TRect r) {
    r.A.Y = r.B.Y - 1;
    return new TStatusLine(r, NewStatusDef(0, 0xFFFF,
        NewStatusKey("~Esc~ Close", kbNoKey, cmCancel,
        NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit))));
}

void TFormApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmOK: case cmCancel: case cmYes: case cmNo:
            EndCommand = event.Message.Command;
            ClearEvent(event);
            EndModal(cmQuit);
            break;
        default:
            break;
    }
}

int RunForm(int argc, char** argv, std::unique_ptr<TForm> form, void* rec) {
    int code = 0;
    auto driver = OpenDriver(argc, argv, argc > 0 ? argv[0] : "form", code);
    if (!driver) return code;
    if (rec && form) form->SetData(rec);
    {
        TFormApp app(*driver, std::move(form));
        app.Run();
        // A form closed by its close box is gone.
        bool open = app.Form && DeskTop && DeskTop->IndexOf(app.Form) >= 0;
        if (rec && open && app.EndCommand != cmCancel) app.Form->GetData(rec);
    }
    driver->Close();
    return 0;
}
