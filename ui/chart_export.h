#pragma once
// The chart copied or saved as PNG, SVG or PDF, from its context menu.

#include <QObject>
#include <QString>

class QPoint;
class QWidget;
namespace platform {
class TChart;
}

class ChartExport : public QObject {
    Q_OBJECT
public:
    ChartExport(QWidget* window, platform::TChart* chart);

    // The format from the suffix. A failure is reported in a German message
    // box and returns false; an existing file stays as it was.
    bool SaveChart(const QString& path);

private:
    void ShowMenu(const QPoint& position);
    void SaveWithDialog();

    QWidget* window_;
    platform::TChart* chart_;
};
