#pragma once

#include <QLocale>
#include <QString>

// The separators the window reads and writes numbers with, both from one
// locale, so that the table, the results and the axis labels agree with Qt's
// own texts. Qt reads LC_ALL, LC_NUMERIC and LANG with its own locale data,
// so a German user gets "," whether or not the C library's locale exists.
struct LocaleSeparators {
    QString decimal;  // one character; "." where the locale's is longer
    QString group;    // the locale's, or the other of "." and "," where it
                      // would be taken for the decimal separator
};

LocaleSeparators SeparatorsOf(const QLocale& locale);
