#pragma once
// A small program that shows one form on its desktop, in mold's colours: what code
// generated from a form needs to be tried out. Esc, Alt+X, or a button of the form
// whose command is cmOK, cmCancel, cmYes or cmNo ends it.
#include <cstdint>
#include <memory>

#include "mold/forms/Form.h"
#include "platform/app/Program.h"

class TFormApp : public TApplication {
public:
    TFormApp(TDriver& driver, std::unique_ptr<TForm> form);
    TStatusLine* InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;

    TForm* Form = nullptr;
    uint16_t EndCommand = cmQuit;   // what ended the program
};

// The main of such a program: takes the driver options from the command line (a real
// terminal, or --headless WxH --script FILE), shows the form and returns the exit code.
// rec, unless null, is given to the form first and read back at the end unless the
// form was cancelled.
int RunForm(int argc, char** argv, std::unique_ptr<TForm> form, void* rec = nullptr);
