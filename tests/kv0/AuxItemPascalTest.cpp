// The Pascal unit AuxItem that generated programs use, compiled with Free Pascal in
// TP mode against the Free Vision units and run: its lines move the compiler's value
// records exactly and show numbers as the compiler's own lines show them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kv0/shell/auxitem/AuxItem.h"
#include "kv0/shell/auxitem/NumText.h"
#include "tests/kv0/PascalBuild.h"

namespace {

// Runs the lines and prints "OK", or what failed.
const char* kCheck = R"(program AuxCheck;
uses Objects, Drivers, Views, Dialogs, AuxItem;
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

{ A record as the compiler's record type file declares it, laid out as Turbo Pascal
  lays out records. }
{$PACKRECORDS 1}
type
  TD = record
    Name: string[10];
    Count: LongInt;
    Ratio: Real;
  end;
  TBytes6 = array[0..5] of Byte;

const
  RealBytes: array[0..18] of Byte = ($F0, $07, 2, 1, 0,
    $87, 0, 0, 0, 0, $48, $81, 0, 0, 0, 0, $80, 8, 2);
  Tenth: TBytes6 = ($7D, $CD, $CC, $CC, $CC, $4C);
  Hundred: TBytes6 = ($87, 0, 0, 0, 0, $48);
  MinusOne: TBytes6 = ($81, 0, 0, 0, 0, $80);
@CONSTS@
var
  R: TRect;
  I: PIntNumb;
  X, Y: PRealNumb;
  L: PInputLine;
  D: PDialog;
  Rec, Back: TD;
  V: LongInt;
  Six, Again: TBytes6;
  S: TMemoryStream;
  B: array[0..63] of Byte;
  K: Integer;
  Own: LongInt;
  E: TEvent;
begin
  Failures := 0;
  Expect(SizeOf(Real) = 6, 'Real is the 6-byte real');
  R.Assign(0, 0, 12, 1);

  { The records go in and out whole. }
  I := New(PIntNumb, Init(R, 10, -1, 0));
  Expect(I^.DataSize = 4, 'LongInt record');
  V := 12345; I^.SetData(V); Expect(I^.Data^ = '12345', '12345 shows "' + I^.Data^ + '"');
  V := 0; I^.GetData(V); Expect(V = 12345, '12345 read back');
  V := -7; I^.SetData(V); Expect(I^.Data^ = '-7', '-7 shows "' + I^.Data^ + '"');
  V := 0; I^.GetData(V); Expect(V = -7, '-7 read back');
  Dispose(I, Done);
  X := New(PRealNumb, Init(R, 0, 0, 10, 0));
  Expect(X^.DataSize = 6, 'Real record');
  Move(Hundred, Six, 6); X^.SetData(Six);
  Expect(X^.Data^ = '1.0E+0002', '1.0E+0002 shows "' + X^.Data^ + '"');
  FillChar(Six, 6, 0); X^.GetData(Six);
  for K := 0 to 5 do Expect(Six[K] = Hundred[K], '1.0E+0002 read back');
  Expect(FromReal6(Real6(100)) = 100, 'Real6');
  Dispose(X, Done);

  { A dialog's record is the controls' records in order. }
  R.Assign(0, 0, 40, 10);
  D := New(PDialog, Init(R, 'Rec'));
  R.Assign(1, 1, 12, 2); D^.Insert(New(PInputLine, Init(R, 10)));
  R.Assign(1, 2, 12, 3); D^.Insert(New(PIntNumb, Init(R, 10, -1, 0)));
  R.Assign(1, 3, 12, 4); D^.Insert(New(PRealNumb, Init(R, 0, 0, 10, 0)));
  Expect(D^.DataSize = SizeOf(TD), 'the record type fits the dialog');
  FillChar(Rec, SizeOf(Rec), 0);
  Rec.Name := 'Smith'; Rec.Count := 12345; Rec.Ratio := Real6(100);
  D^.SetData(Rec);
  FillChar(Back, SizeOf(Back), $55);
  D^.GetData(Back);
  Expect((Back.Name = 'Smith') and (Back.Count = 12345) and (FromReal6(Back.Ratio) = 100), 'record round trip');
  Dispose(D, Done);

  R.Assign(0, 0, 12, 1);
  I := New(PIntNumb, Init(R, 10, 100, 1));
  V := 0; I^.SetData(V); Expect(I^.Data^ = '1', 'out of range shows MinValue');
  V := 101; I^.SetData(V); Expect(I^.Data^ = '1', '101 shows MinValue');
  I^.Data^ := ' 5 '; Expect(I^.Valid(cmOK), '" 5 " is valid'); Expect(I^.Data^ = '5', 'blanks removed');
  Expect(I^.Valid(cmValid), 'cmValid');
  I^.Data^ := '0'; Expect(not I^.Valid(cmOK), '0 out of range');
  I^.Data^ := 'abc'; Expect(not I^.Valid(cmOK), 'letters are no number');
  I^.GetData(V); Expect(V = 1, 'MinValue for letters');
  I^.Data^ := '$1F'; I^.GetData(V); Expect(V = 31, 'hexadecimal');
  Dispose(I, Done);

  X := New(PRealNumb, Init(R, 100, -1, 8, 2));
  Expect(X^.MaxLen = 8, 'MaxLen is Width');
  X^.Data^ := ' 1 . 5'; Expect(X^.Valid(cmOK), '1.5 valid'); Expect(X^.Data^ = '1.5', 'real blanks removed');
  X^.Data^ := '100.5'; Expect(not X^.Valid(cmOK), '100.5 out of range');
  X^.Data^ := 'x'; X^.GetData(Six);
  for K := 0 to 5 do Expect(Six[K] = MinusOne[K], 'MinValue for letters');

