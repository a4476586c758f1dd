#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <string_view>
#include <vector>

#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/views/Frame.h"
#include "tests/mold/FormBytes.h"

namespace {

// The dynamic type, through a reference so that nothing is evaluated inside typeid.
const std::type_info& TypeOf(const TStreamable& obj) { return typeid(obj); }

const Bytes CFormBytes = {32,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x2F, 0x11, 0x15, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// A form file: a check box cluster, a default button, a label linked to the byte
// field, the byte field, the frame (stored from the last item to the first). The
// label links item 4 of that order, the current item is 4, the frame is 5.
struct Parts {
    int Count = 5;
    int LabelLink = 4;
    int Current = 4;
    int FrameIndex = 5;
    int ItemType = 15;
    bool NonView = false;   // an empty collection in the cluster's place
    int PaletteLen = 32;
    Bytes Palette = Bytes(CFormBytes.begin() + 1, CFormBytes.end());
};
struct FormStream : ::testing::Test {
    void SetUp() override {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterForms();
    }

    static Bytes FormFile(const Parts& p = Parts()) {
        Fixture f;
        f.View(10, 5, 60, 15, 0, 0, 0x1F, 0x20, 0, 0x0009, 0x0043, 0xFFFF);
        f.U16(p.Count);
        if (p.NonView) {
            f.U16(50).U16(0).U16(0).U16(0);
        } else {
            // check boxes
            f.U16(p.ItemType).View(2, 6, 20, 2, 2, 0, 0, 0xF1, 7, 0x0003, 0x0035, 0x0111);
            f.U16(2).U16(0);                        // Value, Sel
            f.U16(2).U16(2).U16(0).Str("~O~ne").Str("~T~wo");
        }
        // button
        f.U16(12).View(30, 2, 10, 2, 0, 0, 0, 0xF3, 4, 0x0001, 0x0007, 0x0311);
        f.Str("~O~k").U16(10).U8(1).U8(1);
        // label
        f.U16(18).View(2, 2, 8, 1, 0, 0, 0, 0xF1, 0, 0x0001, 0x0030, 0x0311);
        f.Str("~B~yte").U16(p.LabelLink);
        // byte field
        f.U16(1002).View(12, 2, 5, 1, 1, 0, 0, 0xF1, 12, 0x0003, 0x0005, 0x0111);
        f.Line(3, 0, 0, 0, 2, "42").U8('B').Raw(CharSetBytes("$0123456789"));
        // frame
        f.U16(2).View(0, 0, 60, 15, 0, 0, 0x0C, 0x20, 0, 0x0001, 0x0000, 0x0311);
        // the window's part
        f.U16(p.Current);
        f.U8(0x0B);                              // move, grow, zoom: no close box
        f.U16(10).U16(5).U16(70).U16(20);        // ZoomRect
        f.U16(7);                                // Number
        f.U16(0);                                // the window's palette selector
        f.U16(p.FrameIndex);
        f.Str("Order");
        f.U8(p.PaletteLen).Raw(p.Palette);
        return f.B;
    }

    static Bytes Stored(const TStreamable& obj, bool typed) {
        TMemoryStream s;
        if (typed)
            s.Put(&obj);
        else
            obj.Store(s);
        EXPECT_EQ(s.Status, stOk);
        return s.Bytes();
    }

    static std::unique_ptr<TForm> ReadFormFile(const Bytes& bytes, int& status) {
        TMemoryStream s(bytes);
        auto form = std::make_unique<TForm>(s);
        status = s.Status;
        if (s.Ok()) {
            EXPECT_EQ(s.Remaining(), 0);
            form->Awaken();
        }
        return form;
    }
};

}  // namespace

TEST_F(FormStream, AFormFileReadsBackItsItemsInOrderAndIsWrittenAgainIdentically) {
    const Bytes file = FormFile();
    int status = 0;
    auto form = ReadFormFile(file, status);
    ASSERT_EQ(status, stOk);
    ASSERT_EQ(form->Count(), 5);
    EXPECT_EQ(form->Frame, form->At(0));
    auto* field = dynamic_cast<TFieldByte*>(form->At(1));
    auto* label = dynamic_cast<TLabel*>(form->At(2));
    auto* button = dynamic_cast<TButton*>(form->At(3));
    auto* boxes = dynamic_cast<TCheckBoxes*>(form->At(4));
    ASSERT_TRUE(field && label && button && boxes);
    EXPECT_EQ(field->Data, "42");
    EXPECT_EQ(field->Kind, 'B');
    EXPECT_EQ(field->EditChars, TCharSet::ControlsAnd("$0123456789"));
    EXPECT_EQ(field->HelpCtx, 12);
    EXPECT_EQ(label->Link, field);
    EXPECT_EQ(label->Text, "~B~yte");
    EXPECT_EQ(button->Title, "~O~k");
    EXPECT_EQ(button->Command, cmOK);
    EXPECT_EQ(boxes->Value, 2);
    EXPECT_EQ(boxes->Strings, (std::vector<std::string>{"~O~ne", "~T~wo"}));
    EXPECT_EQ(form->Current, field);
    EXPECT_EQ(form->Title, "Order");
    EXPECT_EQ(form->Number, 7);
    EXPECT_EQ(form->Flags, wfMove | wfGrow | wfZoom);
    EXPECT_EQ(form->GetBounds(), TRect(10, 5, 70, 20));
    EXPECT_EQ(Bytes(&form->FormPalette.Len, &form->FormPalette.Len + 33), CFormBytes);
    uint8_t v = 0;
    field->GetData(&v);
    EXPECT_EQ(v, 42);

    EXPECT_EQ(Stored(*form, false), file);
    // In a library the form is written as an object: its type number first.
    Bytes typed = {0xE8, 0x03};
    typed.insert(typed.end(), file.begin(), file.end());
    EXPECT_EQ(Stored(*form, true), typed);
    TMemoryStream s(typed);
    auto again = s.Get<TForm>();
    ASSERT_TRUE(again);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(Stored(*again, false), file);
}

TEST_F(FormStream, AFormWrittenAndReadKeepsItemOrderCurrentItemAndPalette) {
    TForm form(TRect(5, 2, 75, 20), "Round trip", 3);
    form.FormPalette.Data[31] = 0x07;
    auto* s = new TField(TRect(12, 1, 40, 2), 20);
    auto* l = new TLabel(TRect(1, 1, 10, 2), "~N~ame", s);
    auto* d = new TFieldDate(TRect(12, 3, 40, 4), "dd.mm.yy");
    auto* n = new TFieldSingle(TRect(12, 5, 40, 6), 8, 3);
    form.Insert(s);
    form.Insert(l);
    form.Insert(d);
    form.Insert(n);
    s->Data = "text";
    d->Select();
    const Bytes bytes = Stored(form, false);
    // The palette is the last 33 bytes, length byte 32.
    ASSERT_GE(bytes.size(), 33u);
    EXPECT_EQ(bytes[bytes.size() - 33], 32);
    EXPECT_EQ(bytes.back(), 0x07);

    int status = 0;
    auto back = ReadFormFile(bytes, status);
    ASSERT_EQ(status, stOk);
    ASSERT_EQ(back->Count(), 5);
    EXPECT_TRUE(dynamic_cast<TFrame*>(back->At(0)));
    EXPECT_EQ(back->Frame, back->At(0));
    EXPECT_EQ(TypeOf(*back->At(1)), typeid(TField));
    EXPECT_EQ(TypeOf(*back->At(2)), typeid(TLabel));
    EXPECT_EQ(TypeOf(*back->At(3)), typeid(TFieldDate));
    EXPECT_EQ(TypeOf(*back->At(4)), typeid(TFieldSingle));
    EXPECT_EQ(static_cast<TLabel*>(back->At(2))->Link, back->At(1));
    EXPECT_EQ(back->Current, back->At(3));
    EXPECT_EQ(static_cast<TField*>(back->At(1))->Data, "text");
    EXPECT_EQ(static_cast<TFieldDate*>(back->At(3))->Picture.str(), "dd.mm.yy");
    EXPECT_EQ(static_cast<TFieldSingle*>(back->At(4))->Decimals, 3);
    EXPECT_EQ(back->FormPalette.view(), form.FormPalette.view());
    EXPECT_EQ(Stored(*back, false), bytes);
}

TEST_F(FormStream, AShortPaletteReadsAsStoredAndIsWrittenCompletedFromCForm) {
    // A form of an older version with 31 entries: 31 bytes follow the length byte.
    Parts p;
    p.PaletteLen = 31;
    p.Palette.pop_back();
    p.Palette[0] = 0x44;
    int status = 0;
    auto form = ReadFormFile(FormFile(p), status);
    ASSERT_EQ(status, stOk);
    EXPECT_EQ(form->FormPalette.Len, 31);
    EXPECT_EQ(form->FormPalette.Data[0], 0x44);
    // Written with all 32 entries; the one it lacked is CForm's.
    Bytes out = Stored(*form, false);
    Bytes tail(out.end() - 33, out.end());
    Bytes expected = CFormBytes;
    expected[1] = 0x44;
    EXPECT_EQ(tail, expected);
}

TEST_F(FormStream, DamagedFormsFailWithAStreamError) {
    struct Case {
        const char* What;
        Parts P;
        int Status;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change, int status) {
        Parts p;
        change(p);
        cases.push_back({what, p, status});
    };
    add("palette of 33 entries", [](Parts& p) { p.PaletteLen = 33; p.Palette.push_back(0x20); }, stReadError);
    add("palette length 255", [](Parts& p) { p.PaletteLen = 255; }, stReadError);
    add("label link past the items", [](Parts& p) { p.LabelLink = 6; }, stReadError);
    add("label linking itself", [](Parts& p) { p.LabelLink = 3; }, stReadError);
    add("current item past the items", [](Parts& p) { p.Current = 6; }, stReadError);
    add("frame index past the items", [](Parts& p) { p.FrameIndex = 6; }, stReadError);
    add("frame index naming the field", [](Parts& p) { p.FrameIndex = 4; }, stReadError);
    add("an item that is no view", [](Parts& p) { p.NonView = true; }, stGetError);
    add("an unknown item type", [](Parts& p) { p.ItemType = 1015; }, stGetError);
    add("more items than bytes", [](Parts& p) { p.Count = 30000; }, stReadError);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        int status = 0;
        auto form = ReadFormFile(FormFile(c.P), status);
        EXPECT_EQ(status, c.Status);
        // Through Get, as from a library: nothing is made.
        Bytes typed = {0xE8, 0x03};
        Bytes file = FormFile(c.P);
        typed.insert(typed.end(), file.begin(), file.end());
        TMemoryStream s(typed);
        EXPECT_EQ(s.Get<TForm>(), nullptr);
        EXPECT_NE(s.Status, stOk);
    }
}

