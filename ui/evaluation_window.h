#pragma once
// The frame every evaluation window shares, beside the main window (whose
// layout is fixed): its settings in a row at the top with the stale mark and
// the copy button, a table of figures, and under it what the evaluation shows
// of its own. It follows the fit: figures anew after every fit and every
// calculator answer, greyed and marked "veraltet" while the results are
// stale, empty before the first fit; under a model it does not apply to, one
// sentence says why. A closed window does not follow; it catches up as it
// opens. Where the t distribution cannot be had, it closes and says why,
// once.

#include <QStringList>
#include <QWidget>
#include <optional>

#include "engine/distributions/distributions.h"
#include "ui/evaluation_rows.h"
#include "ui/fit_session.h"

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;

// Ctrl+C in the table copies its selected cells as tab-separated lines, the
// rows and columns in their order, as a spreadsheet takes them.
void CopySelectedCells(QTableView* table);

class EvaluationWindow : public QWidget {
    Q_OBJECT
public:
    // columns name the table's columns ("Kennzahl", "Wert", …); otherModel
    // is the sentence shown under a model the evaluation does not apply to.
    EvaluationWindow(QWidget* parent, const FitSession& fit, const QString& objectName, const QString& title,
                     const QString& copyText, const QStringList& columns, const QString& otherModel = {});

    // Shows and raises the window, with the fit's figures where it was closed.
    void Open();
    void Follow(FitSession::Change change);
    // The rows shown and their copy, "n\t36" … a line a row.
    const QList<FigureRow>& Rows() const { return rows_; }
    QString FiguresText() const { return FigureRowsText(rows_); }
    // What the copy button puts on the clipboard: the lines a pasted figure
    // is traced by (the evaluation, the date, the model, n and the window's
    // settings), then the rows.
    QString CopyText() const;
    // What the report holds of it: by default the rows shown under its
    // title, where it is open and shows figures.
    virtual std::optional<ReportPart> ReportRows(const engine::Distributions& t) const;
    // The locale's separators, for what it draws.
    virtual void SetSeparators(const QString& decimal, const QString& group);
    // Other data took the table's place (a file opened, "Rücksetzen"): what
    // was typed for the data before (a calibration's blanks) goes with it.
    virtual void ForgetInputs() {}
    // Those inputs as texts, and those texts back, for the undo of the step
    // that replaced the data.
    virtual QStringList Inputs() const { return {}; }
    virtual void SetInputs(const QStringList&) {}
    // The window's settings in a line for the copy's head, or empty.
    virtual QString SettingsLine() const { return {}; }

    QTableWidget* Table() const { return table_; }
    QLabel* StaleLabel() const { return stale_; }
    bool ShowsFigures() const;
    // The sentence for a model the evaluation does not apply to is shown.
    bool ShowsOtherModel() const;
    QString OtherModelSentence() const;

signals:
    // A setting of the window changed: its figures are made anew.
    void SettingsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The figures of the fit, which applies: SetRows and whatever else the
    // window shows. An error leaves the window as it was and is shown.
    virtual void Compute(const engine::Distributions& t, const FitSession& fit) = 0;
    virtual bool Applies(const engine::Model& model) const;
    // Empties what the window shows of its own; greys it while stale.
    virtual void ClearOwn() {}
    void SetRows(QList<FigureRow> rows);
    void Clear();
    void SetStale(bool stale);

    // Where a window puts its own: its settings (before the stale mark), a
    // further row of settings under them, and the page of the figures under
    // the table (the table stretches by 3).
    QHBoxLayout* SettingsRow() const { return settings_; }
    QHBoxLayout* AddSettingsRow();
    // A setting's field with its label before it in a row: the label its
    // buddy (its mnemonic goes to the field), and the field's accessible
    // name the label's text.
    static void AddLabelled(QHBoxLayout* row, const QString& text, QWidget* field);
    QVBoxLayout* FiguresPage() const { return page_; }
    const FitSession& Fit() const { return fit_; }
    QString Title() const { return windowTitle(); }

private:
    void ShowOtherModel();

    const FitSession& fit_;
    QLabel* stale_;
    QHBoxLayout* settings_;
    QVBoxLayout* layout_;
    QStackedWidget* pages_;  // the figures, or the sentence for another model
    QVBoxLayout* page_;
    QTableWidget* table_;
    QList<FigureRow> rows_;
};
