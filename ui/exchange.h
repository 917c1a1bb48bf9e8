#pragma once
// Results, chart and pairs in and out of the window: the results copied as
// tab-separated lines, the chart copied or saved as PNG, SVG or PDF, the
// pairs opened from and saved to text files (also by dropping a file onto
// the window). Nothing here changes the layout: every way in is a context
// menu, a shortcut or a drop.

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class TForm1;

class Exchange : public QObject {
    Q_OBJECT
public:
    explicit Exchange(TForm1& form);

    // "a\t1,500000E+00" … "n\t3", then the equation line.
    QString ResultsText() const;
    // The results on screen belong to the pairs of the last calculation;
    // copying them is offered only then.
    void SetResultsCurrent(bool current);

    // Each reports a failure in a German message box and returns false;
    // the table and any existing file stay as they were.
    bool OpenPairs(const QString& path);
    bool SavePairs(const QString& path);
    bool SaveChart(const QString& path);  // the format from the suffix

    QAction* CopyResultsAction() const { return copyResults_; }

private:
    void ShowResultsMenu(QWidget* group, const QPoint& position);
    void ShowChartMenu(const QPoint& position);
    void OpenWithDialog();
    void SavePairsWithDialog();
    void SaveChartWithDialog();

    TForm1& form_;
    QAction* copyResults_;
    QAction* openPairs_;
    QAction* savePairs_;
};
