// The engine against GSL and against its own one-pass formulas alone on the
// same 1000 noisy pairs, the data families of the exact-digit check with the
// share the filter leaves to the exact path, the share of the
// exact statistics in the fit, the same on data spanning 1e-150 to 1e152
// (the slow path of the exact sums), every weighting with and without the
// intercept on both, and the per-pair cost of loading texts
// and of building the result view.
#include <gsl/gsl_fit.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/working_precision.h"
#include "engine/true_statistics.h"
#include "ratio_reporter.h"

namespace {

// 1000 pairs on a line with deterministic noise: rr about 0,9, so the fit
// takes the one-pass formulas.
struct NoisyPairs {
    std::vector<double> x, y;
    NoisyPairs() {
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        for (int i = 1; i <= engine::MaxPairs; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const double noise = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
            x.push_back(0.25 * i);
            y.push_back(3.0 + 2.0 * 0.25 * i + 165.0 * noise);
        }
    }
};

const NoisyPairs& Pairs() {
    static const NoisyPairs pairs;
    return pairs;
}

// The pairs in a state of the benchmark's own; wide data multiplies x by
// 1e-150 and 1e150 in turn, so that its exponents span the binary64 range.
engine::RegressionState PairsState(bool wide = false) {
    engine::RegressionState pairs;
    pairs.PairCount = engine::MaxPairs;
    for (int i = 1; i <= engine::MaxPairs; ++i) {
        const double x = Pairs().x[static_cast<std::size_t>(i - 1)];
        pairs.XData[i] = wide ? x * (i % 2 ? 1e-150 : 1e150) : x;
        pairs.YData[i] = Pairs().y[static_cast<std::size_t>(i - 1)];
    }
    return pairs;
}

void Fit(benchmark::State& state, bool wide) {
    engine::RegressionState pairs = PairsState(wide);
    for (auto _ : state) {
        engine::ComputeRegression(pairs);
        benchmark::DoNotOptimize(pairs.sb);
    }
    state.counters["rr"] = pairs.rr;
}

void ExactPart(benchmark::State& state, bool wide) {
    const engine::RegressionState pairs = PairsState(wide);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ComputeTrueStatistics(engine::MomentsOf(pairs)));
}

// A fit under a model, as "Rechnen" runs it: weighting (0 none, 1 1/x,
// 2 1/x², 3 1/y, 4 1/y²), through the origin or not, on the noisy pairs
// (their y raised by 100, all positive, so that every weighting has its
// weights) or the wide ones. Beside it the exact sums under the model, which
// the calculators and the statistics window make on first use, and which
// decide the fit where its enclosures do not.
engine::RegressionState ModelPairs(const benchmark::State& state) {
    engine::RegressionState pairs = PairsState(state.range(2) == 1);
    for (int i = 1; i <= engine::MaxPairs; ++i) pairs.YData[i] += 100;
    return pairs;
}
engine::Model ModelOf(const benchmark::State& state) {
    return {static_cast<engine::Weighting>(state.range(0)), state.range(1) == 1};
}
void ModelFit(benchmark::State& state) {
    engine::RegressionState pairs = ModelPairs(state);
    const engine::Model model = ModelOf(state);
    for (auto _ : state) {
        if (model.IsDefault())
            engine::ComputeRegression(pairs);
        else
            engine::ComputeModelRegression(pairs, model);
        benchmark::DoNotOptimize(pairs.sb);
    }
    state.counters["decided"] = model.IsDefault() || engine::ModelFitDecidedByEnclosure(pairs, model);
}
void ModelExactSums(benchmark::State& state) {
    const engine::RegressionState pairs = ModelPairs(state);
    const engine::Model model = ModelOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ModelMomentsOf(pairs, model));
}
BENCHMARK(ModelFit)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {0, 1}})
    ->ArgNames({"weighting", "origin", "wide"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ModelExactSums)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1}, {0, 1}})
    ->ArgNames({"weighting", "origin", "wide"})
    ->Unit(benchmark::kMillisecond);

// The one-pass formulas alone: the floor a certified fit is measured against.
void OnePass(benchmark::State& state, bool wide) {
    engine::RegressionState pairs = PairsState(wide);
    for (auto _ : state) {
        engine::ComputeRegressionUncertified(pairs);
        benchmark::DoNotOptimize(pairs.sb);
    }
}
void OnePassFit(benchmark::State& state) { OnePass(state, false); }
BENCHMARK(OnePassFit);
void OnePassFitWideData(benchmark::State& state) { OnePass(state, true); }
BENCHMARK(OnePassFitWideData);