TEST_F(FormStream, EveryCutOfAFormFileFailsCleanly) {
    const Bytes file = FormFile();
    for (size_t n = 0; n < file.size(); ++n) {
        int status = 0;
        ReadFormFile(Bytes(file.begin(), file.begin() + long(n)), status);
        EXPECT_NE(status, stOk) << n;
    }
}

// ---------------------------------------------------------------- the fields

TEST_F(FormStream, FieldsAreStoredAsTheInputLineThenKindEditCharsAndTheirOwnPart) {
    struct Case {
        const char* What;
        std::function<TField*()> Make;
        uint16_t Type;
        Bytes Expected;
    };
    // A new field's cursor is at the start; a shown value stays selected, but not in
    // the date and time fields.
    auto line = [](int w, int maxLen, std::string_view text, int selEnd, int state) {
        Fixture f;
        f.View(1, 2, w, 1, 0, 0, 0, 0xF1, 0, state, 0x0005, 0x0111);
        f.Line(maxLen, 0, 0, 0, selEnd, text);
        return f;
    };
    std::vector<Case> cases;
    {
        Fixture f = line(10, 8, "1.50", 4, 0x0003);
        f.U8('N').Raw(CharSetBytes("-.0123456789")).U8(8).U8(2);
        cases.push_back({"N", [] {
            auto* n = new TFieldSingle(TRect(1, 2, 3, 3), 8, 2);
            n->Data = "1.50";
            return n;
        }, 1007, f.B});
    }
    {
        Fixture f = line(10, 8, "01.01.91", 0, 0x0007);   // overwrite mode
        f.U8('D').Raw(CharSetBytes("0123456789"));
        f.Str("dd.mm.yy").Raw(Bytes(12, 0));        // 21 bytes whatever the length
        cases.push_back({"D", [] {
            auto* d = new TFieldDate(TRect(1, 2, 3, 3), "dd.mm.yy");
            d->Data = "01.01.91";
            return d;
        }, 1012, f.B});
    }
    {
        Fixture f = line(10, 8, "12:00:00", 0, 0x0007);
        f.U8('T').Raw(CharSetBytes("0123456789"));
        f.Str("hh:mm:ss").Raw(Bytes(12, 0));
        cases.push_back({"T", [] {
            auto* t = new TFieldTime(TRect(1, 2, 3, 3), "hh:mm:ss");
            t->Data = "12:00:00";
            return t;
        }, 1016, f.B});
    }
    {
        Fixture f;
        f.View(1, 2, 22, 1, 0, 0, 0, 0xF3, 0, 0x0003, 0x0005, 0x0111);
        f.Line(20, 0, 0, 0, 0, "abc").U8('S').Raw(Bytes(32, 0xFF));
        cases.push_back({"S", [] {
            auto* s = new TField(TRect(1, 2, 23, 3), 20);
            s->Data = "abc";
            return s;
        }, 1001, f.B});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<TField> field(c.Make());
        Bytes typed = {uint8_t(c.Type), uint8_t(c.Type >> 8)};
        typed.insert(typed.end(), c.Expected.begin(), c.Expected.end());
        EXPECT_EQ(Stored(*field, true), typed);
        TMemoryStream s(typed);
        auto back = s.Get<TField>();
        ASSERT_TRUE(back);
        EXPECT_EQ(s.Status, stOk);
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(TypeOf(*back), TypeOf(*field));
        EXPECT_EQ(Stored(*back, true), typed);
    }
}

