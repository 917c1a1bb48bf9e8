#include "quadratic_fit.h"

#include "exact_line.h"

namespace engine {

namespace {

mpz_class Determinant(const mpz_class m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace

// With x = X·2^ux and y = Y·2^uy, X and Y integers, the normal equations
// M·k = T, M[i][j] = ΣX^(i+j), T[i] = ΣX^i·Y, give k_j = D_j/D (D_j with
// column j replaced by T), and c_j = k_j·2^(uy − j·ux); the residual sum
// ΣY² − k·T carries 2^(2·uy).
std::optional<ExactQuadratic> FitQuadratic(const RegressionState& state, const ExactMoments& moments) {
    const long ux = moments.sums.xUnit, uy = moments.sums.yUnit;
    mpz_class S[5], T[3], yy;
    for (int i = 1; i <= moments.n; ++i) {
        const mpz_class x = InUnits(state.XData[i], ux), y = InUnits(state.YData[i], uy);
        mpz_class power = 1;
        for (int k = 0; k < 5; ++k) {
            S[k] += power;
            if (k < 3) T[k] += power * y;
            power *= x;
        }
        yy += y * y;
    }
    mpz_class M[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M[i][j] = S[i + j];
    const mpz_class D = Determinant(M);
    if (D == 0) return std::nullopt;
    mpz_class solved[3];
    mpz_class fitted = 0;  // k·T·D
    for (int column = 0; column < 3; ++column) {
        mpz_class replaced[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) replaced[i][j] = j == column ? T[i] : M[i][j];
        solved[column] = Determinant(replaced);
        fitted += solved[column] * T[column];
    }
    const auto coefficient = [&](int j) -> mpq_class {
        mpq_class k(solved[j], D);
        k.canonicalize();
        return k * Scaled(1, uy - j * ux);
    };
    mpq_class sse(yy * D - fitted, D);
    sse.canonicalize();
    return ExactQuadratic{coefficient(0), coefficient(1), coefficient(2), sse * Scaled(1, 2 * uy)};
}

}  // namespace engine
