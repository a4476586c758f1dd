{ MoldDate: the dates and times of the date (D) and time (T) fields of mold's forms.

  A date is a day number (LongInt, NoDate = -1 for none); a time is the seconds since
  midnight (0 to 86399, NoTime = -1 for none). Pictures such as 'dd.mm.yy' or
  'hh:mm:ss' shape their texts. Picture letters, in either case; a run of equal
  letters is one field whose length is its width. Dates: d day, m month, y year,
  n month name, w weekday name. Times: h hours, m minutes, s seconds, t am/pm letter
  and e the "m" of am/pm (those two in lower case only). A lower-case number letter
  pads with zeros, an upper-case one with blanks; an upper-case name letter writes the
  name in upper case. Every other character is copied literally.

  Written for Free Pascal in Turbo Pascal mode (fpc -Mtp). }

unit MoldDate;

{$IFDEF FPC}
{$H-}
{$ENDIF}

interface

const
  NoDate = -1;
  NoTime = -1;
  DateSeparator = '/';
  TimeSeparator = ':';
  UpperAmPm: Boolean = False;
  AmPmLetters: array[0..1] of Char = ('a', 'p');
  MonthNames: array[1..12] of String[12] = ('January', 'February', 'March', 'April',
    'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December');
  DayNames: array[0..6] of String[15] = ('Sunday', 'Monday', 'Tuesday', 'Wednesday',
    'Thursday', 'Friday', 'Saturday');

var
  { The year (four digits) and month of the system date when the program started:
    the date parser takes them for a picture without year or month letters. }
  DefaultYear, DefaultMonth: Integer;

procedure TakeDateDefaults;

{ Calendar }
function CompleteYear(Year: Integer): Integer;
function LeapYear(Year: Integer): Boolean;
function MonthLength(Month, Year: Integer): Integer;
function DateIsValid(Day, Month, Year: Integer): Boolean;
function DayNumber(Day, Month, Year: Integer): LongInt;
procedure SplitDayNumber(ADate: LongInt; var Day, Month, Year: Integer);
function WeekdayOf(ADate: LongInt): Integer;
function TodayNumber: LongInt;

{ Clock }
function SecondsOf(Hours, Minutes, Seconds: Byte): LongInt;
procedure SplitSeconds(ATime: LongInt; var Hours, Minutes, Seconds: Integer);
function TimeIsValid(Hours, Minutes, Seconds: Integer): Boolean;
function NowSeconds: LongInt;

{ Pictures }
procedure PictureFill(var Picture: String; Letter: Char; Value: LongInt);
procedure PictureReplace(var Picture: String; Letter, NewChar: Char);
function FormatDate(const Picture: String; ADate: LongInt): String;
function FormatTime(const Picture: String; ATime: LongInt): String;
function PictureField(const Picture, Text: String; Letter: Char;
  Blank, Dflt: LongInt): LongInt;
function MonthFromName(const Text: String; Width: Integer): Integer;
function ParseDate(const Picture, Text: String): LongInt;
function ParseTime(const Picture, Text: String): LongInt;

{ Text }
function StripBlanks(const Text: String): String;
function UpperText(const Text: String): String;

implementation

uses Dos;

const
  SecondsPerDay = 86400;

function LowerChar(C: Char): Char;
begin
  if (C >= 'A') and (C <= 'Z') then LowerChar := Chr(Ord(C) + 32) else LowerChar := C;
end;

function UpperChar(C: Char): Char;
begin
  if (C >= 'a') and (C <= 'z') then UpperChar := Chr(Ord(C) - 32) else UpperChar := C;
end;

function DayNumberOfCompleted(Day, Month, Year: LongInt): LongInt;
var
  M, Y: LongInt;
begin
  { The year starts in March, so that the leap day is the last day of a year. }
  if Month >= 3 then
  begin
    M := Month - 3;
    Y := Year;
  end
  else
  begin
    M := Month + 9;
    Y := Year - 1;
  end;
  DayNumberOfCompleted := ((Y mod 100) * 1461) div 4 + ((Y div 100) * 146097) div 4 +
    (153 * M + 2) div 5 + Day + 59;
end;

{ The last day the calendar knows: 31 December 9999. }
function MaxDate: LongInt;
begin
  MaxDate := DayNumberOfCompleted(31, 12, 9999);
end;

function DateInRange(ADate: LongInt): Boolean;
begin
  DateInRange := (ADate >= 0) and (ADate <= MaxDate);
end;

function TimeInRange(ATime: LongInt): Boolean;
begin
  TimeInRange := (ATime >= 0) and (ATime < SecondsPerDay);
end;

{ The field of a letter: the run holding its first lower-case occurrence, or its
  first upper-case one when there is none, where a value is written (Reading false);
  the run holding its first occurrence in either case, where one is read (Reading
  true). Width 0 when the letter is missing. }