  X^.ActivateCommand := 2032;
  X^.PaletteKind := 2;
  X^.HideWhenDisabled := 1;
  S.Init(64, 64);
  X^.Store(S);
  { What the library's input line writes comes first. }
  Own := S.GetSize - SizeOf(RealBytes);
  S.Seek(Own);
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
  S.Seek(Own + 5);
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
@CASES@
  if Failures = 0 then WriteLn('OK');
end.
)";

// The texts that the compiler's lines show for a value, and what the Pascal lines
// must show for the same record.
struct TRealCase {
    int Width, Decimals;
    double Value;
};
struct TIntCase {
    int MaxLen;
    int32_t Value;
};

std::string Bytes6Literal(const uint8_t b[6]) {
    std::string s = "(";
    for (int i = 0; i < 6; ++i) s += (i ? ", " : "") + std::to_string(b[i]);
    return s + ")";
}

}  // namespace

TEST(AuxItemPascal, MovesTheRecordsAndShowsNumbersAsTheCompiler) {
    const TRealCase reals[] = {
        {10, 0, 100},     {10, 0, -1},          {10, 0, 0},       {10, 0, 155},    {10, 0, 0.25},
        {10, 0, 1e38},    {10, 0, -2.5e-30},    {10, 0, 9.99e-5}, {20, 0, 1.0 / 3}, {6, -1, 1.5e10},
        {8, 2, 3.5},      {8, 2, 12345678.9},   {8, 2, 3},        {12, 4, 2.675},  {15, 3, 1234.5678},
        {30, 10, 0.1},    {10, 1, 999999.95},   {40, 20, -1.7e-3}, {9, 0, 1.7e38},
        // the largest 6-byte reals: shown rounded down, so the text still reads as a number
        {15, 0, std::ldexp(2.0 - std::ldexp(1.0, -39), 126)}, {15, 0, -std::ldexp(2.0 - std::ldexp(1.0, -39), 126)},
    };
    const TIntCase ints[] = {{10, 12345}, {3, 12345}, {10, -5}, {256, 12345}, {1, -7}, {0, 42},
                             {11, INT32_MIN}, {10, INT32_MAX}};

    std::string consts, cases;
    std::vector<std::string> expected;
    for (const TRealCase& c : reals) {
        uint8_t b[6];
        ASSERT_TRUE(ToReal48(c.Value, b));
        TRealNumb line(TRect(0, 0, 12, 1), 0, 0, uint8_t(c.Width), int8_t(c.Decimals));
        line.SetData(b);
        expected.push_back(line.Data);
        std::string name = "Case" + std::to_string(expected.size());
        consts += "  " + name + ": TBytes6 = " + Bytes6Literal(b) + ";\n";
        cases += "  X := New(PRealNumb, Init(R, 0, 0, " + std::to_string(c.Width) + ", " +
                 std::to_string(c.Decimals) + "));\n  Move(" + name +
                 ", Six, 6); X^.SetData(Six); WriteLn(X^.Data^);\n"
                 // a line left alone gives back the value it was given
                 "  X^.GetData(Again); for K := 0 to 5 do Expect(Again[K] = Six[K], '" + name +
                 " read back'); Expect(X^.Valid(cmOK), '" + name + " valid'); Dispose(X, Done);\n";
    }
    for (const TIntCase& c : ints) {
        TIntNumb line(TRect(0, 0, 12, 1), c.MaxLen, -1, 0);
        uint8_t b[4];
        for (int i = 0; i < 4; ++i) b[i] = uint8_t(uint32_t(c.Value) >> (8 * i));
        line.SetData(b);
        expected.push_back(line.Data);
        cases += "  I := New(PIntNumb, Init(R, " + std::to_string(c.MaxLen) + ", -1, 0)); V := " +
                 (c.Value == INT32_MIN ? std::string("-2147483647 - 1") : std::to_string(c.Value)) +
                 "; I^.SetData(V); WriteLn(I^.Data^); Dispose(I, Done);\n";
    }
    // The exponent form of the generated source, from the unit's own formatter.
    for (double v : {100.0, -1.0, 0.0, 155.0, 0.25}) {
        cases += "  WriteLn(StrRealExp(" + std::to_string(v) + ", 10));\n";
        expected.push_back(StrReal(v, 10));
    }
    expected.push_back("OK");
    std::string program = kCheck;
    program.replace(program.find("@CONSTS@"), 8, consts);
    program.replace(program.find("@CASES@"), 7, cases);

    TPascalBuild build("auxitem");
    ASSERT_TRUE(build.Ready()) << build.Log;
    build.Write("auxcheck.pas", program);
    ASSERT_TRUE(build.Compile("auxcheck.pas")) << build.Log;
    // The unit itself compiles without a warning.
    EXPECT_EQ(build.Log.find("AuxItem.pas("), std::string::npos) << build.Log;
    std::string out;
    ASSERT_TRUE(build.Run("auxcheck", out)) << out;
    // The console unit puts carriage returns about.
    std::erase(out, '\r');
    std::vector<std::string> lines;
    size_t p = 0;
    while (p < out.size()) {
        size_t e = out.find('\n', p);
        if (e == std::string::npos) e = out.size();
        lines.push_back(out.substr(p, e - p));
        p = e + 1;
    }
    EXPECT_EQ(lines, expected) << out;
}
