#include "distributions.h"

#include <boost/multiprecision/mpfr.hpp>

namespace {

// Boost.Math warms some of its functions up as the library loads (zeta(5)
// among them), at the default precision of the type. Before those run, the
// default is made as small as MPFR allows, so that the warm-up costs next to
// nothing; every call below works at the precision of its result.
const bool SmallPrecisionAtStart = (boost::multiprecision::mpfr_float::default_precision(2), true);

}  // namespace

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

namespace {

// The precision is set for each call, not fixed in the type: Boost.Math then
// skips the tables a fixed-precision type fills as it loads.
using Real = boost::multiprecision::mpfr_float;

// The default precision for one call: that of its result, in decimal digits
// as Boost counts them (so that the bits are the result's again), and the one
// before it back.
class ResultPrecision {
public:
    explicit ResultPrecision(mpfr_srcptr result) : saved_(Real::default_precision()) {
        Real::default_precision(static_cast<unsigned>(mpfr_get_prec(result) * 301L / 1000L));
    }
    ~ResultPrecision() { Real::default_precision(saved_); }
    ResultPrecision(const ResultPrecision&) = delete;
    ResultPrecision& operator=(const ResultPrecision&) = delete;

private:
    unsigned saved_;
};

Real FromMpfr(mpfr_srcptr value) {
    Real real;
    mpfr_set(real.backend().data(), value, MPFR_RNDN);
    return real;
}

void UpperQuantile(mpfr_ptr out, long freedom, mpfr_srcptr tail) {
    const ResultPrecision precision(out);
    const boost::math::students_t_distribution<Real> t(static_cast<Real>(freedom));
    const Real quantile = boost::math::quantile(boost::math::complement(t, FromMpfr(tail)));
    mpfr_set(out, quantile.backend().data(), MPFR_RNDN);
}

void UpperTail(mpfr_ptr out, long freedom, mpfr_srcptr value) {
    const ResultPrecision precision(out);
    const boost::math::students_t_distribution<Real> t(static_cast<Real>(freedom));
    const Real tail = boost::math::cdf(boost::math::complement(t, FromMpfr(value)));
    mpfr_set(out, tail.backend().data(), MPFR_RNDN);
}

void FUpperQuantile(mpfr_ptr out, long d1, long d2, mpfr_srcptr tail) {
    const ResultPrecision precision(out);
    const boost::math::fisher_f_distribution<Real> f(static_cast<Real>(d1), static_cast<Real>(d2));
    const Real quantile = boost::math::quantile(boost::math::complement(f, FromMpfr(tail)));
    mpfr_set(out, quantile.backend().data(), MPFR_RNDN);
}

void FUpperTail(mpfr_ptr out, long d1, long d2, mpfr_srcptr value) {
    const ResultPrecision precision(out);
    const boost::math::fisher_f_distribution<Real> f(static_cast<Real>(d1), static_cast<Real>(d2));
    const Real tail = boost::math::cdf(boost::math::complement(f, FromMpfr(value)));
    mpfr_set(out, tail.backend().data(), MPFR_RNDN);
}

void NormalQuantile(mpfr_ptr out, mpfr_srcptr p) {
    const ResultPrecision precision(out);
    const boost::math::normal_distribution<Real> normal;
    const Real quantile = boost::math::quantile(normal, FromMpfr(p));
    mpfr_set(out, quantile.backend().data(), MPFR_RNDN);
}

void NonCentralTCdf(mpfr_ptr out, long freedom, mpfr_srcptr delta, mpfr_srcptr t) {
    const ResultPrecision precision(out);
    const boost::math::non_central_t_distribution<Real> distribution(static_cast<Real>(freedom), FromMpfr(delta));
    const Real p = boost::math::cdf(distribution, FromMpfr(t));
    mpfr_set(out, p.backend().data(), MPFR_RNDN);
}

double PlotNormalQuantile(double p) { return boost::math::quantile(boost::math::normal_distribution<double>(), p); }

const engine::Distributions Distribution{UpperQuantile, UpperTail,      FUpperQuantile,    FUpperTail,
                                         NormalQuantile, NonCentralTCdf, PlotNormalQuantile};

}  // namespace

extern "C" const engine::Distributions* regression_distributions() { return &Distribution; }
