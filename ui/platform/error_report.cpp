#include "ui/platform/error_report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>

namespace platform {

namespace {

void ShowModalBox(const ErrorBox& box) { CreateMessageBox(box, QApplication::activeWindow())->exec(); }

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = ShowModalBox;
    return reporter;
}

MessageReader& CurrentReader() {
    static MessageReader reader;
    return reader;
}

// A failure while reporting must not escape into the event loop either.
void Deliver(const ErrorBox& box) {
    try {
        CurrentReporter()(box);
    } catch (...) {
    }
}

QString ThisApplicationTitle() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

}  // namespace

QString MessageBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

QString ApplicationTitle(const QString& programPath) {
    QString name = programPath.mid(programPath.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
    const qsizetype first = !name.isEmpty() && name.front().isHighSurrogate() ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

ErrorBox ErrorBoxFor(const QString& message) {
    ErrorBox box;
    box.title = ThisApplicationTitle();
    box.text = MessageBoxText(message);
    box.text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return box;
}

std::unique_ptr<QMessageBox> CreateMessageBox(const ErrorBox& box, QWidget* parent) {
    auto messageBox = std::make_unique<QMessageBox>(box.icon, box.title, box.text, box.buttons, parent);
    messageBox->setTextFormat(box.format);
    return messageBox;
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(CurrentReporter());
    CurrentReporter() = reporter ? std::move(reporter) : ErrorReporter(ShowModalBox);
    return previous;
}

void SetMessageReader(MessageReader reader) { CurrentReader() = std::move(reader); }

QString MessageOf(const std::exception& error) {
    if (CurrentReader()) return CurrentReader()(error);
    return QString::fromUtf8(error.what());
}

void ReportError(const QString& message) { Deliver(ErrorBoxFor(message)); }

void ReportNotice(const QString& text) {
    ErrorBox box;
    box.title = ThisApplicationTitle();
    box.text = text;
    box.icon = QMessageBox::Information;
    Deliver(box);
}

}  // namespace platform
