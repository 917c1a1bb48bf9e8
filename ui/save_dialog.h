#pragma once
// The file dialogs of the program: the platform's own (the desktop portal on
// GNOME or KDE), Qt's own under test. Save dialogs let the typed name decide
// the format, and every dialog starts in the folder last used for its kind
// of file.

#include <QList>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <optional>

#include "ui/data_io/outcome.h"

class QSettings;
class QWidget;

// One format a save dialog offers: its filter text and the suffix it writes.
struct SaveFormat {
    QString filter;  // "PNG-Bild, dreifache Größe (*.png)"
    QString suffix;  // "png"
};

struct SaveChoice {
    QString path;
    int format = 0;  // index into the formats
};

// What a typed name means: a suffix that names a known format decides it
// (the selected one where several share the suffix, else the first); a name
// without a suffix gets the selected format's; an unknown suffix keeps the
// selected format and gets its suffix appended ("chart.jpeg.png").
SaveChoice ResolveSaveName(const QString& path, const QList<SaveFormat>& formats, int selected);

// The kinds of file whose folders are remembered.
enum class FileKind { Pairs, Chart, Report };

// The folder last used for that kind, across runs; the user's documents
// folder before any use.
QString StartFolder(FileKind kind);
void RememberFolder(FileKind kind, const QString& path);
// The files opened last, newest first, at most MaxRecentFiles; kept with
// the folders.
inline constexpr int MaxRecentFiles = 8;
QStringList RecentFiles();
void RememberRecentFile(const QString& path);
void ForgetRecentFile(const QString& path);
// Where the folders and files are kept: the program's settings unless a test
// puts its own here (not owned).
void SetFolderSettings(QSettings* settings);
// Another of the program's settings, kept in the same place.
QVariant StoredSetting(const QString& key);
void StoreSetting(const QString& key, const QVariant& value);

// Asks for a file to save, starting at the proposed name in the kind's
// folder, with the format preselected; the name chosen and the filter
// selected then decide the format as ResolveSaveName says. Empty when
// cancelled; the message where the name typed cannot be saved as typed (Qt's
// own dialog reads a double quote as the bounds of a name, so that
// `Messung "final".csv` would become `final.csv`).
Outcome<std::optional<SaveChoice>> AskSavePath(QWidget* parent, const QString& title, FileKind kind,
                                      const QString& proposedName, const QList<SaveFormat>& formats, int selected);

// Asks for a file to open in the kind's folder. Empty when cancelled.
QString AskOpenPath(QWidget* parent, const QString& title, FileKind kind, const QString& filter);
