{ Checks the typed fields of MoldForm and the dates of MoldDate: every field gives
  back through GetData what SetData put in, reads and shows texts as mold's fields
  do, and a form's record is its fields' records in item order. Prints OK, or a FAIL
  line for every check that failed. }
program FieldCheck;

uses Objects, Drivers, Views, Dialogs, MoldDate, MoldForm;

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

function SameBytes(var A, B; N: Integer): Boolean;
var
  X: array[0..511] of Byte absolute A;
  Y: array[0..511] of Byte absolute B;
  I: Integer;
begin
  SameBytes := True;
  for I := 0 to N - 1 do
    if X[I] <> Y[I] then SameBytes := False;
end;

{ Puts the bytes of Value into the field and reads them back. }
procedure RoundTrip(F: PView; var Value; const What: String);
var
  Back: array[0..511] of Byte;
  Size: Integer;
begin
  Size := F^.DataSize;
  FillChar(Back, SizeOf(Back), $5A);
  F^.SetData(Value);
  F^.GetData(Back);
  Expect(SameBytes(Back, Value, Size), What + ' comes back unchanged (text "' +
    PInputLine(F)^.Data^ + '")');
  Expect(Back[Size] = $5A, What + ' writes only its own bytes');
end;

function TextOf(F: PView): String;
begin
  TextOf := PInputLine(F)^.Data^;
end;

procedure SetText(F: PView; const S: String);
begin
  PInputLine(F)^.Data^ := S;
end;

procedure Key(F: PView; Code: Word);
var
  E: TEvent;
begin
  E.What := evKeyDown;
  E.KeyCode := Code;
  F^.HandleEvent(E);
end;

var
  R: TRect;
  S: PField;
  B: PFieldByte;
  W: PFieldWord;
  H: PFieldShortInt;
  I: PFieldInteger;
  G: PFieldLongInt;
  N: PFieldSingle;
  RR: PFieldReal;
  U: PFieldDouble;
  E: PFieldExtended;
  X: PFieldComp;
  D: PFieldDate;
  T: PFieldTime;
  C: PFieldChar;
  L: PFieldLogical;
  Form: PForm;
  Boxes: PFormCheckBoxes;
  Radio: PFormRadioButtons;

  Str20: String[20];
  ByteV: Byte;
  WordV: Word;
  ShortV: ShortInt;
  IntV: Integer;
  LongV: LongInt;
  SingleV: Single;
  RealV: Real48;
  DoubleV: Double;
  ExtV: Extended;
  CompV: Comp;
  CharV: Char;
  BoolV: Boolean;
  Day, Month, Year: Integer;
  Hours, Minutes, Seconds: Integer;
  Date: LongInt;
  AllSplit: Boolean;

type
  TFormRec = packed record
    Name: String[10];
    Count: Byte;
    Price: Extended;
    Options: Word;
    When: LongInt;
    Choice: Word;
  end;

var
  Rec, Back: TFormRec;

