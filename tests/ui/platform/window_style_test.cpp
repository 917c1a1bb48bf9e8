// The group box frame drawn in code: the pixels of Fusion's own frame, for
// boxes with and without a title, and a paint that reads no picture (so
// loads no image plugin) and starts no thread.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "qt_test_main.h"
#include "ui/platform/window_style.h"

namespace {

QImage Painted(QStyle* style, const QString& title, const QSize& size) {
    QGroupBox box(title);
    box.setStyle(style);
    box.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(box.palette().color(QPalette::Window));
    box.render(&image);
    return image;
}

int Threads() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats");
}

}  // namespace

class WindowStyleTest : public QObject {
    Q_OBJECT

private slots:
    // First, while no test of this program has read a picture.
    void paintReadsNoPictureAndStartsNoThread() {
        platform::WindowStyle style;
        const int threads = Threads();
        Painted(&style, QStringLiteral("Extrapolation"), QSize(136, 384));
        QVERIFY(!ImagePluginLoaded());
        QCOMPARE(Threads(), threads);
    }

    void frameHasFusionsPixels() {
        platform::WindowStyle ours;
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const struct {
            const char* title;
            QSize size;
        } boxes[] = {{"Dateneingabe", {168, 384}}, {"", {232, 64}}, {"Geradengleichung", {456, 64}}, {"", {12, 12}}};
        for (const auto& box : boxes) {
            const QImage expected = Painted(fusion.get(), QString::fromUtf8(box.title), box.size);
            const QImage drawn = Painted(&ours, QString::fromUtf8(box.title), box.size);
            int worst = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x) {
                    const QRgb a = expected.pixel(x, y), b = drawn.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            QVERIFY2(worst <= 1, qPrintable(QStringLiteral("'%1' %2×%3: %4 levels apart")
                                                 .arg(box.title)
                                                 .arg(box.size.width())
                                                 .arg(box.size.height())
                                                 .arg(worst)));
        }
    }
};

REGRESSION_TEST_MAIN(WindowStyleTest)
#include "window_style_test.moc"
