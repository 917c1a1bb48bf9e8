#pragma once
// The chart copied or saved as PNG, SVG or PDF, from its context menu.

#include <QObject>
#include <QList>
#include <QString>

class QAction;
class QPoint;
class QWidget;
namespace platform {
class TChart;
}

#include <functional>

class ChartExport : public QObject {
    Q_OBJECT
public:
    // baseName gives the name the save dialog proposes, without suffix.
    ChartExport(QWidget* window, platform::TChart* chart, std::function<QString()> baseName);

    // The format from the suffix: PNG at pngScale times the on-screen size
    // (3 by default), SVG or PDF at the on-screen size. A failure is
    // reported in a German message box and returns false; an existing file
    // stays as it was.
    bool SaveChart(const QString& path, int pngScale = 3);
    // The chart on the clipboard: PNG at twice the on-screen size and SVG.
    void CopyChart();
    void SaveWithDialog();
    // Offered in the chart's context menu after copy and save.
    void AddMenuAction(QAction* action) { extra_ << action; }
    // The copy and the save, shared by the context menu and the menu bar.
    QAction* CopyAction() const { return copy_; }
    QAction* SaveAction() const { return save_; }

private:
    void ShowMenu(const QPoint& position);

    QWidget* window_;
    platform::TChart* chart_;
    std::function<QString()> baseName_;
    QList<QAction*> extra_;
    QAction* copy_;
    QAction* save_;
};
