#pragma once
// Design files (".Dlg"): the design dialog as it stores itself (Put: its type number,
// then its record, the item views and their windows inside), saved so that the old file
// stays until the new one is complete, and read whole before anything changes.
#include <memory>
#include <string>

class TDesign;
class TDesignDialog;

// Reads a design file: the design dialog it holds, whole and nothing after it; or null
// and why, as a message for a box.
std::unique_ptr<TDesignDialog> ReadDesignFile(const std::string& path, std::string& why);
// Writes the design dialog; false and why when the file could not be written.
bool WriteDesignFile(const std::string& path, const TDesignDialog& dialog, std::string& why);

// The design dialog goes, its elements with it, without a question.
void DropDesign(TDesign& design);
// Before a changed design would be lost: asks whether to save it first. True to go on
// (saved, or the user does not want it kept); false to keep it (cancelled, or the save
// failed).
bool ConfirmDropDesign(TDesign& design);

// Command 102: a design file chosen in the file dialog takes the place of the design,
// once it has been read whole; "Читаю " on the status line meanwhile.
void LoadDesignCommand(TDesign& design);
// Command 241: the design dialog into a file chosen in the file dialog (the last one
// offered); "Сохраняю " meanwhile. Modified goes only when it was saved. True when saved.
bool SaveDesignCommand(TDesign& design);
