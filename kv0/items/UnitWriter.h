#pragma once
// The frame of what the compiler writes around the elements' code: the head of the
// unit and of the record type (TDesignDialog::WriteHead) and their tails.
//
// The unit: a banner, " Unit " and the unit's name, the directives of the settings,
// the interface with the one procedure (the settings' procedure name), and the
// procedure's head up to the making of the dialog with the design dialog's bounds (in
// desktop coordinates) and title; then the elements' code; then "P := PD;", "end;",
// "end.". The record type: "type", " TD  = record", the elements' fields, "end;".
// Every line ends with CR LF.
#include <ostream>

void WriteTails(std::ostream& code, std::ostream& type);
