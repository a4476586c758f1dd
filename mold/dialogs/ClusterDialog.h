#pragma once
// TClusterDialog: the properties of a form's cluster (its label, its kind, check boxes
// or radio buttons, its help context and its item texts, kept in a list the user edits
// with Insert, Edit, Delete and the move command), and the building of the cluster and
// its label from them. TItemDialog edits one item text.
#include <cstdint>
#include <string_view>

#include "platform/dialogs/Dialog.h"

class TCluster;
class TCheckBoxes;
class TFieldWord;
class TInputLine;
class TLabel;
class TListBox;

// The item editor's commands.
constexpr uint16_t cmEditItem = 223, cmDeleteItem = 224, cmInsertItem = 225;
// The item list's help context while an item is being moved: the status line offers
// the move keys.
constexpr uint16_t hcMovingItem = 500;
// The most items a check-box cluster holds: its value is a 16-bit mask.
constexpr int MaxCheckBoxItems = 16;

class TItemDialog : public TDialog {
public:
    // One input line of 40 characters; its record is a PString<40>.
    explicit TItemDialog(std::string_view aTitle);
    // Enter ends the dialog with cmOK.
    void HandleEvent(TEvent& event) override;
    // The dialog keeps its size: 45 by 3.
    void SizeLimits(TPoint& min, TPoint& max) override;
};

class TClusterDialog : public TDialog {
public:
    // aCluster is the cluster to edit (the dialog is filled from it and from the label
    // that follows it in its owner's item order), or null for a new one.
    TClusterDialog(std::string_view aTitle, TCluster* aCluster);
    // Empties the item list, freeing its collection.
    ~TClusterDialog() override;

    void HandleEvent(TEvent& event) override;
    // For cmOK and 12 the list must hold items, at most 16 of them for check boxes.
    bool Valid(uint16_t command) override;

    // Builds the cluster and its label from the dialog, after cmOK or 12. A null
    // cluster gets a new one of the chosen kind; one of the other kind is replaced
    // (in its owner, at its place) and destroyed; a null label gets a new one when
    // there is label text, and a label whose text was emptied is destroyed (label
    // becomes null). New objects belong to no group: placing them is the caller's
    // work. A cluster or label that belongs to no group is the caller's, and is
    // deleted when it is replaced or dropped.
    void BuildCluster(TCluster*& cluster, TLabel*& label);

    TFieldWord* HelpCtxInput = nullptr;
    TInputLine* LabelInput = nullptr;
    // Marked: check boxes; unmarked: radio buttons.
    TCheckBoxes* KindBox = nullptr;
    TListBox* ItemList = nullptr;

private:
    void FillFrom(TCluster* c);
    void InsertItem();
    void EditItem();
    void DeleteItem();
    void MoveItem();
    // Edit and Delete are available while the list holds items.
    void UpdateItemCommands();
    int ItemCount() const;
};
