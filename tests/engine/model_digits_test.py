#!/usr/bin/python3
"""Seeded fits under every model (no weights, 1/x, 1/x², 1/y, 1/y²; with
intercept and through the origin), run by the engine (model_driver) and held
against their exact values, computed here with Python's fractions from the
same binary64 inputs: a, b, rr, sa, sb, syx and the two calculators' answers
must show the true digits. The NIST StRD through-origin sets are checked
against their certified values too.

usage: model_digits_test.py MODEL_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

from exact_texts import fixed, half_way, round_to_extended, scientific, square_root

WEIGHTINGS = ["none", "1/x", "1/x2", "1/y", "1/y2"]


def shown(value):
    """A label shows the exact value's text, also below the normal range and
    next to a half-way point of its digits."""
    return value


def data_set(kind, n, rng):
    pairs = []
    for i in range(n):
        if kind == "calibration":  # standards in replicates, response growing with them
            x = [0.5, 1.0, 2.0, 5.0, 10.0, 20.0][i % 6]
            y = round(0.02 + 0.85 * x * (1 + rng.gauss(0, 0.02)), 4)
        elif kind == "line_with_noise":
            x = float(i + 1)
            y = round(2.5 * x + 1.3 + rng.uniform(-0.5, 0.5), 2)
        elif kind == "decimals":
            x = round(rng.uniform(0.1, 10), 3)
            y = round(3 * x + rng.uniform(0.1, 1), 3)
        elif kind == "wide_exponents":
            x = 10 ** rng.uniform(-150, 150)
            y = x * rng.uniform(1.5, 2.5)
        elif kind == "below_the_range":  # the slope and its error below binary64's normal range
            x = (i + 1 + rng.uniform(0, 0.5)) * 1e115
            y = (2 * (i + 1) + rng.uniform(-0.3, 0.3)) * 1e-300
        else:  # negative values: the weights of the squares still exist
            x = round(rng.uniform(-10, 10), 2) or 0.5
            y = round(-2 * x + rng.uniform(-1, 1), 2) or 0.25
        pairs.append((x, y))
    return pairs


def weight(weighting, value):
    """1/v or 1/v² at a value (a Fraction or an mpf); None where there is
    none; 1 without weights."""
    if weighting == "none":
        return 1
    if weighting.endswith("2"):
        return None if value == 0 else 1 / (value * value)
    return None if not value > 0 else 1 / value


def weights(weighting, pairs):
    return [Fraction(weight(weighting, Fraction(x if weighting[2:3] == "x" else y))) for x, y in pairs]


def weighted_line(weighting, origin, pairs):
    """The weighted least-squares line of the pairs (through the origin:
    x̄ = ȳ = 0) in fractions, with the sums it comes from; None where Sxx
    or Syy is 0."""
    xs = [Fraction(x) for x, _ in pairs]
    ys = [Fraction(y) for _, y in pairs]
    w = weights(weighting, pairs)
    sw = sum(w)
    if origin:
        mx = my = Fraction(0)
    else:
        mx = sum(wi * x for wi, x in zip(w, xs)) / sw
        my = sum(wi * y for wi, y in zip(w, ys)) / sw
    sxx = sum(wi * (x - mx) ** 2 for wi, x in zip(w, xs))
    sxy = sum(wi * (x - mx) * (y - my) for wi, x, y in zip(w, xs, ys))
    syy = sum(wi * (y - my) ** 2 for wi, y in zip(w, ys))
    if sxx == 0 or syy == 0:
        return None
    a = sxy / sxx
    sse = sum(wi * (y - my - a * (x - mx)) ** 2 for wi, x, y in zip(w, xs, ys))
    return xs, ys, sw, mx, my, sxx, sxy, syy, a, sse


def outside(weighting, pairs):
    """The first pair (1-based) without a weight, or 0."""
    for i, (x, y) in enumerate(pairs, 1):
        if weight(weighting, Fraction(x if weighting[2:3] == "x" else y)) is None:
            return i
    return 0


def answer(value):
    rounded = round_to_extended(value)
    return "ERR:Gleitkommaüberlauf" if rounded is None else scientific(rounded)


def expected(weighting, origin, pairs, x_text, y_text):
    pair = outside(weighting, pairs)
    if pair:
        return ["OUTSIDE", str(pair)]
    n = len(pairs)
    line = weighted_line(weighting, origin, pairs)
    if line is None:
        return None
    xs, ys, sw, mx, my, sxx, sxy, syy, a, sse = line
    if origin:
        b = Fraction(0)
        rr = 1 - sse / syy
        s2 = sse / (n - 1)
        sa2, sb2 = s2 / sxx, Fraction(0)
    else:
        b = my - a * mx
        rr = sxy ** 2 / (sxx * syy)
        s2 = sse / (n - 2)
        sa2 = s2 / sxx
        sb2 = s2 * (1 / sw + mx ** 2 / sxx)
    x0, y0 = Fraction(x_text), Fraction(y_text)
    y_answer = answer(my + a * (x0 - mx))
    x_answer = answer(mx + (y0 - my) / a) if a != 0 else "ERR"
    return [scientific(shown(a)), scientific(shown(b)), fixed(rr), scientific(shown(square_root(sa2))),
            scientific(shown(square_root(sb2))), scientific(shown(square_root(s2))), y_answer, x_answer]


def run(driver, cases):
    text = "".join("%s %d %d %s %s %s\n" % (weighting, origin, len(pairs),
                                           " ".join("%s %s" % (x.hex(), y.hex()) for x, y in pairs), xt, yt)
                   for weighting, origin, pairs, xt, yt in cases)
    return subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout.splitlines()


# NIST StRD NoInt1 and NoInt2: certified slope, its standard deviation, the
# residual standard deviation and the (uncentred) R².
NIST = [
    ([(float(x), float(x + 70)) for x in range(60, 71)], ["2.074380E+00", "1.652893E-02", "3.567530E+00", "0.999365"]),
    ([(4.0, 3.0), (5.0, 4.0), (6.0, 4.0)], ["7.272727E-01", "4.208273E-02", "3.692745E-01", "0.993348"]),
]


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 11)
    kinds = ["calibration", "line_with_noise", "decimals", "wide_exponents", "signs", "below_the_range"]
    cases = []
    for k in range(300):
        pairs = data_set(kinds[k % len(kinds)], rng.randint(3, 30), rng)
        x_text = repr(round(rng.uniform(-5, 25), 3))
        y_text = repr(round(rng.uniform(-5, 25), 3))
        weighting = WEIGHTINGS[k % 5]
        if kinds[k % len(kinds)] == "below_the_range" and weighting.endswith(("y", "y2")):
            weighting = "1/x"  # y-weights of 1e300 and more make Qx overflow: refused, as it should be
        cases.append((weighting, (k // 5) % 2, pairs, x_text, y_text))
    # Noisy lines with the slope moved next to where its last digit changes:
    # y scaled (which scales the y-weights alike and keeps the line's shape),
    # their rounding leaving the slope within about 1e-16 of the target.
    for k in range(150):
        pairs = data_set("line_with_noise", rng.randint(3, 30), rng)
        weighting, origin = WEIGHTINGS[k % 5], (k // 5) % 2
        line = weighted_line(weighting, origin, pairs)
        a = line[8]
        distance = Fraction(rng.choice([0, 1e-17, 1e-16, 1e-15])) * rng.choice([-1, 1])
        factor = half_way(a) * (1 + distance) / a
        cases.append((weighting, origin, [(x, float(Fraction(y) * factor)) for x, y in pairs], "1", "1"))
    wrong = 0
    for case, line in zip(cases, run(driver, cases)):
        want = expected(*case)
        got = line.split()
        if want is None:
            bad = not line.startswith("ERR")
        else:  # where a = 0 the x calculator's error is its own
            if want[-1] == "ERR" and got[-1].startswith("ERR:"):
                got[-1] = "ERR"
            bad = got != want
        if bad:
            wrong += 1
            if wrong <= 5:
                print("wrong digits for %s origin=%d %r: shown %s, true %s" % (case[0], case[1], case[2], got, want))
    print("%d fits under the models, %d with a wrong digit" % (len(cases), wrong))

    nist = run(driver, [("none", 1, pairs, "1", "1") for pairs, _ in NIST])
    for (pairs, certified), line in zip(NIST, nist):
        got = line.split()
        if [got[0], got[3], got[5], got[2]] != certified or got[1] != "0.000000E+00":
            wrong += 1
            print("NIST through-origin set %r: shown %s, certified a, sa, syx, rr0 %s" % (pairs[:2], got, certified))
    sys.exit(1 if wrong or len(nist) != len(NIST) else 0)


if __name__ == "__main__":
    main()
