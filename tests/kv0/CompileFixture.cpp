#include "tests/kv0/CompileFixture.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/Startup.h"
#include "platform/core/Cp866.h"
#include "tests/kv0/PascalBuild.h"
#include "tests/kv0/CompilerRun.h"
#include "tests/kv0/DesignKit.h"

namespace fs = std::filesystem;

CompileFixture::CompileFixture() {
    static int run = 0;
    Dir = fs::temp_directory_path() / ("kv0_compile_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    SavedProgramDir = KvProgramDir;
    // The template comes from the source tree.
    KvProgramDir = (fs::absolute(fs::path(SourceDir()) / "kv0" / "data")).string() + "/";
    RegisterCompilerTypes();
    InitOverlaidUnit();
    App = StartCompiler(R);
}

CompileFixture::~CompileFixture() {
    R.Shutdown();
    KvProgramDir = SavedProgramDir;
    std::error_code ec;
    fs::remove_all(Dir, ec);
}

TDesignDialog* CompileFixture::NewDialog(std::string_view title) {
    TDesignDialog* d = nullptr;
    R.Do([&] {
        d = new TDesignDialog(TRect(19, 6, 61, 21), title);
        d->Flags = wfMove | wfGrow | wfClose | wfZoom;
        DeskTop->Insert(d);
        d->Design = &Design();
        Design().CurrentDialog = d;
        Design().Options.OutputDir = "";
    });
    return d;
}

void CompileFixture::FillEveryKind(TDesignDialog* d) {
    R.Do([&] {
        TDesign& design = Design();
        TItemRec<TInputLineData> il;
        il.FieldName = "Surname";
        il.Comment = "family name";
        il.Data = {12};
        auto* a = NewItemIn<TInputLineItem>(design, il);
        PlaceView(d, a, new TInputLineView(TRect(2, 1, 15, 2), 12, a));

        for (auto [text, y] : {std::pair<std::string, int>{"It's \"so\"", 3},
                               {Cp866(u8"Привет") + "\x07" + Cp866(u8"мир"), 4}}) {
            TItemRec<TStTextData> st;
            st.Data.Text = text;
            auto* b = NewItemIn<TStTextItem>(design, st);
            auto* view = new TStTextView(TRect(2, y, 3, y + 1), text, b);
            view->Options &= ~ofSelectable;
            PlaceView(d, b, view);
        }

        TItemRec<TClusterData> cb;
        cb.FieldName = "Options";
        cb.Comment = "choices";
        cb.Data.Lines[0] = "One";
        cb.Data.Lines[3] = "Four's";
        auto* c = NewItemIn<TCheckBoxesItem>(design, cb);
        PlaceView(d, c, new TCheckBoxesView(TRect(2, 6, 13, 8), {"One", "Four's"}, c));

        TItemRec<TClusterData> rb;
        rb.FieldName = "Side";
        rb.Data.Lines[0] = Cp866(u8"Лево");
        rb.Data.Lines[1] = Cp866(u8"Право");
        auto* e = NewItemIn<TRadioButtonsItem>(design, rb);
        PlaceView(d, e, new TRadioButtonsView(TRect(2, 9, 12, 11), {Cp866(u8"Лево"), Cp866(u8"Право")}, e));

        TItemRec<TButtonData> bt;
        bt.FieldName = "~O~k";
        bt.Comment = "closes";
        bt.Data.Title = "~O~k";
        bt.Data.Command = "cmOK";
        bt.Data.Flags = 2;
        auto* f = NewItemIn<TButtonItem>(design, bt);
        PlaceView(d, f, new TButtonView(TRect(20, 1, 26, 3), "~O~k", bfDefault, f));

        TItemRec<TButtonData> bc;
        bc.FieldName = "Can't";
        bc.Data.Title = "Can't";
        bc.Data.Command = "cmCancel";
        bc.Data.Flags = 4;
        auto* g = NewItemIn<TButtonItem>(design, bc);
        PlaceView(d, g, new TButtonView(TRect(28, 1, 36, 3), "Can't", bfLeftJust, g));

        TItemRec<TIntNumbData> in;
        in.FieldName = "Count";
        in.Comment = "how many";
        in.Data = {10, 100, 1};
        auto* h = NewItemIn<TIntNumbItem>(design, in);
        PlaceView(d, h, new TIntNumbView(TRect(20, 4, 31, 5), 10, 100, 1, h));

        TItemRec<TRealNumbData> rn;
        rn.FieldName = "Price";
        rn.Data = {10, 100, 0, 2};
        auto* k = NewItemIn<TRealNumbItem>(design, rn);
        PlaceView(d, k, new TRealNumbView(TRect(20, 6, 31, 7), 100, 0, 10, 2, k));

        TItemRec<char> pt;
        pt.Comment = "corner";
        auto* p = NewItemIn<TStPointItem>(design, pt);
        auto* point = new TStPointView(TRect(30, 8, 32, 9), p);
        point->Options &= ~ofSelectable;
        PlaceView(d, p, point);

        TItemRec<char> rc;
        rc.Comment = "group *) x";
        auto* q = NewItemIn<TRectItem>(design, rc);
        PlaceView(d, q, new TRectView(TRect(30, 10, 34, 14), q));

        // Made but never placed: it writes nothing.
        TItemRec<TInputLineData> never;
        never.FieldName = "Unplaced";
        never.Data = {5};
        NewItemIn<TInputLineItem>(design, never);
    });
}

bool CompileFixture::Compile(const std::string& chosenName, TRecordingHost& host) {
    bool ok = false;
    R.Do([&] { ok = CompileDesign(Design(), chosenName, host); });
    return ok;
}

std::string CompileFixture::Read(const fs::path& p) const {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> CompileFixture::Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

std::string EveryKindUnit(const std::string& unitName) {
    std::vector<std::string> l = {
        "(*********************************************)",
        Cp866(u8"(*    Данный модуль создан программой        *)"),
        "(*            VuVivazo                       *)",
        "(*                                           *)",
        "(*********************************************)",
        " Unit " + unitName + ";",
        "{$F+}",
        "{$O+}",
        "Interface",
        " Uses Dos, Crt, Objects, Drivers, Views, Dialogs,AuxItem;",
        " procedure Dial(var P : PView);",
        "",
        "Implementation",
        "",
        " procedure Dial(var P : PView);",
        "  var ",
        "   S  : string;",
        "   R  : TRect;",
        "   PD : PDialog;",
        "   ID : PView;",
        "   Pi : PSItem;",
        "",
        "   begin ",
        "    R.Assign( 19,  6, 61, 21);",
        Cp866(u8"    S  := 'Анкета ''A''';"),
        "    PD := New(PDialog, Init(R,S));",
        // the input line
        "",
        "(*family name*)",
        "",
        "    R.Assign(  2,  1, 15,  2);",
        " Id := New(PInputLine,Init(R,  12));",
        " PD^.Insert(Id);",
        "(*-------------------------*)",
        // the static texts
        "",
        "    R.Assign(  2,  3, 11,  4);",
        " S := 'It''s \"so\"';",
        " Id := New(PStaticText,Init(R,S));",
        " PD^.Insert(Id);",
        "",
        "    R.Assign(  2,  4, 12,  5);",
        Cp866(u8" S := 'Привет'#7'мир';"),
        " Id := New(PStaticText,Init(R,S));",
        " PD^.Insert(Id);",
        // the check boxes, their last text first
        "",
        "    R.Assign(  2,  6, 13,  8);",
        "PI  := NewSItem('Four''s', nil);",
        "Pi := NewSItem('One', PI);",
        " Id := New(PCheckBoxes,Init(R, PI));",
        " PD^.Insert(Id);",
        // the radio buttons
        "",
        "    R.Assign(  2,  9, 12, 11);",
        Cp866(u8"PI  := NewSItem('Право', nil);"),
        Cp866(u8"Pi := NewSItem('Лево', PI);"),
        " Id := New(PRadioButtons,Init(R, PI));",
        " PD^.Insert(Id);",
        // the buttons
        "",
        "(*closes*)",
        "",
        "    R.Assign( 20,  1, 26,  3);",
        " Id := New(PButton,Init(R,'~O~k',",
        "cmOK,bfDefault));",
        " PD^.Insert(Id );",
        "",
        "(**)",
        "",
        "    R.Assign( 28,  1, 36,  3);",
        " Id := New(PButton,Init(R,'Can''t',",
        "cmCancel,bfNormal  + bfLeftJust));",
        " PD^.Insert(Id );",
        // the integer line
        "",
        "(*how many*)",
        "",
        "    R.Assign( 20,  4, 31,  5);",
        " Id := New(PTIntNUmb,Init(R,  10,",
        " 100,   1));",
        " PD^.Insert(Id);",
        "(*-------------------------*)",
        // the real line
        "",
        "(**)",
        "",
        "    R.Assign( 20,  6, 31,  7);",
        " Id := New(PTRealNUmb,Init(R, 1.0E+0002, 0.0E+0000,  10,   2));",
        " PD^.Insert(Id);",
        "(*-------------------------*)",
        // the point
        "",
        "(*corner*)",
        "R.A.X := 30;",
        "R.A.Y := 8;",
        // the rectangle, its comment kept a comment
        "",
        "(*group * ) x*)",
        "",
        "    R.Assign( 30, 10, 34, 14);",
        "(*-------------------------*)",
        "P := PD;",
        "end;",
        "end.",
    };
    return CrLf(l);
}

std::string EveryKindType() {
    return CrLf({
        "type",
        " TD  = record",
        "Surname :        string[  12];(*family name*)",
        "Options     : word;       (*choices*)",
        "Side     : word;          (**)",
        "Count :             LongInt; (*how many*)",
        "Price          : Real;     (**)",
        "(*group * ) x*)",
        "end;",
    });
}
