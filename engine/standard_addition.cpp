#include "standard_addition.h"

#include <set>

#include "exact_decimal.h"
#include "exact_line.h"
#include "interval_figure.h"
#include "number_text.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

std::string WithUnit(std::string text, const std::string& unit) {
    return unit.empty() ? text : text + " " + unit;
}

struct Factor {
    const char* name;  // as the refusal names it
    const std::string* text;
    bool divides;
};

}  // namespace

StandardAdditionFigures ComputeStandardAddition(const Distributions& distribution, const RegressionState& state,
                                                const ExactMoments& moments, const StandardAdditionSettings& settings) {
    // The factors first: a text that is no number stops before any figure.
    std::optional<mpq_class> factor;
    for (const Factor& f : {Factor{"Die Konzentration des Standards", &settings.standardConcentration, false},
                            Factor{"Das Volumen des Aliquots", &settings.aliquotVolume, true},
                            Factor{"Das Volumen der Probelösung", &settings.solutionVolume, false},
                            Factor{"Die Einwaage", &settings.sampleMass, true}}) {
        if (f.text->empty()) continue;
        const mpq_class value = ParseNumberExactly(*f.text).exact.Value();
        if (value <= 0) throw Exception(std::string(f.name) + " muss größer als 0 sein.");
        factor = factor.value_or(1) * (f.divides ? 1 / value : value);
    }

    const WorkingPrecision precision;
    const ExactLine line = LineOf(moments);
    const int n = moments.n, freedom = n - 2;
    const Real t = TQuantile(distribution, freedom, 1 - settings.alpha);
    StandardAdditionFigures figures;
    const std::string tName =
        "t(" + std::to_string(freedom) + "; " + FormatShortest(100 - settings.alpha * 50) + " %)";
    const std::string contentName = "Gehalt in der Probe";

    std::set<double> levels;
    double highest = state.XData[1];
    for (int i = 1; i <= n; ++i) {
        levels.insert(state.XData[i]);
        highest = std::max(highest, state.XData[i]);
    }
    if (levels.size() < 3)
        figures.warnings.push_back("Weniger als drei Zugabestufen: Ob die Gerade linear ist, lässt sich nicht prüfen; "
                                   "die Norm verlangt mindestens drei Zugaben.");

    if (line.a == 0) {
        const std::string flat = "nicht bestimmbar: die Steigung ist 0";
        figures.rows = {{"Gehalt in der Messlösung x_E", flat},
                        {"Standardabweichung s_xE", flat},
                        {tName, Text(t)},
                        {"Vertrauensbereich (linearisiert)", flat},
                        {"Vertrauensbereich (exakt, Fieller)", flat}};
        if (factor) figures.rows.push_back({contentName, flat});
        return figures;
    }

    const mpq_class content = line.b / line.a;
    const Real a = ToReal(line.a), meanX = ToReal(line.meanX), meanY = ToReal(line.meanY), qx = ToReal(line.sxx);
    const Real sy = sqrt(ToReal(line.sse) / freedom);
    const Real estimate = ToReal(content);
    const Real sxe = sy / abs(a) * sqrt(Real(1) / n + meanY * meanY / (a * a * qx));
    const Real half = t * sxe;

    // Fieller: with θ = b/a, b − θ·a = ȳ + a·d for d = −θ − x̄, so the θ
    // asked for are −x̄ − d for the d with
    //   A·d² + 2·a·ȳ·d + ȳ² − t²·s_y²/n ≤ 0,   A = a² − t²·s_y²/Qx,
    // between the roots d = (−a·ȳ ∓ t·s_y·√(ȳ²/Qx + A/n)) / A where A > 0
    // (the slope is significant at the level); otherwise unbounded.
    const Real ts = t * sy;
    const Real A = a * a - ts * ts / qx;
    std::optional<std::pair<Real, Real>> exact;
    if (A > 0) {
        const Real root = ts * sqrt(meanY * meanY / qx + A / n);
        exact = std::pair{-meanX + (a * meanY - root) / A, -meanX + (a * meanY + root) / A};
    }
    const auto ends = [&](const Real& scale) {
        return exact ? Ends(exact->first * scale, exact->second * scale) : std::string(UnboundedSet);
    };

    figures.rows = {
        {"Gehalt in der Messlösung x_E", WithUnit(Text(estimate), settings.xUnit)},
        {"Standardabweichung s_xE", WithUnit(Text(sxe), settings.xUnit)},
        {tName, Text(t)},
        {"Vertrauensbereich (linearisiert)", WithUnit(Text(estimate) + " ± " + Text(half), settings.xUnit)},
        {"Vertrauensbereich (exakt, Fieller)", WithUnit(ends(1), settings.xUnit)},
    };
    if (factor) {
        const Real scale = ToReal(*factor);
        figures.rows.insert(figures.rows.end(),
                            {{contentName, WithUnit(Text(ToReal(content * *factor)), settings.contentUnit)},
                             {contentName + ": Vertrauensbereich (linearisiert)",
                              WithUnit(Text(ToReal(content * *factor)) + " ± " + Text(half * scale),
                                       settings.contentUnit)},
                             {contentName + ": Vertrauensbereich (exakt, Fieller)",
                              WithUnit(ends(scale), settings.contentUnit)}});
    }
    if (content < 0)
        figures.warnings.push_back("Der Achsenabschnitt hat nicht das Vorzeichen der Steigung: Die Gerade schneidet "
                                   "die x-Achse rechts von 0, ein positiver Gehalt ergibt sich nicht.");
    else if (mpq_class(highest) < content)
        figures.warnings.push_back("Die höchste Zugabe ist kleiner als der geschätzte Gehalt x_E: Die Extrapolation "
                                   "reicht weiter als der Bereich der Zugaben; die Norm empfiehlt Zugaben bis zum "
                                   "Zwei- bis Dreifachen des Gehalts.");
    return figures;
}

}  // namespace engine
