#pragma once
// What would make the Pascal of a compile declare one name twice, or hide with the
// unit's or the procedure's name something that the code refers to. Pascal reads names
// without regard to letter case, and so does this check.
#include <string>
#include <string_view>

class TDesign;

// The first clash among the names a compile of the design would write, as the text of
// a message box; empty when there is none. In this order:
// - two placed elements whose record fields have one name (both named, with their
//   kind and place);
// - the procedure named as its unit;
// - the unit named as a unit that Free Pascal and Free Vision build the programs with;
// - the unit or the procedure named as something else the generated unit refers to
//   (what the library and AuxItem offer, a button's command), or, when the
//   demonstration program is written, something its template (programTemplate, as
//   read) refers to.
std::string NameClash(TDesign& design, std::string_view unitName, std::string_view programTemplate,
                      bool withProgram);
