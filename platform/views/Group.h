#pragma once
// TGroup: a view made of subviews. The group owns them and keeps them in item
// order: insertion order, which is the Tab order, the order of data records and
// the back-to-front drawing order (a later view is drawn over an earlier one).
#include <functional>
#include <memory>
#include <vector>

#include "platform/views/View.h"

enum TPhase { phFocused, phPreProcess, phPostProcess };
enum TSelectMode { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    explicit TGroup(TStream& s);
    ~TGroup() override;
    void Store(TStream& s) const override;

    TView* Current = nullptr;
    TPhase Phase = phFocused;
    uint16_t EndState = 0;

    // ---- the item order ----
    int Count() const { return int(Items.size()); }
    TView* At(int index) const { return Items[size_t(index)].get(); }
    int IndexOf(const TView* p) const;   // -1 when p is not a subview
    TView* First() const { return Items.empty() ? nullptr : Items.front().get(); }
    TView* Last() const { return Items.empty() ? nullptr : Items.back().get(); }

    // The owning entry points: each takes the view p (not null, owned by no group)
    // and gives back a reference to it, now the group's. Insert puts it at the end
    // of the item order (in front of all); InsertBefore in front of target, that is
    // directly after target in item order, with no target behind all (at the
    // start); InsertAt at this index of the item order.
    template <class T> T& Insert(std::unique_ptr<T> p) { return InsertAt(std::move(p), Count()); }
    template <class T> T& InsertBefore(std::unique_ptr<T> p, TView* target) {
        T& r = *p;
        Adopt(std::move(p), target && target->Owner == this ? IndexOf(target) + 1 : 0);
        return r;
    }
    template <class T> T& InsertAt(std::unique_ptr<T> p, int index) {
        T& r = *p;
        Adopt(std::move(p), index);
        return r;
    }
    // The same for a raw pointer, which the group then owns; a null p, or one that
    // has an owner, is left alone (and InsertBefore leaves p alone when target is
    // another group's). Kept while callers move to the owning entry points.
    void Insert(TView* p);
    void InsertBefore(TView* p, TView* target);
    void InsertAt(TView* p, int index);
    // Takes p out of the group and hands its ownership back.
    std::unique_ptr<TView> Remove(TView* p);
    // Takes p out of the group and destroys it.
    void Delete(TView* p);

    // Visits the subviews front to back (from the last in item order), as the
    // library's ForEach; views removed by the action are skipped.
    void ForEach(const std::function<void(TView*)>& action);
    // The first subview, front to back, for which the test holds.
    TView* FirstThat(const std::function<bool(TView*)>& test) const;
    // The frontmost subview that has these state and option bits.
    TView* FirstMatch(uint16_t aState, uint16_t aOptions) const;

    // ---- focus ----
    // forwards=false moves to the next item in item order (Tab), true to the previous.
    TView* FindNext(bool forwards) const;
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);
    void SetCurrent(TView* p, TSelectMode mode);
    void ResetCurrent();
    // Many views going in or out at once: while a batch is open the group picks no new
    // current view at each insertion or removal (each pick tells every subview of the
    // focus that moved), but once, when the last batch closes. TViewBatch opens one
    // for a scope.
    void BeginBatch() { ++BatchDepth; }
    void EndBatch();

    // ---- overrides ----
    void Draw() override;
    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void Awaken() override;

    // Runs p modally (inserting it first when it has no owner) until it ends; p stays
    // with the caller.
    uint16_t ExecView(TView* p);
    // An event that nobody handled inside a modal loop.
    virtual void EventError(TEvent& event);
    // Handling an event ran out of memory (std::bad_alloc reached the event loop, which
    // goes on): the program says so (TProgram). Nothing here.
    virtual void OutOfMemory() {}

    // Draws the subviews in item order (with their shadows).
    void DrawSubViews();

protected:
    std::vector<std::unique_ptr<TView>> Items;
    // Where every insertion ends: p joins the item order at index (clamped).
    void Adopt(std::unique_ptr<TView> p, int index);
    void DoHandleEvent(TView* p, TEvent& event);
    void FocusView(TView* p, bool enable);
    void SelectView(TView* p, bool enable);
    friend class TView;

private:
    int BatchDepth = 0;
    bool CurrentStale = false;   // a pick was put off by a batch
};

// Opens a batch of insertions and removals on a group for its lifetime.
class TViewBatch {
public:
    explicit TViewBatch(TGroup& group) : Group(group) { Group.BeginBatch(); }
    ~TViewBatch() { Group.EndBatch(); }
    TViewBatch(const TViewBatch&) = delete;
    TViewBatch& operator=(const TViewBatch&) = delete;

private:
    TGroup& Group;
};

// The two groups at the top of the running program, for the layers below it that
// open boxes and menus (message boxes, context menus, the file viewer): the desktop
// and the program itself. The program sets them while it runs; null without one.
struct TTopGroups {
    TGroup* DeskTop = nullptr;
    TGroup* Program = nullptr;
};
extern TTopGroups TopGroups;
