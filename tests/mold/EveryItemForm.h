#pragma once
// A form made by hand for the tests of generated code: a labelled field of every type
// with a value, check boxes, radio buttons, two buttons and static text, with texts that
// hold quotes, backslashes, control characters, code page 866 letters, comment closers
// and trigraph-like runs; some items changed after their constructors (help context,
// grow mode, hidden-ness, characters, palette) and the current item not the first.
#include <cstring>
#include <memory>
#include <string>

#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/DateTime.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
#include "mold/forms/RealFormats.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Endian.h"

namespace genkit {

// The title, with a quote, a backslash, a tab, "*/" and "}" in it.
inline const std::string EveryTitle = "Order \"Q1\" \\ it's\t*/ } ?\?/";

struct TEveryItems {
    TForm* Form = nullptr;
    TFieldWord* Current = nullptr;
};

inline std::unique_ptr<TForm> MakeEveryItemForm(TEveryItems* out = nullptr) {
    auto form = std::make_unique<TForm>(TRect(1, 0, 79, 22), EveryTitle, 3);
    form->Flags &= uint8_t(~wfClose);
    form->Options |= ofCenterX;
    form->ZoomRect = TRect(0, 0, 80, 23);
    form->Palette = wpGrayWindow;
    // A palette of its own: the input line colours swapped, a raw attribute for one.
    form->FormPalette.Data[18] = 0x14;
    form->FormPalette.Data[19] = 0x13;
    form->FormPalette.Data[5] = char(uint8_t(128 + 0x4E));
    TFieldWord* current = nullptr;
    int y = 1;
    auto add = [&](const char* label, TField* field, const void* value) {
        form->Insert(field);
        if (value) field->SetData(value);
        auto* l = new TLabel(TRect(2, y, 20, y + 1), label, field);
        l->DragMode = dmLimitAll | dmDragMove;
        form->Insert(l);
        ++y;
        return field;
    };
    auto at = [&] { return TRect(22, y, 40, y + 1); };
    PString<20> name("It's \"me\" \\ ?\?= */ }\x01");
    TField* s = add("~N~ame \"x\"\\", new TField(TRect(22, y, 44, y + 1), 20), &name);
    s->HelpCtx = 77;
    s->EditChars = TCharSet::ControlsAnd("abc\"'\\ ");
    uint8_t b = 200;
    add("~B~yte */", new TFieldByte(at()), &b);
    uint8_t w[2];
    PutLE16(w, 65535);
    current = static_cast<TFieldWord*>(add("~W~ord }", new TFieldWord(at()), w));
    int8_t h = -5;
    add("S~h~ort", new TFieldShortInt(at()), &h);
    uint8_t i[2];
    PutLE16(i, uint16_t(int16_t(-1234)));
    TField* integer = add("~I~nteger", new TFieldInteger(at()), i);
    integer->GrowMode = gfGrowLoX | gfGrowHiX;
    uint8_t g[4];
    PutLE32(g, 123456);
    add("~L~ong", new TFieldLongInt(at()), g);
    float n = 3.25f;
    add("Si~n~gle", new TFieldSingle(at(), 10, 2), &n);
    uint8_t r[6];
    ToReal48(-12.5L, r);
    add("~R~eal", new TFieldReal(at(), 12, 3), r);
    double u = 1234.5678;
    add("~D~ouble", new TFieldDouble(at(), 16, 4), &u);
    uint8_t e[10];
    ToExtended(-0.125L, e);
    add("~E~xtended", new TFieldExtended(at(), 20, 3), e);
    int64_t x = 42;
    add("Co~m~p", new TFieldComp(at(), 18, 0), &x);
    uint8_t d[4];
    PutLE32(d, uint32_t(DayNumber(29, 2, 2000)));
    add("D~a~te", new TFieldDate(at(), "dd.mm.yyyy"), d);
    uint8_t t[4];
    PutLE32(t, uint32_t(13 * 3600 + 5 * 60 + 9));
    add("~T~ime", new TFieldTime(at(), "hh:mm:ss"), t);
    char c = '\x84';   // Д
    add("~C~har", new TFieldChar(at()), &c);
    uint8_t l = 1;
    TField* logical = add("L~o~gical", new TFieldLogical(at()), &l);
    logical->SetBounds(TRect(22, y - 1, 26, y));   // wider than it is made

    auto* boxes = new TCheckBoxes(TRect(46, 2, 70, 5), {"~F~irst", "Sec\"ond\"", "Th\\ird ?\?/"});
    boxes->Value = 5;
    form->Insert(boxes);
    form->Insert(new TLabel(TRect(46, 1, 60, 2), "O~p~tions */", boxes));
    auto* radio = new TRadioButtons(TRect(46, 7, 70, 10), {"~A~ \x01", "~B~ ?\?=", "\x8A\xA8\xE0\xA8\xAB\xAB\xA8\xE6\xA0"});
    radio->Value = 2;
    radio->Sel = 2;
    // A label before the cluster it names, as a form file may have it.
    form->Insert(new TLabel(TRect(46, 6, 60, 7), "~K~ind }", radio));
    form->Insert(radio);
    auto* ok = new TButton(TRect(46, 12, 58, 14), "~O~k", cmOK, bfDefault);
    ok->Options &= uint16_t(~ofFirstClick);
    ok->Options |= ofTileable;
    form->Insert(ok);
    auto* cancel = new TButton(TRect(59, 12, 75, 14), "Can\"cel\\", cmCancel, bfNormal);
    cancel->HelpCtx = 16;
    form->Insert(cancel);
    auto* hidden = new TStaticText(TRect(46, 15, 75, 16), "hidden */");
    form->Insert(hidden);
    hidden->Hide();
    form->Insert(new TStaticText(TRect(2, 17, 76, 20),
        "Tab\there \"quoted\" 'single' \\ back\r\x03" "Centred ?" "?/ */ } (* *) \x84\xA0 end"));
    current->Select();
    if (out) {
        out->Form = form.get();
        out->Current = current;
    }
    return form;
}

}  // namespace genkit
