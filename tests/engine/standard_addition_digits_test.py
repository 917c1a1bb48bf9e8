#!/usr/bin/python3
"""Standard addition's figures (standard_addition_driver) against exact
references: the line in Python's fractions, Student's t in mpmath at 60
digits, Fieller's interval solved as a quadratic in θ = b/a itself (the
program solves it in the distance from x̄), each figure formatted by the
display's rule. The aluminium example and seeded additions (three to eight
levels, replicates, some with a slope that is not significant, some with a
back-calculation to the sample) at every α.

usage: standard_addition_digits_test.py STANDARD_ADDITION_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

from exact_texts import exact_line
from interval_digits_test import UNBOUNDED, ends, t_quantile, text

ALUMINIUM = [(0.0, 0.214), (0.1, 0.386), (0.2, 0.554), (0.3, 0.728)]


def expected(alpha, factors, pairs):
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    f = lambda q: mpmath.mpf(q.numerator) / q.denominator
    a = sxy / sxx
    b = my - a * mx
    t = t_quantile(n - 2, 1 - alpha)
    sy = mpmath.sqrt(f((syy - sxy * sxy / sxx) / (n - 2)))
    content = b / a
    sxe = sy / abs(f(a)) * mpmath.sqrt(mpmath.mpf(1) / n + f(my * my / (a * a * sxx)))
    # (b − θ·a)² = t²·s²·(1/n + (θ + x̄)²/Qx), in θ
    tss = t * t * sy * sy
    qa = f(a * a) - tss / f(sxx)
    qb = -2 * f(a * b) - 2 * tss * f(mx / sxx)
    qc = f(b * b) - tss * (mpmath.mpf(1) / n + f(mx * mx / sxx))
    interval = None
    if qa > 0:
        root = mpmath.sqrt(qb * qb - 4 * qa * qc)
        interval = ((-qb - root) / (2 * qa), (-qb + root) / (2 * qa))
    rows = [text(f(content)), text(sxe), text(t), "%s ± %s" % (text(f(content)), text(t * sxe)),
            ends(*interval) if interval else UNBOUNDED]
    given = [Fraction(v) for v in factors if v != "-"]
    if given:
        scale = Fraction(1)
        for value, divides in zip(factors, (False, True, False, True)):
            if value != "-":
                scale = scale / Fraction(value) if divides else scale * Fraction(value)
        s = f(scale)
        rows += [text(f(content * scale)), "%s ± %s" % (text(f(content * scale)), text(t * sxe * s)),
                 ends(interval[0] * s, interval[1] * s) if interval else UNBOUNDED]
    levels = len(set(xs))
    warnings = (levels < 3) + (content < 0 or max(xs) < content)
    return rows + [str(warnings)]


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 47)
    cases = [(0.05, ["300", "25", "100", "3.12"], ALUMINIUM)]
    for _ in range(80):
        levels = rng.randint(2, 8)
        step = rng.choice([0.05, 0.1, 0.5, 1, 2, 10])
        own = rng.uniform(0.2, 3) * step * levels
        slope = rng.uniform(0.01, 500)
        noise = rng.choice([0.002, 0.02, 0.3])  # the last often leaves the slope not significant
        pairs = [(float(step * (i % levels)), round(slope * (own + step * (i % levels)) * (1 + rng.gauss(0, noise)), 4))
                 for i in range(levels * rng.choice([1, 1, 2, 3]))]
        if len(pairs) < 3:
            pairs.append((0.0, round(slope * own * (1 + rng.gauss(0, noise)), 4)))
        factors = ["-"] * 4
        if rng.random() < 0.5:
            factors = [rng.choice(["-", "%.1f" % rng.uniform(10, 1000)]), "%.1f" % rng.uniform(1, 50),
                       rng.choice(["-", "100", "250"]), rng.choice(["-", "%.3f" % rng.uniform(0.1, 10)])]
        cases.append((rng.choice([0.05, 0.01, 0.001]), factors, pairs))
    text_in = "".join("%r %s %d %s\n" % (alpha, " ".join(fs), len(p), " ".join("%s %s" % (x.hex(), y.hex()) for x, y in p))
                      for alpha, fs, p in cases)
    shown = subprocess.run([driver], input=text_in, capture_output=True, text=True, check=True).stdout.splitlines()
    wrong = 0
    for case, line in zip(cases, shown):
        want = expected(*case)
        if line.split("\t") != want:
            wrong += 1
            if wrong <= 5:
                print("wrong for α %s, factors %s, n %d:\n shown %s\n true  %s" % (
                    case[0], case[1], len(case[2]), line.split("\t"), want))
    unbounded = sum(UNBOUNDED in line for line in shown)
    print("%d standard additions (%d unbounded), %d with a wrong figure" % (len(cases), unbounded, wrong))
    sys.exit(1 if wrong or len(shown) != len(cases) or not unbounded else 0)


if __name__ == "__main__":
    main()