procedure FindField(const Picture: String; Letter: Char; Reading: Boolean;
  var Start, Width: Integer);
var
  Lo, Up: Char;
  At, AtUp, Stop: Integer;
begin
  Lo := LowerChar(Letter);
  Up := UpperChar(Letter);
  At := Pos(Lo, Picture);
  AtUp := Pos(Up, Picture);
  if (At = 0) or (Reading and (AtUp > 0) and (AtUp < At)) then At := AtUp;
  Start := 0;
  Width := 0;
  if At = 0 then Exit;
  Start := At;
  while (Start > 1) and ((Picture[Start - 1] = Lo) or (Picture[Start - 1] = Up)) do
    Dec(Start);
  Stop := At;
  while (Stop < Length(Picture)) and ((Picture[Stop + 1] = Lo) or (Picture[Stop + 1] = Up)) do
    Inc(Stop);
  Width := Stop - Start + 1;
end;

{ A run of decimal digits as a number; -1 for anything else and past 32 bits. }
function WholeNumber(const Text: String): LongInt;
var
  N: Int64;
  I: Integer;
begin
  WholeNumber := -1;
  if Text = '' then Exit;
  N := 0;
  for I := 1 to Length(Text) do
  begin
    if (Text[I] < '0') or (Text[I] > '9') then Exit;
    N := N * 10 + (Ord(Text[I]) - Ord('0'));
    if N > 2147483647 then Exit;
  end;
  WholeNumber := N;
end;

function TextAt(const Text: String; P: Integer): Char;
begin
  if (P >= 1) and (P <= Length(Text)) then TextAt := Text[P] else TextAt := ' ';
end;

procedure TakeDateDefaults;
var
  Y, M, D, W: Word;
begin
  GetDate(Y, M, D, W);
  DefaultYear := Y;
  DefaultMonth := M;
end;

{ ---- Calendar ---- }

{ A two-digit year in the century that puts it nearest to DefaultYear: from 50
  years before it to 49 after it. }
function CompleteYear(Year: Integer): Integer;
var
  First: Integer;
begin
  if (Year < 0) or (Year >= 100) then
    CompleteYear := Year
  else
  begin
    First := DefaultYear - 50;
    CompleteYear := First + ((Year - First) mod 100 + 100) mod 100;
  end;
end;

function LeapYear(Year: Integer): Boolean;
begin
  LeapYear := (Year mod 4 = 0) and (Year mod 4000 <> 0) and
    ((Year mod 100 <> 0) or (Year mod 400 = 0));
end;

function MonthLength(Month, Year: Integer): Integer;
begin
  case Month of
    1, 3, 5, 7, 8, 10, 12: MonthLength := 31;
    4, 6, 9, 11: MonthLength := 30;
    2: if LeapYear(CompleteYear(Year)) then MonthLength := 29 else MonthLength := 28;
  else
    MonthLength := 0;
  end;
end;

function DateIsValid(Day, Month, Year: Integer): Boolean;
begin
  DateIsValid := (Day >= 1) and (Year >= 0) and (Year <= 9999) and (Month >= 1) and
    (Month <= 12) and (Day <= MonthLength(Month, Year));
end;

function DayNumber(Day, Month, Year: Integer): LongInt;
begin
  Year := CompleteYear(Year);
  if DateIsValid(Day, Month, Year) then
    DayNumber := DayNumberOfCompleted(Day, Month, Year)
  else
    DayNumber := NoDate;
end;

procedure SplitDayNumber(ADate: LongInt; var Day, Month, Year: Integer);
var
  C, Century, D, Y, E, M: LongInt;
begin
  Day := 0;
  Month := 0;
  Year := 0;
  if not DateInRange(ADate) then Exit;
  if ADate < 60 then
  begin
    { January and February of year 0 come before the first March. }
    if ADate <= 30 then
    begin
      Month := 1;
      Day := ADate + 1;
    end
    else
    begin
      Month := 2;
      Day := ADate - 30;
    end;
    Exit;
  end;
  C := 4 * ADate - 237;
  Century := C div 146097;
  D := 4 * ((C mod 146097) div 4) + 3;
  Y := 100 * Century + D div 1461;
  E := 5 * (((D mod 1461) + 4) div 4) - 3;
  M := E div 153;
  Day := ((E mod 153) + 5) div 5;
  if M < 10 then
    Month := M + 3
  else
  begin
    Month := M - 9;
    Inc(Y);
  end;
  Year := Y;
end;

function WeekdayOf(ADate: LongInt): Integer;
begin
  if DateInRange(ADate) then WeekdayOf := (ADate + 6) mod 7 else WeekdayOf := 7;
end;

function TodayNumber: LongInt;
var
  Y, M, D, W: Word;
begin
  GetDate(Y, M, D, W);
  TodayNumber := DayNumber(D, M, Y);
