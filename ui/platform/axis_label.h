#pragma once

#include <QString>

namespace platform {

// A chart axis label in the format "#,##0.###": thousands grouped, at most
// three decimals with trailing zeros dropped, at least one integer digit,
// "0" for anything that rounds to zero. Beyond 18 integer digits the number
// is written in general form with 15 significant digits ("1,5E20").
QString FormatAxisLabel(double value, const QString& decimalSeparator, const QString& groupSeparator);

// The general form of value · 10^decimalExponent, up to 15 significant
// digits: "1,5E-150", "-2,25E3", "0". For ticks closer than "#,##0.###" can
// tell apart, and for axes drawn in scaled coordinates.
QString FormatAxisLabelGeneral(double value, const QString& decimalSeparator, int decimalExponent = 0);

}  // namespace platform
