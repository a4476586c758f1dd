#include "kv0/shell/DesignerDialogs.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/menus/Menu.h"

namespace {

std::string R(std::u8string_view s) { return Cp866(s); }

// ---------------------------------------------------------------- popup menus

struct TEntry {
    std::u8string_view Name;   // empty: a separator line
    uint16_t Command;
};

constexpr TEntry ItemEntries[] = {
    {u8"~С~войства", cmShowItemWindow},   {u8"~Д~ублировать", cmDuplicate},
    {u8"~У~далить", cmDeleteItem},        {u8"~П~ереместить", cmItemMove},
    {u8"~Р~азмер", cmSizeItem},           {u8"~А~трибуты...", cmViewAttributes},
    {u8"В~ы~брать", cmSelectView},        {u8"", 0},
    {u8"Центр по ~г~оризонтали", cmCenterX}, {u8"Центр по ~в~ертикали", cmCenterY},
    {u8"Центр по ~о~беим осям", cmCenterXY}, {u8"", 0},
    {u8"~И~нформация", cmInfoWindow},
};

// Which of the element entries a popup type offers: the point and the static text
// have no size to choose, and the point no text to type into.
bool Offers(uint8_t type, uint16_t command) {
    if (type == ptElement) return true;
    if (command == cmSizeItem) return false;
    return !(type == ptPoint && command == cmSelectView);
}

std::vector<TEntry> Entries(uint8_t type) {
    std::vector<TEntry> out;
    if (type == ptDialog) {
        for (TKind k : InsertMenuOrder) out.push_back({KindInfo(k).MenuEntry, KindInfo(k).InsertCommand});
        out.push_back({u8"", 0});
        out.push_back({u8"~И~нформация", cmInfoWindow});
        return out;
    }
    for (const TEntry& e : ItemEntries)
        if (!e.Command || Offers(type, e.Command)) out.push_back(e);
    return out;
}

std::unique_ptr<TMenuItem> Chain(const std::vector<TEntry>& entries) {
    std::unique_ptr<TMenuItem> next;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        next = it->Command ? NewItem(R(it->Name), "", kbNoKey, it->Command, it->Command, std::move(next))
                           : NewLine(std::move(next));
    return next;
}

// The menu lives with its box.
struct TMenuHolder {
    explicit TMenuHolder(std::unique_ptr<TMenu> m) : OwnedMenu(std::move(m)) {}
    std::unique_ptr<TMenu> OwnedMenu;
};

class TPopupBox : private TMenuHolder, public TCompilerMenuBox {
public:
    TPopupBox(const TRect& bounds, std::unique_ptr<TMenu> menu)
        : TMenuHolder(std::move(menu)), TCompilerMenuBox(bounds, OwnedMenu.get(), nullptr) {}
};

// ---------------------------------------------------------------- dialogs

// "~O~k" and "Отмена" at row y, centred in a dialog of width w.
void AddOkCancel(TDialog& d, int y) {
    int x = d.Size.X / 2 - 12;
    d.Insert(std::make_unique<TButton>(TRect(x, y, x + 10, y + 2), "~O~k", cmOK, bfDefault));
    d.Insert(std::make_unique<TButton>(TRect(x + 13, y, x + 25, y + 2), R(u8"Отмена"), cmCancel, bfNormal));
}

template <class T>
T& Labelled(TDialog& d, std::unique_ptr<T> control, TRect labelAt, std::u8string_view label) {
    T& c = d.Insert(std::move(control));
    d.Insert(std::make_unique<TLabel>(labelAt, R(label), &c));
    return c;
}

std::vector<std::string> Texts(std::initializer_list<std::u8string_view> list) {
    std::vector<std::string> out;
    for (auto s : list) out.push_back(R(s));
    return out;
}

std::unique_ptr<TDialog> NewDialog(int w, int h, std::u8string_view title, uint16_t helpCtx) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, w, h), R(title));
    d->Options |= ofCentered;
    d->HelpCtx = helpCtx;
    return d;
}

void AddText(TDialog& d, TRect r, std::u8string_view text) { d.Insert(std::make_unique<TStaticText>(r, R(text))); }

