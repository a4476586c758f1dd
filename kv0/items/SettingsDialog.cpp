#include "kv0/items/SettingsDialog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/PascalText.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/views/Frame.h"

namespace {

constexpr uint16_t hcSettings = 37;

void AddLine(TDialog& d, int y, int width, int maxLen, std::u8string_view label) {
    auto& line = d.Insert(std::make_unique<TInputLine>(TRect(20, y, 20 + width, y + 1), maxLen));
    d.Insert(std::make_unique<TLabel>(TRect(2, y, 19, y + 1), Cp866(label), &line));
}

}  // namespace

TSettingsDialog::TSettingsDialog() : TDialog(TRect(0, 0, 64, 18), Cp866(u8"Параметры модуля")) {
    Options |= ofCentered;
    AddLine(*this, 2, 40, 80, u8"~З~аголовок");
    AddLine(*this, 4, 22, 20, u8"~И~мя процедуры");
    AddLine(*this, 6, 22, 20, u8"За~м~етка");
    auto& state = Insert(std::make_unique<TRadioButtons>(
        TRect(20, 8, 36, 10), std::vector<std::string>{Cp866(u8"черновик"), Cp866(u8"готов")}));
    Insert(std::make_unique<TLabel>(TRect(2, 8, 19, 9), Cp866(u8"~С~остояние"), &state));
    Insert(std::make_unique<TStaticText>(TRect(3, 11, 60, 12), Cp866(u8"Директивы компилятора (без {$ и }):")));
    for (int i = 0; i < 5; ++i) Insert(std::make_unique<TInputLine>(TRect(3 + 12 * i, 12, 14 + 12 * i, 13), 10));
    Insert(std::make_unique<TButton>(TRect(17, 15, 29, 17), "~O~k", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(33, 15, 45, 17), Cp866(u8"Отмена"), cmCancel, bfNormal));
    SelectNext(false);
}

void TSettingsDialog::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown && dynamic_cast<TInputLine*>(Current)) {
        if (event.Key.KeyCode == kbDown) event.Key.KeyCode = kbTab;
        else if (event.Key.KeyCode == kbUp) event.Key.KeyCode = kbShiftTab;
    }
    TDialog::HandleEvent(event);
}

bool TSettingsDialog::Valid(uint16_t command) {
    if (command == cmCancel || command == cmValid) return TDialog::Valid(command);
    TDialogSettings s;
    GetData(&s);
    std::string problem = SettingsProblem(s);
    if (!problem.empty()) {
        MessageBox(problem, mfError | mfOKButton);
        return false;
    }
    return TDialog::Valid(command);
}

std::string SettingsProblem(const TDialogSettings& settings) {
    if (!IsPasIdentifier(settings.ProcedureName.view()))
        return "\x03" + Cp866(u8"Имя процедуры должно быть") + "\r\x03" + Cp866(u8"идентификатором Паскаля");
    for (const auto& d : settings.Directives) {
        std::string_view v = d.view();
        if (std::any_of(v.begin(), v.end(), [](char c) { return c == '}' || uint8_t(c) < 32; }))
            return "\x03" + Cp866(u8"Директива не может содержать") + "\r\x03" +
                   Cp866(u8"} или управляющие знаки");
    }
    return {};
}

void DialogSettingsCommand(TDesign& design) {
    if (!Application) return;
    auto d = std::make_unique<TSettingsDialog>();
    d->HelpCtx = hcSettings;
    TDialogSettings rec = design.DialogSettings;
    if (Application->ExecuteDialog(std::move(d), &rec, &rec) == cmCancel) return;
    // The settings are kept with the design.
    const TDialogSettings& old = design.DialogSettings;
    bool same = rec.Title == old.Title.view() && rec.ProcedureName == old.ProcedureName.view() &&
                rec.Extra == old.Extra.view() && rec.ExtraValue == old.ExtraValue;
    for (int i = 0; i < 5; ++i) same = same && rec.Directives[i] == old.Directives[i].view();
    if (!same) design.Modified = true;
    design.DialogSettings = rec;
    if (TDesignDialog* dialog = design.CurrentDialog) {
        dialog->Title = rec.Title.str();
        if (dialog->Frame) dialog->Frame->DrawView();
        dialog->DrawView();
    }
}
