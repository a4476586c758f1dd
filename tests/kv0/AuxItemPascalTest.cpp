// The Pascal unit AuxItem that generated programs use, compiled and run with Free
// Pascal where it is installed. The windowing units it needs (Drivers, Views, Dialogs)
// are stood in for by small units written here, with the declarations the unit relies
// on and an input line that only keeps its text; Objects is Free Pascal's own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* kDrivers = R"(unit Drivers;
interface
uses Objects;
const
  evNothing = $0000; evMouseDown = $0001; evMouseUp = $0002; evMouseMove = $0004;
  evMouseAuto = $0008; evKeyDown = $0010; evCommand = $0100; evBroadcast = $0200;
  evMouse = $000F; evKeyboard = $0010; evMessage = $FF00;
  mbLeftButton = $01; mbRightButton = $02;
  kbTab = $0F09; kbShiftTab = $0F00; kbEnter = $1C0D;
type
  PEvent = ^TEvent;
  TEvent = packed record
    What: Sw_Word;
    case Sw_Word of
      evNothing: ();
      evMouse: (Buttons: Byte; Double: Boolean; Where: TPoint);
      evKeyDown: (case Sw_Integer of
                    0: (KeyCode: Word);
                    1: (CharCode: Char; ScanCode: Byte));
      evMessage: (Command: Sw_Word;
                  case Sw_Word of
                    0: (InfoPtr: Pointer);
                    1: (InfoLong: LongInt);
                    2: (InfoWord: Word));
  end;
procedure MoveChar(var Dest; C: Char; Attr: Byte; Count: Sw_Word);
implementation
procedure MoveChar(var Dest; C: Char; Attr: Byte; Count: Sw_Word);
begin
end;
end.
)";

const char* kViews = R"(unit Views;
interface
uses Objects, Drivers;
const
  cmValid = 0; cmQuit = 1; cmOK = 10; cmCancel = 11; cmReceivedFocus = 50;
  sfVisible = $0001; sfFocused = $0040; sfDisabled = $0100;
  MaxViewWidth = 132;
type
  TPalette = String;
  PPalette = ^TPalette;
  TDrawBuffer = array[0..MaxViewWidth - 1] of Word;
  PGroup = ^TGroup;
  PView = ^TView;
  TView = object(TObject)
    Owner: PGroup;
    Next: PView;
    Origin, Size, Cursor: TPoint;
    GrowMode, DragMode: Byte;
    HelpCtx, State, Options, EventMask: Word;
    constructor Init(var Bounds: TRect);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
    procedure Draw; virtual;
    procedure DrawView;
    function GetPalette: PPalette; virtual;
    function GetColor(Color: Word): Word;
    procedure HandleEvent(var Event: TEvent); virtual;
    procedure PutEvent(var Event: TEvent); virtual;
    procedure ClearEvent(var Event: TEvent);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
    function MouseInView(Mouse: TPoint): Boolean;
    procedure WriteLine(X, Y, W, H: Sw_Integer; var Buf);
  end;
  TGroup = object(TView)
    Current: PView;
    procedure Insert(P: PView);
  end;
  PWindow = ^TWindow;
  TWindow = object(TGroup)
    constructor Init(var Bounds: TRect; ATitle: String; ANumber: Sw_Integer);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
  end;
