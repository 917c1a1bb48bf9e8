#pragma once
// The pairs opened from and saved to text files: "Öffnen …" (Ctrl+O) and
// "Speichern unter …" (Ctrl+S) in the table's context menu, and a file
// dropped onto the window.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
namespace platform {
class TStringGrid;
}

class PairsFileActions : public QObject {
    Q_OBJECT
public:
    // pairCount gives how many rows of the table a save writes.
    PairsFileActions(QWidget* window, platform::TStringGrid* grid, std::function<int()> pairCount);

    // Each reports a failure in a German message box and returns false; the
    // table and any existing file stay as they were.
    bool OpenPairs(const QString& path);
    bool SavePairs(const QString& path);

private:
    void OpenWithDialog();
    void SaveWithDialog();

    QWidget* window_;
    platform::TStringGrid* grid_;
    std::function<int()> pairCount_;
};
