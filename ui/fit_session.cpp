#include "ui/fit_session.h"

#include <QStringList>
#include <algorithm>
#include <string>

#include "engine/errors.h"
#include "engine/exact_texts.h"
#include "engine/model_fit.h"
#include "engine/number_text.h"
#include "engine/regression.h"
#include "ui/model_actions.h"

namespace {

// The fourteen statistics of a fit, given to the program's state, whose
// count and pairs beyond the fit's stay as they are.
void PublishStatistics(const engine::RegressionState& fit, engine::RegressionState& state) {
    state.SumX = fit.SumX;
    state.SumY = fit.SumY;
    state.SumXY = fit.SumXY;
    state.SumXX = fit.SumXX;
    state.SumYY = fit.SumYY;
    state.b = fit.b;
    state.a = fit.a;
    state.rr = fit.rr;
    state.sb = fit.sb;
    state.sa = fit.sa;
    state.syx = fit.syx;
    state.Qx = fit.Qx;
    state.Qy = fit.Qy;
    state.Qxy = fit.Qxy;
}

// The message of a pair the weighting gives no weight: "Die Gewichtung 1/x
// verlangt positive x-Werte; Zeile 4 hat x = -2".
QString WeightMessage(engine::Weighting weighting, int row, const QString& text) {
    const QString variable = engine::WeightsReadX(weighting) ? QStringLiteral("x") : QStringLiteral("y");
    const QString demand = engine::WeightPower(weighting) == 1 ? QStringLiteral("positive %1-Werte").arg(variable)
                                                                : QStringLiteral("%1-Werte ungleich 0").arg(variable);
    return QStringLiteral("Die Gewichtung %1 verlangt %2; Zeile %3 hat %4 = %5")
        .arg(WeightingName(weighting), demand)
        .arg(row)
        .arg(variable, text.trimmed());
}

}  // namespace

FitSession::FitSession(QObject* parent, std::function<QString(int, int)> cell, std::function<bool(int)> excluded,
                       std::function<int()> rows)
    : QObject(parent), currency_(new ResultsCurrency(this, std::move(cell), std::move(excluded), std::move(rows))) {
    connect(currency_, &ResultsCurrency::Changed, this, [this] {
        if (!completing_) emit Changed(Change::Currency);
    });
}

void FitSession::Forget() {
    fitted_ = false;
    moments_.reset();
    pairs_ = {};
    askedX_.reset();
    askedY_.reset();
}

void FitSession::RequireEnoughTakenIn(const QList<TableRow>& rows) {
    const auto takenIn = std::count_if(rows.begin(), rows.end(), [](const TableRow& row) { return !row.excluded; });
    if (takenIn < engine::MinPairs)
        throw engine::Exception(QStringLiteral("Es müssen mindestens %1 Wertepaare einbezogen sein.")
                                    .arg(engine::MinPairs)
                                    .toStdString());
}

void FitSession::Load(QList<TableRow> rows) {
    failedCell_.reset();
    RequireEnoughTakenIn(rows);
    std::vector<int> included;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!rows[i].excluded) included.push_back(static_cast<int>(i) + 1);
    // Loading overwrites the pairs: whatever fails after it, the fit before
    // is gone.
    Forget();
    rows_ = std::move(rows);
    state_ = engine::State;
    state_.PairCount = static_cast<int32_t>(included.size());
    int column = 0, row = 0;  // the cell being read
    const auto publish = [this] {
        engine::State.XData = state_.XData;
        engine::State.YData = state_.YData;
    };
    try {
        engine::LoadPairs(state_, [&](int c, int pair) {
            column = c;
            row = included[static_cast<std::size_t>(pair - 1)];
            const TableRow& cells = rows_[row - 1];
            return (c == 0 ? cells.x : cells.y).toStdString();
        });
    } catch (...) {
        failedCell_ = {column, row};
        publish();  // what was read before the bad cell stays read
        throw;
    }
    publish();
    pairs_.fitted = std::move(included);
    // Those left out, with their values where they read as numbers (a text
    // that does not is simply not drawn).
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].excluded) continue;
        const int excludedRow = static_cast<int>(i) + 1;
        pairs_.excluded << excludedRow;
        try {
            const double x = engine::StoreBinary64(engine::ParseNumber(rows_[i].x.toStdString()));
            const double y = engine::StoreBinary64(engine::ParseNumber(rows_[i].y.toStdString()));
            pairs_.excludedValues.push_back({excludedRow, x, y});
        } catch (const std::exception&) {
        }
    }
}

// The plain line's fit keeps the exact sums it formed where its filter could
// not certify the one-pass digits; a fit under another model decides from
// enclosures. Either leaves its exact sums otherwise to the first that needs
// them.
void FitSession::Fit(const engine::Model& model) {
    if (const int pair = engine::FirstPairOutsideWeighting(state_, model.weighting); pair != 0) {
        const int row = pairs_.fitted[static_cast<std::size_t>(pair - 1)];
        const int column = engine::WeightsReadX(model.weighting) ? 0 : 1;
        failedCell_ = {column, row};
        const TableRow& cells = rows_[row - 1];
        throw engine::Exception(WeightMessage(model.weighting, row, column == 0 ? cells.x : cells.y).toStdString());
    }
    if (model.IsDefault()) {
        std::optional<engine::ExactMoments> moments;
        engine::ComputeRegression(state_, moments);
        decidedByExactSums_ = moments.has_value();
        if (moments) moments_ = std::make_shared<const engine::ExactMoments>(std::move(*moments));
    } else {
        decidedByExactSums_ = false;
        engine::ComputeModelRegression(state_, model);
    }
    PublishStatistics(state_, engine::State);
    model_ = model;
    fitted_ = true;
}

void FitSession::Completed() {
    QStringList snapshot;
    QList<bool> excluded;
    for (const TableRow& row : rows_) {
        snapshot << row.x << row.y;
        excluded << row.excluded;
    }
    Settle([&] { currency_->Fitted(std::move(snapshot), std::move(excluded)); });
}

void FitSession::Failed() {
    Forget();
    Settle([this] { currency_->Failed(); });
}

void FitSession::Reset() {
    Forget();
    rows_.clear();
    Settle([this] { currency_->Reset(); });
}

// The currency's own signal for a new fit (or none) waits: followers hear of
// it once, as Change::Fit.
void FitSession::Settle(const std::function<void()>& currencyStep) {
    completing_ = true;
    currencyStep();
    completing_ = false;
    emit Changed(Change::Fit);
}

std::shared_ptr<const engine::ExactMoments> FitSession::Moments() const {
    if (!moments_ && fitted_)
        moments_ = std::make_shared<const engine::ExactMoments>(
            model_.IsDefault() ? engine::MomentsOf(state_) : engine::ModelMomentsOf(state_, model_));
    return moments_;
}

engine::ResultView FitSession::View() const {
    engine::ResultView view = engine::BuildResultView(state_);
    if (engine::ExactTextsNeeded(state_, model_, decidedByExactSums_)) engine::UseExactTexts(view, *Moments());
    return view;
}

void FitSession::Answered(Calculator calculator, const QString& input) {
    (calculator == Calculator::YFromX ? askedX_ : askedY_) = input;
    emit Changed(Change::Answer);
}

void FitSession::Emptied(Calculator calculator) {
    (calculator == Calculator::YFromX ? askedX_ : askedY_).reset();
    emit Changed(Change::Answer);
}
