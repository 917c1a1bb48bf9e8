#!/usr/bin/python3
"""The statistics window's figures, residuals, point diagnostics and band
under every model (interval_driver WEIGHTING ORIGIN) against exact
references: the weighted line in Python's fractions, the t distribution in
mpmath, as interval_digits_test.py does for the plain line. A new
observation's weight is that of its x (at x̂ for x from y) or of its y (at ŷ
for y at x).

usage: model_interval_test.py INTERVAL_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

from exact_texts import round_to_extended, scientific
from model_digits_test import weight, weighted_line
from interval_digits_test import UNBOUNDED, digits_to_tell_apart, ends, exact, interval, signed_fixed, t_quantile, text

MODELS = [(w, o) for w in ["none", "1/x", "1/x2", "1/y", "1/y2"] for o in (0, 1)]


def expected(weighting, origin, level, pairs, x_text, y_text):
    f = lambda q: mpmath.mpf(q.numerator) / q.denominator
    n = len(pairs)
    xs, ys, sw, mx, my, sxx, sxy, syy, a, sse = weighted_line(weighting, origin, pairs)
    freedom = n - (1 if origin else 2)
    reads_x = weighting[2:3] == "x"
    inverse = mpmath.mpf(0) if origin else 1 / f(sw)
    syx = mpmath.sqrt(f(sse / freedom))
    t = t_quantile(freedom, level)
    sa = syx / mpmath.sqrt(f(sxx))
    b_row = "–\t" if origin else interval(f(my - a * mx), t * syx * mpmath.sqrt(inverse + f(mx * mx / sxx)))
    if sse == 0:
        t_value = p_value = "–"
    else:
        tv = f(a) / sa
        t_value = text(tv)
        p_value = text(mpmath.betainc(freedom / 2, 0.5, 0, freedom / (freedom + tv * tv), regularized=True))
    r = f(sxy) / mpmath.sqrt(f(sxx) * f(syy))
    x = Fraction(x_text)
    fitted = f(my + a * (x - mx))
    spread = f((x - mx) ** 2 / sxx) + inverse
    w0 = weight(weighting, f(x) if reads_x else fitted)
    prediction = "–\t" if w0 is None else interval(fitted, t * syx * mpmath.sqrt(1 / mpmath.mpf(w0) + spread))
    y = Fraction(y_text)
    if a == 0:
        x_row = "-\t-"
    else:
        c = f(y - my)
        ts = t * syx
        A = f(a) ** 2 - ts * ts / f(sxx)
        estimate = f(mx + (y - my) / a)
        w0 = weight(weighting, estimate if reads_x else f(y))
        if w0 is None:
            x_row = "–\t"
        elif A <= 0:
            x_row = UNBOUNDED + "\t"
        else:
            root = ts * mpmath.sqrt(c * c / f(sxx) + A * (1 / mpmath.mpf(w0) + inverse))
            low, high = f(mx) + (f(a) * c - root) / A, f(mx) + (f(a) * c + root) / A
            x_row = ends(low, high) + "\tx̂ = " + text(estimate, digits_to_tell_apart(low, high))
    figures = "\t".join([text(t), interval(f(a), t * sa), b_row, t_value, p_value, signed_fixed(r),
                         interval(fitted, t * syx * mpmath.sqrt(spread)), prediction, x_row]).split("\t")
    # The diagnostics: h = w·(1/Σw + (x − x̄)²/Sxx), rstudent, Cook's D, each
    # with "*" where it draws attention.
    p = 1 if origin else 2
    s2 = sse / freedom
    residuals = []
    for xi, yi in zip(xs, ys):
        e = yi - my - a * (xi - mx)
        w = weight(weighting, xi if reads_x else yi)
        h = w * ((0 if origin else Fraction(1) / sw) + (xi - mx) ** 2 / sxx)
        squared = w * e * e
        stud = cook = "–"
        if h < 1:
            if s2 > 0:
                d = squared / (p * s2) * h / (1 - h) ** 2
                cook = text(f(d)) + ("*" if d > Fraction(4, n) else "")
            if freedom > 1:
                without = (freedom * s2 - squared / (1 - h)) / (freedom - 1)
                if without > 0:
                    t2 = squared / (without * (1 - h))
                    rstudent = mpmath.sqrt(f(t2)) * (1 if e >= 0 else -1)
                    stud = text(rstudent) + ("*" if t2 > 4 else "")
        residuals.append("%s;%s;%s;%s;%s" % (scientific(round_to_extended(my + a * (xi - mx))),
                                             scientific(round_to_extended(e)), stud,
                                             text(f(h)) + ("*" if h > Fraction(2 * p, n) else ""), cook))
    low, high = min(xs), max(xs)
    band = []
    for k in range(61):
        xk = low + (high - low) * k / 60
        centre = f(my + a * (xk - mx))
        half = t * syx * mpmath.sqrt(inverse + f((xk - mx) ** 2 / sxx))
        band.append((float(xk), float(exact(centre - half)), float(exact(centre + half))))
    return figures, residuals, band


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 33)
    wrong = total = 0
    for weighting, origin in MODELS:
        sets = []
        for _ in range(6):  # responses growing with the standards, in replicates
            n = rng.randint(3, 24)
            sets.append([(x, round(0.05 + 0.8 * x * (1 + rng.gauss(0, 0.03)), 4))
                         for x in [[0.5, 1.0, 2.0, 5.0, 10.0, 20.0][i % 6] for i in range(n)]])
        questions = [(level, pairs, "%.2f" % rng.uniform(-2, 25), "%.2f" % rng.uniform(-2, 20))
                     for pairs in sets for level in (0.95, 0.99)]
        lines = "".join("%r %d %s %s %s\n" % (level, len(p), " ".join("%s %s" % (x.hex(), y.hex()) for x, y in p),
                                              xt, yt) for level, p, xt, yt in questions)
        output = subprocess.run([driver, weighting, str(origin)], input=lines, capture_output=True, text=True,
                                check=True).stdout.splitlines()
        for (level, pairs, xt, yt), shown, residuals, band in zip(questions, output[0::3], output[1::3], output[2::3]):
            total += 1
            figures, want_residuals, want_band = expected(weighting, origin, level, pairs, xt, yt)
            got_band = [tuple(float.fromhex(v) for v in point.split(":")) for point in band.split()]
            if shown.split("\t") != figures or residuals.split() != want_residuals or got_band != want_band:
                wrong += 1
                if wrong <= 5:
                    print("wrong for %s origin=%d level %s, n %d, x %s, y %s:\n shown %s\n true  %s%s%s" % (
                        weighting, origin, level, len(pairs), xt, yt, shown.split("\t"), figures,
                        "" if residuals.split() == want_residuals else "\n residuals differ",
                        "" if got_band == want_band else "\n band differs"))
    # x from 1e-150 to 1e150: weights spanning 1e±300 under 1/x² and 1/y²,
    # one pair carrying nearly all of the residual sum, h within 1e-290 of
    # 1: the diagnostics, where the working precision cancels, against
    # fractions. (Intervals narrower than the working precision's 80
    # digits are not what these sets hold to.)
    for weighting, origin in MODELS:
        sets = [[(x, x * rng.uniform(1.8, 2.2)) for x in sorted(10 ** rng.uniform(-150, 150)
                                                                 for _ in range(rng.randint(4, 12)))]
                for _ in range(8)]
        lines = "".join("0.95 %d %s 1 1\n" % (len(p), " ".join("%s %s" % (x.hex(), y.hex()) for x, y in p))
                        for p in sets)
        output = subprocess.run([driver, weighting, str(origin)], input=lines, capture_output=True, text=True,
                                check=True).stdout.splitlines()
        for pairs, residuals in zip(sets, output[1::3]):
            total += 1
            want = expected(weighting, origin, 0.95, pairs, "1", "1")[1]
            if residuals.split() != want:
                wrong += 1
                if wrong <= 5:
                    print("wrong diagnostics for %s origin=%d, x %r:\n shown %s\n true  %s" % (
                        weighting, origin, [x for x, _ in pairs], residuals.split(), want))
    print("%d fits under the models with their questions, %d with a wrong figure" % (total, wrong))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
