#pragma once

#include <QString>
#include <QStringList>

#include "ui/data_io/data_reader.h"

// What a reading took, skipped or converted, one sentence each: "x = „Zeit
// [s]“, y = „Spannung [V]“; übersprungen: 2 Kopfzeilen, die Spalte „Datum“
// und 1 Zeile am Ende.", "2 Zeilen mit fehlenden Werten übersprungen
// (Zeilen 6 und 13)." Empty where nothing is worth a word: a file's single
// names line, a paste's blank lines.
enum class ReadingKind { File, Paste };
QString ReadingNotice(const data_reader::Reading& reading, ReadingKind kind);

// "1 Zeile", "3 Zeilen": a count with the word for one or for many.
QString Count(int n, const char* one, const char* many);
// "a", "a und b", "a, b und c".
QString Listed(const QStringList& parts);
