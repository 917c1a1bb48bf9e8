/*
 * Serves an icon from a set of PNG files by loading the best matching file when a size is asked
 * for. paint() goes through pixmap(), which picks a file, takes it from the application-wide
 * pixmap cache or decodes it, then scales and fades it as needed. The size list is sorted on
 * construction, which the binary search relies on.
 */
#include "ui/platform/png_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>

namespace platform {

namespace {

class PngSetIconEngine : public QIconEngine {
public:
    PngSetIconEngine(const QString& pattern, QList<int> sizes) : pattern_(pattern), sizes_(std::move(sizes)) {
        std::sort(sizes_.begin(), sizes_.end());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int wanted = std::max(size.width(), size.height());
        // The smallest picture at least as large as wanted, else the largest.
        const auto found = std::lower_bound(sizes_.begin(), sizes_.end(), wanted);
        // With sizes 16, 24 and 32, a request for 20 takes 24 and shrinks it, while one for 48
        // takes 32 and enlarges it. The list must hold at least one size, because back() needs an
        // element.
        const int chosen = found == sizes_.end() ? sizes_.back() : *found;
        const QString path = pattern_.arg(chosen);
        QPixmap picture;
        if (!QPixmapCache::find(path, &picture)) {
            // Read as PNG and nothing else: a reader left to guess the format
            // loads every image format plugin to ask it first.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
            QPixmapCache::insert(path, picture);
        }
        // An unreadable file leaves a null picture, which is returned before the fading step,
        // since a painter cannot draw on an empty pixmap.
        if (picture.isNull()) return picture;
        // Only the picture as read is in the cache, so scaling and fading run again on each call.
        if (chosen != wanted) picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled) {
            QPixmap faded(picture.size());
            faded.fill(Qt::transparent);
            QPainter painter(&faded);
            painter.setOpacity(0.4);
            painter.drawPixmap(0, 0, picture);
            return faded;
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : sizes_) sizes << QSize(side, side);
        return sizes;
    }

    // Copies share the decoded pictures, because the cache is keyed by file path and not by
    // engine.
    QIconEngine* clone() const override { return new PngSetIconEngine(pattern_, sizes_); }
    QString key() const override { return QStringLiteral("PngSetIconEngine"); }

private:
    QString pattern_;
    QList<int> sizes_;
};

}  // namespace

QIcon PngSetIcon(const QString& pathPattern, const QList<int>& sizes) {
    return QIcon(new PngSetIconEngine(pathPattern, sizes));
}

}  // namespace platform
