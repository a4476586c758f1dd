{ AuxItem: the numeric input lines that units made by the dialog compiler use.

  TNumInputLine  an input line that can ask the application for a value when a key,
                 a click or the focus activates it, can hide its text while disabled,
                 and has four colour sets
  TIntNumb       a LongInt line with an optional range
  TRealNumb      a Real line with an optional range, a width and decimals
  TAuxDialog     a dialog that keeps the focus on a control that is not valid

  A range is in force only when MaxValue > MinValue. Stream types 300, 301, 303, 304:
  call RegisterAuxItem before such objects are read. Built with Turbo Pascal or with
  Free Pascal and its Free Vision units. }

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
    procedure SetData(var Rec); virtual;
    procedure Draw; virtual;
    procedure HandleEvent(var Event: TEvent); virtual;
    function GetPalette: PPalette; virtual;
    procedure Activate(var Event: TEvent);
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
    MaxValue: Real;
    MinValue: Real;
    Width: Byte;
    Decimals: ShortInt;
    constructor Init(var Bounds: TRect; AMaxValue, AMinValue: Real; AWidth: Byte;
      ADecimals: ShortInt);
    constructor Load(var S: TStream);
    procedure Store(var S: TStream);
    function DataSize: Sw_Word; virtual;
    procedure GetData(var Rec); virtual;
    procedure SetData(var Rec); virtual;
    function Valid(Command: Word): Boolean; virtual;
  end;

  PAuxDialog = ^TAuxDialog;
  TAuxDialog = object(TDialog)
    procedure HandleEvent(var Event: TEvent); virtual;
    function Valid(Command: Word): Boolean; virtual;
    procedure Warn(Kind: Integer); virtual;
  end;

procedure RegisterAuxItem;

implementation

const
  csNoBlanks = 1;
  csOneBlank = 8;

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

{$IFDEF FPC}
{ Free Pascal's Real is a Double; the stream holds Turbo Pascal's 6-byte real. }
type
  TReal6 = array[0..5] of Byte;

function Real6ToReal(const B: TReal6): Real;
var
  M, V: Real;
  I, E: Integer;
begin
  if B[0] = 0 then
  begin
    Real6ToReal := 0;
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
  Real6ToReal := V;
end;

procedure RealToReal6(V: Real; var B: TReal6);
var
  Negative: Boolean;
  E, I: Integer;
  M, Q: Real;
begin
  FillChar(B, SizeOf(B), 0);
  if V = 0 then Exit;
  Negative := V < 0;
  V := Abs(V);
  E := 129;
  while V >= 2 do begin V := V / 2; Inc(E); end;
  while V < 1 do begin V := V * 2; Dec(E); end;
  M := Int((V - 1) * 549755813888.0 + 0.5);   { 2^39 }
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
{$ENDIF}

procedure ReadReal6(var S: TStream; var V: Real);
{$IFDEF FPC}
var
  B: TReal6;
begin
  S.Read(B, 6);
  V := Real6ToReal(B);
end;
{$ELSE}
begin
  S.Read(V, 6);
end;
{$ENDIF}

procedure WriteReal6(var S: TStream; V: Real);
{$IFDEF FPC}
var
  B: TReal6;
begin
  RealToReal6(V, B);
  S.Write(B, 6);
end;
{$ELSE}
begin
  S.Write(V, 6);
end;
{$ENDIF}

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

procedure TNumInputLine.SetData(var Rec);
var
  S: String;
begin
  S := String(Rec);
  if Length(S) > MaxLen then S[0] := Chr(MaxLen);
  S := CleanString(S, csOneBlank);
  inherited SetData(S);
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
  S: String;
begin
  V := LongInt(Rec);
  if (MaxValue > MinValue) and ((V < MinValue) or (V > MaxValue)) then V := MinValue;
  Str(V: MaxLen, S);
  if Length(S) > MaxLen then S[0] := Chr(MaxLen);
  S := CleanString(S, csNoBlanks);
  inherited SetData(S);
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

constructor TRealNumb.Init(var Bounds: TRect; AMaxValue, AMinValue: Real; AWidth: Byte;
  ADecimals: ShortInt);
begin
  inherited Init(Bounds, AWidth);
  MaxValue := AMaxValue;
  MinValue := AMinValue;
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
  DataSize := SizeOf(Real);
end;

procedure TRealNumb.GetData(var Rec);
var
  V: Real;
  Code: Integer;
begin
  Val(Data^, V, Code);
  if Code <> 0 then V := MinValue;
  Real(Rec) := V;
end;

procedure TRealNumb.SetData(var Rec);
var
  V: Real;
  S: String;
begin
  V := Real(Rec);
  if Decimals > 0 then
    Str(V: Width: Decimals, S)
  else
    Str(V: Width, S);
  S := StripZeros(CleanString(S, csNoBlanks));
  if Length(S) > Width then
  begin
    FillChar(S[1], Width, '*');
    S[0] := Chr(Width);
  end;
  inherited SetData(S);
end;

function TRealNumb.Valid(Command: Word): Boolean;
var
  V: Real;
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

end.