implementation
constructor TView.Init(var Bounds: TRect); begin inherited Init; EventMask := $0111; end;
constructor TView.Load(var S: TStream); begin inherited Init; end;
procedure TView.Store(var S: TStream); begin end;
procedure TView.Draw; begin end;
procedure TView.DrawView; begin end;
function TView.GetPalette: PPalette; begin GetPalette := nil; end;
function TView.GetColor(Color: Word): Word; begin GetColor := Color; end;
procedure TView.HandleEvent(var Event: TEvent); begin end;
procedure TView.PutEvent(var Event: TEvent); begin end;
procedure TView.ClearEvent(var Event: TEvent); begin Event.What := evNothing; end;
function TView.DataSize: Sw_Word; begin DataSize := 0; end;
procedure TView.GetData(var Rec); begin end;
procedure TView.SetData(var Rec); begin end;
function TView.Valid(Command: Word): Boolean; begin Valid := True; end;
function TView.MouseInView(Mouse: TPoint): Boolean; begin MouseInView := False; end;
procedure TView.WriteLine(X, Y, W, H: Sw_Integer; var Buf); begin end;
procedure TGroup.Insert(P: PView); begin end;
constructor TWindow.Init(var Bounds: TRect; ATitle: String; ANumber: Sw_Integer); begin inherited Init(Bounds); end;
constructor TWindow.Load(var S: TStream); begin inherited Load(S); end;
procedure TWindow.Store(var S: TStream); begin end;
end.
)";

const char* kDialogs = R"(unit Dialogs;
interface
uses Objects, Drivers, Views;
type
  PDialog = ^TDialog;
  TDialog = object(TWindow)
    constructor Init(var Bounds: TRect; ATitle: String);
    constructor Load(var S: TStream);
    procedure HandleEvent(var Event: TEvent); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;
  PInputLine = ^TInputLine;
  TInputLine = object(TView)
    Data: PString;
    MaxLen: Sw_Integer;
    CurPos: Sw_Integer;
    FirstPos: Sw_Integer;
    SelStart: Sw_Integer;
    SelEnd: Sw_Integer;
    constructor Init(var Bounds: TRect; AMaxLen: Sw_Integer);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
    function DataSize: Sw_Word; virtual;
    procedure Draw; virtual;
    function GetPalette: PPalette; virtual;
    procedure GetData(var Rec); virtual;
    procedure HandleEvent(var Event: TEvent); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;
  PSItem = ^TSItem;
  TSItem = record
    Value: PString;
    Next: PSItem;
  end;
implementation
constructor TDialog.Init(var Bounds: TRect; ATitle: String); begin inherited Init(Bounds, ATitle, 0); end;
constructor TDialog.Load(var S: TStream); begin inherited Load(S); end;
procedure TDialog.HandleEvent(var Event: TEvent); begin end;
function TDialog.Valid(Command: Word): Boolean; begin Valid := True; end;
constructor TInputLine.Init(var Bounds: TRect; AMaxLen: Sw_Integer);
begin inherited Init(Bounds); New(Data); Data^ := ''; MaxLen := AMaxLen; end;
constructor TInputLine.Load(var S: TStream); begin inherited Load(S); New(Data); Data^ := ''; end;
procedure TInputLine.Store(var S: TStream); begin end;
function TInputLine.DataSize: Sw_Word; begin DataSize := MaxLen + 1; end;
procedure TInputLine.Draw; begin end;
function TInputLine.GetPalette: PPalette; begin GetPalette := nil; end;
procedure TInputLine.GetData(var Rec); begin String(Rec) := Data^; end;
procedure TInputLine.HandleEvent(var Event: TEvent); begin end;
procedure TInputLine.SetData(var Rec); begin Data^ := Copy(String(Rec), 1, MaxLen); end;
function TInputLine.Valid(Command: Word): Boolean; begin Valid := True; end;
end.
)";

// Code as the compiler generates it for an integer line and a real line.
const char* kGenerated = R"(unit Gen;
Interface
 Uses Dos, Crt, Objects, Drivers, Views, Dialogs,AuxItem;
 procedure MakeDlg(var P : PView);

Implementation

 procedure MakeDlg(var P : PView);
 var S : string; R : TRect; PD : PDialog; ID : PView; Pi : PSItem;
 begin
 R.Assign(0, 0, 40, 12);
 PD := New(PDialog, Init(R, 'Test'));

(*count*)

    R.Assign(  2,  2, 13,  3);
 Id := New(PTIntNUmb,Init(R,  10,
  -1,   0));
 PD^.Insert(Id);
(*-------------------------*)

