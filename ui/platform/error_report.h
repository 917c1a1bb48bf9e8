#pragma once
// The application's error report: an exception that leaves an event handler
// ends the handler and reaches the user as a modal message box, and the
// event loop goes on. Every handler is connected through Guarded().

#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

// What the box shows.
struct ErrorBox {
    QString title;  // the application title, from the program file's name
    QString text;   // the message, with the closing "." where it needs one
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    Qt::TextFormat format = Qt::PlainText;  // a typed "<b>" shows as typed
};

// The text of the error box: the message, with "." appended when its last
// character sorts above "." (a letter, digit or umlaut ends a sentence; "!",
// ")", "," or a blank already do, and an empty message stays empty).
QString MessageBoxText(const QString& message);

// The application's title from the program file's path: the file name
// without directory and without everything from its first ".", every
// character after the first in lower case ("/usr/bin/REGRESSION.EXE" gives
// "Regression").
QString ApplicationTitle(const QString& programPath);

// The box for a message; a NUL in it shows as U+FFFD, which a label can draw.
ErrorBox ErrorBoxFor(const QString& message);

// The real box for a report, not yet shown.
std::unique_ptr<QMessageBox> CreateMessageBox(const ErrorBox& box, QWidget* parent = nullptr);

// Whoever shows the reports; by default a modal box. Tests put a recorder
// here; the previous reporter is returned so that it can be put back.
using ErrorReporter = std::function<void(const ErrorBox&)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// How the message of an exception is read; by default what(). The program
// puts in a reader for its own errors, whose messages may hold a NUL.
using MessageReader = std::function<QString(const std::exception&)>;
void SetMessageReader(MessageReader reader);
QString MessageOf(const std::exception& error);

void ReportError(const QString& message);

// A message that is not an error (the information icon), shown the same way.
void ReportNotice(const QString& text);

// Runs a handler; whatever it throws is reported and goes no further.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        try {
            handler();
        } catch (const std::exception& error) {
            ReportError(MessageOf(error));
        } catch (...) {
            ReportError(QStringLiteral("Unbekannter Fehler"));
        }
    } catch (...) {  // building the report itself failed: nothing more to say
    }
}

// Runs a handler once the event that asked for it has returned. A handler
// that opens a modal dialog would otherwise hold up its caller for as long as
// the dialog stays open: a screen reader that pressed the menu entry over the
// accessibility bus waits for its reply that long, and gives up.
template <class Handler>
void GuardedLater(QObject* context, Handler handler) {
    QMetaObject::invokeMethod(
        context, [handler = std::move(handler)]() mutable { Guarded(handler); }, Qt::QueuedConnection);
}

}  // namespace platform