TEST_F(FormStream, EveryFieldTypeRoundTripsUnderItsOwnNumber) {
    const TRect r(0, 0, 1, 1);
    std::vector<std::pair<uint16_t, std::unique_ptr<TField>>> fields;
    fields.emplace_back(1001, std::make_unique<TField>(r, 12));
    fields.emplace_back(1002, std::make_unique<TFieldByte>(r));
    fields.emplace_back(1003, std::make_unique<TFieldWord>(r));
    fields.emplace_back(1004, std::make_unique<TFieldShortInt>(r));
    fields.emplace_back(1005, std::make_unique<TFieldInteger>(r));
    fields.emplace_back(1006, std::make_unique<TFieldLongInt>(r));
    fields.emplace_back(1007, std::make_unique<TFieldSingle>(r, 9, 1));
    fields.emplace_back(1008, std::make_unique<TFieldReal>(r, 9, 2));
    fields.emplace_back(1009, std::make_unique<TFieldDouble>(r, 9, 3));
    fields.emplace_back(1010, std::make_unique<TFieldExtended>(r, 9, 4));
    fields.emplace_back(1011, std::make_unique<TFieldComp>(r, 9, 0));
    fields.emplace_back(1012, std::make_unique<TFieldDate>(r, "dd/mm/yyyy"));
    fields.emplace_back(1013, std::make_unique<TFieldChar>(r));
    fields.emplace_back(1014, std::make_unique<TFieldLogical>(r));
    fields.emplace_back(1016, std::make_unique<TFieldTime>(r, "hh:mm"));
    for (auto& [type, field] : fields) {
        SCOPED_TRACE(type);
        field->HelpCtx = 300;
        Bytes bytes = Stored(*field, true);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0] | bytes[1] << 8, type);
        TMemoryStream s(bytes);
        auto back = s.Get<TField>();
        ASSERT_TRUE(back);
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(TypeOf(*back), TypeOf(*field));
        EXPECT_EQ(back->Kind, field->Kind);
        EXPECT_EQ(back->EditChars, field->EditChars);
        EXPECT_EQ(back->Data, field->Data);
        EXPECT_EQ(back->HelpCtx, 300);
        EXPECT_EQ(back->DataSize(), field->DataSize());
        EXPECT_EQ(Stored(*back, true), bytes);
    }
}

