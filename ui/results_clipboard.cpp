/*
 * Builds the results as text and puts it on the clipboard, from one action shared by the window's
 * shortcut and the context menus. The text is asked for at the moment of copying, so it is not
 * kept here.
 */
#include "ui/results_clipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QWidget>

#include "ui/platform/error_report.h"

QString ResultsText(const QList<std::pair<QString, QString>>& rows, int count, const QString& equation) {
    QStringList lines;
    for (const auto& [name, text] : rows) lines << name + u'\t' + text;
    lines << QStringLiteral("n\t%1").arg(count);
    lines << equation;
    // Every line ends in a newline, the last too: one row a = 1 with count 3 gives "a\t1\nn\t3\n",
    // then the equation and its newline.
    return lines.join(u'\n') + u'\n';
}

ResultsClipboard::ResultsClipboard(QWidget* window, std::function<QString()> text)
    : QObject(window), text_(std::move(text)), copy_(new QAction(QStringLiteral("Ergebnisse k&opieren"), window)) {
    copy_->setShortcut(QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C));
    copy_->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that belongs to a widget; the menus exist just while
    // they are open.
    window->addAction(copy_);
    connect(copy_, &QAction::triggered, this, [this] { platform::Guarded([this] { Copy(); }); });
}

void ResultsClipboard::AddMenuTo(QWidget* group) {
    group->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(group, &QWidget::customContextMenuRequested, this,
            [this, group](const QPoint& position) { ShowMenu(group, position); });
}

void ResultsClipboard::Copy() {
    if (!unavailable_.isEmpty()) return platform::ReportNotice(unavailable_);
    QApplication::clipboard()->setText(text_());
}

void ResultsClipboard::ShowMenu(QWidget* group, const QPoint& position) {
    QMenu menu(group);
    menu.addAction(copy_);
    if (!extra_.isEmpty()) menu.addSeparator();
    menu.addActions(extra_);
    menu.exec(group->mapToGlobal(position));
}
