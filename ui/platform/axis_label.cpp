#include "ui/platform/axis_label.h"

#include <cmath>

namespace platform {

QString FormatAxisLabel(double value, const QString& decimalSeparator, const QString& groupSeparator) {
    if (!std::isfinite(value)) return QString();
    if (std::fabs(value) >= 1e18) return FormatAxisLabelGeneral(value, decimalSeparator);

    const QString fixed = QString::number(std::fabs(value), 'f', 3);  // "1234.500"
    const qsizetype point = fixed.indexOf(u'.');
    const QString integer = fixed.left(point);
    QString fraction = fixed.mid(point + 1);
    while (fraction.endsWith(u'0')) fraction.chop(1);
    if (integer == u"0" && fraction.isEmpty()) return QStringLiteral("0");

    QString text = value < 0 ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) text += groupSeparator;
        text += integer[i];
    }
    if (!fraction.isEmpty()) text += decimalSeparator + fraction;
    return text;
}

QString FormatAxisLabelGeneral(double value, const QString& decimalSeparator, int decimalExponent) {
    if (!std::isfinite(value)) return QString();
    if (value == 0) return QStringLiteral("0");
    const QString text = QString::number(value, 'e', 14);  // "-1.50000000000000e+20"
    const qsizetype e = text.indexOf(u'e');
    QString mantissa = text.left(e);
    while (mantissa.endsWith(u'0')) mantissa.chop(1);
    if (mantissa.endsWith(u'.')) mantissa.chop(1);
    mantissa.replace(u'.', decimalSeparator);
    return mantissa + u'E' + QString::number(text.mid(e + 1).toInt() + decimalExponent);
}

}  // namespace platform
