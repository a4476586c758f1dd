#include "kv0/shell/Overlaid.h"

#include <charconv>
#include <vector>

#include "kv0/items/ItemKinds.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/SizeFrame.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/ChDirDialog.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpWindow.h"
#include "platform/stream/Stream.h"
#include "platform/textview/FileViewer.h"

namespace {

std::string R(std::u8string_view s) { return Cp866(s); }

// An entry whose help context is its command.
std::unique_ptr<TMenuItem> Item(std::u8string_view name, std::string_view key, TKeyCode code,
                                uint16_t command, std::unique_ptr<TMenuItem> next = nullptr) {
    return NewItem(R(name), std::string(key), code, command, command, std::move(next));
}

std::unique_ptr<TMenuItem> Sub(std::u8string_view name, uint16_t helpCtx, std::unique_ptr<TMenuItem> items,
                               std::unique_ptr<TMenuItem> next = nullptr) {
    return NewSubMenu(R(name), helpCtx, NewMenu(std::move(items)), std::move(next));
}

// The Insert menu: an entry for each kind, in the menu's order.
std::unique_ptr<TMenuItem> InsertEntries() {
    std::unique_ptr<TMenuItem> next;
    for (auto k = std::rbegin(InsertMenuOrder); k != std::rend(InsertMenuOrder); ++k)
        next = Item(KindInfo(*k).MenuEntry, "", kbNoKey, KindInfo(*k).InsertCommand, std::move(next));
    return next;
}

void AboutBox() {
    MessageBox(R(u8"\x03Kv0 v1.5\r\x03Программа для создания\r\x03экранных форм для Turbo Vision"),
               mfInformation | mfOKButton);
}

void ChangeDirectory() {
    if (Application) Application->ExecuteDialog(std::make_unique<TChDirDialog>(cdNormal, 0), nullptr, nullptr);
}

// The replay speed in empty polls per entry, and the tones.
void ReplaySettings(TEventRecorder& recorder) {
    if (!Application) return;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 42, 10), R(u8"Воспроизведение"));
    d->Options |= ofCentered;
    d->HelpCtx = cmReplaySettings;
    auto& delay = d->Insert(std::make_unique<TInputLine>(TRect(26, 2, 34, 3), 6));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 25, 3), R(u8"~З~адержка (опросов)"), &delay));
    auto& sound =
        d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 4, 25, 5), std::vector<std::string>{R(u8"Зв~у~к при нажатиях")}));
    d->Insert(std::make_unique<TButton>(TRect(8, 7, 18, 9), "~O~k", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(22, 7, 34, 9), R(u8"Отмена"), cmCancel, bfNormal));
    d->SelectNext(false);
    delay.SetText(std::to_string(recorder.PlaybackDelay));
    sound.Value = recorder.SoundOn ? 1 : 0;
    d = Application->ValidView(std::move(d));
    if (!d) return;
    uint16_t r = DeskTop ? DeskTop->ExecView(d.get()) : Application->ExecView(d.get());
    if (r == cmOK) {
        int value = 0;
        const std::string& s = delay.Data;
        size_t first = s.find_first_not_of(' ');
        size_t last = s.find_last_not_of(' ');
        if (first != std::string::npos) {
            auto [end, ec] = std::from_chars(s.data() + first, s.data() + last + 1, value);
            // Anything but a whole number in range leaves the delay as it was.
            if (ec == std::errc() && end == s.data() + last + 1 && value >= INT16_MIN && value <= INT16_MAX)
                recorder.PlaybackDelay = int16_t(value);
        }
        recorder.SoundOn = (sound.Value & 1) ? 1 : 0;
    }
}

const std::vector<std::u8string_view>& Tips() {
    static const std::vector<std::u8string_view> tips = {
        u8"Новый диалог создаётся в меню Файл; элементы вставляются из меню Вставка.",
        u8"Правая кнопка мыши на элементе диалога открывает меню его команд.",
        u8"F9 транслирует диалог в модуль на Паскале и файл с типом записи данных.",
        u8"Запись событий сохраняет ваши действия; их можно воспроизвести позже.",
    };
    return tips;
}