(*ratio*)

    R.Assign(  2,  4, 13,  5);
 Id := New(PTRealNUmb,Init(R, 1.0E+0002,-1.0E+0000,  10,   2));
 PD^.Insert(Id);
(*-------------------------*)
 S := '';
 Pi := nil;
 if Pi = nil then P := PD;
 end;
end.
)";

// Runs the lines and prints "OK", or what failed.
const char* kCheck = R"(program AuxCheck;
uses Objects, Drivers, Views, Dialogs, AuxItem, Gen;
var
  Failures: Integer;

procedure Expect(Ok: Boolean; const What: String);
begin
  if not Ok then
  begin
    WriteLn('FAIL ', What);
    Inc(Failures);
  end;
end;

const
  RealBytes: array[0..18] of Byte = ($F0, $07, 2, 1, 0,
    $87, 0, 0, 0, 0, $48, $81, 0, 0, 0, 0, $80, 8, 2);
  Tenth: array[0..5] of Byte = ($7D, $CD, $CC, $CC, $CC, $4C);
var
  R: TRect;
  I: PIntNumb;
  X, Y: PRealNumb;
  V: LongInt;
  D: Real;
  S: TMemoryStream;
  B: array[0..63] of Byte;
  K: Integer;
  P: PView;
  E: TEvent;
