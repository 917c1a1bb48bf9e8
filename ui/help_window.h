#pragma once

#include <QDialog>

class QTextBrowser;

// The short German help that F1 opens beside the window: what the program
// computes and how the values are defined, the table's keys and clipboard,
// the two calculators, files, and what the error messages mean.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);
    QTextBrowser* Text() const { return text_; }

private:
    QTextBrowser* text_;
};