inline constexpr TPalette cpInfoView[] = {1, 6};

}  // namespace

std::unique_ptr<TMenuView> NewPopupMenu(uint8_t type, const TRect& bounds) {
    auto menu = NewMenu(Chain(Entries(type)));
    return std::make_unique<TPopupBox>(bounds, std::move(menu));
}

std::vector<uint16_t> PopupCommands(uint8_t type) {
    std::vector<uint16_t> out;
    for (const TEntry& e : Entries(type))
        if (e.Command) out.push_back(e.Command);
    return out;
}

// ---------------------------------------------------------------- TBitBoxes

TBitBoxes::TBitBoxes(const TRect& bounds, std::vector<std::string> strings, std::vector<uint16_t> bits)
    : TCheckBoxes(bounds, std::move(strings)), Bits(std::move(bits)) {}

void TBitBoxes::GetData(void* rec) {
    uint16_t v = others_;
    for (size_t i = 0; i < Bits.size() && i < 16; ++i)
        if (Value & (1u << i)) v |= Bits[i];
    std::memcpy(rec, &v, 2);
}

void TBitBoxes::SetData(const void* rec) {
    uint16_t v;
    std::memcpy(&v, rec, 2);
    uint16_t mine = 0, value = 0;
    for (size_t i = 0; i < Bits.size() && i < 16; ++i) {
        mine |= Bits[i];
        if (v & Bits[i]) value |= uint16_t(1u << i);
    }
    others_ = uint16_t(v & ~mine);
    Value = value;
    DrawView();
}

// ---------------------------------------------------------------- the dialogs

std::unique_ptr<TDialog> NewViewAttributesDialog() {
    auto d = NewDialog(70, 19, u8"Атрибуты элемента", hcViewAttributes);
    auto& name = Labelled(*d, std::make_unique<TInputLine>(TRect(17, 2, 30, 3), 10), TRect(2, 2, 16, 3),
                          u8"~И~мя поля");
    auto& comment = Labelled(*d, std::make_unique<TInputLine>(TRect(17, 3, 30, 4), 10), TRect(2, 3, 16, 4),
                             u8"~К~омментарий");
    // Shown for which element it is; they are the item window's to change.
    name.SetState(sfDisabled, true);
    comment.SetState(sfDisabled, true);
    Labelled(*d,
             std::make_unique<TBitBoxes>(TRect(2, 6, 22, 11),
                                         Texts({u8"~Л~евый край", u8"~В~ерхний край", u8"П~р~авый край",
                                                u8"~Н~ижний край", u8"О~т~носительно"}),
                                         std::vector<uint16_t>{gfGrowLoX, gfGrowLoY, gfGrowHiX, gfGrowHiY, gfGrowRel}),
             TRect(2, 5, 22, 6), u8"Р~а~стяжение");
    Labelled(*d,
             std::make_unique<TBitBoxes>(
                 TRect(23, 6, 46, 14),
                 Texts({u8"~Ф~окус", u8"Наверх при ~в~ыборе", u8"~П~ервый щелчок", u8"Р~а~мка",
                        u8"Пре~д~обработка", u8"Пост~о~бработка", u8"Центр по ~X~", u8"Центр по ~Y~"}),
                 std::vector<uint16_t>{ofSelectable, ofTopSelect, ofFirstClick, ofFramed, ofPreProcess,
                                       ofPostProcess, ofCenterX, ofCenterY}),
             TRect(23, 5, 46, 6), u8"~Ф~лаги");
    Labelled(*d,
             std::make_unique<TBitBoxes>(TRect(47, 6, 68, 11),
                                         Texts({u8"Ви~д~имый", u8"~К~урсор виден", u8"К~у~рсор вставки",
                                                u8"~Т~ень", u8"~З~апрещён"}),
                                         std::vector<uint16_t>{sfVisible, sfCursorVis, sfCursorIns, sfShadow,
                                                               sfDisabled}),
             TRect(47, 5, 68, 6), u8"~С~остояние");
    AddOkCancel(*d, 15);
    d->SelectNext(false);
    return d;
}