// The data families of the exact-digit check, 1000 pairs each, 32 sets a
// family: the certified fit against the one-pass formulas alone, and the
// share of fits the filter leaves to the exact path.
const char* const Families[] = {"line_with_noise", "timestamps", "perfect_line", "duplicates",
                                "nearly_constant_y", "wide_exponents", "subnormal", "any_magnitude"};
std::vector<engine::RegressionState> FamilySets(int family) {
    std::vector<engine::RegressionState> sets(32);
    std::uint64_t seed = 0x243F6A8885A308D3u + static_cast<std::uint64_t>(family);
    const auto uniform = [&seed] {  // in [0, 1)
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (engine::RegressionState& set : sets) {
        set.PairCount = engine::MaxPairs;
        const double scaleX = std::pow(10.0, std::floor(uniform() * 290) - 145);
        const double scaleY = std::pow(10.0, std::floor(uniform() * 290) - 145);
        for (int i = 1; i <= engine::MaxPairs; ++i) {
            double x = i, y = 0;
            switch (family) {
                case 0: y = std::round((2.5 * x + 1.3 + uniform() - 0.5) * 100) / 100; break;
                case 1: x = 1.7e9 + 60 * i; y = std::round((20 + 0.06 * i + 0.2 * uniform() - 0.1) * 100) / 100; break;
                case 2: x = std::round(uniform() * 10000) / 1000; y = std::round(3 * x * 1000) / 1000; break;
                case 3: x = 1 + std::floor(uniform() * 4); y = std::round((uniform() * 10 - 5) * 10) / 10; break;
                case 4: x = std::round(i) / 10; y = std::round((0.3 + (2 * uniform() - 1) * 1e-9) * 1e12) / 1e12; break;
                case 5: x = (uniform() < 0.5 ? -1 : 1) * std::pow(10.0, uniform() * 300 - 150); y = x * (1.5 + uniform()); break;
                case 6: x = i * (1 + std::floor(uniform() * 1000)) * 5e-324;
                        y = (2 * i + std::floor(uniform() * 7) - 3) * (1 + std::floor(uniform() * 1000)) * 5e-324; break;
                default: x = (i + uniform()) * scaleX; y = (1.5 * i + 0.6 * uniform() - 0.3) * scaleY; break;
            }
            set.XData[i] = x;
            set.YData[i] = y;
        }
    }
    return sets;
}
void FamilyFit(benchmark::State& state, bool certified) {
    std::vector<engine::RegressionState> sets = FamilySets(static_cast<int>(state.range(0)));
    int exact = 0, fits = 0;
    for (auto _ : state)
        for (engine::RegressionState& set : sets) {
            try {
                if (certified) {
                    std::optional<engine::ExactMoments> moments;
                    engine::ComputeRegression(set, moments);
                    exact += moments.has_value();
                } else {
                    engine::ComputeRegressionUncertified(set);
                }
                ++fits;
            } catch (const engine::Exception&) {  // no slope, constant y: as often as the family has them
            }
            benchmark::DoNotOptimize(set.sb);
        }
    state.SetLabel(Families[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sets.size()));
    if (certified) state.counters["exact_share"] = fits ? static_cast<double>(exact) / fits : 0;
}
void CertifiedFamilyFit(benchmark::State& state) { FamilyFit(state, true); }
void OnePassFamilyFit(benchmark::State& state) { FamilyFit(state, false); }
BENCHMARK(CertifiedFamilyFit)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(OnePassFamilyFit)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void EngineFit(benchmark::State& state) { Fit(state, false); }
BENCHMARK(EngineFit);
void ExactPartOfFit(benchmark::State& state) { ExactPart(state, false); }
BENCHMARK(ExactPartOfFit);
void EngineFitWideData(benchmark::State& state) { Fit(state, true); }
BENCHMARK(EngineFitWideData);
void ExactPartWideData(benchmark::State& state) { ExactPart(state, true); }
BENCHMARK(ExactPartWideData);

void GslFit(benchmark::State& state) {
    const NoisyPairs& pairs = Pairs();
    double c0, c1, cov00, cov01, cov11, sumsq;
    for (auto _ : state) {
        gsl_fit_linear(pairs.x.data(), 1, pairs.y.data(), 1, pairs.x.size(), &c0, &c1, &cov00, &cov01, &cov11,
                       &sumsq);
        benchmark::DoNotOptimize(sumsq);
    }
}
BENCHMARK(GslFit);

// The engine's decimal separator is one setting of the process: a benchmark
// that reads or writes number texts sets the one it needs for its own run
// and gives the previous one back, whatever order the runs come in.
class SeparatorForThisRun {
public:
    explicit SeparatorForThisRun(const char* separator) : previous_(engine::DecimalSeparator()) {
        engine::SetDecimalSeparator(separator);
    }
    ~SeparatorForThisRun() { engine::SetDecimalSeparator(previous_); }
    SeparatorForThisRun(const SeparatorForThisRun&) = delete;
    SeparatorForThisRun& operator=(const SeparatorForThisRun&) = delete;

private:
    std::string previous_;
};

void LoadPairsPerPair(benchmark::State& state) {
    const SeparatorForThisRun comma(",");
    std::vector<std::string> texts;
    for (int i = 1; i <= engine::MaxPairs; ++i) {
        texts.push_back(engine::FormatScientific(Pairs().x[static_cast<std::size_t>(i - 1)]));
        texts.push_back(engine::FormatScientific(Pairs().y[static_cast<std::size_t>(i - 1)]));
    }
    engine::RegressionState pairs;
    pairs.PairCount = engine::MaxPairs;
    for (auto _ : state) {
        engine::LoadPairs(pairs, [&](int column, int row) -> const std::string& {
            return texts[static_cast<std::size_t>(2 * (row - 1) + column)];
        });
        benchmark::DoNotOptimize(pairs.YData[engine::MaxPairs]);
    }
    state.SetItemsProcessed(state.iterations() * engine::MaxPairs);
}
BENCHMARK(LoadPairsPerPair);

void BuildResultViewPerPair(benchmark::State& state) {
    engine::RegressionState pairs = PairsState();
    engine::ComputeRegression(pairs);
    for (auto _ : state) benchmark::DoNotOptimize(engine::BuildResultView(pairs));
    state.SetItemsProcessed(state.iterations() * engine::MaxPairs);
}
BENCHMARK(BuildResultViewPerPair);

// The statistics window's figures of the 1000 pairs: those of the fit (the
// residuals exact, the t quantile kept after the first), and one question
// each way.
// The t quantile at degrees of freedom it has not met: what the first
// opening of the statistics window at a new n waits for. Each iteration
// takes freedoms not asked before, from those of a few pairs on.
void FirstTQuantile(benchmark::State& state) {
    const engine::working_precision::WorkingPrecision precision;
    static int freedom = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::working_precision::TQuantile(*regression_distributions(), ++freedom, 0.95));
}
BENCHMARK(FirstTQuantile)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

