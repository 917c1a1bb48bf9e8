#!/usr/bin/python3
"""Seeded calculator questions (y for x, x for y) on lines as real fits
give them, answered by the engine (calculator_driver) and held against the
exact value of the typed text combined with the binary64 a and b, computed
here with rational arithmetic and rounded once to extended: every shown
digit must be the true one.

usage: calculator_digits_test.py CALCULATOR_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

from exact_texts import round_to_extended, scientific


def decimal_text(value, digits):
    """A decimal text of value with the given number of significant digits."""
    return "%.*e" % (digits - 1, value)


def question(kind, rng):
    """(Y or X, a, b, text) of one kind."""
    a = rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 6)
    b = rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 6)
    if kind == "no_cancellation":
        text = decimal_text(rng.choice([-1, 1]) * 10 ** rng.uniform(-5, 5), rng.randint(1, 17))
        return rng.choice("YX"), a, b, text
    if kind == "near_the_root":  # y for x where the line crosses zero
        return "Y", a, b, decimal_text(-b / a, rng.randint(3, 25))
    if kind == "near_the_intercept":  # x for y close to b
        return "X", a, b, decimal_text(b, rng.randint(3, 25))
    if kind == "huge_and_tiny":
        a = rng.choice([-1, 1]) * 10 ** rng.uniform(-300, 300)
        text = decimal_text(10 ** rng.uniform(-300, 300), rng.randint(1, 20))
        return rng.choice("YX"), a, b, text
    # many digits typed, as pasted from another program
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(20, 60)))
    return rng.choice("YX"), a, b, digits[:3] + "." + digits[3:]


def expected(kind, a, b, text):
    value = Fraction(text)
    if kind == "Y":
        exact = value * Fraction(a) + Fraction(b)
    elif a == 0:
        return None
    else:
        exact = (value - Fraction(b)) / Fraction(a)
    rounded = round_to_extended(exact)
    return "ERR Gleitkommaüberlauf" if rounded is None else scientific(rounded)


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 21)
    kinds = ["no_cancellation", "near_the_root", "near_the_intercept", "huge_and_tiny", "many_digits"]
    questions = [question(kinds[k % len(kinds)], rng) for k in range(5000)]
    text = "".join("%s %s %s %s\n" % (kind, a.hex(), b.hex(), t) for kind, a, b, t in questions)
    shown = subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout.splitlines()
    wrong = 0
    for (kind, a, b, t), answer in zip(questions, shown):
        want = expected(kind, a, b, t)
        if want is not None and answer != want:
            wrong += 1
            if wrong <= 5:
                print("wrong digits for %s a=%r b=%r text=%s: shown %s, true %s" % (kind, a, b, t, answer, want))
    print("%d questions, %d with a wrong digit" % (len(questions), wrong))
    sys.exit(1 if wrong or len(shown) != len(questions) else 0)


if __name__ == "__main__":
    main()
