{ MoldForm: the forms that mold designs, for Free Vision programs.

  TForm          a window with its own 32-entry colour palette; Up, Down and Enter
                 move the focus only when the current item is valid
  TField         an input line that takes only the characters of EditChars: the
                 string field (type letter S); the other typed fields derive from it
  TFieldByte B, TFieldWord W, TFieldShortInt H, TFieldInteger I, TFieldLongInt G,
  TFieldSingle N, TFieldReal R, TFieldDouble U, TFieldExtended E, TFieldComp X,
  TFieldDate D, TFieldTime T, TFieldChar C, TFieldLogical L
                 typed fields: each shows its value as text and reads it back, with
                 the record sizes 1 2 1 2 4 4 6 8 10 8 4 4 1 1 (S: its length + 1)
  TFormCheckBoxes, TFormRadioButtons
                 clusters whose record is a Word, as in mold's form records
  TFormApp, RunForm
                 a small application that shows one form in mold's colours

  The form's data record is the concatenation of its items' data in item order.
  Written for Free Pascal in Turbo Pascal mode (fpc -Mtp) with Free Vision. }

unit MoldForm;

{$IFDEF FPC}
{$H-}
{$ENDIF}

interface

uses Objects, Drivers, Views, Dialogs, Menus, App, MoldDate;

type
  TCharSet = set of Char;

const
  { Drag modes of the fields: moved within the owner, the string field also resized. }
  dmFieldDrag = dmLimitAll or dmDragMove;
  dmStringFieldDrag = dmLimitAll or dmDragMove or dmDragGrow;

  { A new form's palette: the gray dialog's entries $20 to $3F, but the three label
    colours (entries 7, 8 and 9) are $2F, $11 and $15. }
  CForm = #$20#$21#$22#$23#$24#$25#$2F#$11#$15#$29#$2A#$2B#$2C#$2D#$2E#$2F +
          #$30#$31#$32#$33#$34#$35#$36#$37#$38#$39#$3A#$3B#$3C#$3D#$3E#$3F;