void FitIntervals(benchmark::State& state) {
    engine::RegressionState pairs = PairsState();
    engine::ExactMoments moments;
    engine::ComputeRegression(pairs, moments);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ComputeFitIntervals(*regression_distributions(), pairs, moments, 0.95));
}
BENCHMARK(FitIntervals)->Unit(benchmark::kMillisecond);

void QuestionIntervals(benchmark::State& state) {
    const SeparatorForThisRun point(".");
    engine::RegressionState pairs = PairsState();
    engine::ExactMoments moments;
    engine::ComputeRegression(pairs, moments);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::ComputeQuestionIntervals(*regression_distributions(), moments, 0.95, "123.25", "150"));
}
BENCHMARK(QuestionIntervals)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"engine_fit_vs_gsl", "EngineFit", "GslFit"},
                                 {"certified_fit_vs_one_pass", "EngineFit", "OnePassFit"},
                                 {"one_pass_vs_gsl", "OnePassFit", "GslFit"},
                                 {"wide_data_fit_vs_one_pass", "EngineFitWideData", "OnePassFitWideData"},
                                 {"exact_path_vs_certified_fit", "ExactPartOfFit", "EngineFit"},
                                 {"wide_data_fit_vs_gsl", "EngineFitWideData", "GslFit"},
                                 {"wide_data_exact_path_vs_certified_fit", "ExactPartWideData", "EngineFitWideData"}});
}
