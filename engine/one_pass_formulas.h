#pragma once
// The classic one-pass formulas after the sums and means, each in extended
// precision from the stored values it uses: the one definition that the fit,
// its filter and the floor of the bench all evaluate, so that their bits
// agree by construction.

#include "numeric_environment.h"
#include "regression_state.h"

namespace engine::one_pass {

using Extended = long double;

// The means as stored, and the centred moments formed from them.
struct Means {
    Extended mx, my, mxy, mxx, myy, count;
    Extended covariance;  // mean(xy) − x̄·ȳ
    Extended dx;          // mean(x²) − x̄²
    Extended dy;          // mean(y²) − ȳ²
};
inline Means MeansOf(const RegressionState& state) {
    Means m{state.SumX, state.SumY, state.SumXY, state.SumXX, state.SumYY, static_cast<Extended>(state.PairCount),
            0, 0, 0};
    m.covariance = m.mxy - m.mx * m.my;
    m.dx = m.mxx - m.mx * m.mx;
    m.dy = m.myy - m.my * m.my;
    return m;
}

// a = (mean(xy) − x̄·ȳ) / (mean(x²) − x̄²)
inline Extended Slope(const Means& m) { return Divide(m.covariance, m.dx); }
// b = ȳ − a·x̄, with the a stored
inline Extended Intercept(const Means& m, double a) { return m.my - a * m.mx; }
// rr = c² / ((mean(x²) − x̄²)·(mean(y²) − ȳ²)), c the covariance
inline Extended Determination(const Means& m) { return Divide(m.covariance * m.covariance, m.dx * m.dy); }
// Qx = n·mean(x²) − x̄²·n, and likewise Qy and Qxy
inline Extended Qx(const Means& m) { return m.count * m.mxx - (m.mx * m.mx) * m.count; }
inline Extended Qy(const Means& m) { return m.count * m.myy - (m.my * m.my) * m.count; }
inline Extended Qxy(const Means& m) { return m.count * m.mxy - (m.mx * m.my) * m.count; }
// syx = √((Qy − Qxy²/Qx) / (n − 2)), with Qx, Qy and Qxy stored
inline Extended StandardError(double qx, double qy, double qxy, int n) {
    const Extended xy = qxy, y = qy;
    return SquareRoot(Divide(y - Divide(xy * xy, qx), static_cast<Extended>(n - 2)));
}
// sa = syx / √Qx
inline Extended SlopeError(double syx, double qx) { return Divide(syx, SquareRoot(qx)); }
// sb = √mean(x²) · sa
inline Extended InterceptError(double meanXX, double sa) { return SquareRoot(meanXX) * sa; }

}  // namespace engine::one_pass
