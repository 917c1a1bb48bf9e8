#!/usr/bin/python3
"""The second-order calibration's figures (calibration_driver --quadratic)
against exact references: the quadratic in Python's fractions (its normal
equations inverted exactly), the root and the leverage in mpmath at 60
digits, Student's t from mpmath. DIN 38402-51's iron example and seeded
curved calibrations at every α and m, with y inside and outside the range.

usage: quadratic_calibration_digits_test.py CALIBRATION_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

from calibration_digits_test import percent
from interval_digits_test import t_quantile, text

mpmath.mp.dps = 60
IRON = [(float(x), y) for x, y in zip(range(2, 21, 2), [0.202, 0.399, 0.588, 0.796, 0.997, 1.174, 1.377, 1.534,
                                                        1.622, 1.654])]


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def inverse(m):
    a, b, c = m[0]
    d, e, f = m[1]
    g, h, i = m[2]
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def expected(alpha, m, pairs, y_text):
    xs = [Fraction(x) for x, _ in pairs]
    ys = [Fraction(y) for _, y in pairs]
    n = len(xs)
    S = [sum(x ** k for x in xs) for k in range(5)]
    T = [sum(x ** k * y for x, y in zip(xs, ys)) for k in range(3)]
    Mi = inverse([[S[i + j] for j in range(3)] for i in range(3)])
    c = [sum(Mi[i][j] * T[j] for j in range(3)) for i in range(3)]
    sse = sum((y - c[0] - c[1] * x - c[2] * x * x) ** 2 for x, y in zip(xs, ys))
    sy = mpmath.sqrt(mp(sse) / (n - 3))
    mx = sum(xs) / n
    E = c[1] + 2 * c[2] * mx
    sx0 = sy / abs(mp(E))
    rows = [text(mp(c[0])), text(mp(c[1])), text(mp(c[2])), text(sy), text(mp(E)), text(sx0),
            percent(sx0 / mp(mx) * 100)]
    y = Fraction(y_text)
    a2, a1, a0 = mp(c[2]), mp(c[1]), mp(c[0] - y)
    disc = a1 * a1 - 4 * a2 * a0
    roots = [] if disc < 0 else [(-a1 + mpmath.sqrt(disc)) / (2 * a2), (-a1 - mpmath.sqrt(disc)) / (2 * a2)]
    inside = sorted(set(r for r in roots if mp(min(xs)) <= r <= mp(max(xs))))
    if not inside:
        word = ("kein x im Arbeitsbereich: die Kalibrierfunktion erreicht dieses y zwischen dem kleinsten und dem "
                "größten x nicht")
        return rows + [word, word]
    if len(inside) > 1:
        word = "nicht eindeutig: zwei x im Arbeitsbereich, die Kalibrierfunktion hat dort ihren Scheitel"
        return rows + [word, word]
    x = inside[0]
    v = [1, x, x * x]
    h = sum(v[i] * mp(Mi[i][j]) * v[j] for i in range(3) for j in range(3))
    t = t_quantile(n - 3, 1 - alpha)
    half = t * sy / abs(a1 + 2 * a2 * x) * mpmath.sqrt(mpmath.mpf(1) / m + h)
    if abs(x + a1 / (2 * a2)) <= half:
        return rows + [text(x), "nicht definiert: das Intervall reicht über den Scheitel der Kalibrierfunktion"]
    return rows + [text(x), "%s ± %s" % (text(x), text(half))]


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 46)
    cases = [(0.05, 1, IRON, "1.0"), (0.05, 3, IRON, "1.0"), (0.05, 1, IRON, "1.5")]
    for _ in range(60):
        standards = sorted(rng.sample([0.5, 1, 2, 4, 5, 8, 10, 15, 20, 25, 30], rng.randint(4, 8)))
        n = len(standards) * rng.choice([1, 1, 2, 3])
        slope, blank, bend = rng.uniform(0.01, 50), rng.uniform(-1, 5), rng.uniform(-0.02, 0.01)
        pairs = [(float(x), round(blank + slope * x * (1 + bend * x + rng.gauss(0, 0.01)), 4))
                 for x in [standards[i % len(standards)] for i in range(n)]]
        y = blank + slope * rng.uniform(-0.2, 1.2) * max(standards) * (1 + bend * max(standards) / 2)
        cases.append((rng.choice([0.01, 0.05, 0.001]), rng.choice([1, 2, 3, 10]), pairs, "%.4f" % y))
    text_in = "".join("%r 3.0 %d 0 %d %s %s\n" % (alpha, m, len(p), " ".join("%s %s" % (x.hex(), y.hex())
                                                                         for x, y in p), yt)
                      for alpha, m, p, yt in cases)
    shown = subprocess.run([driver, "--quadratic"], input=text_in, capture_output=True, text=True,
                           check=True).stdout.splitlines()
    wrong = 0
    for case, line in zip(cases, shown):
        got = line.split("\t")[:-1]
        want = expected(*case)
        if got != want:
            wrong += 1
            if wrong <= 5:
                print("wrong for α %s, m %s, n %d, y %s:\n shown %s\n true  %s" % (
                    case[0], case[1], len(case[2]), case[3], got, want))
    answered = sum(" ± " in line for line in shown)
    print("%d quadratic calibrations (%d with an interval), %d with a wrong figure" % (len(cases), answered, wrong))
    sys.exit(1 if wrong or len(shown) != len(cases) else 0)


if __name__ == "__main__":
    main()