end;

{ ---- Clock ---- }

function SecondsOf(Hours, Minutes, Seconds: Byte): LongInt;
begin
  SecondsOf := (LongInt(Hours mod 24) * 3600 + LongInt(Minutes) * 60 + Seconds) mod SecondsPerDay;
end;

procedure SplitSeconds(ATime: LongInt; var Hours, Minutes, Seconds: Integer);
begin
  Hours := 0;
  Minutes := 0;
  Seconds := 0;
  if not TimeInRange(ATime) then Exit;
  Hours := ATime div 3600;
  Minutes := (ATime mod 3600) div 60;
  Seconds := ATime mod 60;
end;

function TimeIsValid(Hours, Minutes, Seconds: Integer): Boolean;
begin
  TimeIsValid := (Hours >= 0) and (Hours <= 23) and (Minutes >= 0) and (Minutes <= 59) and
    (Seconds >= 0) and (Seconds <= 59);
end;

function NowSeconds: LongInt;
var
  H, M, S, S100: Word;
begin
  GetTime(H, M, S, S100);
  if S > 59 then S := 59;
  NowSeconds := SecondsOf(H, M, S);
end;

{ ---- Pictures ---- }

procedure PictureFill(var Picture: String; Letter: Char; Value: LongInt);
var
  Start, Width, I, P: Integer;
  L, C: Char;
  IsName, Upper: Boolean;
  Text: String;
begin
  FindField(Picture, Letter, False, Start, Width);
  if Width = 0 then Exit;
  L := LowerChar(Letter);
  IsName := (L = 'n') or (L = 'w');
  if IsName then
  begin
    Text := '';
    if (L = 'w') and (Value >= 0) and (Value <= 6) then Text := DayNames[Value];
    if (L = 'n') and (Value >= 1) and (Value <= 12) then Text := MonthNames[Value];
    while Length(Text) < Width do Text := Text + ' ';
    Text := Copy(Text, 1, Width);
  end
  else
  begin
    { Right-aligned; a number wider than the field keeps its rightmost digits. }
    Str(Value, Text);
    while Length(Text) < Width do Text := ' ' + Text;
  end;
  for I := 0 to Width - 1 do
  begin
    P := Start + Width - 1 - I;
    C := Text[Length(Text) - I];
    Upper := (Picture[P] >= 'A') and (Picture[P] <= 'Z');
    if IsName and Upper then C := UpperChar(C);
    if not IsName and not Upper and (C = ' ') then C := '0';
    Picture[P] := C;
  end;
end;

procedure PictureReplace(var Picture: String; Letter, NewChar: Char);
var
  I: Integer;
begin
  for I := 1 to Length(Picture) do
    if (Picture[I] = LowerChar(Letter)) or (Picture[I] = UpperChar(Letter)) then
      Picture[I] := NewChar;
end;

function FormatDate(const Picture: String; ADate: LongInt): String;
var
  Text: String;
  Day, Month, Year: Integer;
begin
  Text := Picture;
  if not DateInRange(ADate) then
  begin
    PictureReplace(Text, 'm', ' ');
    PictureReplace(Text, 'n', ' ');
    PictureReplace(Text, 'd', ' ');
    PictureReplace(Text, 'y', ' ');
    PictureReplace(Text, 'w', ' ');
  end
  else
  begin
    SplitDayNumber(ADate, Day, Month, Year);
    { Numbers first, names last: a name written earlier would offer its letters to
      the fields filled after it. }
    PictureFill(Text, 'm', Month);
    PictureFill(Text, 'd', Day);
    PictureFill(Text, 'y', Year);
    PictureFill(Text, 'n', Month);
    PictureFill(Text, 'w', WeekdayOf(ADate));
  end;
  PictureReplace(Text, '/', DateSeparator);
  FormatDate := Text;
end;

function FormatTime(const Picture: String; ATime: LongInt): String;
var
  Text: String;
  Valid: Boolean;
  Hours, Minutes, Seconds, T, MPos: Integer;
  AmPm, MLetter: Char;
begin
  Text := Picture;
  Valid := TimeInRange(ATime);
  SplitSeconds(ATime, Hours, Minutes, Seconds);
  MPos := 0;
  MLetter := ' ';
  T := Pos('t', Text);
  if T > 0 then
  begin
    { A missing time is split into 0, 0, 0: its letters are those of midnight. }
    if Hours >= 12 then
      AmPm := AmPmLetters[1]
    else
      AmPm := AmPmLetters[0];
    MLetter := 'm';
    if UpperAmPm then
    begin
      AmPm := UpperChar(AmPm);
      MLetter := UpperChar(MLetter);
    end;
    Text[T] := AmPm;
    { The "m" of am/pm goes in last, or the minutes would be written there. }
    MPos := Pos('e', Text);
    Hours := Hours mod 12;
    if Hours = 0 then Hours := 12;
  end;
  if Valid then
  begin
    PictureFill(Text, 'h', Hours);
    PictureFill(Text, 'm', Minutes);
    PictureFill(Text, 's', Seconds);
  end
  else
  begin
    PictureReplace(Text, 'h', ' ');
    PictureReplace(Text, 'm', ' ');
    PictureReplace(Text, 's', ' ');
  end;
  PictureReplace(Text, ':', TimeSeparator);
  if MPos > 0 then Text[MPos] := MLetter;
  FormatTime := Text;
