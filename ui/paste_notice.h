#pragma once

#include <QString>

#include "ui/data_reader.h"
#include "ui/platform/tstringgrid.h"

// The notice after a paste or an open that did not fit the table whole: how
// many rows (beyond the table's capacity), columns (beyond y, a paste's)
// and over-long cells were left out. Empty when everything fitted.
QString LeftOutNotice(const platform::TStringGrid::PasteResult& result, int capacity);

// What a reading took, skipped or converted, one sentence each: "x = „Zeit
// [s]“, y = „Spannung [V]“; übersprungen: 2 Kopfzeilen, die Spalte „Datum“
// und 1 Zeile am Ende.", "2 Zeilen mit fehlenden Werten übersprungen
// (Zeilen 6 und 13)." Empty where nothing is worth a word: a file's single
// names line, a paste's blank lines.
enum class ReadingKind { File, Paste };
QString ReadingNotice(const data_reader::Reading& reading, ReadingKind kind);
