#pragma once
// The engine's figures at the working precision: 267 bits (80 decimal
// digits) in MPFR through Boost.Multiprecision, their display texts by the
// display's own rule, and the quantiles and tails of the t distribution the
// window loads. The statistics window's intervals and the calibration's
// figures are computed with them.

#include <boost/multiprecision/mpfr.hpp>
#include <gmpxx.h>

#include <map>
#include <mutex>
#include <string>

#include "interval_figure.h"
#include "distributions/distributions.h"

namespace engine::working_precision {

// The precision is set when the figures are computed, not fixed in the type,
// as the distribution library expects.
using Real = boost::multiprecision::mpfr_float;
inline constexpr unsigned RealDigits = 80;  // 267 bits, as Boost counts them

// The working precision for one computation, and the one before it back.
class WorkingPrecision {
public:
    // Figures that are shown at RealDigits; what is only drawn needs fewer.
    explicit WorkingPrecision(unsigned digits = RealDigits) : saved_(Real::default_precision()) {
        Real::default_precision(digits);
    }
    // MPFR keeps the constants it computed (π, log 2) for later calls; they
    // are let go with the computation.
    ~WorkingPrecision() {
        Real::default_precision(saved_);
        mpfr_free_cache();
    }
    WorkingPrecision(const WorkingPrecision&) = delete;
    WorkingPrecision& operator=(const WorkingPrecision&) = delete;

private:
    unsigned saved_;
};

Real ToReal(const mpz_class& value);
Real ToReal(const mpq_class& value);

// FormatScientific's rule applied to the value itself: its decimal expansion
// to 18 digits (more where more are shown), then to the digits shown; any
// exponent MPFR holds can be written.
std::string Text(mpfr_srcptr v, int significant = 7);
std::string Text(const Real& value, int significant = 7);

// Six decimals by the same rule, for a percentage: "7,237166"; negative
// values keep their sign.
std::string FixedText(const Real& value, int decimals = 6);

// The fewest digits from 7 on at which the two ends read differently.
int DigitsToTellApart(const Real& low, const Real& high);
// "[low; high]", and the centre ± the half-width.
std::string Ends(const Real& low, const Real& high);
IntervalFigure Symmetric(const Real& centre, const Real& half);

// A value computed once per key and kept for the life of the program: a
// quantile costs Boost milliseconds, and every update asks for the same few
// again. Each call site keeps its own values.
template <class Key, class Compute>
Real KeptFor(const Key& key, Compute&& compute) {
    static std::mutex guard;
    static std::map<Key, Real> known;
    {
        const std::lock_guard lock(guard);
        if (const auto found = known.find(key); found != known.end()) return found->second;
    }
    const Real value = compute();
    const std::lock_guard lock(guard);
    known.emplace(key, value);
    return value;
}

// The two-sided quantile: P(|T| > t) = 1 − level, level a decimal of at
// most three places. Kept per distribution, freedom and level.
Real TQuantile(const Distributions& distribution, int freedom, double level);
// Fisher's F quantile with P(F > f) = 1 − level, kept likewise.
Real FQuantile(const Distributions& distribution, int d1, int d2, double level);
// P(F > value) with (d1, d2) degrees of freedom.
Real FUpperTail(const Distributions& distribution, int d1, int d2, const Real& value);
// P(T > value).
Real UpperTail(const Distributions& distribution, int freedom, const Real& value);

}  // namespace engine::working_precision
