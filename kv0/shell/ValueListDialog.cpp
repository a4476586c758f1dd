#include "kv0/shell/ValueListDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "kv0/shell/Commands.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/core/Cp866.h"
#include "platform/views/ScrollBar.h"

TValueListDialog::TValueListDialog() : TDialog(TRect(0, 0, 34, 16), Cp866(u8"Команды")) {
    Options |= ofCentered;
    HelpCtx = cmGetListValue;
    auto& bar = Insert(std::make_unique<TScrollBar>(TRect(23, 3, 24, 13)));
    List = &Insert(std::make_unique<TListBox>(TRect(3, 3, 23, 13), 1, &bar));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 22, 3), Cp866(u8"~К~оманда"), List));
    Insert(std::make_unique<TButton>(TRect(25, 3, 33, 5), "~O~k", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(25, 6, 33, 8), Cp866(u8"Отмена"), cmCancel, bfNormal));
    auto values = std::make_unique<TStrings>(16, 4);
    for (const std::string& v : Values()) values->Insert(v);
    List->NewList(std::move(values));
    SelectNext(false);
}

const std::vector<std::string>& TValueListDialog::Values() {
    static const std::vector<std::string> values = {
        "cmOK", "cmCancel", "cmYes", "cmNo", "cmDefault", "cmHelp", "cmClose",
        "cmQuit", "cmZoom", "cmResize", "cmNext", "cmPrev", "cmMenu",
    };
    return values;
}

void TValueListDialog::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    std::memset(p, 0, RecSize);
    TStrings* list = List->List();
    if (!list || List->Focused < 0 || List->Focused >= list->Count()) return;
    const std::string& v = list->At(List->Focused);
    size_t n = std::min<size_t>(v.size(), RecSize - 1);
    p[0] = uint8_t(n);
    std::memcpy(p + 1, v.data(), n);
}

void TValueListDialog::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    std::string v(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], RecSize - 1));
    const auto& values = Values();
    auto it = std::find(values.begin(), values.end(), v);
    if (it != values.end()) List->FocusItem(int(it - values.begin()));
}

void TValueListDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected &&
        event.Message.InfoPtr == List) {
        ClearEvent(event);
        EndModal(cmOK);
    }
}