std::unique_ptr<TDialog> NewOptionsDialog() {
    auto d = NewDialog(60, 20, u8"Параметры", hcOptions);
    Labelled(*d,
             std::make_unique<TRadioButtons>(TRect(3, 3, 28, 6),
                                             Texts({u8"~Ц~ветной", u8"~Ч~ёрно-белый", u8"~М~онохромный"})),
             TRect(2, 2, 28, 3), u8"~Э~кран");
    Labelled(*d,
             std::make_unique<TRadioButtons>(TRect(30, 3, 57, 6),
                                             Texts({u8"~Н~е проверять", u8"~П~роверять", u8"~С~трого"})),
             TRect(29, 2, 57, 3), u8"Проверка ~д~анных");
    Labelled(*d,
             std::make_unique<TCheckBoxes>(TRect(3, 8, 28, 10), Texts({u8"Де~м~онстрация", u8"~Т~ип записи"})),
             TRect(2, 7, 28, 8), u8"~Ф~айлы трансляции");
    Labelled(*d, std::make_unique<TCheckBoxes>(TRect(30, 8, 57, 9), Texts({u8"~О~ставлять видимыми"})),
             TRect(29, 7, 57, 8), u8"Окна ~э~лементов");
    Labelled(*d, std::make_unique<TInputLine>(TRect(3, 12, 57, 13), 80), TRect(2, 11, 57, 12),
             u8"~К~аталог для файлов трансляции");
    AddText(*d, TRect(3, 13, 57, 14), u8"(пусто: каталог, выбранный при трансляции)");
    AddOkCancel(*d, 16);
    d->SelectNext(false);
    return d;
}

std::unique_ptr<TDialog> NewMouseDialog() {
    auto d = NewDialog(44, 12, u8"Мышь", hcMouseSettings);
    d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 2, 41, 3), Texts({u8"~П~оменять кнопки местами"})));
    Labelled(*d, std::make_unique<TIntNumb>(TRect(32, 4, 38, 5), 3, 99, 1), TRect(3, 4, 31, 5),
             u8"~Д~войной щелчок, тиков");
    Labelled(*d, std::make_unique<TIntNumb>(TRect(32, 6, 38, 7), 3, 99, 1), TRect(3, 6, 31, 7),
             u8"~А~втоповтор, тиков");
    AddOkCancel(*d, 9);
    d->SelectNext(false);
    return d;
}

std::unique_ptr<TDialog> NewExitDialog() {
    auto d = NewDialog(50, 9, u8"Выход", hcExitQuestion);
    AddText(*d, TRect(3, 2, 47, 4), u8"\x03" u8"Диалог изменён и не сохранён.\r\x03Сохранить его перед выходом?");
    d->Insert(std::make_unique<TButton>(TRect(2, 6, 16, 8), R(u8"~С~охранить"), cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(17, 6, 33, 8), R(u8"~Н~е сохранять"), cmYes, bfNormal));
    d->Insert(std::make_unique<TButton>(TRect(34, 6, 47, 8), R(u8"Отмена"), cmCancel, bfNormal));
    d->SelectNext(false);
    return d;
}

// ---------------------------------------------------------------- the information window

TInfoView::TInfoView(const TRect& bounds, TDesign& design) : TView(bounds), design_(design) {
    EventMask |= evBroadcast;
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TInfoView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmFindInfoWindow) ClearEvent(event);
}

std::vector<std::string> TInfoView::Lines() const {
    std::vector<std::string> out;
    const TDesignDialog* d = design_.CurrentDialog;
    if (!d) {
        out.push_back(R(u8"Диалога нет"));
        return out;
    }
    int placed = 0;
    for (const TDialogItem* item : *design_.DesignItems) placed += item->View != nullptr;
    out.push_back(R(u8"Диалог ") + std::to_string(d->Size.X) + "x" + std::to_string(d->Size.Y) + " \"" +
                  d->Title + "\"");
    out.push_back(R(u8"Элементов: ") + std::to_string(design_.DesignItems->Count()) + R(u8", в диалоге ") +
                  std::to_string(placed));
    TDialogItem* item = design_.CurrentItem;
    if (!item && design_.SelectedView) item = dynamic_cast<TDialogItem*>(
        Message(DeskTop, evBroadcast, cmWhoOwnsView, design_.SelectedView));
    if (!item) return out;
    out.push_back(KindName(*item) + " \"" + item->FieldName.str() + "\"");
    if (const TView* v = item->View) {
        out.push_back(R(u8"Место ") + std::to_string(v->Origin.X) + "," + std::to_string(v->Origin.Y) +
                      R(u8"  размер ") + std::to_string(v->Size.X) + "x" + std::to_string(v->Size.Y));
    } else {
        out.push_back(R(u8"Не размещён"));
    }
    return out;
}

