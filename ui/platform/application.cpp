#include "ui/platform/application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTranslator>

#include "ui/platform/window_style.h"


namespace platform {

QFont StandardFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);  // 8 point at 96 pixels per inch
    return font;
}

void InitializeApplication(QApplication& application) {
    // Every text of the program is German, so Qt's are too, whatever the locale.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Every widget that sets no font of its own draws in the standard one,
    // so that its font engine is set up once rather than beside Qt's default.
    QApplication::setFont(StandardFont());
    QApplication::setStyle(new WindowStyle);
}

}  // namespace platform
