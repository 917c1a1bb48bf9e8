#pragma once
// The window as the benchmarks measure it: on the offscreen platform, under a
// German locale, set up as the program sets itself up, shown.

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <optional>

#include "ui/platform/application.h"
#include "ui/distribution_library.h"
#include "ui/unit1.h"

namespace bench {

class OffscreenWindow {
public:
    OffscreenWindow(int& argc, char** argv) : application_((Prepare(), argc), argv) {
        platform::InitializeApplication(application_);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The distribution library of this build, as the program finds
        // its own beside it.
        distribution_library::SetFolders({QStringLiteral(DISTRIBUTIONS_FOLDER)});
        form_.emplace();
        form_->show();
    }
    // False when the window was never exposed.
    bool Exposed() { return QTest::qWaitForWindowExposed(&*form_); }
    TForm1& Form() { return *form_; }

private:
    static void Prepare() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    QApplication application_;
    std::optional<TForm1> form_;  // made once the application is set up
};

}  // namespace bench