// A window with the next tip; its help context gives the status line its hint.
void ShowTip() {
    static size_t next = 0;
    if (!Application) return;
    const auto& tips = Tips();
    auto w = std::make_unique<TWindow>(TRect(0, 0, 46, 7), R(u8"Совет"), wnNoNumber);
    w->Options |= ofCentered;
    w->HelpCtx = hcTip;
    w->Palette = wpCyanWindow;
    w->Insert(std::make_unique<TStaticText>(TRect(2, 2, 44, 5), R(tips[next % tips.size()])));
    ++next;
    Application->InsertWindow(std::move(w));
}

}  // namespace

TMenuBar* NewMenuBar(TRect r) {
    auto menu = NewMenu(
        Sub(u8"~Ф~айл", hcFileMenu,
            Item(u8"~Н~овый диалог", "", kbNoKey, cmNewDialog,
            Item(u8"~О~ткрыть...", "F3", kbF3, cmLoadDesign,
            Item(u8"~С~охранить", "F2", kbF2, cmSaveDesign,
            NewLine(
            Item(u8"~Т~ранслировать", "F9", kbF9, cmCompile,
            Item(u8"~П~араметры модуля...", "", kbNoKey, cmDialogSettings,
            NewLine(
            Item(u8"Просмотр ~ф~айла...", "", kbNoKey, cmViewFile,
            Item(u8"Смена ~к~аталога...", "", kbNoKey, cmChangeDirectory,
            Item(u8"Ко~м~анды DOS", "", kbNoKey, cmDosShell,
            NewLine(
            Item(u8"В~ы~ход", "Alt-X", kbAltX, cmExitProgram)))))))))))),
        Sub(u8"~В~ставка", hcInsertMenu, InsertEntries(),
        Sub(u8"~П~равка", hcEditMenu,
            Item(u8"~Д~ублировать", "", kbNoKey, cmDuplicate,
            Item(u8"~У~далить", "", kbNoKey, cmDeleteItem,
            Item(u8"~Р~азмер", "", kbNoKey, cmSizeItem,
            Item(u8"~А~трибуты...", "", kbNoKey, cmViewAttributes,
            NewLine(
            Item(u8"Центр по ~г~оризонтали", "", kbNoKey, cmCenterX,
            Item(u8"Центр по ~в~ертикали", "", kbNoKey, cmCenterY,
            Item(u8"Центр по ~о~беим осям", "", kbNoKey, cmCenterXY,
            NewLine(
            Item(u8"~Н~овый порядок", "", kbNoKey, cmReorder,
            Item(u8"Окно ~с~ведений", "", kbNoKey, cmInfoWindow))))))))))),
        Sub(u8"~Д~иалог", hcDialogMenu,
            Item(u8"Сдвиг ~в~лево", "", kbNoKey, cmMoveLeft,
            Item(u8"Сдвиг впр~а~во", "", kbNoKey, cmMoveRight,
            Item(u8"Сдвиг вв~е~рх", "", kbNoKey, cmMoveUp,
            Item(u8"Сдвиг вн~и~з", "", kbNoKey, cmMoveDown,
            NewLine(
            Item(u8"~С~крыть окна элементов", "", kbNoKey, cmHideItems,
            Item(u8"~П~оказать окна элементов", "", kbNoKey, cmShowItems,
            NewLine(
            Item(u8"~З~акрыть диалог", "", kbNoKey, cmCloseDialog))))))))),
        Sub(u8"~З~апись", hcEventsMenu,
            Item(u8"~З~апись событий", "", kbNoKey, cmSaveEvents,
            Item(u8"~В~оспроизведение...", "", kbNoKey, cmPlayEvents,
            Item(u8"~У~чебник", "", kbNoKey, cmTutorial,
            NewLine(
            Item(u8"~С~корость и звук...", "", kbNoKey, cmReplaySettings))))),
        Sub(u8"~Н~астройки", hcOptionsMenu,
            Item(u8"~П~араметры...", "", kbNoKey, cmOptions,
            Item(u8"~М~ышь...", "", kbNoKey, cmMouseSettings,
            Item(u8"Пере~р~исовать экран", "", kbNoKey, cmRefreshScreen))),
        Sub(u8"П~о~мощь", hcHelpMenu,
            Item(u8"~П~омощь", "F1", kbF1, cmHelp,
            Item(u8"~С~овет", "", kbNoKey, cmTip,
            Item(u8"~О~ программе...", "", kbNoKey, cmAbout)))))))))));
    // The program takes it over through InitMenuBar, whose pointer the layer owns.
    return new TCompilerMenuBar(r, std::move(menu));
}

