/*
 * Runs the open and save dialogs and keeps what they should remember between runs. AskSavePath
 * starts in the folder StartFolder finds, lets ResolveSaveName settle path and format, and stores
 * the folder once a name is accepted. Folders, recent files and single settings all go through
 * WithSettings, which picks the store in one place.
 */
#include "ui/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QSettings* testSettings = nullptr;

QString Key(FileKind kind) {
    switch (kind) {
        case FileKind::Pairs:
            return QStringLiteral("Ordner/Wertepaare");
        case FileKind::Chart:
            return QStringLiteral("Ordner/Diagramm");
        case FileKind::Report:
            break;
    }
    return QStringLiteral("Ordner/Bericht");
}

// The settings opened here end with the call, so use must hand back a value and keep no reference
// to them. The auto return type copies the result out.
template <class Use>
auto WithSettings(Use use) {
    if (testSettings) return use(*testSettings);
    QSettings settings(QStringLiteral("lineare-regression"), QStringLiteral("regression"));
    return use(settings);
}

// Gives the index of the format a suffix names, without regard to case, or -1. The selected format
// is tried first: where formats 0 and 1 both write png and 1 is selected, "a.png" stays with 1.
// selected must be a valid index.
int FormatOfSuffix(const QString& suffix, const QList<SaveFormat>& formats, int selected) {
    if (suffix.isEmpty()) return -1;
    if (formats[selected].suffix.compare(suffix, Qt::CaseInsensitive) == 0) return selected;
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (formats[i].suffix.compare(suffix, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

SaveChoice ResolveSaveName(const QString& path, const QList<SaveFormat>& formats, int selected) {
    // suffix() is what follows the last dot, so "Messung 1.5" has the unknown suffix "5" and
    // becomes "Messung 1.5.png" where png is selected.
    const QString suffix = QFileInfo(path).suffix();
    if (const int format = FormatOfSuffix(suffix, formats, selected); format >= 0) return {path, format};
    return {path + u'.' + formats[selected].suffix, selected};
}

QString StartFolder(FileKind kind) {
    const QString remembered = WithSettings([kind](QSettings& settings) { return settings.value(Key(kind)).toString(); });
    // A remembered folder may have been deleted or unmounted since; then the documents folder is
    // used, as before any use.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RememberFolder(FileKind kind, const QString& path) {
    WithSettings([&](QSettings& settings) {
        settings.setValue(Key(kind), QFileInfo(path).absolutePath());
        return 0;
    });
}

void SetFolderSettings(QSettings* settings) { testSettings = settings; }

QVariant StoredSetting(const QString& key) {
    return WithSettings([&key](QSettings& settings) { return settings.value(key); });
}

void StoreSetting(const QString& key, const QVariant& value) {
    WithSettings([&](QSettings& settings) {
        settings.setValue(key, value);
        return 0;
    });
}

namespace {
const QString RecentKey = QStringLiteral("Zuletzt/Dateien");
}

QStringList RecentFiles() {
    return WithSettings([](QSettings& settings) { return settings.value(RecentKey).toStringList(); });
}

void RememberRecentFile(const QString& path) {
    WithSettings([&path](QSettings& settings) {
        QStringList files = settings.value(RecentKey).toStringList();
        // Removing before prepending moves a known file to the front instead of listing it twice.
        // Paths are compared as text. With eight files kept, a new one makes nine and mid drops
        // the oldest.
        files.removeAll(path);
        files.prepend(path);
        settings.setValue(RecentKey, files.mid(0, MaxRecentFiles));
        return 0;
    });
}

void ForgetRecentFile(const QString& path) {
    WithSettings([&path](QSettings& settings) {
        QStringList files = settings.value(RecentKey).toStringList();
        files.removeAll(path);
        settings.setValue(RecentKey, files);
        return 0;
    });
}

Outcome<std::optional<SaveChoice>> AskSavePath(QWidget* parent, const QString& title, FileKind kind,
                                               const QString& proposedName, const QList<SaveFormat>& formats,
                                               int selected) {
    QFileDialog dialog(parent, title, QDir(StartFolder(kind)).filePath(proposedName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The filters keep the order of the formats, so that an index into one is an index into the
    // other.
    QStringList filters;
    for (const SaveFormat& format : formats) filters << format.filter;
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[selected]);
    // Cancelling is a success with an empty optional, which callers can tell from the Failure
    // below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::optional<SaveChoice>();
    // The desktop's portal takes a name as typed; Qt's own dialog splits it
    // at double quotes, and its question before overwriting was about the
    // other name. Such a name is refused, not saved under another.
    if (const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        typed && typed->text().contains(u'"'))
        return Failure{QStringLiteral("Der Name „%1“ enthält ein Anführungszeichen (\"); gespeichert wurde nichts. "
                                      "Bitte einen Namen ohne Anführungszeichen wählen.")
                           .arg(typed->text())};
    // indexOf gives -1 where the dialog reports a filter not in the list; std::max then falls back
    // to the first format.
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    SaveChoice choice = ResolveSaveName(dialog.selectedFiles().front(), formats, std::max(chosen, 0));
    RememberFolder(kind, choice.path);
    return std::optional(choice);
}

QString AskOpenPath(QWidget* parent, const QString& title, FileKind kind, const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent, title, StartFolder(kind), filter);
    // An empty path means cancelled and must not replace the remembered folder.
    if (!path.isEmpty()) RememberFolder(kind, path);
    return path;
}