type
  PField = ^TField;
  TField = object(TInputLine)
    Kind: Char;
    EditChars: TCharSet;
    constructor Init(var Bounds: TRect; AMaxLen: Sw_Integer);
    procedure HandleEvent(var Event: TEvent); virtual;
    { Shows a text (cut to MaxLen) as the field's value. }
    procedure ShowValue(const S: String);
  end;

  PFieldByte = ^TFieldByte;
  TFieldByte = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PFieldWord = ^TFieldWord;
  TFieldWord = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PFieldShortInt = ^TFieldShortInt;
  TFieldShortInt = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PFieldInteger = ^TFieldInteger;
  TFieldInteger = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PFieldLongInt = ^TFieldLongInt;
  TFieldLongInt = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  { The real-number fields: the value shows in fixed point with Decimals digits after
    the point; a text is valid when it is a number the type holds with at most Decimals
    characters after its first point. }
  PFieldFloat = ^TFieldFloat;
  TFieldFloat = object(TField)
    FieldLen: Byte;
    Decimals: Byte;
    constructor Init(var Bounds: TRect; ALen, ADecimals: Integer; AKind: Char);
    function Valid(Command: Word): Boolean; virtual;
    function Holds(const S: String): Boolean; virtual;
    procedure ShowReal(V: Extended);
  end;

  PFieldSingle = ^TFieldSingle;
  TFieldSingle = object(TFieldFloat)
    constructor Init(var Bounds: TRect; ALen, ADecimals: Integer);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Holds(const S: String): Boolean; virtual;
  end;

  PFieldReal = ^TFieldReal;
  TFieldReal = object(TFieldFloat)
    constructor Init(var Bounds: TRect; ALen, ADecimals: Integer);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Holds(const S: String): Boolean; virtual;
  end;

  PFieldDouble = ^TFieldDouble;
  TFieldDouble = object(TFieldFloat)
    constructor Init(var Bounds: TRect; ALen, ADecimals: Integer);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Holds(const S: String): Boolean; virtual;
  end;

  PFieldExtended = ^TFieldExtended;
  TFieldExtended = object(TFieldFloat)
    constructor Init(var Bounds: TRect; ALen, ADecimals: Integer);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Holds(const S: String): Boolean; virtual;
  end;

  PFieldComp = ^TFieldComp;
  TFieldComp = object(TFieldFloat)
    constructor Init(var Bounds: TRect; ALen, ADecimals: Integer);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Holds(const S: String): Boolean; virtual;
  end;

  { The date field: a day number shown and read through Picture. It edits in
    overwrite mode, which Ins cannot leave; the cursor steps over the separators
    (- . / :) and Backspace and Del blank the character before the cursor, so that
    the text keeps the picture's shape. }
  PFieldDate = ^TFieldDate;
  TFieldDate = object(TField)
    Picture: String[20];
    constructor Init(var Bounds: TRect; const APicture: String);
    constructor InitKind(var Bounds: TRect; const APicture: String; AKind: Char);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure HandleEvent(var Event: TEvent); virtual;
    procedure SetData(var Rec); virtual;
    procedure SetState(AState: Word; Enable: Boolean); virtual;
    function Valid(Command: Word): Boolean; virtual;
    function Parse(const S: String): LongInt; virtual;
    function Format(V: LongInt): String; virtual;
  end;

  { The time field: the seconds since midnight, edited as the date field. }
  PFieldTime = ^TFieldTime;
  TFieldTime = object(TFieldDate)
    constructor Init(var Bounds: TRect; const APicture: String);
    function Parse(const S: String): LongInt; virtual;
    function Format(V: LongInt): String; virtual;
  end;

  PFieldChar = ^TFieldChar;
  TFieldChar = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
  end;

  { Shows 'Y' or 'N'; reads Y, y and the Cyrillic Д, д (code page 866) as true. }
  PFieldLogical = ^TFieldLogical;
  TFieldLogical = object(TField)
    constructor Init(var Bounds: TRect);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PFormCheckBoxes = ^TFormCheckBoxes;
  TFormCheckBoxes = object(TCheckBoxes)
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
  end;

  PFormRadioButtons = ^TFormRadioButtons;
  TFormRadioButtons = object(TRadioButtons)
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
  end;

  PForm = ^TForm;
  TForm = object(TWindow)
    FormPalette: String[32];
    constructor Init(var Bounds: TRect; ATitle: TTitleStr; ANumber: Sw_Integer);
    function GetPalette: PPalette; virtual;
    procedure HandleEvent(var Event: TEvent); virtual;
    procedure SetData(var Rec); virtual;
  end;

  { Shows one form on its desktop in mold's colours until Esc, Alt+X or a button
    with cmOK, cmCancel, cmYes or cmNo ends it. }
  PFormApp = ^TFormApp;
  TFormApp = object(TApplication)
    Form: PForm;
    EndCommand: Word;
    constructor Init(AForm: PForm);
    function GetPalette: PPalette; virtual;
    procedure InitStatusLine; virtual;
    procedure HandleEvent(var Event: TEvent); virtual;
  end;

var
  { The application palettes (colour, black-and-white, monochrome) of TFormApp:
    mold's own at the start; a program may put others here. }
  FormAppPalettes: array[0..2] of String;

{ The beep of a refused key or of a refused focus move. }
procedure FieldBeep;

{ Runs a form in a TFormApp: Rec, unless nil, is given to the form first and read
  back at the end unless the form was cancelled. Returns the command that ended it. }
function RunForm(F: PForm; Rec: Pointer): Word;

{ Numbers as the typed fields read and write them. Whole numbers: an optional sign,
  then decimal digits, or '$' and up to eight hexadecimal digits. Real numbers: an
  optional sign, digits with an optional point (at least one digit) and an optional
  exponent. Blanks around the number are ignored. }
function ParseWhole(const S: String; var V: LongInt): Boolean;
function ParseReal(const S: String; var V: Extended): Boolean;
{ Fixed point with Decimals digits, fewer when that is wider than Width, then the
  form 2e20; cut when nothing fits. A negative zero loses its sign. }
function FitFixed(V: Extended; ADecimals, Width: Integer): String;
{ The 6-byte real nearest to V; False (and zero) when V is too large for it. }
function ToReal48(V: Extended; var R: Real48): Boolean;

implementation

const
  CtrlChars = [#0..#31];
  Digits = ['0'..'9'];
  { Parsed when a date or time text gives no value; fields are read by position, so
    its separators don't matter. }
  FallbackText = '01/01/91';
  { What a focus move asks the current item's Valid with: anything but cmCancel
    applies a field's rule. }
  cmFocusMove = cmQuit;

  CMoldColor: array[1..71] of Byte = (
    $71, $70, $78, $74, $20, $28, $24, $17, $1F, $1A, $31, $31, $17, $71, $07, $37,
    $3F, $3A, $13, $13, $3E, $21, $07, $70, $7F, $7A, $13, $13, $70, $7F, $07, $70,
    $7F, $7A, $13, $13, $70, $70, $7F, $7E, $20, $2B, $2F, $78, $2E, $70, $30, $3F,
    $3E, $1F, $2F, $1A, $20, $72, $31, $31, $30, $2F, $3E, $31, $13, $07, $07, $30,
    $3F, $3A, $13, $13, $30, $3E, $1E);
  CMoldBlackWhite: array[1..71] of Byte = (
    $70, $70, $78, $7F, $07, $07, $0F, $07, $0F, $07, $70, $70, $07, $70, $07, $07,
    $0F, $07, $70, $70, $07, $70, $07, $70, $7F, $7F, $70, $07, $70, $07, $07, $70,
    $7F, $7F, $70, $07, $70, $70, $7F, $7F, $07, $0F, $0F, $78, $0F, $78, $07, $0F,
    $0F, $0F, $70, $0F, $07, $70, $70, $70, $07, $70, $0F, $07, $07, $07, $07, $07,
    $0F, $07, $70, $70, $07, $0F, $70);
  CMoldMonochrome: array[1..71] of Byte = (
    $70, $07, $07, $0F, $70, $70, $70, $07, $0F, $07, $70, $70, $07, $70, $07, $07,
    $0F, $07, $70, $70, $07, $70, $07, $70, $70, $70, $07, $07, $70, $07, $07, $70,
    $70, $70, $07, $07, $70, $70, $70, $0F, $07, $07, $0F, $70, $0F, $70, $07, $0F,
    $0F, $07, $70, $07, $07, $70, $07, $07, $07, $70, $0F, $07, $07, $07, $07, $07,
    $07, $07, $07, $07, $07, $07, $07);

procedure FieldBeep;
begin
  Write(#7);
  Flush(Output);
end;

{ ---- numbers ---- }

function Trimmed(const S: String): String;
var
  First, Last: Integer;
begin
  First := 1;
  Last := Length(S);
  while (First <= Last) and ((S[First] = ' ') or (S[First] = #9)) do Inc(First);
  while (Last >= First) and ((S[Last] = ' ') or (S[Last] = #9)) do Dec(Last);
  Trimmed := Copy(S, First, Last - First + 1);
end;

function ParseWhole(const S: String; var V: LongInt): Boolean;
var
  T: String;
  Negative: Boolean;
  N: Int64;
  I, D: Integer;
begin
  ParseWhole := False;
  T := Trimmed(S);
  Negative := False;
  if (T <> '') and ((T[1] = '+') or (T[1] = '-')) then
  begin
    Negative := T[1] = '-';
    Delete(T, 1, 1);
  end;
  if T = '' then Exit;
  N := 0;
  if T[1] = '$' then
  begin
    Delete(T, 1, 1);
    if (T = '') or (Length(T) > 8) then Exit;
    for I := 1 to Length(T) do
    begin
      case UpCase(T[I]) of
        '0'..'9': D := Ord(T[I]) - Ord('0');
        'A'..'F': D := Ord(UpCase(T[I])) - Ord('A') + 10;
      else
        Exit;
      end;
      N := N * 16 + D;
    end;
    if Negative then N := -N;
    { Eight digits are the 32 bits of the number: $FFFFFFFF is -1. }
    N := N and $FFFFFFFF;
    if N > 2147483647 then N := N - 4294967296;
  end
  else
  begin
    for I := 1 to Length(T) do
    begin
      if not (T[I] in Digits) then Exit;
      N := N * 10 + (Ord(T[I]) - Ord('0'));
      if N > 2147483648 then Exit;
    end;
    if Negative then N := -N;
    if N > 2147483647 then Exit;
  end;
  V := N;
  ParseWhole := True;
end;

function ParseReal(const S: String; var V: Extended): Boolean;
var
  T, Core: String;
  I, Code: Integer;
  Any, NonZero, IntNonZero, NegExp: Boolean;
  IntDigits, LeadZeros, FracZeros, Exponent, Order: LongInt;
begin
  ParseReal := False;
  T := Trimmed(S);
  if (T <> '') and (T[1] = '+') then
  begin
    Delete(T, 1, 1);
    if (T <> '') and (T[1] = '-') then Exit;
  end;
  I := 1;
  Core := '';
  if (I <= Length(T)) and (T[I] = '-') then
  begin
    Core := '-';
    Inc(I);
  end;
  Any := False;
  NonZero := False;
  IntDigits := 0;
  LeadZeros := 0;
  FracZeros := 0;
  while (I <= Length(T)) and (T[I] in Digits) do
  begin
    if T[I] <> '0' then NonZero := True;
    if not NonZero then Inc(LeadZeros);
    Inc(IntDigits);
    Any := True;
    Core := Core + T[I];
    Inc(I);
  end;
  IntNonZero := NonZero;
  if IntDigits = 0 then Core := Core + '0';
  Core := Core + '.';
  if (I <= Length(T)) and (T[I] = '.') then
  begin
    Inc(I);
    while (I <= Length(T)) and (T[I] in Digits) do
    begin
      if T[I] <> '0' then NonZero := True;
      if not NonZero then Inc(FracZeros);
      Any := True;
      Core := Core + T[I];
      Inc(I);
    end;
  end;
  Core := Core + '0';
  if not Any then Exit;
  Exponent := 0;
  if (I <= Length(T)) and ((T[I] = 'e') or (T[I] = 'E')) then
  begin
    Inc(I);
    NegExp := False;
    if (I <= Length(T)) and ((T[I] = '+') or (T[I] = '-')) then
    begin
      NegExp := T[I] = '-';
      Inc(I);
    end;
    if (I > Length(T)) or not (T[I] in Digits) then Exit;
    while (I <= Length(T)) and (T[I] in Digits) do
    begin
      if Exponent < 100000 then Exponent := Exponent * 10 + (Ord(T[I]) - Ord('0'));
      Inc(I);
    end;
    if NegExp then Exponent := -Exponent;
  end;
  if I <= Length(T) then Exit;
  { The decimal order of the first significant digit: the number is known to be too
    large or too small before Val could overflow. }
  if IntNonZero then Order := IntDigits - LeadZeros - 1 + Exponent
  else Order := -(FracZeros + 1) + Exponent;
  if not NonZero or (Order < -4900) then
  begin
    V := 0;
    ParseReal := True;
    Exit;
  end;
  if Order > 4900 then Exit;
  if Exponent <> 0 then
  begin
    Str(Exponent, T);
    Core := Core + 'E' + T;
  end;
  Val(Core, V, Code);
  if Code <> 0 then Exit;
  if V = 0 then V := 0;
  ParseReal := True;
end;

function FixedText(V: Extended; D: Integer): String;
var
  S: String;
  I: Integer;
  OnlyZeros: Boolean;
begin
  Str(V:0:D, S);
  if (S <> '') and (S[1] = '-') then
  begin
    OnlyZeros := True;
    for I := 2 to Length(S) do
      if (S[I] <> '0') and (S[I] <> '.') then OnlyZeros := False;
    if OnlyZeros then Delete(S, 1, 1);
  end;
  FixedText := S;
end;

function FitFixed(V: Extended; ADecimals, Width: Integer): String;
var
  D, Ex: Integer;
  S, T: String;
  A: Extended;
  M: LongInt;
begin
  if Width < 0 then Width := 0;
  if ADecimals < 0 then ADecimals := 0;
  for D := ADecimals downto 0 do
  begin
    S := FixedText(V, D);
    if Length(S) <= Width then
    begin
      FitFixed := S;
      Exit;
    end;
  end;
  A := Abs(V);
  Ex := 0;
  while A >= 10 do
  begin
    A := A / 10;
    Inc(Ex);
  end;
  while (A > 0) and (A < 1) do
  begin
    A := A * 10;
    Dec(Ex);
  end;
  M := Round(A);
  if M >= 10 then
  begin
    M := 1;
    Inc(Ex);
  end;
  Str(M, S);
  Str(Ex, T);
  S := S + 'e' + T;
  if V < 0 then S := '-' + S;
  FitFixed := Copy(S, 1, Width);
end;

function WholeFixed(V: Int64; D: Integer): String;
var
  S: String;
begin
  Str(V, S);
  if D > 0 then
  begin
    S := S + '.';
    while D > 0 do
    begin
      S := S + '0';
      Dec(D);
    end;
  end;
  WholeFixed := S;
end;

function FitWholeFixed(V: Int64; ADecimals, Width: Integer): String;
var
  D: Integer;
  S: String;
begin
  for D := ADecimals downto 0 do
  begin
    S := WholeFixed(V, D);
    if Length(S) <= Width then
    begin
      FitWholeFixed := S;
      Exit;
    end;
  end;
  FitWholeFixed := FitFixed(V, 0, Width);
end;

function ToReal48(V: Extended; var R: Real48): Boolean;
const
  Two39 = 549755813888.0;
var
  B: array[0..5] of Byte absolute R;
  A: Extended;
  E, I: Integer;
  Frac: Int64;
begin
  FillChar(R, SizeOf(R), 0);
  ToReal48 := True;
  if V = 0 then Exit;
  A := Abs(V);
  if A >= 1.0E39 then
  begin
    ToReal48 := False;
    Exit;
  end;
  if A < 1.0E-40 then Exit;
  E := 0;
  while A >= 1 do
  begin
    A := A / 2;
    Inc(E);
  end;
  while A < 0.5 do
  begin
    A := A * 2;
    Dec(E);
  end;
  { V = A * 2^E with A in [0.5, 1): the mantissa's 39 bits after its leading 1,
    rounded to the nearest (ties to even). }
  Frac := Round((2 * A - 1) * Two39);
  if Frac >= Round(Two39) then
  begin
    Frac := 0;
    Inc(E);
  end;
  if E + 128 > 255 then
  begin
    ToReal48 := False;
    Exit;
  end;
  if E + 128 < 1 then Exit;
  if V < 0 then Frac := Frac or (Int64(1) shl 39);
  B[0] := E + 128;
  for I := 0 to 4 do B[1 + I] := (Frac shr (8 * I)) and $FF;
end;

function SingleOf(const S: String; var V: Extended): Boolean;
begin
  SingleOf := ParseReal(S, V) and (Abs(V) < 3.4E38);
end;

function DoubleOf(const S: String; var V: Extended): Boolean;
begin
  DoubleOf := ParseReal(S, V) and (Abs(V) <= 1.7976931348623157E308);
end;

{ The comp nearest to the text (ties to even); comp holds -(2^63 - 1) to 2^63 - 1. }
function CompOf(const S: String; var C: Int64): Boolean;
var
  V: Extended;
begin
  CompOf := False;
  if not ParseReal(S, V) then Exit;
  if Abs(V) >= 9223372036854775807.0 then Exit;
  C := Round(V);
  CompOf := True;
end;

{ ---- TField ---- }

procedure Widen(var Bounds: TRect; Width: Integer);
begin
  Bounds.B.X := Bounds.A.X + Width;
end;

constructor TField.Init(var Bounds: TRect; AMaxLen: Sw_Integer);
begin
  inherited Init(Bounds, AMaxLen);
  Kind := 'S';
  EditChars := [#0..#255];
  DragMode := dmStringFieldDrag;
end;

procedure TField.HandleEvent(var Event: TEvent);
begin
  { Control characters are editing and focus keys: a set that lacks them must not
    lock the user in the field. }
  if (Event.What = evKeyDown) and (Event.CharCode >= ' ') and
    not (Event.CharCode in EditChars) then
  begin
    ClearEvent(Event);
    FieldBeep;
    Exit;
  end;
  inherited HandleEvent(Event);
end;

procedure TField.ShowValue(const S: String);
begin
  Data^ := Copy(S, 1, MaxLen);
  SelectAll(True);
  DrawView;
end;

{ ---- B ---- }

constructor TFieldByte.Init(var Bounds: TRect);
var
  V: Byte;
begin
  Widen(Bounds, 5);
  inherited Init(Bounds, 3);
  DragMode := dmFieldDrag;
  Kind := 'B';
  EditChars := CtrlChars + ['$'] + Digits;
  V := 0;
  SetData(V);
end;

function TFieldByte.DataSize: Sw_Word;
begin
  DataSize := 1;
end;

procedure TFieldByte.GetData(var Rec);
var
  V: LongInt;
begin
  if ParseWhole(Data^, V) and (V >= 0) and (V <= 255) then Byte(Rec) := V else Byte(Rec) := 0;
end;

procedure TFieldByte.SetData(var Rec);
var
  S: String;
begin
  Str(Byte(Rec), S);
  ShowValue(S);
end;

function TFieldByte.Valid(Command: Word): Boolean;
var
  V: LongInt;
begin
  Valid := (Command = cmCancel) or (ParseWhole(Data^, V) and (V >= 0) and (V <= 255));
end;

{ ---- W ---- }

constructor TFieldWord.Init(var Bounds: TRect);
var
  V: Word;
begin
  Widen(Bounds, 7);
  inherited Init(Bounds, 5);
  DragMode := dmFieldDrag;
  Kind := 'W';
  EditChars := CtrlChars + ['$'] + Digits;
  V := 0;
  SetData(V);
end;

function TFieldWord.DataSize: Sw_Word;
begin
  DataSize := 2;
end;

procedure TFieldWord.GetData(var Rec);
var
  V: LongInt;
begin
  if not ParseWhole(Data^, V) then V := 0;
  Word(Rec) := V and $FFFF;
end;

procedure TFieldWord.SetData(var Rec);
var
  S: String;
begin
  Str(Word(Rec), S);
  ShowValue(S);
end;

{ A number the word cannot hold would come back as another one: not valid. }
function TFieldWord.Valid(Command: Word): Boolean;
var
  V: LongInt;
begin
  Valid := (Command = cmCancel) or (ParseWhole(Data^, V) and (V >= 0) and (V <= 65535));
end;

{ ---- H ---- }

constructor TFieldShortInt.Init(var Bounds: TRect);
var
  V: ShortInt;
begin
  Widen(Bounds, 6);
  inherited Init(Bounds, 4);
  DragMode := dmFieldDrag;
  Kind := 'H';
  EditChars := CtrlChars + ['-'] + Digits;
  V := 0;
  SetData(V);
end;

function TFieldShortInt.DataSize: Sw_Word;
begin
  DataSize := 1;
end;

procedure TFieldShortInt.GetData(var Rec);
var
  V: LongInt;
begin
  if not ParseWhole(Data^, V) then V := 0;
  Byte(Rec) := V and $FF;
end;

procedure TFieldShortInt.SetData(var Rec);
var
  S: String;
begin
  Str(ShortInt(Rec), S);
  ShowValue(S);
end;

function TFieldShortInt.Valid(Command: Word): Boolean;
var
  V: LongInt;
begin
  Valid := (Command = cmCancel) or (ParseWhole(Data^, V) and (V >= -128) and (V <= 127));
end;

{ ---- I ---- }

constructor TFieldInteger.Init(var Bounds: TRect);
var
  V: Integer;
begin
  Widen(Bounds, 8);
  inherited Init(Bounds, 6);
  DragMode := dmFieldDrag;
  Kind := 'I';
  EditChars := CtrlChars + ['-'] + Digits;
  V := 0;
  SetData(V);
end;

function TFieldInteger.DataSize: Sw_Word;
begin
  DataSize := 2;
end;

procedure TFieldInteger.GetData(var Rec);
var
  V: LongInt;
begin
  if not ParseWhole(Data^, V) then V := 0;
  Word(Rec) := V and $FFFF;
end;

procedure TFieldInteger.SetData(var Rec);
var
  S: String;
begin
  Str(SmallInt(Rec), S);
  ShowValue(S);
end;

{ As for the word: a number the integer cannot hold is not valid. }
function TFieldInteger.Valid(Command: Word): Boolean;
var
  V: LongInt;
begin
  Valid := (Command = cmCancel) or (ParseWhole(Data^, V) and (V >= -32768) and (V <= 32767));
end;

{ ---- G ---- }

constructor TFieldLongInt.Init(var Bounds: TRect);
var
  V: LongInt;
begin
  Widen(Bounds, 13);
  inherited Init(Bounds, 11);
  DragMode := dmFieldDrag;
  Kind := 'G';
  EditChars := CtrlChars + ['-'] + Digits;
  V := 0;
  SetData(V);
end;

function TFieldLongInt.DataSize: Sw_Word;
begin
  DataSize := 4;
end;

procedure TFieldLongInt.GetData(var Rec);
var
  V: LongInt;
begin
  if not ParseWhole(Data^, V) then V := 0;
  LongInt(Rec) := V;
end;

procedure TFieldLongInt.SetData(var Rec);
var
  S: String;
begin
  Str(LongInt(Rec), S);
  ShowValue(S);
end;

function TFieldLongInt.Valid(Command: Word): Boolean;
var
  V: LongInt;
begin
  Valid := (Command = cmCancel) or ParseWhole(Data^, V);
end;

{ ---- the real-number fields ---- }

constructor TFieldFloat.Init(var Bounds: TRect; ALen, ADecimals: Integer; AKind: Char);
begin
  if ALen < 0 then ALen := 0;
  if ALen > 255 then ALen := 255;
  if ADecimals < 0 then ADecimals := 0;
  if ADecimals > 255 then ADecimals := 255;
  Widen(Bounds, ALen + 2);
  inherited Init(Bounds, ALen);
  FieldLen := ALen;
  Decimals := ADecimals;
  DragMode := dmFieldDrag;
  Kind := AKind;
  EditChars := CtrlChars + ['-', '.'] + Digits;
end;

function TFieldFloat.Holds(const S: String): Boolean;
begin
  Holds := False;
end;

function TFieldFloat.Valid(Command: Word): Boolean;
var
  P: Integer;
begin
  if Command = cmCancel then
    Valid := True
  else if not Holds(Data^) then
    Valid := False
  else
  begin
    P := Pos('.', Data^);
    Valid := (P = 0) or (Length(Data^) - P <= Decimals);
  end;
end;

procedure TFieldFloat.ShowReal(V: Extended);
begin
  ShowValue(FitFixed(V, Decimals, MaxLen));
end;

constructor TFieldSingle.Init(var Bounds: TRect; ALen, ADecimals: Integer);
var
  V: Single;
begin
  inherited Init(Bounds, ALen, ADecimals, 'N');
  V := 0;
  SetData(V);
end;

function TFieldSingle.DataSize: Sw_Word;
begin
  DataSize := 4;
end;

function TFieldSingle.Holds(const S: String): Boolean;
var
  V: Extended;
begin
  Holds := SingleOf(S, V);
end;

procedure TFieldSingle.GetData(var Rec);
var
  V: Extended;
begin
  if not SingleOf(Data^, V) then V := 0;
  Single(Rec) := V;
end;

procedure TFieldSingle.SetData(var Rec);
begin
  ShowReal(Single(Rec));
end;

constructor TFieldReal.Init(var Bounds: TRect; ALen, ADecimals: Integer);
var
  V: Real48;
begin
  inherited Init(Bounds, ALen, ADecimals, 'R');
  FillChar(V, SizeOf(V), 0);
  SetData(V);
end;

function TFieldReal.DataSize: Sw_Word;
begin
  DataSize := 6;
end;

function TFieldReal.Holds(const S: String): Boolean;
var
  V: Extended;
  R: Real48;
begin
  Holds := ParseReal(S, V) and ToReal48(V, R);
end;

procedure TFieldReal.GetData(var Rec);
var
  V: Extended;
  R: Real48;
begin
  if not ParseReal(Data^, V) or not ToReal48(V, R) then FillChar(R, SizeOf(R), 0);
  Real48(Rec) := R;
end;

procedure TFieldReal.SetData(var Rec);
begin
  ShowReal(Real2Double(Real48(Rec)));
end;

constructor TFieldDouble.Init(var Bounds: TRect; ALen, ADecimals: Integer);
var
  V: Double;
begin
  inherited Init(Bounds, ALen, ADecimals, 'U');
  V := 0;
  SetData(V);
end;

function TFieldDouble.DataSize: Sw_Word;
begin
  DataSize := 8;
end;

function TFieldDouble.Holds(const S: String): Boolean;
var
  V: Extended;
begin
  Holds := DoubleOf(S, V);
end;

procedure TFieldDouble.GetData(var Rec);
var
  V: Extended;
begin
  if not DoubleOf(Data^, V) then V := 0;
  Double(Rec) := V;
end;

procedure TFieldDouble.SetData(var Rec);
begin
  ShowReal(Double(Rec));
end;

constructor TFieldExtended.Init(var Bounds: TRect; ALen, ADecimals: Integer);
var
  V: Extended;
begin
  inherited Init(Bounds, ALen, ADecimals, 'E');
  V := 0;
  SetData(V);
end;

function TFieldExtended.DataSize: Sw_Word;
begin
  DataSize := 10;
end;

function TFieldExtended.Holds(const S: String): Boolean;
var
  V: Extended;
begin
  Holds := ParseReal(S, V);
end;

procedure TFieldExtended.GetData(var Rec);
var
  V: Extended;
begin
  if not ParseReal(Data^, V) then V := 0;
  Extended(Rec) := V;
end;

procedure TFieldExtended.SetData(var Rec);
begin
  ShowReal(Extended(Rec));
end;

constructor TFieldComp.Init(var Bounds: TRect; ALen, ADecimals: Integer);
var
  V: Comp;
begin
  inherited Init(Bounds, ALen, ADecimals, 'X');
  V := 0;
  SetData(V);
end;

function TFieldComp.DataSize: Sw_Word;
begin
  DataSize := 8;
end;

function TFieldComp.Holds(const S: String): Boolean;
var
  C: Int64;
begin
  Holds := CompOf(S, C);
end;

procedure TFieldComp.GetData(var Rec);
var
  C: Int64;
begin
  if not CompOf(Data^, C) then C := 0;
  Comp(Rec) := C;
end;

procedure TFieldComp.SetData(var Rec);
begin
  ShowValue(FitWholeFixed(Trunc(Comp(Rec)), Decimals, MaxLen));
end;

{ ---- D and T ---- }

function IsSeparator(C: Char): Boolean;
begin
  IsSeparator := (C = '-') or (C = '.') or (C = '/') or (C = ':');
end;

constructor TFieldDate.Init(var Bounds: TRect; const APicture: String);
var
  V: LongInt;
begin
  InitKind(Bounds, APicture, 'D');
  V := TodayNumber;
  SetData(V);
end;

{ The picture is cut to its 20 characters first, so that the text is always as long
  as the picture it is read through. }
constructor TFieldDate.InitKind(var Bounds: TRect; const APicture: String; AKind: Char);
begin
  Widen(Bounds, Length(Copy(APicture, 1, 20)) + 2);
  inherited Init(Bounds, Length(Copy(APicture, 1, 20)));
  Picture := Copy(APicture, 1, 20);
  DragMode := dmFieldDrag;
  State := State or sfCursorIns;
  Kind := AKind;
  EditChars := CtrlChars + Digits;
end;

function TFieldDate.DataSize: Sw_Word;
begin
  DataSize := 4;
end;

function TFieldDate.Parse(const S: String): LongInt;
begin
  Parse := ParseDate(Picture, S);
end;

function TFieldDate.Format(V: LongInt): String;
begin
  Format := FormatDate(Picture, V);
end;

procedure TFieldDate.GetData(var Rec);
var
  V: LongInt;
begin
  V := Parse(Data^);
  if V = NoDate then V := Parse(FallbackText);
  LongInt(Rec) := V;
end;

procedure TFieldDate.SetData(var Rec);
begin
  ShowValue(Format(LongInt(Rec)));
  SelectAll(False);
end;

function TFieldDate.Valid(Command: Word): Boolean;
begin
  Valid := (Command = cmCancel) or (Parse(Data^) <> NoDate);
end;

procedure TFieldDate.SetState(AState: Word; Enable: Boolean);
begin
  AState := AState and not sfCursorIns;
  if AState = 0 then Exit;
  inherited SetState(AState, Enable);
  { Where the input line selects its whole text, the cursor goes to the start instead. }
  if (AState = sfSelected) or ((AState = sfActive) and (State and sfSelected <> 0)) then
    SelectAll(False);
end;

procedure TFieldDate.HandleEvent(var Event: TEvent);
var
  Key: Word;
  Want: Integer;

  function SepAt(I: Integer): Boolean;
  begin
    { I is 0-based, as CurPos. }
    SepAt := (I >= 0) and (I < Length(Data^)) and IsSeparator(Data^[I + 1]);
  end;

begin
  if (Event.What = evKeyDown) and (State and sfSelected <> 0) then
  begin
    Key := CtrlToArrow(Event.KeyCode);
    if Key = kbDel then
    begin
      Event.KeyCode := kbBack;
      Key := kbBack;
    end;
    if CurPos > Length(Data^) then CurPos := Length(Data^);
    if CurPos < 0 then CurPos := 0;
    if Key = kbBack then
    begin
      if CurPos > 0 then
      begin
        if SepAt(CurPos - 1) then Dec(CurPos);
        { Any other character is blanked too: deleting it would shift the rest. }
        if (CurPos > 0) and not SepAt(CurPos - 1) then
        begin
          Data^[CurPos] := ' ';
          Dec(CurPos);
          if SepAt(CurPos - 1) then Dec(CurPos);
        end;
        SelStart := CurPos;
        SelEnd := CurPos;
        if FirstPos > CurPos then FirstPos := CurPos;
        ClearEvent(Event);
        DrawView;
        Exit;
      end;
    end
    else if Key = kbLeft then
    begin
      if (CurPos > 0) and SepAt(CurPos - 1) then Dec(CurPos);
    end
    else if Key = kbRight then
    begin
      if (CurPos < MaxLen) and SepAt(CurPos + 1) then Inc(CurPos);
    end
    else if Event.CharCode in Digits then
    begin
      if not (Event.CharCode in EditChars) then
      begin
        ClearEvent(Event);
        FieldBeep;
        Exit;
      end;
      TInputLine.HandleEvent(Event);
      if not SepAt(CurPos) then Exit;
      { Step over the separator as if Right had been pressed. }
      Event.What := evKeyDown;
      Event.KeyCode := kbRight;
    end;
  end;
  inherited HandleEvent(Event);
  { Emptied or shortened: the picture's blank form fills the rest, so the text keeps
    its length and its separators. }
  Want := Length(Picture);
  if Want > MaxLen then Want := MaxLen;
  if Length(Data^) < Want then
  begin
    Data^ := Data^ + Copy(Format(NoDate), Length(Data^) + 1, Want - Length(Data^));
    DrawView;
  end;
end;

constructor TFieldTime.Init(var Bounds: TRect; const APicture: String);
var
  V: LongInt;
begin
  InitKind(Bounds, APicture, 'T');
  V := NowSeconds;
  SetData(V);
end;

function TFieldTime.Parse(const S: String): LongInt;
begin
  Parse := ParseTime(Picture, S);
end;

function TFieldTime.Format(V: LongInt): String;
begin
  Format := FormatTime(Picture, V);
end;

{ ---- C and L ---- }

constructor TFieldChar.Init(var Bounds: TRect);
var
  V: Char;
begin
  Widen(Bounds, 3);
  inherited Init(Bounds, 1);
  DragMode := dmFieldDrag;
  Kind := 'C';
  V := #0;
  SetData(V);
end;

function TFieldChar.DataSize: Sw_Word;
begin
  DataSize := 1;
end;

procedure TFieldChar.GetData(var Rec);
begin
  if Data^ = '' then Char(Rec) := #0 else Char(Rec) := Data^[1];
end;

procedure TFieldChar.SetData(var Rec);
begin
  ShowValue(Char(Rec));
end;

constructor TFieldLogical.Init(var Bounds: TRect);
var
  V: Boolean;
begin
  Widen(Bounds, 3);
  inherited Init(Bounds, 1);
  DragMode := dmFieldDrag;
  Kind := 'L';
  { Y N y n and Д Н д н of code page 866 }
  EditChars := CtrlChars + ['Y', 'N', 'y', 'n', #$84, #$8D, #$A4, #$AD];
  V := False;
  SetData(V);
end;

function TFieldLogical.DataSize: Sw_Word;
begin
  DataSize := 1;
end;

procedure TFieldLogical.GetData(var Rec);
begin
  if (Data^ <> '') and (Data^[1] in ['Y', 'y', #$84, #$A4]) then Byte(Rec) := 1
  else Byte(Rec) := 0;
end;

procedure TFieldLogical.SetData(var Rec);
begin
  if Byte(Rec) <> 0 then ShowValue('Y') else ShowValue('N');
end;

{ An empty text reads as false and is valid. }
function TFieldLogical.Valid(Command: Word): Boolean;
begin
  Valid := (Command = cmCancel) or (Data^ = '') or (Data^[1] in EditChars);
end;

{ ---- clusters ---- }

function TFormCheckBoxes.DataSize: Sw_Word;
begin
  DataSize := 2;
end;

procedure TFormCheckBoxes.GetData(var Rec);
begin
  Word(Rec) := Value and $FFFF;
end;

procedure TFormCheckBoxes.SetData(var Rec);
begin
  Value := Word(Rec);
  DrawView;
end;

function TFormRadioButtons.DataSize: Sw_Word;
begin
  DataSize := 2;
end;

procedure TFormRadioButtons.GetData(var Rec);
begin
  Word(Rec) := Value and $FFFF;
end;

procedure TFormRadioButtons.SetData(var Rec);
begin
  Value := Word(Rec);
  Sel := Value;
  DrawView;
end;

{ ---- TForm ---- }

constructor TForm.Init(var Bounds: TRect; ATitle: TTitleStr; ANumber: Sw_Integer);
begin
  inherited Init(Bounds, ATitle, ANumber);
  FormPalette := CForm;
end;

function TForm.GetPalette: PPalette;
begin
  GetPalette := PPalette(@FormPalette);
end;

procedure TForm.HandleEvent(var Event: TEvent);

  procedure Move(Forwards: Boolean);
  begin
    if Current^.Valid(cmFocusMove) then SelectNext(Forwards) else FieldBeep;
    ClearEvent(Event);
  end;

var
  E: TEvent;
begin
  inherited HandleEvent(Event);
  if Event.What = evKeyDown then
  begin
    if (Event.KeyCode = kbUp) and (Current <> nil) then
      Move(True)
    else if ((Event.KeyCode = kbDown) or (Event.KeyCode = kbEnter)) and (Current <> nil) then
      Move(False)
    else if Event.CharCode = #27 then
    begin
      if State and sfModal <> 0 then
        EndModal(cmCancel)
      else
      begin
        E.What := evCommand;
        E.Command := cmCancel;
        E.InfoPtr := nil;
        PutEvent(E);
      end;
      ClearEvent(Event);
    end;
  end
  else if (Event.What = evCommand) and (Event.Command = cmCancel) and
    (State and sfModal <> 0) then
  begin
    EndModal(cmCancel);
    ClearEvent(Event);
  end;
end;

procedure TForm.SetData(var Rec);
var
  I: Sw_Word;
  V: PView;
begin
  if Last = nil then Exit;
  { Last is the first view in item order; Prev steps to the next one. }
  I := 0;
  V := Last;
  repeat
    if V^.DataSize <> 0 then
    begin
      V^.SetData(TByteArray(Rec)[I]);
      Inc(I, V^.DataSize);
    end;
    V := V^.Prev;
  until V = Last;
end;

{ ---- TFormApp ---- }

constructor TFormApp.Init(AForm: PForm);
begin
  inherited Init;
  Form := AForm;
  EndCommand := cmQuit;
  InsertWindow(Form);
end;

function TFormApp.GetPalette: PPalette;
begin
  GetPalette := @FormAppPalettes[AppPalette];
end;

procedure TFormApp.InitStatusLine;
var
  R: TRect;
begin
  GetExtent(R);
  R.A.Y := R.B.Y - 1;
  StatusLine := New(PStatusLine, Init(R,
    NewStatusDef(0, $FFFF,
      NewStatusKey('~Esc~ Close', kbNoKey, cmCancel,
      NewStatusKey('~Alt+X~ Exit', kbAltX, cmQuit, nil)), nil)));
end;

procedure TFormApp.HandleEvent(var Event: TEvent);
begin
  inherited HandleEvent(Event);
  if Event.What = evCommand then
    case Event.Command of
      cmOK, cmCancel, cmYes, cmNo:
        begin
          EndCommand := Event.Command;
          ClearEvent(Event);
          EndModal(cmQuit);
        end;
    end;
end;

function HasView(G: PGroup; P: PView): Boolean;
var
  V: PView;
begin
  HasView := False;
  if (G = nil) or (G^.Last = nil) then Exit;
  V := G^.Last;
  repeat
    if V = P then HasView := True;
    V := V^.Next;
  until V = G^.Last;
end;

function RunForm(F: PForm; Rec: Pointer): Word;
var
  A: TFormApp;
begin
  if (Rec <> nil) and (F <> nil) then F^.SetData(Rec^);
  A.Init(F);
  A.Run;
  { A form closed by its close box is gone. }
  if (Rec <> nil) and (A.EndCommand <> cmCancel) and (A.Form <> nil) and
    HasView(Desktop, A.Form) then
    A.Form^.GetData(Rec^);
  RunForm := A.EndCommand;
  A.Done;
end;

{ 255 entries: the 71 given, $07 up to 127, then the raw-attribute region in which
  entry 128 + N translates the attribute N for this screen type. }
procedure BuildPalette(var P: String; const Base: array of Byte; Kind: Integer);
var
  N, Fg, Bg: Integer;
  A: Byte;
begin
  P[0] := #255;
  for N := 1 to 255 do P[N] := #$07;
  for N := 1 to 71 do P[N] := Chr(Base[N - 1]);
  if Kind = apColor then P[128] := #$01;
  for N := 1 to 127 do
  begin
    if Kind = apColor then
      A := N
    else
    begin
      Fg := N and $0F;
      Bg := (N shr 4) and $07;
      if Bg < 4 then
      begin
        if Fg < 8 then A := $07 else if Fg < 12 then A := $08 else A := $0F;
      end
      else if Kind = apMonochrome then
        A := $70
      else if Fg < 4 then A := $70
      else if Fg < 8 then A := $77
      else if Fg < 12 then A := $78
      else A := $7F;
    end;
    P[128 + N] := Chr(A);
  end;
end;

begin
  BuildPalette(FormAppPalettes[apColor], CMoldColor, apColor);
  BuildPalette(FormAppPalettes[apBlackWhite], CMoldBlackWhite, apBlackWhite);
  BuildPalette(FormAppPalettes[apMonochrome], CMoldMonochrome, apMonochrome);
end.
