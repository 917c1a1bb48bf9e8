#!/usr/bin/python3
"""The calibration's figures (calibration_driver) against exact references:
the line in Python's fractions, Student's t in mpmath at 60 digits, each
figure formatted by the display's rule. DIN 32645's worked example and
seeded calibrations (standards in replicates, noisy responses, some bent,
some with blanks) at every α, k and m, with the lack-of-fit and the
variance-homogeneity tests.

Mandel's test: the quadratic fit in fractions, F(1, n−3; 99 %) as the
square of t(n−3) at 99 % two-sided. ISO 11843-2's δ: the non-central t's
distribution function integrated over the χ² density by mpmath's quadrature,
its root found by mpmath. Grubbs' critical value from t at 1 − α/(2n),
ISO 8466-1:2021's slopes and ratios in fractions.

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


def number(value):
    """A binary64 as the program names a standard: its shortest decimal."""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def upper_t(freedom, tail):
    """The t with P(T > t) = tail, bracketed and refined."""
    upper = lambda t: mpmath.betainc(mpmath.mpf(freedom) / 2, 0.5, 0, freedom / (freedom + t * t),
                                     regularized=True) / 2 - tail
    high = mpmath.mpf(2)
    while upper(high) > 0:
        high *= 2
    return mpmath.findroot(upper, (high / 2 if high > 2 else mpmath.mpf(0), high), solver="anderson")


DELTAS = {}


def detection_capability(freedom, alpha):
    """δ with P(T'(ν, δ) ≤ t(ν; 1 − α)) = α: T' = (Z + δ)/√(V/ν), V ~ χ²(ν)."""
    key = (freedom, alpha)
    if key not in DELTAS:
        with mpmath.workdps(20):
            t = upper_t(freedom, mpmath.mpf(round(alpha * 1000)) / 1000)
            nu = mpmath.mpf(freedom)
            density = lambda v: mpmath.exp((nu / 2 - 1) * mpmath.log(v) - v / 2 - nu / 2 * mpmath.log(2)
                                           - mpmath.loggamma(nu / 2))
            cdf = lambda d: mpmath.quad(lambda v: mpmath.ncdf(t * mpmath.sqrt(v / nu) - d) * density(v),
                                        [0, nu, 4 * nu, mpmath.inf])
            DELTAS[key] = mpmath.findroot(lambda d: cdf(d) - mpmath.mpf(round(alpha * 1000)) / 1000, 2 * t)
    return DELTAS[key]


def grubbs_rows(name, values, texts, alpha):
    n = len(values)
    var = variance(values)
    if var == 0:
        return ["nicht prüfbar: alle Werte gleich"]
    mean = sum(values) / n
    far = max(range(n), key=lambda i: (abs(values[i] - mean), -i))
    g = mpmath.mpf(abs(values[far] - mean).numerator) / abs(values[far] - mean).denominator / mpmath.sqrt(
        mpmath.mpf(var.numerator) / var.denominator)
    t = upper_t(n - 2, mpmath.mpf(round(alpha * 1000)) / 1000 / (2 * n))
    critical = (mpmath.mpf(n - 1) / mpmath.sqrt(n)) * mpmath.sqrt(t * t / (n - 2 + t * t))
    verdict = texts[far] + " ist ein Ausreißer" if g > critical else \
        "kein Ausreißer (am weitesten vom Mittel: %s)" % texts[far]
    return [text(g), text(critical), verdict]


def linearity_rows(pairs):
    levels = {}
    for x, y in pairs:
        levels.setdefault(x, []).append(Fraction(y))
    xs = sorted(levels)
    means = [(x, sum(levels[x]) / len(levels[x])) for x in xs]
    rows = []

    def check(values):
        if len(values) < 2:
            return ["nicht prüfbar: zu wenige Stufen"]
        v = sorted(q for _, q in values)
        m = len(v) // 2
        median = v[m] if len(v) % 2 else (v[m - 1] + v[m]) / 2
        outside = [label for label, q in values if abs(q - median) > Fraction(1, 10) * abs(median)]
        return [text(mpmath.mpf(median.numerator) / median.denominator),
                "außerhalb ±10 %: " + ", ".join(outside) if outside else "alle im Band ±10 %"]
    slopes = [("x = %s bis %s" % (number(a), number(b)), (mb - ma) / (Fraction(b) - Fraction(a)))
              for (a, ma), (b, mb) in zip(means, means[1:])]
    ratios = [("x = %s" % number(x), mx / Fraction(x)) for x, mx in means if x > 0]
    return check(slopes) + check(ratios), levels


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
    x_bg = (-B + mpmath.sqrt(B * B - 4 * A * C)) / (2 * A) if A > 0 else None
    quantification = text(x_bg) if A > 0 else "nicht bestimmbar"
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
        rows += [str(len(values)), text(f(sum(values) / len(values))), text(s_l)]
        rows.append(text(s_l / abs(f(a)) * t_l * mpmath.sqrt(mpmath.mpf(1) / m + mpmath.mpf(1) / len(values))))
    spread = mpmath.sqrt(base + f(mx * mx / sxx))
    b = my - a * mx
    delta = detection_capability(n - 2, alpha)
    lowest, highest = min(xs), max(xs)
    if x_bg is None:
        working = "nicht bestimmbar"
    else:
        floor = max(f(lowest), x_bg)
        working = "leer: x_BG liegt über dem höchsten Standard" if floor > f(highest) else \
            "[%s; %s]" % (text(floor), text(f(highest)))
    rows += [text(2 * detection), quantification, text(f(b) + sy * one_sided * spread), text(delta),
             text(delta * sx0 * spread), working]
    estimate = f(mx + (y - my) / a)
    u = half / two_sided
    if estimate < detection:
        reported = "nicht nachgewiesen (< x_NG)"
    elif x_bg is None or estimate < x_bg:
        reported = "nachgewiesen, nicht bestimmbar (< x_BG)"
    else:
        reported = "%s ± %s" % (text(estimate), text(half))
        if estimate < max(f(lowest), x_bg) or estimate > f(highest):
            reported += " (außerhalb des Arbeitsbereichs)"
    rows += ["%s ± %s" % (text(estimate), text(half)), text(u), text(2 * u), reported]
    sse1 = syy - sxy * sxy / sxx
    sse2 = quadratic_residuals(xs, ys)
    F = t_quantile(n - 3, 0.99) ** 2  # F(1, d) is T² with d degrees of freedom
    pw = f(sse1 - sse2) / (f(sse2) / (n - 3))
    verdict = "linear" if pw <= F else "nicht linear: eine quadratische Kalibrierfunktion passt signifikant besser"
    linearity, levels = linearity_rows(pairs)
    rows += [text(pw), text(F), verdict] + replicate_rows(pairs, sse1) + linearity
    if len(blanks) >= 3:
        rows += grubbs_rows("Leerwerte", [Fraction(v) for v in blanks], blanks, alpha)
    for x in sorted(levels):
        if len(levels[x]) >= 3:
            rows += grubbs_rows("x", levels[x], [number(v) for v in levels[x]], alpha)
    return rows + [text(g, 3)]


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
