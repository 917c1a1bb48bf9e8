/*
 * Builds the rich text of the program's about box and shows it. ShowAbout creates the box, fills
 * it from AboutText and returns at once.
 */
#include "ui/about_box.h"

#include <QApplication>
#include <QMessageBox>
#include <boost/version.hpp>
#include <gmp.h>
#include <mpfr.h>
#include <qcustomplot.h>

QString AboutText() {
    // BOOST_VERSION packs three parts into one integer: 123456 would read as 123456 / 100000 = 1,
    // 1234 % 1000 = 234 and 123456 % 100 = 56, so "1.234.56".
    const QString boost = QStringLiteral("%1.%2.%3")
                              .arg(BOOST_VERSION / 100000)
                              .arg(BOOST_VERSION / 100 % 1000)
                              .arg(BOOST_VERSION % 100);
    // The six values go into one arg call, which replaces %1 to %6 in a single pass: a value that
    // itself held a % and a digit would stay as it is. Their order must follow the numbers in the
    // text.
    return QStringLiteral(
               "<h3>Lineare Regression %1</h3>"
               "<p>Die Ausgleichsgerade y = a·x + b durch 3 bis 1000 Wertepaare, jede angezeigte Ziffer die "
               "des genauen Werts.</p>"
               "<p>Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later).</p>"
               "<p>Dieses Programm ist freie Software: Sie können es unter den Bedingungen der GNU General Public "
               "License, wie von der Free Software Foundation veröffentlicht, weitergeben und/oder verändern, "
               "entweder gemäß Version 3 der Lizenz oder (nach Ihrer Wahl) jeder neueren Version. Es wird in der "
               "Hoffnung verbreitet, dass es nützlich ist, aber OHNE JEDE GEWÄHRLEISTUNG, sogar ohne die "
               "implizite Gewährleistung der MARKTREIFE oder der EIGNUNG FÜR EINEN BESTIMMTEN ZWECK. Einzelheiten "
               "stehen in der GNU General Public License.</p>"
               "<p>Verwendete Bibliotheken: Qt %2, QCustomPlot %3, GMP %4, MPFR %5, Boost %6.</p>")
        .arg(QStringLiteral(REGRESSION_VERSION), QString::fromLatin1(qVersion()),
             QStringLiteral(QCUSTOMPLOT_VERSION_STR), QString::fromLatin1(gmp_version),
             QString::fromLatin1(mpfr_get_version()), boost);
}

// Window-modal, not blocking: the program goes on while it is open.
void ShowAbout(QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    // Since open() returns at once, no code here is left to delete the box. Without this attribute
    // a closed box would stay a child of the parent for as long as that lives.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Über Lineare Regression"));
    box->setTextFormat(Qt::RichText);
    box->setText(AboutText());
    box->setIconPixmap(QApplication::windowIcon().pixmap(64));
    box->open();
}
