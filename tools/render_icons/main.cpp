// Renders the program's SVG icon into the PNG sizes the window loads at
// start-up (desktop/icons/regression-N.png), so that no SVG plugin has to be
// loaded before the first paint. Run it after changing desktop/regression.svg:
//   build/render_icons desktop/regression.svg desktop/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icons ICON.svg FOLDER\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) return 1;
    for (int size : {REGRESSION_ICON_SIZES}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString path = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("regression-%1.png").arg(size));
        if (!image.save(path)) return 1;
    }
    return 0;
}
