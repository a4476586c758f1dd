#include "kv0/shell/CompilerApp.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "kv0/items/RegisterItems.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Gadgets.h"
#include "kv0/shell/Indicator.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/ShellCommands.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpFile.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"
#include "platform/dialogs/DialogStreams.h"

bool Recording = false;
bool Playing = false;
TStatusLine* SavedStatusLine = nullptr;

const uint8_t HelpColors[3][8] = {
    {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E},
    {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
    {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
};

namespace {

using A = TCompilerApp;
constexpr bool (A::*Later)(TEvent&) = nullptr;

constexpr TCommandEntry CommandTable[] = {
    {cmLoadDesign, &A::UnitCommand},      {cmExitProgram, &A::ExitProgram},
    {cmInsInputLine, Later},    {cmInsStaticText, Later},
    {cmInsCheckBoxes, Later},   {cmInsRadioButtons, Later},
    {cmInsButton, Later},       {cmInsIntNumb, Later},
    {cmReorder, Later},         {cmInsRealNumb, Later},
    {cmDuplicate, Later},       {cmViewAttributes, Later},
    {cmDeleteItem, Later},      {cmSizeItem, Later},
    {cmCloseDialog, Later},     {cmHideItems, &A::ShellCommand},
    {cmShowItems, &A::ShellCommand},       {cmInsPoint, Later},
    {cmInsFrame, Later},        {cmCenterX, Later},
    {cmCenterY, Later},         {cmCenterXY, Later},
    {cmTutorial, &A::EventCommand},        {cmSaveDesign, &A::UnitCommand},
    {cmMoveLeft, &A::ShellCommand},        {cmMoveRight, &A::ShellCommand},
    {cmMoveUp, &A::ShellCommand},          {cmMoveDown, &A::ShellCommand},
    {cmDialogSettings, &A::UnitCommand},  {cmCompile, &A::UnitCommand},
    {cmNewDialog, Later},       {cmMouseSettings, Later},
    {cmOptions, Later},         {cmAbout, &A::OverlaidCommand},
    {cmTip, &A::OverlaidCommand}, {cmReplaySettings, &A::OverlaidCommand},
    {cmChangeDirectory, &A::OverlaidCommand}, {cmSaveEvents, &A::EventCommand},
    {cmPlayEvents, &A::EventCommand},      {cmInfoWindow, Later},
    {cmRefreshScreen, &A::OverlaidCommand}, {cmViewFile, &A::ShellCommand},
    {cmDosShell, &A::ShellCommand},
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
    Recording = false;
    Playing = false;
    for (int k = 0; k < 3; ++k) {
        Palettes[k][0] = 71;
        std::copy(std::begin(HelpColors[k]), std::end(HelpColors[k]), &Palettes[k][64]);
    }
    InitScreen();
    TRect r = GetExtent();
    Clock = new TClockView(TRect(r.B.X - 9, 0, r.B.X, 1));
    Insert(Clock);
    Indicator = new TIndicator(TRect(r.B.X - 11, 0, r.B.X - 10, 1), "R");
    Insert(Indicator);
    Heap = new THeapView(TRect(r.B.X - 9, r.B.Y - 1, r.B.X, r.B.Y));
    Insert(Heap);
    Clock->Update();
    Heap->Update();
}

TMenuBar* TCompilerApp::InitMenuBar(TRect r) {
    r.B.Y = r.A.Y + 1;
    return NewMenuBar(r);
}

TStatusLine* TCompilerApp::InitStatusLine(TRect r) {
    r.A.Y = r.B.Y - 1;
    SavedStatusLine = NewStatusLine(r);
    return SavedStatusLine;
}

const TPalette* TCompilerApp::GetPalette() const { return Palettes[AppPalette].data(); }

void TCompilerApp::OutOfMemory() {
    MessageBox(Cp866(u8"Недостаточно памяти для выполнения операции"), mfError | mfOKButton);
}

void TCompilerApp::GetEvent(TEvent& event) {
    // While recording the status line keys stay plain keys, so that a playback
    // (with the status line back) turns them into commands again.
    StatusLine = Recording ? nullptr : SavedStatusLine;
    bool pending = Pending.What != evNothing;
    TApplication::GetEvent(event);
    // Put-back events follow from ones already written; replaying both would do
    // their work twice.
    if (Recording && !pending) WriteEventEntry(event);
    if (Playing) PlaybackPoll(*this, event, pending);
    ShellGetEvent(*this, event);
}

void TCompilerApp::Idle() {
    TApplication::Idle();
    if (Clock) Clock->Update();
    if (Heap) Heap->Update();
    if (Indicator) {
        if (Recording || Playing) {
            if (Playing) Indicator->Text = "R";
            if (Recording) Indicator->Text = "S";
            Indicator->On = true;
        } else {
            Indicator->On = false;
        }
        Indicator->Update();
    }
    UpdateCommandGroups(Design);
}

void TCompilerApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    if (Dispatch(event)) ClearEvent(event);
}

bool TCompilerApp::Dispatch(TEvent& event) {
    const TCommandEntry* e = FindCommand(event.Message.Command);
    if (!e || !e->Operation) return false;
    return (this->*(e->Operation))(event);
}

bool TCompilerApp::ExitProgram(TEvent&) {
    Message(this, evCommand, cmQuit, nullptr);
    return true;
}

bool TCompilerApp::OverlaidCommand(TEvent& event) { return RunOverlaidCommand(event.Message.Command); }

bool TCompilerApp::EventCommand(TEvent& event) {
    switch (event.Message.Command) {
        case cmSaveEvents: SaveEventsCommand(); break;
        case cmPlayEvents: PlayEventsCommand(false); break;
        case cmTutorial: PlayEventsCommand(true); break;
        default: return false;
    }
    return true;
}
