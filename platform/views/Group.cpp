#include "platform/views/Group.h"

#include "platform/views/ViewStreams.h"

#include <algorithm>
#include <cassert>
#include <new>

extern int ExecDepth;

TTopGroups TopGroups;

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable | ofBuffered;
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Subviews go from the front to the back, each still seeing its owner.
    Current = nullptr;
    while (!Items.empty()) {
        std::unique_ptr<TView> p = std::move(Items.back());
        Items.pop_back();
        p->Owner = nullptr;
    }
}

int TGroup::IndexOf(const TView* p) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].get() == p) return int(i);
    return -1;
}

// ---------------------------------------------------------------- insertion

void TGroup::Insert(TView* p) { InsertAt(p, Count()); }

void TGroup::InsertBefore(TView* p, TView* target) {
    if (target && target->Owner != this) return;
    InsertAt(p, target ? IndexOf(target) + 1 : 0);
}

void TGroup::InsertAt(TView* p, int index) {
    if (!p || p->Owner) return;
    Adopt(std::unique_ptr<TView>(p), index);   // the raw entry point's ownership
}

void TGroup::Adopt(std::unique_ptr<TView> p, int index) {
    assert(p && !p->Owner);
    index = std::clamp(index, 0, Count());
    if (p->Options & ofCenterX) p->Origin.X = (Size.X - p->Size.X) / 2;
    if (p->Options & ofCenterY) p->Origin.Y = (Size.Y - p->Size.Y) / 2;
    TView* v = p.get();
    uint16_t saveState = v->State;
    v->Hide();
    Items.insert(Items.begin() + index, std::move(p));
    v->Owner = this;
    if (saveState & sfVisible) v->Show();
    if (State & sfActive) v->SetState(sfActive, true);
    Paint::Dirty = true;
}

std::unique_ptr<TView> TGroup::Remove(TView* p) {
    int i = IndexOf(p);
    if (i < 0) return nullptr;
    uint16_t saveState = p->State;
    p->Hide();
    if (Current == p) {
        FocusView(p, false);
        p->SetState(sfSelected, false);
        Current = nullptr;
    }
    std::unique_ptr<TView> owned = std::move(Items[size_t(i)]);
    Items.erase(Items.begin() + i);
    p->Owner = nullptr;
    if (p->State & sfExposed) p->SetState(sfExposed, false);
    if (saveState & sfVisible) p->State |= sfVisible;
    Paint::Dirty = true;
    return owned;
}

void TGroup::Delete(TView* p) { Remove(p).reset(); }

// ---------------------------------------------------------------- iteration

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    std::vector<TView*> snapshot;
    snapshot.reserve(Items.size());
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) snapshot.push_back(it->get());
    for (TView* v : snapshot)
        if (IndexOf(v) >= 0) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
        if (test(it->get())) return it->get();
    return nullptr;
}

TView* TGroup::FirstMatch(uint16_t aState, uint16_t aOptions) const {
    return FirstThat([=](TView* v) {
        return (v->State & aState) == aState && (v->Options & aOptions) == aOptions;
    });
}

// ---------------------------------------------------------------- focus

TView* TGroup::FindNext(bool forwards) const {
    if (!Current) return nullptr;
    int n = Count();
    int start = IndexOf(Current);
    if (start < 0) return nullptr;
    int i = start;
    do {
        i = forwards ? (i + n - 1) % n : (i + 1) % n;
        TView* p = At(i);
        if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable))
            return i == start ? nullptr : p;
    } while (i != start);
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(forwards);
    return p ? p->Focus() : true;
}

void TGroup::FocusView(TView* p, bool enable) {
    if ((State & sfFocused) && p) p->SetState(sfFocused, enable);
}

void TGroup::SelectView(TView* p, bool enable) {
    if (p) p->SetState(sfSelected, enable);
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
    if (Current == p) return;
    FocusView(Current, false);
    if (mode != enterSelect) SelectView(Current, false);
    if (mode != leaveSelect) SelectView(p, true);
    FocusView(p, true);
    Current = p;
}

void TGroup::ResetCurrent() {
    if (BatchDepth > 0) {
        CurrentStale = true;
        return;
    }
    SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect);
}

void TGroup::EndBatch() {
    if (BatchDepth > 0 && --BatchDepth == 0 && CurrentStale) {
        CurrentStale = false;
        ResetCurrent();
    }
}

// ---------------------------------------------------------------- drawing and geometry

void TGroup::DrawSubViews() {
    for (auto& v : Items) v->PaintInto();
}

void TGroup::Draw() { DrawSubViews(); }

void TGroup::ChangeBounds(const TRect& bounds) {
    TPoint d = (bounds.B - bounds.A) - Size;
    SetBounds(bounds);
    if (d.X != 0 || d.Y != 0) {
        for (size_t i = 0; i < Items.size(); ++i) {
            TView* v = Items[i].get();
            TRect r;
            v->CalcBounds(r, d);
            v->ChangeBounds(r);
        }
    }
    DrawView();
}

// ---------------------------------------------------------------- events

