#include "mold/forms/Form.h"

#include <algorithm>

#include "mold/forms/Field.h"
#include "mold/forms/FieldTypes.h"
#include "platform/stream/Stream.h"

namespace {

PString<32> MakeCForm() {
    static const uint8_t entries[32] = {
        0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x2F, 0x11, 0x15, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
        0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    return PString<32>(std::string_view(reinterpret_cast<const char*>(entries), 32));
}

constexpr size_t MaxTitle = 80;

// The command a focus move asks the current item's Valid with: anything but cmCancel
// applies a field's rule.
constexpr uint16_t cmFocusMove = cmQuit;

}  // namespace

const PString<32> CForm = MakeCForm();

TForm::TForm(const TRect& bounds, std::string_view aTitle, int16_t aNumber)
    : TWindow(bounds, aTitle.substr(0, std::min(aTitle.size(), MaxTitle)), aNumber) {}

TForm::TForm(TStream& s) : TWindow(s) {
    uint8_t len = s.ReadU8();
    if (len > 32) s.Error(stReadError);
    PString<32> p;
    if (s.Ok()) {
        p.Len = len;
        s.Read(p.Data, len);
    }
    FormPalette = s.Ok() ? p : CForm;
}

void TForm::Store(TStream& s) const {
    TWindow::Store(s);
    PString<32> p = FormPalette;
    if (p.Len > 32) p.Len = 32;
    for (size_t i = p.Len; i < 32; ++i) p.Data[i] = CForm.Data[i];
    s.WriteU8(32);
    s.Write(p.Data, 32);
}

const TPalette* TForm::GetPalette() const { return &FormPalette.Len; }

void TForm::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    auto move = [&](bool forwards) {
        if (Current->Valid(cmFocusMove))
            SelectNext(forwards);
        else
            FieldBeep();
        ClearEvent(event);
    };
    if (event.What == evKeyDown) {
        TKeyCode key = event.Key.KeyCode;
        if (key == kbUp && Current) {
            move(true);
        } else if (key == kbDown && Current) {
            move(false);
        } else if (key == kbEnter && Current) {
            move(false);
        } else if (event.Key.CharCode() == 27) {
            if (State & sfModal) {
                EndModal(cmCancel);
            } else {
                // The designer's command dispatch answers it (it offers to erase the form).
                PutEvent(TEvent::Command(evCommand, cmCancel));
            }
            ClearEvent(event);
        }
    } else if (event.What == evCommand && event.Message.Command == cmCancel && (State & sfModal)) {
        EndModal(cmCancel);
        ClearEvent(event);
    }
}

void TForm::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    size_t offset = 0;
    for (auto& v : Items) {
        uint16_t n = v->DataSize();
        if (n == 0) continue;
        v->SetData(p + offset);
        offset += n;
    }
}

void RegisterForms() {
    RegisterType<TForm>(otForm, "TForm");
    RegisterFieldTypes();
}
