#pragma once

#include <QFont>

class QApplication;

namespace platform {

// The standard window font: "MS Sans Serif", 8 point (11 pixels), drawn with
// a metric-compatible substitute where the machine has no such font.
QFont StandardFont();

// Sets up the application object for the window: Qt's own texts in German,
// the fonts the layout is drawn for (with metric-compatible substitutes, and
// the standard font as the default) and one style on every desktop.
void InitializeApplication(QApplication& application);

}  // namespace platform
