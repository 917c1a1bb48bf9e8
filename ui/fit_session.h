#pragma once
// What the last "Rechnen" fitted, in one place: the table's rows as it read
// them (once per press), the fit's own state of the rows taken in, its
// model, its exact moments (made on first use where the fit did not need
// them), the calculators' questions that have an answer, and whether all of
// it still answers the table and the model (the currency). Whoever shows
// the fit (the results, the band, the evaluations, the copy, the report)
// reads it here and follows its one signal.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/exact_sums.h"
#include "engine/model.h"
#include "engine/regression_state.h"
#include "engine/result_view.h"
#include "ui/pair_exclusion.h"
#include "ui/results_currency.h"

// A row of the table as "Rechnen" read it.
struct TableRow {
    QString x, y;
    bool excluded = false;
};

// The two calculators: y from x (upper) and x from y (lower).
enum class Calculator { YFromX, XFromY };

class FitSession : public QObject {
    Q_OBJECT
public:
    // What changed, for those who follow: a new fit (or none after a
    // failure or "Rücksetzen"), a calculator's answer, or only whether the
    // fit still answers the table.
    enum class Change { Fit, Answer, Currency };

    // The table as it stands, for the currency's comparisons: its cells,
    // whether a row is left out, and the number of used rows.
    FitSession(QObject* parent, std::function<QString(int column, int row)> cell,
               std::function<bool(int row)> excluded, std::function<int()> rows);

    // The steps of "Rechnen". Load forgets the fit before, and takes the rows
    // taken in as pairs 1 … m of the next fit: too few stop it before
    // anything changes, a text that is no number stops it with its cell
    // noted. The pairs are also the program's state's, whose count stays
    // the table's. Fit checks the weights and fits the loaded pairs under
    // the model; Completed shows it as current (one Change::Fit).
    void Load(QList<TableRow> rows);
    // Too few rows taken in: the message, before anything changes.
    static void RequireEnoughTakenIn(const QList<TableRow>& rows);
    void Fit(const engine::Model& model);
    void Completed();
    // The press stopped: no fit answers the table; what was shown stays,
    // greyed.
    void Failed();
    // "Rücksetzen": nothing fitted, nothing shown.
    void Reset();
    // The cell (column, row) that stopped the last Load or Fit, once.
    std::optional<std::pair<int, int>> TakeFailedCell() { return std::exchange(failedCell_, std::nullopt); }

    // A completed fit, current or not; none before, after a failure or a
    // reset.
    bool HasFit() const { return fitted_; }
    // Its state: the rows taken in as pairs 1 … m, PairCount m.
    const engine::RegressionState& State() const { return state_; }
    const engine::Model& Model() const { return model_; }
    const FitPairs& Pairs() const { return pairs_; }
    int Count() const { return state_.PairCount; }
    // Every row of the table the fit saw, left out or not.
    const QList<TableRow>& Rows() const { return rows_; }
    // The fit's exact moments, made on first use; none without a fit.
    std::shared_ptr<const engine::ExactMoments> Moments() const;
    // The plain fit's exact sums decided its figures, where its filter
    // could not.
    bool DecidedByExactSums() const { return decidedByExactSums_; }
    // What the window shows of the fit: every text its exact value's.
    engine::ResultView View() const;

    // A calculator's question that has its answer, until the next fit or
    // its "Rücksetzen" (one Change::Answer each).
    void Answered(Calculator calculator, const QString& input);
    void Emptied(Calculator calculator);
    const std::optional<QString>& Question(Calculator calculator) const {
        return calculator == Calculator::YFromX ? askedX_ : askedY_;
    }

    ResultsCurrency* Currency() const { return currency_; }
    bool Current() const { return currency_->Current(); }
    // Results of a fit are on screen, current or greyed.
    bool Shown() const { return currency_->Shown(); }

signals:
    void Changed(FitSession::Change change);

private:
    void Forget();
    void Settle(const std::function<void()>& currencyStep);

    ResultsCurrency* currency_;
    QList<TableRow> rows_;
    engine::RegressionState state_;
    engine::Model model_;
    FitPairs pairs_;
    bool fitted_ = false;
    bool decidedByExactSums_ = false;
    mutable std::shared_ptr<const engine::ExactMoments> moments_;
    std::optional<QString> askedX_, askedY_;
    std::optional<std::pair<int, int>> failedCell_;
    bool completing_ = false;  // the currency's own signal waits for Change::Fit
};
