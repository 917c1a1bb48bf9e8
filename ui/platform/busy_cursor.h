#pragma once
// The wait cursor while a step that may take a moment (a report of a
// thousand pairs under a weighting, a file of 16 MiB) runs on the window's
// thread; scoped so that it goes with the step, also where the step fails.
// Never held across a dialog that waits for the user.

#include <QApplication>

namespace platform {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace platform
