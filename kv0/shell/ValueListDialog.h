#pragma once
// TValueListDialog: the list of values a line of an item window may take, shown when
// the line asks for one (cmGetListValue): the library's command names that a button
// of a generated dialog usually carries.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs/Dialog.h"

class TListBox;

class TValueListDialog : public TDialog {
public:
    TValueListDialog();

    TListBox* List = nullptr;

    // The values offered, in the order shown.
    static const std::vector<std::string>& Values();

    // The record: the focused value as a length byte and at most 79 characters.
    static constexpr uint16_t RecSize = 80;
    uint16_t DataSize() override { return RecSize; }
    void GetData(void* rec) override;
    // A record naming one of the values focuses it; anything else is ignored.
    void SetData(const void* rec) override;
    // A double click or Space on a value chooses it, as the OK button does.
    void HandleEvent(TEvent& event) override;
};
