#pragma once
// TClusterDialog: the properties of a form's cluster (its label, its kind, check boxes
// or radio buttons, its help context and its item texts, kept in a list the user edits
// with Insert, Edit, Delete and the move command), and the building of the cluster and
// its label from them. TItemDialog edits one item text.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dialogs/Dialog.h"

class TCluster;
class TCheckBoxes;
class TFieldWord;
class TInputLine;
class TLabel;
class TListBox;

// The most items a check-box cluster holds: its value is a 16-bit mask.
constexpr int MaxCheckBoxItems = 16;

// What building a cluster leaves: the cluster and its label as they are now (the label
// null when there is none), and those of them made new, which no group owns yet.
struct TBuiltCluster {
    TCluster* Cluster = nullptr;
    TLabel* Label = nullptr;
    std::unique_ptr<TCluster> NewCluster;
    std::unique_ptr<TLabel> NewLabel;
};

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
    // cluster gets a new one of the chosen kind; a given cluster belongs to a group (a
    // form), and one of the other kind is replaced there at its place and destroyed. A
    // null label gets a new one when there is label text; a given label (the cluster's,
    // in the same group) takes the text, or is destroyed when it was emptied. What is
    // new comes back for the caller to place.
    TBuiltCluster BuildCluster(TCluster* cluster, TLabel* label);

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