void TGroup::DoHandleEvent(TView* p, TEvent& event) {
    if (!p) return;
    if ((p->State & sfDisabled) && (event.What & (evPositional | evKeyboard | evCommand))) return;
    switch (Phase) {
        case phPreProcess:
            if (!(p->Options & ofPreProcess)) return;
            break;
        case phPostProcess:
            if (!(p->Options & ofPostProcess)) return;
            break;
        default:
            break;
    }
    if (event.What & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // No subview takes an empty event; idle passes bring one each time.
    if (event.What == evNothing) return;
    if (event.What == evKeyDown && event.Key.Pasted) {
        // Pasted text goes to the focused view alone: no hot letter sees it.
        Phase = phFocused;
        DoHandleEvent(Current, event);
    } else if (event.What & (evKeyboard | evCommand)) {
        Phase = phPreProcess;
        ForEach([&](TView* v) { DoHandleEvent(v, event); });
        Phase = phFocused;
        DoHandleEvent(Current, event);
        Phase = phPostProcess;
        ForEach([&](TView* v) { DoHandleEvent(v, event); });
    } else {
        Phase = phFocused;
        if (event.What & evPositional)
            DoHandleEvent(FirstThat([&](TView* v) { return v->ContainsMouse(event); }), event);
        else
            ForEach([&](TView* v) { DoHandleEvent(v, event); });
    }
    Phase = phFocused;
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) {
        for (size_t i = 0; i < Items.size(); ++i) Items[i]->SetState(aState, enable);
    }
    if (aState & sfFocused) {
        if (Current) Current->SetState(sfFocused, enable);
    }
    if (aState & sfExposed) {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i]->State & sfVisible) Items[i]->SetState(sfExposed, enable);
    }
}

uint16_t TGroup::Execute() {
    ++ExecDepth;
    do {
        EndState = 0;
        do {
            try {
                TEvent e;
                GetEvent(e);
                HandleEvent(e);
                if (e.What != evNothing) EventError(e);
            } catch (const std::bad_alloc&) {
                // The command that asked for too much is given up; the work stays,
                // and the user hears of it and can save.
                try {
                    (TopGroups.Program ? TopGroups.Program : this)->OutOfMemory();
                } catch (const std::bad_alloc&) {
                }
            }
        } while (EndState == 0);
    } while (!Valid(EndState));
    --ExecDepth;
    return EndState;
}

void TGroup::EndModal(uint16_t command) {
    if (State & sfModal)
        EndState = command;
    else
        TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
    if (Owner) Owner->EventError(event);
}

uint16_t TGroup::ExecView(TView* p) {
    if (!p) return cmCancel;
    uint16_t saveOptions = p->Options;
    TGroup* saveOwner = p->Owner;
    TView* saveTopView = TheTopView;
    TView* saveCurrent = Current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    TheTopView = p;
    p->Options &= uint16_t(~ofSelectable);
    p->SetState(sfModal, true);
    SetCurrent(p, enterSelect);
    if (!saveOwner) Insert(p);
    uint16_t result = p->Execute();
    if (!saveOwner) Remove(p).release();
    if (IndexOf(saveCurrent) < 0) saveCurrent = nullptr;
    SetCurrent(saveCurrent, leaveSelect);
    p->SetState(sfModal, false);
    p->Options = saveOptions;
    TheTopView = saveTopView;
    SetCommands(saveCommands);
    return result;
}

bool TGroup::Valid(uint16_t command) {
    if (command == cmReleasedFocus) {
        if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
        return true;
    }
    for (size_t i = 0; i < Items.size(); ++i)
        if (!Items[i]->Valid(command)) return false;
    return true;
}

uint16_t TGroup::GetHelpCtx() {
    uint16_t h = hcNoContext;
    if (Current) h = Current->GetHelpCtx();
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

// ---------------------------------------------------------------- data

uint16_t TGroup::DataSize() {
    uint32_t n = 0;
    for (auto& v : Items) n += v->DataSize();
    return uint16_t(n);
}

void TGroup::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    for (auto& v : Items) {
        v->GetData(p);
        p += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    for (auto& v : Items) {
        v->SetData(p);
        p += v->DataSize();
    }
}

void TGroup::Awaken() {
    for (auto& v : Items) v->Awaken();
}

// ---------------------------------------------------------------- stored form

TGroup::TGroup(TStream& s) : TView(s) {
    s.BeginPeerRead();
    int count = s.ReadU16();
    std::vector<TView*> stored;
    if (s.CheckCount(count, 2)) {
        for (int i = 0; i < count && s.Ok(); ++i) {
            std::unique_ptr<TView> p = s.Get<TView>();
            if (!p) continue;   // a null subview is left out
            // Each view read goes behind the ones read before it.
            p->Owner = this;
            stored.push_back(p.get());
            Items.insert(Items.begin(), std::move(p));
        }
    }
    s.ResolvePeers(stored);
    int current = s.ReadIndex(int(stored.size()));
    if (current > 0) {
        Current = stored[size_t(current - 1)];
        Current->State |= sfSelected;   // as SetCurrent leaves it
    }
}

void TGroup::Store(TStream& s) const {
    TView::Store(s);
    std::vector<const TStreamable*> stored;
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) stored.push_back(it->get());
    s.BeginPeerWrite(stored);
    s.WriteU16(uint16_t(stored.size()));
    for (const TStreamable* p : stored) s.Put(p);
    s.WriteU16(StoredIndex(*this, Current));
    s.EndPeerWrite();
}
