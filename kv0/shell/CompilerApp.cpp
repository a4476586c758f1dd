#include "kv0/shell/CompilerApp.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "kv0/items/RegisterItems.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Gadgets.h"
#include "kv0/shell/HelpScope.h"
#include "kv0/shell/Indicator.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/ShellCommands.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpFile.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"
#include "platform/dialogs/DialogStreams.h"

const uint8_t HelpColors[3][8] = {
    {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E},
    {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
    {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
};

namespace {

using A = TCompilerApp;
constexpr bool (A::*Later)(TEvent&) = nullptr;

constexpr auto D = &A::DesignerCommand;
constexpr auto S = &A::ShellCommand;
constexpr auto O = &A::OverlaidCommand;
constexpr auto E = &A::EventCommand;
constexpr auto U = &A::UnitCommand;

// Ascending; a command without an operation yet is left for others.
constexpr TCommandEntry CommandTable[] = {
    {cmLoadDesign, U},          {cmExitProgram, D},     {cmInsInputLine, D},    {cmInsStaticText, D},
    {cmInsCheckBoxes, D},       {cmInsRadioButtons, D}, {cmInsButton, D},       {cmInsIntNumb, D},
    {cmReorder, D},             {cmInsRealNumb, D},     {cmDuplicate, D},       {cmViewAttributes, D},
    {cmDeleteItem, D},          {cmSizeItem, D},        {cmCloseDialog, D},     {cmHideItems, S},
    {cmShowItems, S},           {cmInsPoint, D},        {cmInsFrame, D},        {cmCenterX, D},
    {cmCenterY, D},             {cmCenterXY, D},        {cmTutorial, E},        {cmSaveDesign, U},
    {cmMoveLeft, S},            {cmMoveRight, S},       {cmMoveUp, S},          {cmMoveDown, S},
    {cmDialogSettings, U},      {cmCompile, U},         {cmNewDialog, D},       {cmMouseSettings, D},
    {cmOptions, D},             {cmAbout, O},           {cmTip, O},             {cmReplaySettings, O},
    {cmChangeDirectory, O},     {cmSaveEvents, E},      {cmPlayEvents, E},      {cmInfoWindow, D},
    {cmRefreshScreen, O},       {cmViewFile, S},        {cmDosShell, S},
};

constexpr bool Ascending() {
    for (size_t i = 1; i < std::size(CommandTable); ++i)
        if (CommandTable[i - 1].Command >= CommandTable[i].Command) return false;
    return true;
}
static_assert(Ascending(), "the command table is searched by halves");

}  // namespace

const TCommandEntry* FindCommand(uint16_t command) {
    auto end = std::end(CommandTable);
    auto p = std::lower_bound(std::begin(CommandTable), end, command,
                              [](const TCommandEntry& e, uint16_t c) { return e.Command < c; });
    return p != end && p->Command == command ? p : nullptr;
}

void RegisterCompilerTypes() {
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterHelpFile();
    RegisterItems();
}

TCompilerApp::TCompilerApp(TDriver& driver) : TApplication(driver) {
    for (int k = 0; k < 3; ++k) {
        Palettes[k][0] = 71;
        std::copy(std::begin(HelpColors[k]), std::end(HelpColors[k]), &Palettes[k][64]);
    }
    InitScreen();
    TRect r = GetExtent();
    Clock = &Insert(std::make_unique<TClockView>(TRect(r.B.X - 9, 0, r.B.X, 1)));
    Indicator = &Insert(std::make_unique<TIndicator>(TRect(r.B.X - 11, 0, r.B.X - 10, 1), "R"));
    Heap = &Insert(std::make_unique<THeapView>(TRect(r.B.X - 9, r.B.Y - 1, r.B.X, r.B.Y)));
    Clock->Update();
    Heap->Update();
}

TMenuBar* TCompilerApp::InitMenuBar(TRect r) {
    r.B.Y = r.A.Y + 1;
    return NewMenuBar(r);
}

TStatusLine* TCompilerApp::InitStatusLine(TRect r) {
    r.A.Y = r.B.Y - 1;
    TStatusLine* line = NewStatusLine(r);
    Recorder.SavedStatusLine = dynamic_cast<TCompilerStatusLine*>(line);
    return line;
}

const TPalette* TCompilerApp::GetPalette() const { return Palettes[AppPalette].data(); }

void TCompilerApp::OutOfMemory() {
    MessageBox(Cp866(u8"Недостаточно памяти для выполнения операции"), mfError | mfOKButton);
}

void TCompilerApp::GetEvent(TEvent& event) {
    if (Paint::Dirty) GroupsStale = true;
    bool pending = Pending.What != evNothing;
    Recorder.Fetch(*this, event);
    // Put-back events follow from ones already written; replaying both would do
    // their work twice.
    if (Recorder.Recording && !pending) Recorder.WriteEventEntry(event);
    if (Recorder.Playing) Recorder.PlaybackPoll(*this, event, pending);
    ShellGetEvent(*this, event);
    if (event.What != evNothing) GroupsStale = true;
}

void TCompilerApp::Idle() {
    TApplication::Idle();
    if (Clock) Clock->Update();
    if (Heap) Heap->Update();
    if (Indicator) {
        if (Recorder.Recording || Recorder.Playing) {
            if (Recorder.Playing) Indicator->Text = "R";
            if (Recorder.Recording) Indicator->Text = "S";
            Indicator->On = true;
        } else {
            Indicator->On = false;
        }
        Indicator->Update();
    }
    // A popup menu offers its own entries while it runs.
    if (!Design.PopupOpen && GroupsStale) {
        GroupsStale = false;
        UpdateCommandGroups(Design);
    }
}

void TCompilerApp::HandleEvent(TEvent& event) {
    // A recording ends while the program still runs, so that a file that cannot be
    // written whole (a full disk) is reported on the screen, as a stop from the menu is.
    if (event.What == evCommand && event.Message.Command == cmQuit && Recorder.Recording) Recorder.StopRecording();
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    if (Dispatch(event)) ClearEvent(event);
}

bool TCompilerApp::Dispatch(TEvent& event) {
    const TCommandEntry* e = FindCommand(event.Message.Command);
    if (!e || !e->Operation) return false;
    // Menu entries carry their command as help context: what the command shows has
    // the entry's topic.
    THelpScope help(event.Message.Command);
    return (this->*(e->Operation))(event);
}

bool TCompilerApp::OverlaidCommand(TEvent& event) { return RunOverlaidCommand(event.Message.Command, Recorder); }

bool TCompilerApp::EventCommand(TEvent& event) {
    switch (event.Message.Command) {
        case cmSaveEvents: Recorder.SaveEventsCommand(); break;
        case cmPlayEvents: Recorder.PlayEventsCommand(false); break;
        case cmTutorial: Recorder.PlayEventsCommand(true); break;
        default: return false;
    }
    return true;
}
