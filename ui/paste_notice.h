#pragma once

#include <QString>

#include "ui/platform/tstringgrid.h"

// The notice after a paste that did not fit the table whole: how many rows
// (beyond the table's capacity), columns (beyond y) and over-long cells were
// left out. Empty when everything fitted.
QString LeftOutNotice(const platform::TStringGrid::PasteResult& result, int capacity);

// What an open or a paste skipped or guessed, as one sentence ("Übersprungen:
// 2 Kopfzeilen, 1 Spalte mit Zeilennamen, 3 leere Zeilen."), empty where
// nothing was.
QString SkippedNotice(int headerLines, bool rowNames, int blankLines, bool decimalsConverted);
