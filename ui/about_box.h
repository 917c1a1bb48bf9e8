#pragma once
// "Über Lineare Regression": the name, the version, the licence and the
// libraries the program runs with.

#include <QString>

class QWidget;

// The box's text, the libraries' versions as they are at run time (Boost's,
// a header library, as the program was built with it).
QString AboutText();
void ShowAbout(QWidget* parent);
