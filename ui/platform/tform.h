#pragma once

#include <QWidget>

class QMenuBar;

namespace platform {

// A fixed-size top-level window: title bar with system menu, minimise and
// close (no maximise), centred when first shown, button-face background. A
// menu bar sits above the client area, which keeps its size: the window
// grows by the bar's height, as a window menu does.
// Activated() is emitted once, when the window is first shown;
// LocaleChanged() whenever the locale changes; FilesDropped() when files are
// dropped onto it.
class TForm : public QWidget {
    Q_OBJECT
public:
    TForm(const QSize& clientSize, const QString& caption);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Where the controls sit, at their places; the size given.
    QWidget* Client() const { return client_; }
    QMenuBar* MenuBar() const { return menuBar_; }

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
    QMenuBar* menuBar_;
    QWidget* client_;
    bool shown_ = false;
};

}  // namespace platform
