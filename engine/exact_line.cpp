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

// With the moments in the sums' units: a = Z/X, Sxx = X/n, SSE = D/(n·X).
ExactLine LineOf(const ExactMoments& moments) {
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
