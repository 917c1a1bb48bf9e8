#pragma once
// The pairs opened from and saved to text files: "Öffnen …" (Ctrl+O) and
// "Speichern unter …" (Ctrl+S) in the table's context menu, and a file
// dropped onto the window.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/data_io/cell_block.h"

class QAction;
class QMenu;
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
    // The format from the suffix: tabs in ".tsv"; in ".csv", ".txt" and any
    // other ";" under a "," locale and "," under a "." locale. The header is
    // the opened file's names (else "x" and "y"), and the byte-order mark is
    // kept where the opened file had one; a new file gets one only where its
    // header holds other than ASCII, so that spreadsheets read it right.
    bool SavePairs(const QString& path);
    // The decimal separator numbers are read and written with: the
    // locale's, as the window applies it.
    void SetDecimalSeparator(QChar decimal) { decimal_ = decimal; }
    // The file opened last; empty before any.
    QString OpenedPath() const { return openedPath_; }

    // A pasted block read as a file is, its columns as they stand; where its
    // numbers read two ways the preview asks, and no block means the user
    // called the paste off.
    std::optional<data_io::CellBlock> ReadPaste(QStringView text, const data_io::Limits& limits);

    void OpenWithDialog();
    void SaveWithDialog();

    // Shared by the table's context menu and the menu bar.
    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }
    // The files opened or saved last, newest first; a file that is gone is
    // named in a message and leaves the list.
    void FillRecentMenu(QMenu* menu);
    // The names of x and y in the file last opened, empty where it had none.
    const QStringList& Header() const { return header_; }

signals:
    // A file's pairs took the table's place; the table was saved as a file.
    void Opened(const QString& path);
    void Saved(const QString& path);
    // A block of pairs (three rows or more, x and y) is being pasted: new
    // data, which what was typed for the data before does not belong to.
    void PairsPasted();

private:
    void Remember(const QString& path);

    QWidget* window_;
    platform::TStringGrid* grid_;
    std::function<int()> pairCount_;
    QString openedPath_;
    QStringList header_;
    bool byteOrderMark_ = false;
    QChar decimal_ = u',';
    QAction* open_;
    QAction* save_;
};
