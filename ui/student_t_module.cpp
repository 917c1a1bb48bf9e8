/*
 * Finds the t distribution's shared library in a list of folders, resolves its entry point and
 * keeps the result for later calls, or throws with the reason.
 */
#include "ui/student_t_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <optional>
#include <stdexcept>

namespace student_t_module {

namespace {

std::optional<QStringList> chosenFolders;
const engine::StudentT* loaded = nullptr;

QStringList Folders() {
    if (chosenFolders) return *chosenFolders;
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).filePath(QStringLiteral(REGRESSION_STUDENT_T_FROM_PROGRAM))};
}

}  // namespace

// Takes effect only before Distribution() has first succeeded; after that the loaded distribution
// is returned whatever the folders are.
void SetFolders(const QStringList& folders) { chosenFolders = folders; }

const engine::StudentT& Distribution() {
    // A failed load throws before the assignment, so the next call searches again.
    if (!loaded) loaded = &Load(Folders());
    return *loaded;
}

const engine::StudentT& Load(const QStringList& folders) {
    QString reason;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral(REGRESSION_STUDENT_T_FILE));
        // A folder without the file leaves reason alone, so a load error from an earlier folder is
        // still the one reported.
        if (!QFileInfo::exists(path)) continue;
        QLibrary library(path);
        using Entry = const engine::StudentT* (*)();
        // The library stays loaded: nothing unloads it.
        if (const auto entry = reinterpret_cast<Entry>(library.resolve(engine::StudentTEntryPoint))) return *entry();
        reason = library.errorString();
    }
    if (reason.isEmpty()) reason = QStringLiteral("Die Datei %1 fehlt.").arg(QStringLiteral(REGRESSION_STUDENT_T_FILE));
    throw std::runtime_error(
        QStringLiteral("Die t-Verteilung konnte nicht geladen werden: %1").arg(reason).toStdString());
}

}  // namespace student_t_module
