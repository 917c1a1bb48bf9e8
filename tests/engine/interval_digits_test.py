#!/usr/bin/python3
"""The statistics window's figures (interval_driver) against exact
references: the least-squares line and its spread in Python's fractions, the
t distribution in mpmath at 60 digits, each figure rounded once to extended
and formatted in integers. Norris, the three pairs (1, 1), (2, 2), (3, 4), a
perfect line and seeded noisy lines, at every level.

usage: interval_digits_test.py INTERVAL_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

from exact_texts import exact_line, fixed, round_to_extended, scientific

mpmath.mp.dps = 60
LEVELS = [0.90, 0.95, 0.99, 0.999]
NORRIS = [(0.2, 0.1), (337.4, 338.8), (118.2, 118.1), (884.6, 888.0), (10.1, 9.2), (226.5, 228.1), (666.3, 668.5),
          (996.3, 998.5), (448.6, 449.1), (777.0, 778.9), (558.2, 559.2), (0.4, 0.3), (0.6, 0.1), (775.5, 778.1),
          (666.9, 668.8), (338.0, 339.3), (447.5, 448.9), (11.6, 10.8), (556.0, 557.7), (228.1, 228.3),
          (995.8, 998.0), (887.6, 888.8), (120.2, 119.6), (0.3, 0.3), (0.3, 0.6), (556.8, 557.6), (339.1, 339.3),
          (887.2, 888.0), (999.0, 998.5), (779.0, 778.9), (11.1, 10.2), (118.3, 117.6), (229.2, 228.9),
          (669.1, 668.4), (448.9, 449.2), (0.5, 0.2)]  # (x, y)


UNBOUNDED = "unbeschränkt: die Steigung ist auf diesem Niveau nicht signifikant"


def exact(value):
    """A 60-digit mpf as a Fraction of its 55 leading digits."""
    if value == 0:
        return Fraction(0)
    return Fraction(mpmath.nstr(value, 55, strip_zeros=False, min_fixed=mpmath.inf, max_fixed=-mpmath.inf))


def text(value, significant=7):
    """The display rule applied to the value itself, in any range."""
    return scientific(exact(value), significant)


def digits_to_tell_apart(low, high):
    if low == high:
        return 7
    digits = 7
    while text(low, digits) == text(high, digits) and digits < 70:
        digits += 1
    return digits


def signed_fixed(value):  # r in rr's fixed form, with its sign
    magnitude = fixed(Fraction(mpmath.nstr(abs(value), 50, strip_zeros=False)))
    return ("-" if value < 0 and magnitude != "0.000000" else "") + magnitude


def ends(low, high):
    return "[%s; %s]" % (text(low), text(high))


def interval(centre, half):  # the ends, then the centre ± half-width
    low, high = centre - half, centre + half
    return ends(low, high) + "\t%s ± %s" % (text(centre, digits_to_tell_apart(low, high)), text(half, 3))


def fieller(t, syx, a, mx, my, sxx, n, y):
    """The x whose prediction interval of y holds y, in Fieller's closed
    form, with the estimate x̂ as its centre; words where it is unbounded."""
    c = y - my
    ts = t * syx
    A = a * a - ts * ts / sxx
    if A <= 0:
        return UNBOUNDED + "\t"
    root = ts * mpmath.sqrt(c * c / sxx + A * (1 + mpmath.mpf(1) / n))
    low, high = mx + (a * c - root) / A, mx + (a * c + root) / A
    return ends(low, high) + "\tx̂ = " + text(mx + c / a, digits_to_tell_apart(low, high))


def t_quantile(freedom, level):
    share = 1 - Fraction(level).limit_denominator(1000)
    tail = mpmath.mpf(share.numerator) / share.denominator / 2
    # the upper tail of t is ½·I_{ν/(ν+t²)}(ν/2, ½)
    return mpmath.findroot(lambda t: mpmath.betainc(freedom / 2, 0.5, 0, freedom / (freedom + t * t),
                                                    regularized=True) / 2 - tail, mpmath.mpf(2))


def expected(level, pairs, x_text, y_text):
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    a = sxy / sxx
    b = my - a * mx
    sse = syy - sxy * sxy / sxx
    f = lambda q: mpmath.mpf(q.numerator) / q.denominator
    syx = mpmath.sqrt(f(sse / (n - 2)))
    t = t_quantile(n - 2, level)
    sa = syx / mpmath.sqrt(f(sxx))
    sb = sa * mpmath.sqrt(f(sum(x * x for x in xs) / n))
    if sse == 0:
        t_value = p_value = "–"
    else:
        tv = f(a) / sa
        t_value = text(tv)
        p_value = text(mpmath.betainc((n - 2) / 2, 0.5, 0, (n - 2) / ((n - 2) + tv * tv), regularized=True))
    r = f(sxy) / mpmath.sqrt(f(sxx) * f(syy))
    x = Fraction(x_text)
    spread = f((x - mx) ** 2 / sxx) + mpmath.mpf(1) / n
    fitted = f(my + a * (x - mx))
    y = Fraction(y_text)
    x_row = fieller(t, syx, f(a), f(mx), f(my), f(sxx), n, f(y)) if a != 0 else "-\t-"
    return "\t".join([text(t), interval(f(a), t * sa), interval(f(b), t * sb), t_value, p_value,
                      signed_fixed(r),
                      interval(fitted, t * syx * mpmath.sqrt(spread)),
                      interval(fitted, t * syx * mpmath.sqrt(1 + spread)), x_row]).split("\t")


def expected_residuals(pairs):
    """ŷ and y − ŷ of each pair on the exact line, rounded once to extended."""
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    a = sxy / sxx
    texts = []
    for x, y in zip(xs, ys):
        fitted = my + a * (x - mx)
        texts.append("%s;%s" % (scientific(round_to_extended(fitted)), scientific(round_to_extended(y - fitted))))
    return texts


def expected_band(level, pairs):
    """The band's 61 points (x, lower, upper), each the exact value rounded
    to binary64."""
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    a = sxy / sxx
    t = t_quantile(n - 2, level)
    f = lambda q: mpmath.mpf(q.numerator) / q.denominator
    syx = mpmath.sqrt(f((syy - sxy * sxy / sxx) / (n - 2)))
    low, high = min(xs), max(xs)
    points = []
    for k in range(61):
        x = low + (high - low) * k / 60
        fitted = f(my + a * (x - mx))
        half = t * syx * mpmath.sqrt(mpmath.mpf(1) / n + f((x - mx) ** 2 / sxx))
        points.append((float(x), float(exact(fitted - half)), float(exact(fitted + half))))
    return points


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 22)
    sets = [NORRIS, [(1.0, 1.0), (2.0, 2.0), (3.0, 4.0)], [(1.0, 2.0), (2.0, 4.0), (3.0, 6.0), (4.0, 8.0)]]
    for _ in range(40):
        n = rng.randint(3, 60)
        slope, intercept = rng.uniform(-5, 5), rng.uniform(-100, 100)
        sets.append([(float(i + 1), round(slope * (i + 1) + intercept + rng.gauss(0, 2), 3)) for i in range(n)])
    questions = [(level, pairs, "%.3f" % rng.uniform(0, 50), "%.3f" % rng.uniform(-50, 50))
                 for pairs in sets for level in LEVELS]
    # Slopes that are significant at some levels only (g near 1), where x(y)
    # turns from Fieller's interval into an unbounded set; the worked example
    # of a weak slope (g = 0,33 at 95 %); timestamps, whose intervals seven
    # digits collapse; a fit whose p-value lies far below the extended range.
    for _ in range(10):
        n = rng.randint(4, 12)
        sets.append([(float(i), round(0.3 * i + rng.gauss(0, 1), 2)) for i in range(n)])
        questions += [(level, sets[-1], "%.2f" % rng.uniform(0, n), "%.2f" % rng.uniform(0, 3)) for level in LEVELS]
    weak = [(0.0, 0.10), (1.0, 0.52), (2.0, 0.71), (3.0, 1.38), (4.0, 1.29)]
    questions += [(level, weak, "2", "0.8") for level in LEVELS]
    start = 1559600000
    stamps = [(float(start + 240 * i), float("%d.%02d%d" % (i // 100, i % 100, i % 7))) for i in range(1, 551)]
    questions += [(level, stamps, "%d" % (start + 70000), "3") for level in LEVELS]
    steep = [(float(i), float("%d.%s" % (i, "000001" if i % 2 else "000002"))) for i in range(1, 1001)]
    questions.append((0.95, steep, "10", "10"))
    lines = "".join("%r %d %s %s %s\n" % (level, len(p), " ".join("%s %s" % (x.hex(), y.hex()) for x, y in p), xt, yt)
                    for level, p, xt, yt in questions)
    output = subprocess.run([driver], input=lines, capture_output=True, text=True, check=True).stdout.splitlines()
    shown, residual_lines, band_lines = output[0::3], output[1::3], output[2::3]
    wrong = 0
    for (level, pairs, xt, yt), line, residuals, band in zip(questions, shown, residual_lines, band_lines):
        want = expected(level, pairs, xt, yt)
        if level == 0.95 and [";".join(r.split(";")[:2]) for r in residuals.split()] != expected_residuals(pairs):
            wrong += 1
            print("wrong residuals for n %d" % len(pairs))
        if level == 0.95 and [tuple(float.fromhex(v) for v in point.split(":")) for point in band.split()] != \
                expected_band(level, pairs):
            wrong += 1
            print("wrong band for n %d: %s" % (len(pairs), band.split()[:2]))
        if line.split("\t") != want:
            wrong += 1
            if wrong <= 5:
                print("wrong for level %s, n %d: shown %s, true %s" % (level, len(pairs), line.split("\t"), want))
    print("%d data sets and levels, %d with a wrong digit" % (len(questions), wrong))
    sys.exit(1 if wrong or len(shown) != len(questions) else 0)


if __name__ == "__main__":
    main()