begin
  Failures := 0;
  R.Assign(0, 0, 12, 1);
  MakeDlg(P);
  Expect(P <> nil, 'generated dialog');

  I := New(PIntNumb, Init(R, 10, 100, 1));
  Expect(I^.DataSize = 4, 'LongInt record');
  V := 0; I^.SetData(V); Expect(I^.Data^ = '1', 'out of range shows MinValue');
  V := 101; I^.SetData(V); Expect(I^.Data^ = '1', '101 shows MinValue');
  V := 50; I^.SetData(V); Expect(I^.Data^ = '50', '50 shows');
  I^.Data^ := ' 5 '; Expect(I^.Valid(cmOK), '" 5 " is valid'); Expect(I^.Data^ = '5', 'blanks removed');
  Expect(I^.Valid(cmValid), 'cmValid');
  I^.Data^ := '0'; Expect(not I^.Valid(cmOK), '0 out of range');
  I^.Data^ := 'abc'; Expect(not I^.Valid(cmOK), 'letters are no number');
  I^.GetData(V); Expect(V = 1, 'MinValue for letters');
  I^.Data^ := '$1F'; I^.GetData(V); Expect(V = 31, 'hexadecimal');
  Dispose(I, Done);
  I := New(PIntNumb, Init(R, 3, -1, 0));
  V := 12345; I^.SetData(V); Expect(I^.Data^ = '123', 'the first MaxLen digits');
  V := -5; I^.SetData(V); Expect(I^.Data^ = '-5', 'alignment blanks removed');
  Dispose(I, Done);

  X := New(PRealNumb, Init(R, 100, -1, 8, 2));
  Expect(X^.MaxLen = 8, 'MaxLen is Width');
  D := 3.5; X^.SetData(D); Expect(X^.Data^ = '3.5', '3.5 shows "' + X^.Data^ + '"');
  D := 12345678.9; X^.SetData(D); Expect(X^.Data^ = '********', 'too wide shows stars');
  D := 3; X^.SetData(D); Expect(X^.Data^ = '3', 'zeros stripped');
  X^.Data^ := ' 1 . 5'; Expect(X^.Valid(cmOK), '1.5 valid'); Expect(X^.Data^ = '1.5', 'real blanks removed');
  X^.Data^ := '100.5'; Expect(not X^.Valid(cmOK), '100.5 out of range');
  X^.Data^ := 'x'; X^.GetData(D); Expect(D = -1, 'MinValue for letters');
  X^.Data^ := '2.25'; X^.GetData(D); Expect(D = 2.25, 'read 2.25');

  X^.ActivateCommand := 2032;
  X^.PaletteKind := 2;
  X^.HideWhenDisabled := 1;
  S.Init(64, 64);
  X^.Store(S);
  Expect(S.GetSize = SizeOf(RealBytes), 'stored size');
  S.Seek(0);
  S.Read(B, SizeOf(RealBytes));
  for K := 0 to High(RealBytes) do Expect(B[K] = RealBytes[K], 'stored byte');
  S.Seek(0);
  Y := New(PRealNumb, Load(S));
  Expect(Y^.MaxValue = 100, 'MaxValue read');
  Expect(Y^.MinValue = -1, 'MinValue read');
  Expect((Y^.Width = 8) and (Y^.Decimals = 2), 'Width and Decimals read');
  Expect((Y^.ActivateCommand = 2032) and (Y^.PaletteKind = 2) and (Y^.HideWhenDisabled = 1), 'own fields read');
  Expect((Y^.ActivateKey = 0) and (Y^.ActivateFlags = 0), 'activation not stored');
  Y^.MaxValue := 0.1;
  S.Seek(0);
  Y^.Store(S);
  S.Seek(5);
  S.Read(B, 6);
  for K := 0 to 5 do Expect(B[K] = Tenth[K], '0.1 as a 6-byte real');
  S.Done;

  Expect(X^.GetPalette^ = #19#19#19#20, 'colour set 2');
  X^.PaletteKind := 0; Expect(X^.GetPalette^ = #19#20#20#21, 'colour set 0');
  X^.State := X^.State or sfDisabled; Expect(X^.GetPalette^ = #13#13#13#13, 'colour set 0 disabled');
  X^.PaletteKind := 4; Expect(X^.GetPalette^ = #6#6#6#21, 'colour set 4');
  X^.PaletteKind := 9; Expect(X^.GetPalette^ = #19#19#20#21, 'other colour sets');

  X^.ActivateKey := kbEnter;
  E.What := evKeyDown; E.KeyCode := kbEnter;
  X^.HandleEvent(E);
  Expect(E.What = evNothing, 'the activating key is used up');

  RegisterAuxItem;
  RegisterAuxItem;
  if Failures = 0 then WriteLn('OK');
end.
)";

std::string SourceDir() {
    if (const char* d = std::getenv("TEST_SRCDIR")) return d;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

bool HaveFpc() { return std::system("fpc -iV > /dev/null 2>&1") == 0; }

std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    status = pclose(p);
    return out;
}

void Write(const fs::path& path, const char* text) {
    std::ofstream f(path);
    f << text;
}

}  // namespace

TEST(AuxItemPascal, CompilesWithGeneratedCodeAndBehaves) {
    // The set-up installs Free Pascal; without it this check cannot be made.
    ASSERT_TRUE(HaveFpc()) << "Free Pascal (fpc) is not installed: run scripts/setup.sh";
    const fs::path unitDir = fs::path(SourceDir()) / "kv0" / "data" / "pascal";
    ASSERT_TRUE(fs::exists(unitDir / "AuxItem.pas")) << unitDir;
    const fs::path dir = fs::temp_directory_path() / ("auxitem_pascal_" + std::to_string(::getpid()));
    fs::create_directories(dir / "out");
    Write(dir / "drivers.pas", kDrivers);
    Write(dir / "views.pas", kViews);
    Write(dir / "dialogs.pas", kDialogs);
    Write(dir / "gen.pas", kGenerated);
    Write(dir / "auxcheck.pas", kCheck);

    int status = 0;
    std::string log = Shell("cd '" + dir.string() + "' && fpc -vw -FEout -Fu. -Fu'" + unitDir.string() +
                              "' auxcheck.pas",
                          status);
    EXPECT_EQ(status, 0) << log;
    // The unit itself compiles without a warning.
    EXPECT_EQ(log.find("AuxItem.pas("), std::string::npos) << log;
    if (status == 0) {
        std::string out = Shell("'" + (dir / "out" / "auxcheck").string() + "'", status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out, "OK\n");
    }
    fs::remove_all(dir);
}
