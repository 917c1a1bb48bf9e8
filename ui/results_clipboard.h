#pragma once
// The results copied as tab-separated lines, for a spreadsheet or a report:
// Ctrl+Shift+C and "Ergebnisse kopieren" in the context menus of the result
// groups.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class QAction;
class QPoint;
class QWidget;

// "a\t1,500000E+00" … "syx\t…", "n\t3", then the equation line.
QString ResultsText(const QList<std::pair<QString, QString>>& rows, int count, const QString& equation);

class ResultsClipboard : public QObject {
    Q_OBJECT
public:
    // text gives what is copied when the action is triggered.
    ResultsClipboard(QWidget* window, std::function<QString()> text);

    // The group's context menu offers the copy, then the extra actions.
    void AddMenuTo(QWidget* group);
    void AddMenuAction(QAction* action) { extra_ << action; }
    // Only results that answer the table are copied; otherwise the copy
    // shows this notice, which says why, and leaves the clipboard as it was.
    // Empty: the results can be copied.
    void SetUnavailableReason(const QString& reason) { unavailable_ = reason; }
    QString UnavailableReason() const { return unavailable_; }
    QAction* CopyAction() const { return copy_; }

private:
    void ShowMenu(QWidget* group, const QPoint& position);

    void Copy();

    std::function<QString()> text_;
    QString unavailable_;
    QAction* copy_;
    QList<QAction*> extra_;
};
