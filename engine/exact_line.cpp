#include "exact_line.h"

namespace engine {

mpq_class Scaled(const mpz_class& value, long exponent) {
    mpq_class scaled(value);
    if (exponent >= 0)
        mpq_mul_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
    else
        mpq_div_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
    return scaled;
}

namespace {

// Under another model, from the weighted sums with the weights' scale κ =
// 2^exponent/denominator: with intercept a = Z/X, x̄ = Sx/W, Sxx = κ·X/W,
// SSE = κ·D/(W·X); through the origin a = Sxy/Sxx, x̄ = ȳ = 0 (so that
// ŷ = a·x), Sxx = κ·Σw'x², SSE = κ·D/Σw'x².
ExactLine WeightedLineOf(const ExactMoments& moments) {
    const WeightedSums& w = moments.weighted;
    const long ux = moments.sums.xUnit, uy = moments.sums.yUnit;
    const mpq_class scale = Scaled(1, w.exponent) / mpq_class(w.denominator);
    ExactLine line;
    line.a = Scaled(moments.Z, uy - ux) / mpq_class(moments.X);
    if (moments.model.throughOrigin) {
        line.sxx = Scaled(moments.X, 2 * ux) * scale;
        line.sse = Scaled(moments.D, 2 * uy) * scale / mpq_class(moments.X);
        return line;
    }
    line.meanX = Scaled(w.x, ux) / mpq_class(w.w);
    line.meanY = Scaled(w.y, uy) / mpq_class(w.w);
    line.b = line.meanY - line.a * line.meanX;
    line.sxx = Scaled(moments.X, 2 * ux) * scale / mpq_class(w.w);
    line.sse = Scaled(moments.D, 2 * uy) * scale / mpq_class(w.w * moments.X);
    return line;
}

}  // namespace

// With the moments in the sums' units: a = Z/X, Sxx = X/n, SSE = D/(n·X).
ExactLine LineOf(const ExactMoments& moments) {
    if (!moments.model.IsDefault()) return WeightedLineOf(moments);
    const ExactSums& s = moments.sums;
    const mpz_class n = moments.n;
    ExactLine line;
    line.a = Scaled(moments.Z, s.yUnit - s.xUnit) / mpq_class(moments.X);
    line.meanX = Scaled(s.x, s.xUnit) / mpq_class(n);
    line.meanY = Scaled(s.y, s.yUnit) / mpq_class(n);
    line.b = line.meanY - line.a * line.meanX;
    line.sxx = Scaled(moments.X, 2 * s.xUnit) / mpq_class(n);
    line.sse = Scaled(moments.D, 2 * s.yUnit) / mpq_class(n * moments.X);
    return line;
}

}  // namespace engine
