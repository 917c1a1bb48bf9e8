#include "ui/student_t_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <optional>
#include <stdexcept>

namespace student_t_module {

namespace {

std::optional<QStringList> folders;
const engine::StudentT* loaded = nullptr;

QStringList Folders() {
    if (folders) return *folders;
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).filePath(QStringLiteral(REGRESSION_STUDENT_T_FROM_PROGRAM))};
}

}  // namespace

void SetFolders(const QStringList& list) { folders = list; }

const engine::StudentT& Distribution() {
    if (loaded) return *loaded;
    QString reason;
    for (const QString& folder : Folders()) {
        const QString path = QDir(folder).filePath(QStringLiteral(REGRESSION_STUDENT_T_FILE));
        if (!QLibrary::isLibrary(path) || !QFileInfo::exists(path)) continue;
        QLibrary library(path);
        using Entry = const engine::StudentT* (*)();
        if (const auto entry = reinterpret_cast<Entry>(library.resolve(engine::StudentTEntryPoint))) {
            loaded = entry();  // the library stays loaded: nothing unloads it
            return *loaded;
        }
        reason = library.errorString();
    }
    if (reason.isEmpty()) reason = QStringLiteral("Die Datei %1 fehlt.").arg(QStringLiteral(REGRESSION_STUDENT_T_FILE));
    throw std::runtime_error(
        QStringLiteral("Die t-Verteilung konnte nicht geladen werden: %1").arg(reason).toStdString());
}

}  // namespace student_t_module
