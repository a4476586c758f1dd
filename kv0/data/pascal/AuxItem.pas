{ AuxItem: the numeric input lines that units made by the dialog compiler use.

  TNumInputLine  an input line that can ask the application for a value when a key,
                 a click or the focus activates it, can hide its text while disabled,
                 and has four colour sets
  TIntNumb       a LongInt line with an optional range
  TRealNumb      a Real line with an optional range, a width and decimals
  TAuxDialog     a dialog that keeps the focus on a control that is not valid

  A range is in force only when MaxValue > MinValue. Stream types 300, 301, 303, 304:
  call RegisterAuxItem before such objects are read. Built with Turbo Pascal or with
  Free Pascal and its Free Vision units.

  The data records are the compiler's: a TIntNumb moves a 4-byte LongInt, a TRealNumb
  a 6-byte real, a TNumInputLine a string of MaxLen characters (MaxLen + 1 bytes). The
  lines build their texts themselves, so that a number looks the same here as in the
  compiler: integers of any length, reals in the form " 1.0E+0002". Under Free Pascal's
  TP mode Real is Real48 for the units that use this one, so that a record declared
  with Real fields matches the lines' data; Real6 and FromReal6 convert its values. }

unit AuxItem;

{$IFDEF FPC}
{$H-}
{$ENDIF}

interface

uses Crt, Objects, Drivers, Views, Dialogs;

{$IFNDEF FPC}
type
  Sw_Word = Word;
  Sw_Integer = Integer;
{$ENDIF}

type
  { The values the real lines work with, and the 6-byte real of their records. }
{$IFDEF FPC}
  TRealValue = Double;
  TStoredReal = Real48;
{$ELSE}
  TRealValue = Real;
  TStoredReal = Real;
{$ENDIF}
{$IFDEF FPC_TP}
  Real = Real48;
{$ENDIF}

const
  { ActivateFlags }
  afRightClick = $0001;
  afLeftClick = $0002;
  afDoubleClick = $0004;

type
  PNumInputLine = ^TNumInputLine;
  TNumInputLine = object(TInputLine)
    ActivateFlags: Word;
    ActivateKey: Word;
    ActivateCommand: Word;
    PaletteKind: Byte;
    HideWhenDisabled: Word;
    constructor Init(var Bounds: TRect; AMaxLen: Sw_Integer);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    procedure Draw; virtual;
    procedure HandleEvent(var Event: TEvent); virtual;
    function GetPalette: PPalette; virtual;
    procedure Activate(var Event: TEvent);
    { Shows a text, cut to MaxLen, all of it selected. }
    procedure SetText(const S: String);
  private
    Handling: Integer;
    ActivationDue: Boolean;
    Activation: TEvent;
  end;

  PIntNumb = ^TIntNumb;
  PTIntNumb = PIntNumb;
  TIntNumb = object(TNumInputLine)
    MaxValue: LongInt;
    MinValue: LongInt;
    constructor Init(var Bounds: TRect; AMaxLen: Sw_Integer; AMaxValue, AMinValue: LongInt);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PRealNumb = ^TRealNumb;
  PTRealNumb = PRealNumb;
  TRealNumb = object(TNumInputLine)
    MaxValue: TRealValue;
    MinValue: TRealValue;
    Width: Byte;
    Decimals: ShortInt;
    constructor Init(var Bounds: TRect; AMaxValue, AMinValue: TRealValue; AWidth: Byte;
      ADecimals: ShortInt);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
    { The text SetData shows for a value: one that reads as a number (the largest
      reals, rounded up in the places shown, would be too large to read: they are
      rounded down). }
    function Format(V: TRealValue): String;
  private
    { A text of Width places can't always spell a 6-byte real: while the line holds
      the text SetData showed, it means the value SetData was given, so a line left
      alone never changes its value. }
    ShownText: String;
    ShownValue: TRealValue;
    Shown: Boolean;
    function TextValue(var V: TRealValue): Boolean;
  end;

  PAuxDialog = ^TAuxDialog;
  TAuxDialog = object(TDialog)
    procedure HandleEvent(var Event: TEvent); virtual;
    function Valid(Command: Word): Boolean; virtual;
    procedure Warn(Kind: Integer); virtual;
  end;

  { The record type of a generated unit gives a cluster a Word, as the classic
    library's clusters move; Free Vision's move a LongInt, which would overrun the
    record. These keep the library's names and, as AuxItem comes last in the uses
    list of every generated unit, are the ones it makes: they move the Word. }
  PCheckBoxes = ^TCheckBoxes;
  TCheckBoxes = object(Dialogs.TCheckBoxes)
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
  end;

  PRadioButtons = ^TRadioButtons;
  TRadioButtons = object(Dialogs.TRadioButtons)
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
  end;

procedure RegisterAuxItem;

{ A value as the 6-byte real of the records (Real48 under Free Pascal), and back. }
function Real6(V: TRealValue): TStoredReal;
function FromReal6(R: TStoredReal): TRealValue;

{ The texts of the lines: V in Width places (Str(V:Width)); the exponent form of
  Width places; fixed point in Width places with Decimals digits. The digits are
  those of the value to 11 significant places, rounded half up to the places shown. }
function StrLong(V: LongInt; Width: Integer): String;
function StrRealExp(V: TRealValue; Width: Integer): String;
function StrRealFixed(V: TRealValue; Width, Decimals: Integer): String;

implementation

type
  TReal6 = array[0..5] of Byte;

const
  csNoBlanks = 1;
  csOneBlank = 8;
  { What a 6-byte real always tells apart. }
  SignificantPlaces = 11;
  Real6Max = 1.7014118346E38;

{ Blanks and tabs out (csNoBlanks), or each run of them made one blank (csOneBlank). }
function CleanString(const S: String; Flags: Word): String;
var
  R: String;
  I: Integer;
  InRun: Boolean;
begin
  R := '';
  InRun := False;
  for I := 1 to Length(S) do
    if (S[I] = ' ') or (S[I] = #9) then
    begin
      if (Flags and csNoBlanks = 0) and not InRun then R := R + ' ';
      InRun := True;
    end
    else
    begin
      R := R + S[I];
      InRun := False;
    end;
  CleanString := R;
end;

{ "1.2500" gives "1.25", "3.000" "3"; a text without a point or with an exponent
  stays as it is. }
function StripZeros(const S: String): String;
var
  R: String;
begin
  R := S;
  if (R <> '') and (Pos('.', R) > 0) and (Pos('E', R) = 0) and (Pos('e', R) = 0) then
  begin
    while (Length(R) > 0) and (R[Length(R)] = '0') do R[0] := Chr(Length(R) - 1);
    if (Length(R) > 0) and (R[Length(R)] = '.') then R[0] := Chr(Length(R) - 1);
    if R = '' then R := '0';
  end;
  StripZeros := R;
end;

{ Positions back inside a text that got shorter. }
procedure KeepInText(var Line: TInputLine);
var
  L: Integer;
begin
  L := Length(Line.Data^);
  if Line.CurPos > L then Line.CurPos := L;
  if Line.FirstPos > L then Line.FirstPos := L;
  if Line.SelStart > L then Line.SelStart := L;
  if Line.SelEnd > L then Line.SelEnd := L;
end;

{ The 6-byte real: byte 0 the exponent biased by 129 (0: the value 0), bytes 1 to 5
  the mantissa after its leading 1, least significant first, the sign in bit 7 of
  byte 5. }
function Real6ToValue(const B: TReal6): TRealValue;
{$IFDEF FPC}
var
  M, V: TRealValue;
  I, E: Integer;
begin
  if B[0] = 0 then
  begin
    Real6ToValue := 0;
    Exit;
  end;
  M := 0;
  for I := 1 to 4 do M := (M + B[I]) / 256;
  M := (M + (B[5] and $7F)) / 128;
  V := 1 + M;
  E := B[0] - 129;
  while E > 0 do begin V := V * 2; Dec(E); end;
  while E < 0 do begin V := V / 2; Inc(E); end;
  if B[5] and $80 <> 0 then V := -V;
  Real6ToValue := V;
end;
{$ELSE}
begin
  Real6ToValue := Real(B);
end;
{$ENDIF}

{ The nearest 6-byte real (ties to even); too small a value is 0, too large the
  largest of its sign. }
procedure ValueToReal6(V: TRealValue; var B: TReal6);
{$IFDEF FPC}
var
  Negative: Boolean;
  E, I: Integer;
  M, Q, F: TRealValue;
begin
  FillChar(B, SizeOf(B), 0);
  if V = 0 then Exit;
  Negative := V < 0;
  V := Abs(V);
  E := 129;
  while (V >= 2) and (E <= 256) do begin V := V / 2; Inc(E); end;
  while V < 1 do begin V := V * 2; Dec(E); end;
  M := (V - 1) * 549755813888.0;   { 2^39: exact }
  F := Int(M);
  if (M - F > 0.5) or ((M - F = 0.5) and (Frac(F / 2) <> 0)) then F := F + 1;
  M := F;
  if M >= 549755813888.0 then
  begin
    M := 0;
    Inc(E);
  end;
  if E < 1 then Exit;
  if E > 255 then
  begin
    E := 255;
    M := 549755813887.0;
  end;
  for I := 1 to 5 do
  begin
    Q := Int(M / 256);
    B[I] := Trunc(M - Q * 256);
    M := Q;
  end;
  if Negative then B[5] := B[5] or $80;
  B[0] := E;
end;
{$ELSE}
begin
  Real(B) := V;
end;
{$ENDIF}

function Real6(V: TRealValue): TStoredReal;
var
  B: TReal6;
  R: TStoredReal;
begin
  ValueToReal6(V, B);
  Move(B, R, SizeOf(B));
  Real6 := R;
end;

function FromReal6(R: TStoredReal): TRealValue;
var
  B: TReal6;
begin
  Move(R, B, SizeOf(B));
  FromReal6 := Real6ToValue(B);
end;

procedure ReadReal6(var S: TStream; var V: TRealValue);
var
  B: TReal6;
begin
  S.Read(B, SizeOf(B));
  V := Real6ToValue(B);
end;

procedure WriteReal6(var S: TStream; V: TRealValue);
var
  B: TReal6;
begin
  ValueToReal6(V, B);
  S.Write(B, SizeOf(B));
end;

{ A real as the 6-byte real the record will hold. }
function AsStored(V: TRealValue): TRealValue;
var
  B: TReal6;
begin
  ValueToReal6(V, B);
  AsStored := Real6ToValue(B);
end;

{ Numbers as text }

function StrLong(V: LongInt; Width: Integer): String;
var
  S: String;
begin
  Str(V, S);
  while Length(S) < Width do S := ' ' + S;
  StrLong := S;
end;

type
  { The significant digits of a value, the first in the place 10^Exp. }
  TDecimal = record
    Digits: String[24];
    Exp: Integer;
    Negative: Boolean;
  end;

procedure Decompose(V: TRealValue; var D: TDecimal);
var
  S: String;
  I, Code: Integer;
begin
  D.Digits := '';
  D.Exp := 0;
  D.Negative := V < 0;
  if V = 0 then Exit;
  { " d.ddddddddddE+ddd": the value to 11 significant places. }
  Str(Abs(V): SignificantPlaces + 7, S);
  I := 1;
  while (I <= Length(S)) and (UpCase(S[I]) <> 'E') do
  begin
    if (S[I] >= '0') and (S[I] <= '9') then D.Digits := D.Digits + S[I];
    Inc(I);
  end;
  Val(Copy(S, I + 1, 255), D.Exp, Code);
  if Code <> 0 then D.Exp := 0;
  while (Length(D.Digits) > 0) and (D.Digits[Length(D.Digits)] = '0') do
    Delete(D.Digits, Length(D.Digits), 1);
end;

{ The digit in the place 10^Place. }
function DigitAt(const D: TDecimal; Place: Integer): Char;
var
  I: Integer;
begin
  I := D.Exp - Place + 1;
  if (I >= 1) and (I <= Length(D.Digits)) then DigitAt := D.Digits[I] else DigitAt := '0';
end;

{ Rounds half up so that no digit below the place 10^Place is left. }
procedure RoundAt(var D: TDecimal; Place: Integer);
var
  Keep, I: Integer;
  Up: Boolean;
begin
  if D.Digits = '' then Exit;
  Keep := D.Exp - Place + 1;
  if Keep >= Length(D.Digits) then Exit;
  if Keep < 0 then
  begin
    D.Digits := '';
    Exit;
  end;
  Up := D.Digits[Keep + 1] >= '5';
  D.Digits[0] := Chr(Keep);
  if Up then
  begin
    I := Keep;
    while (I >= 1) and (D.Digits[I] = '9') do
    begin
      D.Digits[I] := '0';
      Dec(I);
    end;
    if I >= 1 then
      D.Digits[I] := Succ(D.Digits[I])
    else
    begin
      D.Digits := '1' + D.Digits;
      Inc(D.Exp);
    end;
  end;
  while (Length(D.Digits) > 0) and (D.Digits[Length(D.Digits)] = '0') do
    Delete(D.Digits, Length(D.Digits), 1);
end;

function RightAligned(const S: String; Width: Integer): String;
var
  R: String;
begin
  R := S;
  while Length(R) < Width do R := ' ' + R;
  RightAligned := R;
end;

function StrRealExp(V: TRealValue; Width: Integer): String;
var
  D: TDecimal;
  S, E: String;
  Places, X, I: Integer;
begin
  Places := Width - 9;
  if Places < 1 then Places := 1;
  if Places > SignificantPlaces - 1 then Places := SignificantPlaces - 1;
  Decompose(V, D);
  RoundAt(D, D.Exp - Places);
  if D.Negative and (D.Digits <> '') then S := '-' else S := ' ';
  if D.Digits = '' then X := 0 else X := D.Exp;
  S := S + DigitAt(D, X) + '.';
  for I := 1 to Places do S := S + DigitAt(D, X - I);
  if X < 0 then S := S + 'E-' else S := S + 'E+';
  Str(Abs(X), E);
  while Length(E) < 4 do E := '0' + E;
  StrRealExp := RightAligned(S + E, Width);
end;

function StrRealFixed(V: TRealValue; Width, Decimals: Integer): String;
var
  D: TDecimal;
  S: String;
  Place, Cut: Integer;
begin
  if Decimals < 0 then Decimals := 0;
  Decompose(V, D);
  { Past the last significant digit every place shows 0. }
  Cut := D.Exp - SignificantPlaces + 1;
  if -Decimals > Cut then Cut := -Decimals;
  RoundAt(D, Cut);
  if D.Negative and (D.Digits <> '') then S := '-' else S := '';
  if D.Exp > 0 then Place := D.Exp else Place := 0;
  while Place >= 0 do
  begin
    S := S + DigitAt(D, Place);
    Dec(Place);
  end;
  if Decimals > 0 then
  begin
    S := S + '.';
    for Place := -1 downto -Decimals do S := S + DigitAt(D, Place);
  end;
  StrRealFixed := RightAligned(S, Width);
end;

{ TNumInputLine }

constructor TNumInputLine.Init(var Bounds: TRect; AMaxLen: Sw_Integer);
begin
  inherited Init(Bounds, AMaxLen);
  ActivateFlags := 0;
  ActivateKey := 0;
  ActivateCommand := 0;
  PaletteKind := 0;
  HideWhenDisabled := 0;
  Handling := 0;
  ActivationDue := False;
  { The focus broadcast is one of the ways to activate the line. }
  EventMask := EventMask or evBroadcast;
end;

constructor TNumInputLine.Load(var S: TStream);
begin
  inherited Load(S);
  S.Read(ActivateCommand, SizeOf(Word));
  S.Read(PaletteKind, SizeOf(Byte));
  S.Read(HideWhenDisabled, SizeOf(Word));
  ActivateFlags := 0;
  ActivateKey := 0;
  Handling := 0;
  ActivationDue := False;
end;

procedure TNumInputLine.Store(var S: TStream);
begin
  inherited Store(S);
  S.Write(ActivateCommand, SizeOf(Word));
  S.Write(PaletteKind, SizeOf(Byte));
  S.Write(HideWhenDisabled, SizeOf(Word));
end;

{ The library's input line moves DataSize bytes in and out of its text, and the
  numeric lines change DataSize: the text is set and read here instead. }
procedure TNumInputLine.SetText(const S: String);
var
  T: String;
begin
  if Data = nil then Exit;
  T := S;
  if Length(T) > MaxLen then T[0] := Chr(MaxLen);
  Data^ := T;
  SelectAll(True);
end;

function TNumInputLine.DataSize: Sw_Word;
begin
  DataSize := MaxLen + 1;
end;

procedure TNumInputLine.GetData(var Rec);
begin
  FillChar(Rec, MaxLen + 1, 0);
  if Data <> nil then Move(Data^, Rec, Length(Data^) + 1);
end;

procedure TNumInputLine.SetData(var Rec);
var
  S: String;
begin
  S := String(Rec);
  if Length(S) > MaxLen then S[0] := Chr(MaxLen);
  SetText(CleanString(S, csOneBlank));
end;

procedure TNumInputLine.Draw;
var
  B: TDrawBuffer;
  N: Integer;
begin
  if (State and sfDisabled <> 0) and (HideWhenDisabled <> 0) then
  begin
    N := Size.X;
    if N > MaxViewWidth then N := MaxViewWidth;
    MoveChar(B, '*', Byte(GetColor(2)), N);
    WriteLine(0, 0, Size.X, Size.Y, B);
  end
  else
    inherited Draw;
end;

function TNumInputLine.GetPalette: PPalette;
const
  P0: String[4] = #19#20#20#21;
  P0Disabled: String[4] = #13#13#13#13;
  P1: String[4] = #19#19#20#21;
  P2: String[4] = #19#19#19#20;
  P4: String[4] = #6#6#6#21;
begin
  case PaletteKind of
    0: if State and sfDisabled <> 0 then GetPalette := @P0Disabled else GetPalette := @P0;
    2: GetPalette := @P2;
    4: GetPalette := @P4;
  else
    GetPalette := @P1;
  end;
end;

procedure TNumInputLine.HandleEvent(var Event: TEvent);
var
  Activates: Boolean;
begin
  Activates := False;
  case Event.What of
    evBroadcast:
      Activates := (Event.Command = cmReceivedFocus) and (Event.InfoPtr = @Self) and
        (ActivateKey = 0) and (ActivateFlags = 0);
    evKeyDown:
      Activates := (ActivateKey <> 0) and (Event.KeyCode = ActivateKey);
    evMouseDown:
      if Event.Double = (ActivateFlags and afDoubleClick <> 0) then
        Activates := ((ActivateFlags and afRightClick <> 0) and (Event.Buttons = mbRightButton)) or
          ((ActivateFlags and afLeftClick <> 0) and (Event.Buttons = mbLeftButton));
  end;
  if Activates and (ActivateCommand <> 0) then
  begin
    Activation := Event;
    ActivationDue := True;
  end;
  { The input line follows a press until the button is released, reading events on its
    own, and the focus broadcast comes in the middle of that press: a broadcast put
    back now would be read and lost there. It goes once the outermost event is done. }
  Inc(Handling);
  inherited HandleEvent(Event);
  Dec(Handling);
  if (Handling = 0) and ActivationDue then
  begin
    ActivationDue := False;
    Activate(Activation);
    { One event is kept put back: a dialog that went on to turn the key into its own
      message (Enter into the default button) would replace it. }
    if (Event.What = evKeyDown) and (Event.KeyCode = ActivateKey) then ClearEvent(Event);
  end;
end;

procedure TNumInputLine.Activate(var Event: TEvent);
var
  E: TEvent;
begin
  if ActivateCommand = 0 then Exit;
  E := Event;
  E.What := evBroadcast;
  E.Command := ActivateCommand;
  E.InfoPtr := @Self;
  PutEvent(E);
end;

{ TIntNumb }

constructor TIntNumb.Init(var Bounds: TRect; AMaxLen: Sw_Integer; AMaxValue, AMinValue: LongInt);
begin
  inherited Init(Bounds, AMaxLen);
  MaxValue := AMaxValue;
  MinValue := AMinValue;
end;

constructor TIntNumb.Load(var S: TStream);
begin
  inherited Load(S);
  S.Read(MaxValue, SizeOf(LongInt));
  S.Read(MinValue, SizeOf(LongInt));
end;

procedure TIntNumb.Store(var S: TStream);
begin
  inherited Store(S);
  S.Write(MaxValue, SizeOf(LongInt));
  S.Write(MinValue, SizeOf(LongInt));
end;

function TIntNumb.DataSize: Sw_Word;
begin
  DataSize := SizeOf(LongInt);
end;

procedure TIntNumb.GetData(var Rec);
var
  V: LongInt;
  Code: Integer;
begin
  Val(Data^, V, Code);
  if Code <> 0 then V := MinValue;
  LongInt(Rec) := V;
end;

procedure TIntNumb.SetData(var Rec);
var
  V: LongInt;
begin
  V := LongInt(Rec);
  if (MaxValue > MinValue) and ((V < MinValue) or (V > MaxValue)) then V := MinValue;
  { Right-aligned in MaxLen places and cut to MaxLen, then without its blanks: a
    longer number shows its first MaxLen characters. }
  SetText(StrLong(V, 0));
end;

function TIntNumb.Valid(Command: Word): Boolean;
var
  V: LongInt;
  Code: Integer;
begin
  Valid := True;
  if Command = cmValid then Exit;
  Data^ := CleanString(Data^, csNoBlanks);
  KeepInText(Self);
  DrawView;
  Val(Data^, V, Code);
  if Code <> 0 then
    Valid := False
  else if (MaxValue > MinValue) and ((V < MinValue) or (V > MaxValue)) then
    Valid := False;
end;

{ TRealNumb }

constructor TRealNumb.Init(var Bounds: TRect; AMaxValue, AMinValue: TRealValue; AWidth: Byte;
  ADecimals: ShortInt);
begin
  inherited Init(Bounds, AWidth);
  MaxValue := AsStored(AMaxValue);
  MinValue := AsStored(AMinValue);
  Width := AWidth;
  Decimals := ADecimals;
end;

constructor TRealNumb.Load(var S: TStream);
begin
  inherited Load(S);
  ReadReal6(S, MaxValue);
  ReadReal6(S, MinValue);
  S.Read(Width, SizeOf(Byte));
  S.Read(Decimals, SizeOf(ShortInt));
end;

procedure TRealNumb.Store(var S: TStream);
begin
  inherited Store(S);
  WriteReal6(S, MaxValue);
  WriteReal6(S, MinValue);
  S.Write(Width, SizeOf(Byte));
  S.Write(Decimals, SizeOf(ShortInt));
end;

function TRealNumb.DataSize: Sw_Word;
begin
  DataSize := SizeOf(TReal6);
end;

{ The text as a real that a 6-byte real holds; False when it is none. }
function TextToReal(const S: String; var V: TRealValue): Boolean;
var
  Code: Integer;
begin
  Val(S, V, Code);
  TextToReal := (Code = 0) and (Abs(V) <= Real6Max);
end;

function TRealNumb.TextValue(var V: TRealValue): Boolean;
begin
  if Shown and (Data^ = ShownText) then
  begin
    V := ShownValue;
    TextValue := True;
  end
  else
    TextValue := TextToReal(Data^, V);
end;

procedure TRealNumb.GetData(var Rec);
var
  V: TRealValue;
begin
  if not TextValue(V) then V := MinValue;
  ValueToReal6(V, TReal6(Rec));
end;

{ One unit of the last digit a formatted real shows ("1.701412E+0038": 1E+32). }
function LastPlace(const S: String): TRealValue;
var
  E, Dot, Places, Code, I: Integer;
  Exponent: LongInt;
  R: TRealValue;
begin
  E := Pos('E', S);
  Dot := Pos('.', S);
  Places := 0;
  if Dot > 0 then
    if E > 0 then Places := E - Dot - 1 else Places := Length(S) - Dot;
  Exponent := 0;
  if E > 0 then
  begin
    Val(Copy(S, E + 1, 255), Exponent, Code);
    if Code <> 0 then Exponent := 0;
  end;
  R := 1;
  if Exponent - Places >= 0 then
    for I := 1 to Exponent - Places do R := R * 10
  else
    for I := 1 to Places - Exponent do R := R / 10;
  LastPlace := R;
end;

function TRealNumb.Format(V: TRealValue): String;

  function Spelt(V: TRealValue): String;
  var
    S: String;
  begin
    if Decimals > 0 then
      S := StrRealFixed(V, Width, Decimals)
    else
      S := StrRealExp(V, Width);
    S := StripZeros(CleanString(S, csNoBlanks));
    if Length(S) > Width then
    begin
      FillChar(S[1], Width, '*');
      S[0] := Chr(Width);
    end;
    Spelt := S;
  end;

var
  S: String;
  R: TRealValue;
begin
  S := Spelt(V);
  if (S <> '') and (S[1] <> '*') and not TextToReal(S, R) then
    if V < 0 then S := Spelt(V + LastPlace(S)) else S := Spelt(V - LastPlace(S));
  Format := S;
end;

procedure TRealNumb.SetData(var Rec);
begin
  ShownValue := Real6ToValue(TReal6(Rec));
  SetText(Format(ShownValue));
  ShownText := Data^;
  Shown := True;
end;

function TRealNumb.Valid(Command: Word): Boolean;
var
  V: TRealValue;
begin
  Valid := True;
  if Command = cmValid then Exit;
  Data^ := CleanString(Data^, csNoBlanks);
  KeepInText(Self);
  DrawView;
  if not TextValue(V) then
    Valid := False
  else
  begin
    { Compared as the record will hold it. }
    V := AsStored(V);
    if (MaxValue > MinValue) and ((V < MinValue) or (V > MaxValue)) then Valid := False;
  end;
end;

{ TAuxDialog }

procedure TAuxDialog.HandleEvent(var Event: TEvent);
var
  Leaving: Boolean;
begin
  Leaving := False;
  if Event.What = evMouseDown then
    Leaving := (Current <> nil) and not Current^.MouseInView(Event.Where)
  else if Event.What = evKeyDown then
    Leaving := (Event.KeyCode = kbTab) or (Event.KeyCode = kbShiftTab);
  { Any command but cmValid asks a numeric line for its full check. }
  if Leaving and (Current <> nil) then
    if not Current^.Valid(1) then
    begin
      Warn(1);
      ClearEvent(Event);
    end;
  inherited HandleEvent(Event);
end;

function TAuxDialog.Valid(Command: Word): Boolean;
var
  Ok: Boolean;
begin
  Ok := inherited Valid(Command);
  if not Ok then Warn(0);
  Valid := Ok;
end;

procedure TAuxDialog.Warn(Kind: Integer);
begin
  Sound(440);
  Delay(200);
  NoSound;
end;

{ Registration }

const
  RNumInputLine: TStreamRec = (
    ObjType: 300;
    VmtLink: {$IFDEF FPC}TypeOf(TNumInputLine){$ELSE}Ofs(TypeOf(TNumInputLine)^){$ENDIF};
    Load: @TNumInputLine.Load;
    Store: @TNumInputLine.Store{$IFDEF FPC}; Next: nil{$ENDIF});
  RIntNumb: TStreamRec = (
    ObjType: 301;
    VmtLink: {$IFDEF FPC}TypeOf(TIntNumb){$ELSE}Ofs(TypeOf(TIntNumb)^){$ENDIF};
    Load: @TIntNumb.Load;
    Store: @TIntNumb.Store{$IFDEF FPC}; Next: nil{$ENDIF});
  RAuxDialog: TStreamRec = (
    ObjType: 303;
    VmtLink: {$IFDEF FPC}TypeOf(TAuxDialog){$ELSE}Ofs(TypeOf(TAuxDialog)^){$ENDIF};
    Load: @TAuxDialog.Load;
    Store: @TAuxDialog.Store{$IFDEF FPC}; Next: nil{$ENDIF});
  RRealNumb: TStreamRec = (
    ObjType: 304;
    VmtLink: {$IFDEF FPC}TypeOf(TRealNumb){$ELSE}Ofs(TypeOf(TRealNumb)^){$ENDIF};
    Load: @TRealNumb.Load;
    Store: @TRealNumb.Store{$IFDEF FPC}; Next: nil{$ENDIF});

const
  Registered: Boolean = False;

{ Registering a type twice stops a program: a second call does nothing. }
procedure RegisterAuxItem;
begin
  if Registered then Exit;
  Registered := True;
  RegisterType(RNumInputLine);
  RegisterType(RIntNumb);
  RegisterType(RAuxDialog);
  RegisterType(RRealNumb);
end;


function TCheckBoxes.DataSize: Sw_Word;
begin
  DataSize := SizeOf(Word);
end;

procedure TCheckBoxes.GetData(var Rec);
begin
  Word(Rec) := Word(Value);
end;

procedure TCheckBoxes.SetData(var Rec);
begin
  Value := Word(Rec);
  DrawView;
end;

function TRadioButtons.DataSize: Sw_Word;
begin
  DataSize := SizeOf(Word);
end;

procedure TRadioButtons.GetData(var Rec);
begin
  Word(Rec) := Word(Value);
end;

procedure TRadioButtons.SetData(var Rec);
begin
  Value := Word(Rec);
  Sel := Integer(Word(Rec));
  DrawView;
end;

end.
