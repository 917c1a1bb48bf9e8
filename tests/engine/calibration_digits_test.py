#!/usr/bin/python3
"""The calibration's figures (calibration_driver) against exact references:
the line in Python's fractions, Student's t in mpmath at 60 digits, each
figure formatted by the display's rule. DIN 32645's worked example and
seeded calibrations (standards in replicates, noisy responses, some bent,
some with blanks) at every α, k and m, with the lack-of-fit and the
variance-homogeneity tests.

Mandel's test: the quadratic fit in fractions, F(1, n−3; 99 %) as the
square of t(n−3) at 99 % two-sided.

usage: calibration_digits_test.py CALIBRATION_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

from exact_texts import exact_line, round_half_up
from interval_digits_test import exact, t_quantile, text

DIN = [(0.05 * i, float(y)) for i, y in
       zip(range(1, 11), [3060, 3522, 3707, 4280, 5058, 5510, 5703, 6205, 7156, 7178])]


def percent(value):
    """|V_x0|: six decimals by the display's rule (18 digits, then half away
    from zero) from 1 % on, the scientific form below."""
    value = abs(value)
    if 0 < value < 1:
        return text(value) + " %"
    e = exact(value)
    digits = Fraction(mpmath.nstr(abs(value), 18, strip_zeros=False, min_fixed=mpmath.inf, max_fixed=-mpmath.inf))
    units = round_half_up(digits * 10 ** 6)
    return "%s%d.%06d %%" % ("-" if e < 0 and units else "", units // 10 ** 6, units % 10 ** 6)


def quadratic_residuals(xs, ys):
    """The exact residual sum of the least-squares quadratic, by Cramer's rule."""
    S = [sum(x ** k for x in xs) for k in range(5)]
    T = [sum(x ** k * y for x, y in zip(xs, ys)) for k in range(3)]
    M = [[S[i + j] for j in range(3)] for i in range(3)]

    def det(m):
        return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
    D = det(M)
    c = [det([[T[i] if j == col else M[i][j] for j in range(3)] for i in range(3)]) / D for col in range(3)]
    return sum(y * y for y in ys) - sum(ci * ti for ci, ti in zip(c, T))


def f_tail(d1, d2, value):
    """P(F > value) for Fisher's F with (d1, d2) degrees of freedom."""
    return mpmath.betainc(mpmath.mpf(d2) / 2, mpmath.mpf(d1) / 2, 0, d2 / (d2 + d1 * value), regularized=True)


def f_quantile(d1, d2, tail):
    """The f with P(F > f) = tail, bracketed and refined."""
    low, high = mpmath.mpf("1e-3"), mpmath.mpf(10)
    while f_tail(d1, d2, high) > tail:
        high *= 10
    return mpmath.findroot(lambda q: f_tail(d1, d2, q) - tail, (low, high), solver="anderson")


def variance(values):
    mean = sum(values) / len(values)
    return sum((v - mean) ** 2 for v in values) / (len(values) - 1)


def replicate_rows(pairs, sse1):
    groups = {}
    for x, y in pairs:
        groups.setdefault(x, []).append(Fraction(y))
    n, c = len(pairs), len(groups)
    if c == n:
        return ["keine Wiederholmessungen"] * 5
    rows = []
    pure = sum(variance(ys) * (len(ys) - 1) for ys in groups.values() if len(ys) > 1)
    fq = lambda q: mpmath.mpf(q.numerator) / q.denominator
    if c < 3:
        rows.append("nicht prüfbar: weniger als drei verschiedene x")
    elif pure == 0:
        rows.append("Anpassungsmangel: die Wiederholungen streuen nicht, die Gerade verfehlt sie")
    else:
        F = (fq(sse1 - pure) / (c - 2)) / (fq(pure) / (n - c))
        p = f_tail(c - 2, n - c, F)
        rows += [text(F), text(p), "Anpassungsmangel: die Gerade beschreibt die Mittelwerte nicht" if p < 0.01
                 else "kein Anpassungsmangel"]
    low, high = groups[min(groups)], groups[max(groups)]
    if len(low) < 2 or len(high) < 2:
        return rows + ["nicht prüfbar: am kleinsten und am größten x je mindestens zwei Messungen nötig"]
    vl, vh = variance(low), variance(high)
    if vl == 0 or vh == 0:
        return rows + ["nicht prüfbar: eine der Varianzen ist 0"]
    big, small = (high, low) if vh >= vl else (low, high)
    pw = fq(max(vl, vh) / min(vl, vh))
    F = f_quantile(len(big) - 1, len(small) - 1, mpmath.mpf(1) / 100)
    return rows + [text(pw), text(F), "Varianzen homogen" if pw <= F
                   else "Varianzen inhomogen: eine gewichtete Kalibrierung erwägen"]


