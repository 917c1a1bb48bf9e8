#pragma once

#include <QWidget>

namespace platform {

// A fixed-size top-level window: title bar with system menu, minimise and
// close (no maximise), centred when first shown, button-face background.
// Activated() is emitted once, when the window is first shown;
// LocaleChanged() whenever the locale changes; FilesDropped() when files are
// dropped onto it.
class TForm : public QWidget {
    Q_OBJECT
public:
    TForm(const QSize& clientSize, const QString& caption);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

signals:
    void Activated();
    void LocaleChanged();
    // Files dropped onto the window, as local paths.
    void FilesDropped(const QStringList& paths);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool shown_ = false;
};

}  // namespace platform