begin
  Failures := 0;
  DefaultYear := 1995;
  DefaultMonth := 7;

  { ---- the calendar and the clock ---- }
  Expect(DayNumber(1, 1, 1991) = 727198, '1 January 1991');
  Expect(DayNumber(1, 1, 91) = 727198, 'the year 91 is 1991');
  Expect(DayNumber(29, 2, 2000) = 730544, '29 February 2000');
  Expect(DayNumber(31, 12, 1999) = 730484, '31 December 1999');
  Expect(DayNumber(29, 2, 1900) = NoDate, '1900 is no leap year');
  Expect(DayNumber(1, 3, 1900) = 694020, '1 March 1900');
  Expect(LeapYear(2000) and not LeapYear(4000) and not LeapYear(1900), 'leap years');
  Expect((CompleteYear(44) = 2044) and (CompleteYear(45) = 1945) and (CompleteYear(95) = 1995),
    'two-digit years are the nearest to the default year');
  Expect(ParseTime('hh:mm te', '00:30 pm') = 45000, '0 in the afternoon is 12');
  Expect(ParseTime('hh:mm e', '13:05 e') = NoTime, 'the e rule holds without t');
  Expect(FormatTime('hh:mm te', NoTime) = '  :   am', 'a missing time shows the letters of midnight');
  Expect(ParseDate('Date: dd.mm.yy', 'Date: 15.03.91') = NoDate, 'a field is read at its first letter');
  Expect(WeekdayOf(727198) = 2, 'a Tuesday');
  AllSplit := True;
  Date := DayNumber(1, 1, 1900);
  while Date <= DayNumber(31, 12, 2099) do
  begin
    SplitDayNumber(Date, Day, Month, Year);
    if DayNumber(Day, Month, Year) <> Date then AllSplit := False;
    Inc(Date);
  end;
  Expect(AllSplit, 'SplitDayNumber reverses DayNumber from 1900 to 2099');
  SplitSeconds(86399, Hours, Minutes, Seconds);
  Expect((Hours = 23) and (Minutes = 59) and (Seconds = 59), 'SplitSeconds');
  Expect(SecondsOf(25, 0, 0) = 3600, 'hours wrap at 24');

  { ---- pictures ---- }
  Expect(FormatDate('dd.mm.yy', 727198) = '01.01.91', 'dd.mm.yy');
  Expect(FormatDate('DD/MM/yy', 727198) = ' 1/ 1/91', 'upper-case letters pad with blanks');
  Expect(FormatDate('dd.mm.yy', NoDate) = '  .  .  ', 'no date');
  Expect(FormatDate('www dd.mm.yyyy', 727198) = 'Tue 01.01.1991', 'weekday name');
  Expect(FormatDate('NNN DD YYYY', DayNumber(3, 2, 1992)) = 'FEB  3 1992', 'month name');
  Expect(ParseDate('nnn dd yyyy', 'Feb 03 1992') = DayNumber(3, 2, 1992), 'read a month name');
  Expect(ParseDate('dd.mm.yy', '31.02.91') = NoDate, '31 February');
  Expect(ParseDate('dd.mm.yy', '  .  .  ') = NoDate, 'blank fields');
  Expect(ParseDate('dd.mm.yy', '01/01/91') = 727198, 'separators are not compared');
  Expect(ParseDate('dd.mm', '15.03') = DayNumber(15, 3, 1995), 'the default year');
  Expect(ParseTime('hh:mm:ss', '23:59:59') = 86399, '23:59:59');
  Expect(ParseTime('hh:mm:ss', '24:00:00') = NoTime, '24:00:00');
  Expect(ParseTime('hh:mm:ss', '12:60:00') = NoTime, '12:60:00');
  Expect(FormatTime('hh:mm te', 13 * 3600 + 5 * 60) = '01:05 pm', 'am and pm');
  Expect(ParseTime('hh:mm te', '01:05 pm') = 13 * 3600 + 5 * 60, 'read pm');
  Expect(FormatTime('hh:mm:ss', 100) = '00:01:40', '100 seconds');

  { ---- each field gives back what it was given ---- }
  R.Assign(2, 1, 30, 2);
  S := New(PField, Init(R, 20));
  Str20 := 'It''s "quoted"'#13'!';
  RoundTrip(S, Str20, 'S');
  Expect(S^.DataSize = 21, 'S record size');
  R.Assign(2, 1, 30, 2);
  B := New(PFieldByte, Init(R));
  Expect((R.B.X = 7) and (B^.MaxLen = 3), 'B width 5, length 3');
  ByteV := 200; RoundTrip(B, ByteV, 'B 200');
  ByteV := 0; RoundTrip(B, ByteV, 'B 0');
  W := New(PFieldWord, Init(R));
  WordV := 65535; RoundTrip(W, WordV, 'W 65535');
  H := New(PFieldShortInt, Init(R));
  ShortV := -128; RoundTrip(H, ShortV, 'H -128');
  ShortV := 127; RoundTrip(H, ShortV, 'H 127');
  I := New(PFieldInteger, Init(R));
  IntV := -32768; RoundTrip(I, IntV, 'I -32768');
  G := New(PFieldLongInt, Init(R));
  LongV := -2147483647; RoundTrip(G, LongV, 'G');
  R.Assign(2, 1, 30, 2);
  N := New(PFieldSingle, Init(R, 10, 2));
  Expect((R.B.X = 14) and (N^.MaxLen = 10), 'N width is its length + 2');
  SingleV := 3.25; RoundTrip(N, SingleV, 'N 3.25');
  SingleV := -1.5; RoundTrip(N, SingleV, 'N -1.5');
  RR := New(PFieldReal, Init(R, 12, 3));
  ExtV := -12.5; Expect(ToReal48(ExtV, RealV), 'a real');
  RoundTrip(RR, RealV, 'R -12.5');
  U := New(PFieldDouble, Init(R, 16, 4));
  DoubleV := 1234.5678; RoundTrip(U, DoubleV, 'U 1234.5678');
  E := New(PFieldExtended, Init(R, 20, 3));
  ExtV := -0.125; RoundTrip(E, ExtV, 'E -0.125');
  X := New(PFieldComp, Init(R, 20, 0));
  CompV := 123456789012.0; RoundTrip(X, CompV, 'X 123456789012');
  D := New(PFieldDate, Init(R, 'dd.mm.yyyy'));
  Expect(R.B.X = 14, 'D width is its picture + 2');
  LongV := DayNumber(29, 2, 2000); RoundTrip(D, LongV, 'D 29.02.2000');
  Expect(TextOf(D) = '29.02.2000', 'D text');
  T := New(PFieldTime, Init(R, 'hh:mm:ss'));
  LongV := 13 * 3600 + 5 * 60 + 9; RoundTrip(T, LongV, 'T 13:05:09');
  Expect(TextOf(T) = '13:05:09', 'T text');
  C := New(PFieldChar, Init(R));
  CharV := 'Z'; RoundTrip(C, CharV, 'C Z');
  CharV := #$84; RoundTrip(C, CharV, 'C Д');
  L := New(PFieldLogical, Init(R));
  BoolV := True; RoundTrip(L, BoolV, 'L true');
  BoolV := False; RoundTrip(L, BoolV, 'L false');
  Expect((B^.DataSize = 1) and (W^.DataSize = 2) and (H^.DataSize = 1) and
    (I^.DataSize = 2) and (G^.DataSize = 4) and (N^.DataSize = 4) and
    (RR^.DataSize = 6) and (U^.DataSize = 8) and (E^.DataSize = 10) and
    (X^.DataSize = 8) and (D^.DataSize = 4) and (T^.DataSize = 4) and
    (C^.DataSize = 1) and (L^.DataSize = 1), 'record sizes');
  Expect((B^.Kind = 'B') and (X^.Kind = 'X') and (T^.Kind = 'T') and (S^.Kind = 'S'),
    'type letters');

  { ---- texts and their values ---- }
  SetText(B, '300');
  Expect(not B^.Valid(cmOK), 'B 300 is not valid');
  Expect(B^.Valid(cmCancel), 'cmCancel is always valid');
  B^.GetData(ByteV); Expect(ByteV = 0, 'B 300 reads as 0');
  SetText(B, '$FF'); B^.GetData(ByteV); Expect(ByteV = 255, 'B $FF');
  SetText(H, '128'); Expect(not H^.Valid(cmOK), 'H 128 is not valid');
  SetText(H, '-128'); Expect(H^.Valid(cmOK), 'H -128 is valid');
  SetText(W, '65536'); Expect(not W^.Valid(cmOK), 'W 65536 is not valid');
  SetText(N, '1.234'); Expect(not N^.Valid(cmOK), 'N 1.234 with 2 decimals');
  SetText(N, '1.23'); Expect(N^.Valid(cmOK), 'N 1.23 with 2 decimals');
  SetText(N, '4e38'); Expect(not N^.Valid(cmOK), 'N 4e38 is too large');
  SetText(N, 'x'); N^.GetData(SingleV); Expect(SingleV = 0, 'N x reads as 0');
  X^.Decimals := 2;
  CompV := 5; X^.SetData(CompV); Expect(TextOf(X) = '5.00', 'X 5 shows 5.00');
  SetText(X, '2.6'); X^.GetData(CompV); Expect(CompV = 3, 'X 2.6 gives 3');
  SetText(X, '2.5'); X^.GetData(CompV); Expect(CompV = 2, 'X 2.5 gives 2');
  DoubleV := 1234567890123.0; U^.SetData(DoubleV);
  Expect(TextOf(U) = '1234567890123.00', 'U too wide loses decimals: ' + TextOf(U));
  D^.Picture := 'dd.mm.yy';
  SetText(D, '        '); D^.GetData(LongV); Expect(LongV = 727198, 'D blank reads 1.1.91');
  Expect(not D^.Valid(cmOK), 'D blank is not valid');
  SetText(T, 'xx:yy:zz'); T^.GetData(LongV); Expect(LongV = NoTime, 'T invalid reads -1');
  SetText(L, #$84); L^.GetData(ByteV); Expect(ByteV = 1, 'L Д is true');
  SetText(L, 'n'); L^.GetData(ByteV); Expect(ByteV = 0, 'L n is false');
  SetText(L, ''); Expect(L^.Valid(cmOK), 'L empty is valid');
  ByteV := 7; L^.SetData(ByteV); Expect(TextOf(L) = 'Y', 'L shows Y for any non-zero byte');

  { ---- typing ---- }
  I^.SetState(sfSelected, True);
  IntV := 12; I^.SetData(IntV);
  I^.SelectAll(False);
  I^.CurPos := 2;
  Key(I, $1E61);
  Expect(TextOf(I) = '12', 'a letter is refused by the I field');
  Key(I, $0433);
  Expect(TextOf(I) = '123', 'a digit is typed into the I field: ' + TextOf(I));
  D^.SetState(sfSelected, True);
  LongV := 727198; D^.SetData(LongV);
  Expect(D^.CurPos = 0, 'the date cursor starts at the first character');
  Key(D, $0433);
  Key(D, $0B30);
  Expect(TextOf(D) = '30.01.91', 'overwriting the day: ' + TextOf(D));
  Expect(D^.CurPos = 3, 'the cursor stepped over the point');
  Key(D, kbBack);
  Expect(TextOf(D) = '3 .01.91', 'Backspace blanks the day digit: ' + TextOf(D));
  Expect(D^.CurPos = 1, 'after Backspace the cursor is after the 3');

  { ---- a form's record ---- }
  R.Assign(0, 0, 60, 20);
  Form := New(PForm, Init(R, 'Test', 1));
  Expect(Form^.FormPalette = CForm, 'a new form has the standard palette');
  R.Assign(2, 2, 20, 3);
  Form^.Insert(New(PField, Init(R, 10)));
  R.Assign(2, 3, 20, 4);
  Form^.Insert(New(PLabel, Init(R, '~C~ount', nil)));
  Form^.Insert(New(PFieldByte, Init(R)));
  R.Assign(2, 4, 20, 5);
  Form^.Insert(New(PFieldExtended, Init(R, 12, 2)));
  R.Assign(2, 6, 20, 8);
  Boxes := New(PFormCheckBoxes, Init(R, NewSItem('~A~', NewSItem('~B~', nil))));
  Form^.Insert(Boxes);
  R.Assign(2, 8, 20, 9);
  Form^.Insert(New(PFieldDate, Init(R, 'dd.mm.yyyy')));
  R.Assign(2, 10, 20, 12);
  Radio := New(PFormRadioButtons, Init(R, NewSItem('~X~', NewSItem('~Y~', nil))));
  Form^.Insert(Radio);
  Expect(Form^.DataSize = SizeOf(TFormRec), 'the form record size');
  Rec.Name := 'Pencils';
  Rec.Count := 12;
  Rec.Price := 0.75;
  Rec.Options := 2;
  Rec.When := DayNumber(6, 5, 2025);
  Rec.Choice := 1;
  Form^.SetData(Rec);
  FillChar(Back, SizeOf(Back), 0);
  Form^.GetData(Back);
  Expect(SameBytes(Rec, Back, SizeOf(Rec)), 'the form record comes back unchanged');
  Expect((Boxes^.Value = 2) and (Radio^.Value = 1) and (Radio^.Sel = 1), 'cluster values');
  Dispose(Form, Done);

  { ---- focus moves only from a valid field ---- }
  R.Assign(0, 0, 40, 10);
  Form := New(PForm, Init(R, 'Moves', 2));
  R.Assign(2, 2, 10, 3);
  B := New(PFieldByte, Init(R));
  Form^.Insert(B);
  R.Assign(2, 4, 10, 5);
  W := New(PFieldWord, Init(R));
  Form^.Insert(W);
  B^.Select;
  SetText(B, '300');
  Key(Form, kbDown);
  Expect(Form^.Current = PView(B), 'Down stays on a field that is not valid');
  SetText(B, '30');
  Key(Form, kbDown);
  Expect(Form^.Current = PView(W), 'Down moves on from a valid field');
  Key(Form, kbUp);
  Expect(Form^.Current = PView(B), 'Up moves back');
  Key(Form, kbEnter);
  Expect(Form^.Current = PView(W), 'Enter moves on');
  Dispose(Form, Done);

  if Failures = 0 then WriteLn('OK');
end.