void TInfoView::Draw() {
    shown_ = Lines();
    uint8_t c = uint8_t(GetColor(1));
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', c, Size.X);
        if (size_t(y) < shown_.size()) b.MoveStr(0, shown_[size_t(y)], c, Size.X);
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TInfoView::Refresh() {
    if (Lines() != shown_) DrawView();
}

std::unique_ptr<TWindow> NewInfoWindow(TDesign& design) {
    // Top right: above the new design dialog and right of the item windows.
    TPoint room = DeskTop ? DeskTop->Size : TPoint{80, 23};
    int w = 40, h = 6;
    auto win = std::make_unique<TWindow>(TRect(room.X - w, 0, room.X, h), R(u8"Сведения"), wnNoNumber);
    win->Palette = wpCyanWindow;
    auto& info = win->Insert(std::make_unique<TInfoView>(TRect(1, 1, w - 1, h - 1), design));
    info.HelpCtx = hcInfoWindow;
    win->HelpCtx = hcInfoWindow;
    return win;
}

const TPalette* TInfoView::GetPalette() const { return cpInfoView; }

// ---------------------------------------------------------------- the progress window

namespace {

class TProgressBar : public TView {
public:
    TProgressBar(const TRect& bounds, const TProgressWindow& w, bool bytes) : TView(bounds), w_(w), bytes_(bytes) {}
    void Draw() override {
        int32_t done = bytes_ ? w_.Progress.Copied : w_.Progress.Written;
        int32_t all = bytes_ ? w_.TemplateSize : w_.Items;
        std::string text = R(bytes_ ? u8"Шаблон:   " : u8"Элементы: ") + std::to_string(done) + R(u8" из ") +
                           std::to_string(all);
        uint8_t c = uint8_t(GetColor(1));
        TDrawBuffer b;
        b.MoveChar(0, ' ', c, Size.X);
        b.MoveStr(0, text, c, Size.X);
        WriteLine(0, 0, Size.X, 1, b);
        int filled = all > 0 ? int(int64_t(std::clamp(done, 0, all)) * Size.X / all) : Size.X;
        b.MoveChar(0, 0xB0, c, Size.X);
        b.MoveChar(0, 0xDB, c, filled);
        WriteLine(0, 1, Size.X, 1, b);
    }
    const TPalette* GetPalette() const override { return cpInfoView; }

private:
    const TProgressWindow& w_;
    bool bytes_;
};

}  // namespace

TProgressWindow::TProgressWindow(int32_t items, int32_t templateSize)
    : TWindow(TRect(0, 0, 44, 8), R(u8"Трансляция"), wnNoNumber), Items(items), TemplateSize(templateSize) {
    Options |= ofCentered;
    Flags = 0;
    Palette = wpGrayWindow;
    Insert(std::make_unique<TProgressBar>(TRect(2, 2, 42, 4), *this, false));
    Insert(std::make_unique<TProgressBar>(TRect(2, 5, 42, 7), *this, true));
}

void TProgressWindow::GetData(void* rec) { std::memcpy(rec, &Progress, sizeof Progress); }

void TProgressWindow::SetData(const void* rec) {
    std::memcpy(&Progress, rec, sizeof Progress);
    DrawView();
}

std::unique_ptr<TProgressWindow> NewProgressWindow(int32_t items, int32_t templateSize) {
    return std::make_unique<TProgressWindow>(items, templateSize);
}