TStatusLine* NewStatusLine(TRect r) {
    auto hidden = [](std::unique_ptr<TStatusItem> next) {
        return NewStatusKey("", kbF10, cmMenu,
               NewStatusKey("", kbAltF3, cmClose,
               NewStatusKey("", kbF5, cmZoom,
               NewStatusKey("", kbCtrlF5, cmResize,
               NewStatusKey("", kbF6, cmNext,
               NewStatusKey("", kbShiftF6, cmPrev, std::move(next)))))));
    };
    auto items = [&] {
        return NewStatusKey(R(u8"~F1~ Помощь"), kbF1, cmHelp,
               NewStatusKey(R(u8"~F2~ Сохранить"), kbF2, cmSaveDesign,
               NewStatusKey(R(u8"~F3~ Открыть"), kbF3, cmLoadDesign,
               NewStatusKey(R(u8"~F9~ Трансл."), kbF9, cmCompile,
               NewStatusKey(R(u8"~Alt-X~ Выход"), kbAltX, cmExitProgram, hidden(nullptr))))));
    };
    // While a hint shows, the line is left to it; the keys still work.
    auto defs = NewStatusDef(0, hcPlacing - 1, items(),
                NewStatusDef(hcPlacing, hcTip,
                    NewStatusKey("", kbF1, cmHelp, NewStatusKey("", kbAltX, cmExitProgram, hidden(nullptr))),
                NewStatusDef(hcTip + 1, 0xFFFF, items())));
    // The program takes it over through InitStatusLine, whose pointer the layer owns.
    return new TCompilerStatusLine(r, std::move(defs));
}

void StartUpRoutine() {
    TView::DisableCommands(CommandSetB | CommandSetC);
    TView::EnableCommands(CommandSetA | CommandSetD);
}

std::unique_ptr<TSizeFrame> NewSizeFrame() { return std::make_unique<TSizeFrame>(); }

void InitOverlaidUnit() { HintUnitName.clear(); }

bool RunOverlaidCommand(uint16_t command, TEventRecorder& recorder) {
    switch (command) {
        case cmAbout: AboutBox(); return true;
        case cmTip: ShowTip(); return true;
        case cmReplaySettings: ReplaySettings(recorder); return true;
        case cmChangeDirectory: ChangeDirectory(); return true;
        case cmRefreshScreen:
            if (Application) Application->RedrawAll();
            return true;
        default: return false;
    }
}

std::unique_ptr<TFileDialog> NewFileDialog(std::string_view wildCard, std::string_view title,
                                           std::string_view inputName, uint16_t options, uint16_t histId) {
    return std::make_unique<TFileDialog>(wildCard, title, inputName, options, histId);
}

std::unique_ptr<THelpWindow> NewHelpWindow(std::unique_ptr<TStream> stream, uint16_t context) {
    auto file = std::make_unique<THelpFile>(std::move(stream));
    if (!file->Ok()) return nullptr;
    return std::make_unique<THelpWindow>(std::move(file), context);
}

std::unique_ptr<TFileWindow> NewFileViewer(std::string_view fileName) {
    return std::make_unique<TFileWindow>(fileName);
}
