#include "true_statistics.h"

#include "exact_rounding.h"

namespace engine {

// With the sums and moments in their units (Σx = Sx·2^ux and so on), every
// statistic is a quotient of integers, or the root of one, times a power of
// two.
TrueStatistics ComputeTrueStatistics(const ExactMoments& moments) {
    const ExactSums& s = moments.sums;
    const mpz_class &X = moments.X, &Y = moments.Y, &Z = moments.Z, &D = moments.D;
    const long ux = s.xUnit, uy = s.yUnit;
    const mpz_class n = moments.n;
    const mpz_class freedom = moments.n - 2;
    TrueStatistics t;
    t.slopeDefined = X != 0;
    if (!t.slopeDefined) return t;
    const mpz_class XX = X * X;

    t.a = RoundQuotient(Z, X, uy - ux);
    t.b = RoundQuotient(s.y * X - Z * s.x, n * X, uy);
    t.rrDefined = Y != 0;
    if (t.rrDefined) t.rr = RoundQuotient(Z * Z, X * Y, 0);
    t.Qx = RoundQuotient(X, n, 2 * ux);
    t.Qy = RoundQuotient(Y, n, 2 * uy);
    t.Qxy = RoundQuotient(Z, n, ux + uy);
    t.syx = RoundSquareRootOfQuotient(D, n * X * freedom, 2 * uy);
    t.sa = RoundSquareRootOfQuotient(D, XX * freedom, 2 * uy - 2 * ux);
    t.sb = RoundSquareRootOfQuotient(D * s.xx, XX * freedom * n, 2 * uy);
    return t;
}

}  // namespace engine