TEST_F(FormStream, ADateFieldIsStored21BytesLongerThanAByteFieldWithTheSameText) {
    TFieldByte b(TRect(0, 0, 1, 1));
    TFieldDate d(TRect(0, 0, 1, 1), "dd");
    b.Data = d.Data = "12";
    EXPECT_EQ(Stored(d, false).size(), Stored(b, false).size() + 21);
}

TEST_F(FormStream, DamagedFieldsFailWithAStreamError) {
    TFieldDate d(TRect(0, 0, 1, 1), "dd.mm.yy");
    Bytes good = Stored(d, true);
    Bytes longPicture = good;
    longPicture[longPicture.size() - 21] = 21;   // a picture holds at most 20 characters
    Bytes longText = Stored(TFieldByte(TRect(0, 0, 1, 1)), true);
    longText[2 + 22] = 0;                         // MaxLen 0 with a text of one character
    for (const Bytes& bad : {longPicture, longText}) {
        TMemoryStream s(bad);
        EXPECT_EQ(s.Get<TField>(), nullptr);
        EXPECT_EQ(s.Status, stReadError);
    }
    for (size_t n = 0; n < good.size(); ++n) {
        TMemoryStream s(Bytes(good.begin(), good.begin() + long(n)));
        EXPECT_EQ(s.Get<TField>(), nullptr) << n;
    }
}

TEST_F(FormStream, ALoadedDateFieldStaysInOverwriteMode) {
    TFieldDate d(TRect(0, 0, 1, 1), "dd.mm.yy");
    Bytes bytes = Stored(d, true);
    bytes[2 + 16] &= uint8_t(~sfCursorIns);   // the State word's low byte
    TMemoryStream s(bytes);
    auto back = s.Get<TFieldDate>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->State & sfCursorIns);
}
