/*
 * Derives a decimal and a group separator that differ from each other, falling back to "." and ","
 * where the locale's own would not serve.
 */
#include "ui/locale_separators.h"

LocaleSeparators SeparatorsOf(const QLocale& locale) {
    LocaleSeparators separators;
    const QString decimal = locale.decimalPoint();
    separators.decimal = decimal.size() == 1 ? decimal : QStringLiteral(".");
    const QString group = locale.groupSeparator();
    // A replaced decimal drops the locale's group too: a decimal text of two characters gives "."
    // with ",".
    if (decimal == separators.decimal && !group.isEmpty() && group != separators.decimal)
        separators.group = group;
    else
        separators.group = separators.decimal == u"," ? QStringLiteral(".") : QStringLiteral(",");
    return separators;
}