end;

function PictureField(const Picture, Text: String; Letter: Char;
  Blank, Dflt: LongInt): LongInt;
var
  Start, Width, I, Month: Integer;
  Collected: String;
begin
  FindField(Picture, Letter, True, Start, Width);
  if (Width = 0) or (Length(Text) <> Length(Picture)) then
  begin
    PictureField := Dflt;
    Exit;
  end;
  Collected := '';
  for I := Start to Start + Width - 1 do
    if Text[I] <> ' ' then Collected := Collected + Text[I];
  if Collected = '' then
    PictureField := Blank
  else if LowerChar(Letter) = 'n' then
  begin
    Month := MonthFromName(Collected, Width);
    if Month <> 0 then PictureField := Month else PictureField := -1;
  end
  else
    PictureField := WholeNumber(Collected);
end;

function MonthFromName(const Text: String; Width: Integer): Integer;

  function Fit(const S: String): String;
  var
    T: String;
  begin
    T := UpperText(Copy(S, 1, Width));
    while Length(T) < Width do T := T + ' ';
    Fit := T;
  end;

var
  Month: Integer;
  T: String;
begin
  MonthFromName := 0;
  if Width <= 0 then Exit;
  T := Fit(Text);
  for Month := 1 to 12 do
    if Fit(MonthNames[Month]) = T then
    begin
      MonthFromName := Month;
      Exit;
    end;
end;

function ParseDate(const Picture, Text: String): LongInt;
var
  Day, Month, Year: LongInt;
begin
  Month := PictureField(Picture, Text, 'n', -1, 0);
  if Month = 0 then Month := PictureField(Picture, Text, 'm', -1, DefaultMonth);
  Day := PictureField(Picture, Text, 'd', -1, 1);
  Year := PictureField(Picture, Text, 'y', -1, DefaultYear);
  if (Day > 31) or (Month > 12) or (Year > 9999) or
    not DateIsValid(Day, Month, Year) then
    ParseDate := NoDate
  else
    ParseDate := DayNumber(Day, Month, Year);
end;

function ParseTime(const Picture, Text: String): LongInt;
var
  Hours, Minutes, Seconds: LongInt;
  T, E: Integer;
  C: Char;
begin
  ParseTime := NoTime;
  Hours := PictureField(Picture, Text, 'h', -1, 0);
  Minutes := PictureField(Picture, Text, 'm', -1, 0);
  Seconds := PictureField(Picture, Text, 's', -1, 0);
  if (Hours = -1) or (Minutes = -1) or (Seconds = -1) then Exit;
  T := Pos('t', Picture);
  if T > 0 then
  begin
    C := UpperChar(TextAt(Text, T));
    if (C = ' ') or (C = 'A') then
    begin
      { Morning hours run from 12 (midnight) to 11. }
      if (Hours < 1) or (Hours > 12) then Exit;
      if Hours = 12 then Hours := 0;
    end
    else if C = 'P' then
    begin
      { Afternoon hours from 12 (noon) to 11; 0 counts as 12. }
      if Hours > 12 then Exit;
      if Hours < 12 then Hours := Hours + 12;
    end
    else
      Exit;
  end;
  E := Pos('e', Picture);
  if E > 0 then
  begin
    C := UpperChar(TextAt(Text, E));
    if (C <> 'M') and (C <> ' ') then Exit;
  end;
  if (Hours > 23) or (Minutes > 59) or (Seconds > 59) or
    not TimeIsValid(Hours, Minutes, Seconds) then Exit;
  ParseTime := SecondsOf(Hours, Minutes, Seconds);
end;

{ ---- Text ---- }

function StripBlanks(const Text: String): String;
var
  First, Last: Integer;
begin
  Last := Length(Text);
  while (Last > 0) and (Text[Last] = ' ') do Dec(Last);
  First := 1;
  while (First <= Last) and (Text[First] = ' ') do Inc(First);
  StripBlanks := Copy(Text, First, Last - First + 1);
end;

function UpperText(const Text: String): String;
var
  I: Integer;
  T: String;
begin
  T := Text;
  for I := 1 to Length(T) do T[I] := UpperChar(T[I]);
  UpperText := T;
end;

begin
  TakeDateDefaults;
end.
