#!/usr/bin/python3
"""Seeded calculator questions (y for x, x for y) on data sets as real fits
give them, answered by the engine (calculator_driver) and held against the
exact least-squares line of the stored pairs at the exact value of the typed
text, computed here with rational arithmetic and rounded once to extended:
every shown digit must be the true one.

usage: calculator_digits_test.py CALCULATOR_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

from exact_texts import exact_line, round_to_extended, scientific


def decimal_text(value, digits):
    """A decimal text of value with the given number of significant digits."""
    return "%.*e" % (digits - 1, value)


def pairs_near(rng, slope, intercept, xs):
    """Pairs on the line with a little noise, as a measurement gives them."""
    return [(x, slope * x + intercept + rng.gauss(0, 1e-3) * (abs(slope * x) + abs(intercept))) for x in xs]


def question(kind, rng):
    """(Y or X, pairs, text) of one kind."""
    a = rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 6)
    b = rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 6)
    xs = [float(i) for i in range(1, rng.randint(3, 12))]
    if kind == "timestamps":  # seconds since 1970, a reading a minute
        start = rng.uniform(1.5e9, 1.7e9)
        xs = [float(round(start) + 60 * i) for i in range(rng.randint(50, 550))]
        pairs = [(x, round(20 + 1e-4 * (x - xs[0]) + rng.gauss(0, 0.05), 2)) for x in xs]
        if rng.random() < 0.5:
            return "Y", pairs, "%.0f" % (xs[-1] + rng.uniform(-1e7, 1e7))
        return "X", pairs, "%.2f" % rng.uniform(15, 30)
    pairs = pairs_near(rng, a, b, xs)
    if kind == "no_cancellation":
        text = decimal_text(rng.choice([-1, 1]) * 10 ** rng.uniform(-5, 5), rng.randint(1, 17))
        return rng.choice("YX"), pairs, text
    if kind == "near_the_root":  # y for x where the line crosses zero
        return "Y", pairs, decimal_text(-b / a, rng.randint(3, 25))
    if kind == "near_the_intercept":  # x for y close to b
        return "X", pairs, decimal_text(b, rng.randint(3, 25))
    if kind == "huge_and_tiny":
        a = rng.choice([-1, 1]) * 10 ** rng.uniform(-140, 140)
        text = decimal_text(10 ** rng.uniform(-300, 300), rng.randint(1, 20))
        return rng.choice("YX"), pairs_near(rng, a, b, xs), text
    # many digits typed, as pasted from another program
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(20, 60)))
    return rng.choice("YX"), pairs, digits[:3] + "." + digits[3:]


def expected(kind, pairs, text):
    _, _, _, mx, my, sxx, sxy, _ = exact_line(pairs)
    a = sxy / sxx
    value = Fraction(text)
    if kind == "Y":
        exact = my + a * (value - mx)
    elif a == 0:
        return None
    else:
        exact = mx + (value - my) / a
    rounded = round_to_extended(exact)
    return "ERR Gleitkommaüberlauf" if rounded is None else scientific(rounded)


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 21)
    kinds = ["no_cancellation", "near_the_root", "near_the_intercept", "huge_and_tiny", "many_digits", "timestamps"]
    questions = [question(kinds[k % len(kinds)], rng) for k in range(5000)]
    text = "".join("%s %d %s %s\n" % (kind, len(pairs), " ".join("%s %s" % (x.hex(), y.hex()) for x, y in pairs), t)
                   for kind, pairs, t in questions)
    shown = subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout.splitlines()
    wrong = 0
    for (kind, pairs, t), answer in zip(questions, shown):
        want = expected(kind, pairs, t)
        if want is not None and answer != want:
            wrong += 1
            if wrong <= 5:
                print("wrong digits for %s, n %d, text %s: shown %s, true %s" % (kind, len(pairs), t, answer, want))
    print("%d questions, %d with a wrong digit" % (len(questions), wrong))
    sys.exit(1 if wrong or len(shown) != len(questions) else 0)


if __name__ == "__main__":
    main()
