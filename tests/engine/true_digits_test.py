#!/usr/bin/python3
"""Seeded random data sets of the kinds people type, fitted by the engine
(fit_driver) and held against their exact least-squares values, computed
here with rational arithmetic from the same binary64 inputs: every shown
digit must be the true one.

usage: true_digits_test.py FIT_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import math

from exact_texts import exact_line, fixed, half_way, scientific, square_root


def shown(value):
    """What a label shows is the exact value's text, also where its nearest
    binary64 would read otherwise: within 2^-53 of a half-way point of the
    digits, and below the normal range, where a subnormal value holds fewer
    than seven digits and a smaller one is 0."""
    return value


def data_set(kind, n, rng):
    """Pairs of one of the kinds people type."""
    pairs = []
    for i in range(n):
        if kind == "line_with_noise":
            x = float(i + 1)
            y = round(2.5 * x + 1.3 + rng.uniform(-0.5, 0.5), 2)
        elif kind == "timestamps":
            x = 1.7e9 + 60 * i
            y = round(20 + 0.06 * i + rng.uniform(-0.1, 0.1), 2)
        elif kind == "perfect_line_with_decimals":
            x = round(rng.uniform(0, 10), 3)
            y = round(3 * x, 3)
        elif kind == "wide_exponents":  # the exact sums' slow path
            x = rng.choice([-1, 1]) * 10 ** rng.uniform(-150, 150)
            y = x * rng.uniform(1.5, 2.5)
        elif kind == "subnormal":  # below the normal range, also the slow path
            x = (i + 1) * rng.randint(1, 1000) * 5e-324
            y = (2 * (i + 1) + rng.randint(-3, 3)) * rng.randint(1, 1000) * 5e-324
        elif kind == "any_magnitude":  # one scale per set, anywhere the squares and products fit binary64
            if i == 0:
                scales = (10.0 ** rng.randint(-145, 145), 10.0 ** rng.randint(-145, 145))
            x = (i + rng.uniform(0, 1)) * scales[0]
            y = (1.5 * i + rng.uniform(-0.3, 0.3)) * scales[1]
        elif kind == "duplicates":
            x = float(rng.choice([1, 2, 3, 4]))
            y = round(rng.uniform(-5, 5), 1)
        else:  # nearly constant y
            x = round(0.1 * (i + 1), 1)
            y = round(0.3 + rng.uniform(-1, 1) * 1e-9, 12)
        pairs.append((x, y))
    return pairs


def near_boundary(kind, pairs, rng):
    """The pairs moved so that the figure the kind names lies within 1e-16,
    1e-12 or 1e-9 (relative, either side) of a half-way point of its digits,
    where a filter must not pass a wrong digit: y scaled for a or syx,
    shifted for b. The pairs' rounding to binary64 leaves the figure within
    about 1e-16 of its target."""
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    a = sxy / sxx
    b = my - a * mx
    syx2 = (syy - sxy ** 2 / sxx) / (n - 2)
    distance = Fraction(rng.choice([0, 1e-16, 1e-12, 1e-9])) * rng.choice([-1, 1])
    if kind == "b_near_boundary":
        shift = half_way(b) * (1 + distance) * (1 if b > 0 else -1) - b
        return [(x, float(Fraction(y) + shift)) for x, y in pairs]
    figure = abs(a) if kind == "a_near_boundary" else square_root(syx2)
    factor = half_way(figure) * (1 + distance) / figure
    return [(x, float(Fraction(y) * factor)) for x, y in pairs]


def expected(pairs):
    n, xs, ys, mx, my, sxx, sxy, syy = exact_line(pairs)
    if sxx == 0 or syy == 0:
        return None  # no slope, or rr is 0/0: an error
    a = sxy / sxx
    b = my - a * mx
    rr = sxy ** 2 / (sxx * syy)
    residual = (syy - sxy ** 2 / sxx) / (n - 2)
    sa2 = residual / sxx
    sb2 = sa2 * sum(x * x for x in xs) / n
    return [scientific(shown(a)), scientific(shown(b)), fixed(shown(rr)), scientific(shown(square_root(sa2))),
            scientific(shown(square_root(sb2))), scientific(shown(square_root(residual)))]


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 7)
    kinds = ["line_with_noise", "timestamps", "perfect_line_with_decimals", "duplicates", "nearly_constant_y",
             "wide_exponents", "subnormal", "any_magnitude"]
    sets = [data_set(kinds[k % len(kinds)], rng.randint(3, 40), rng) for k in range(800)]
    # Noisy lines with a figure moved next to where its last digit changes.
    for k in range(600):
        kind = ["a_near_boundary", "b_near_boundary", "syx_near_boundary"][k % 3]
        sets.append(near_boundary(kind, data_set("line_with_noise", rng.randint(3, 40), rng), rng))
    text = "".join("%d %s\n" % (len(s), " ".join("%s %s" % (x.hex(), y.hex()) for x, y in s)) for s in sets)
    run = subprocess.run([driver], input=text, capture_output=True, text=True, check=True)
    print(run.stderr.strip())  # how many fits the filter decided
    shown = run.stdout.splitlines()
    wrong = 0
    for pairs, line in zip(sets, shown):
        want = expected(pairs)
        got = line.split()
        if (want is None and not line.startswith("ERR")) or (want is not None and got != want):
            wrong += 1
            if wrong <= 5:
                print("wrong digits for %r: shown %s, true %s" % (pairs, got, want))
    print("%d data sets, %d with a wrong digit" % (len(sets), wrong))
    sys.exit(1 if wrong or len(shown) != len(sets) else 0)


if __name__ == "__main__":
    main()