def expected(alpha, k, m, blanks, pairs, y_text):
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    f = lambda q: mpmath.mpf(q.numerator) / q.denominator
    a = sxy / sxx
    sy = mpmath.sqrt(f((syy - sxy * sxy / sxx) / (n - 2)))
    sx0 = sy / abs(f(a))
    one_sided = t_quantile(n - 2, 1 - 2 * alpha)
    two_sided = t_quantile(n - 2, 1 - alpha)
    base = mpmath.mpf(1) / m + mpmath.mpf(1) / n
    detection = sx0 * one_sided * mpmath.sqrt(base + f(mx * mx / sxx))
    K = k * sx0 * two_sided
    A = 1 - K * K / f(sxx)
    B = 2 * K * K * f(mx) / f(sxx)
    C = -K * K * (base + f(mx * mx / sxx))
    quantification = text((-B + mpmath.sqrt(B * B - 4 * A * C)) / (2 * A)) if A > 0 else "nicht bestimmbar"
    y = Fraction(y_text)
    c = f(y - my)
    half = sx0 * two_sided * mpmath.sqrt(base + c * c / (f(a) ** 2 * f(sxx)))
    t_value = f(a) / (sy / mpmath.sqrt(f(sxx)))
    g = (two_sided / t_value) ** 2
    rows = [text(sy), text(sx0), percent(sx0 / f(mx) * 100), text(detection)]
    if len(blanks) >= 2:
        values = [Fraction(b) for b in blanks]
        s_l = mpmath.sqrt(f(variance(values)))
        t_l = t_quantile(len(values) - 1, 1 - 2 * alpha)
        rows.append(text(s_l / abs(f(a)) * t_l * mpmath.sqrt(mpmath.mpf(1) / m + mpmath.mpf(1) / len(values))))
    rows += [text(2 * detection), quantification, "%s ± %s" % (text(f(mx + (y - my) / a)), text(half))]
    sse1 = syy - sxy * sxy / sxx
    sse2 = quadratic_residuals(xs, ys)
    F = t_quantile(n - 3, 0.99) ** 2  # F(1, d) is T² with d degrees of freedom
    pw = f(sse1 - sse2) / (f(sse2) / (n - 3))
    verdict = "linear" if pw <= F else "nicht linear: eine quadratische Kalibrierfunktion passt signifikant besser"
    return rows + [text(pw), text(F), verdict] + replicate_rows(pairs, sse1) + [text(g, 3)]


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 44)
    cases = [(0.01, 3, 1, [], DIN, "3500")]
    for _ in range(60):
        n = rng.randint(4, 30)
        standards = sorted(rng.sample([0.1, 0.2, 0.5, 1, 2, 4, 5, 8, 10, 15, 20, 25], rng.randint(3, 8)))
        slope, blank = rng.uniform(0.1, 900), rng.uniform(-5, 50)
        curve = rng.choice([0, 0, 0.02])  # some responses that bend, for "nicht linear"
        pairs = [(float(x), round(blank + slope * x * (1 + curve * x + rng.gauss(0, 0.04)), 3))
                 for x in [standards[i % len(standards)] for i in range(n)]]
        y_text = "%.3f" % (blank + slope * rng.uniform(0, 20))
        blanks = ["%.3f" % (blank + rng.gauss(0, 0.5)) for _ in range(rng.choice([0, 0, 2, 5, 10]))]
        cases.append((rng.choice([0.01, 0.05, 0.001]), rng.choice([2, 3, 4]), rng.choice([1, 2, 3, 10]), blanks, pairs,
                      y_text))
    text_in = "".join("%r %r %d %d %s %d %s %s\n" % (alpha, float(k), m, len(b), " ".join(b), len(p),
                                                     " ".join("%s %s" % (x.hex(), y.hex()) for x, y in p), yt)
                      for alpha, k, m, b, p, yt in cases)
    shown = subprocess.run([driver], input=text_in, capture_output=True, text=True, check=True).stdout.splitlines()
    wrong = 0
    for case, line in zip(cases, shown):
        want = expected(*case)
        if line.split("\t") != want:
            wrong += 1
            if wrong <= 5:
                print("wrong for α %s, k %s, m %s, n %d:\n shown %s\n true  %s" % (
                    case[0], case[1], case[2], len(case[4]), line.split("\t"), want))
    print("%d calibrations, %d with a wrong figure" % (len(cases), wrong))
    sys.exit(1 if wrong or len(shown) != len(cases) else 0)


if __name__ == "__main__":
    main()
