"""The display's texts of exact values, in integers only (never through
float), for the checks that hold the engine's texts against exact
arithmetic."""
import math
import sys
from fractions import Fraction

# Figures far beyond the extended range (a p-value of 1E-8746) have that
# many digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)


# The display's texts of an exact value, by its own rule and in integers
# only (no float on the way): the decimal expansion rounded to 18
# significant digits, half to even, then to the digits shown, half away from
# zero.
def exponent10(value):
    """E with 10^E <= value < 10^(E+1), for a value > 0."""
    e = len(str(value.numerator)) - len(str(value.denominator))
    while Fraction(10) ** e > value:
        e -= 1
    while Fraction(10) ** (e + 1) <= value:
        e += 1
    return e


def round_half_even(value):
    return round(value)  # Fraction's round() is exact, ties to even


def round_half_up(value):
    return math.floor(value + Fraction(1, 2))


def eighteen_digits(value, digits=18):
    """value > 0 rounded to 18 (or more) significant digits, as a Fraction."""
    e = exponent10(value)
    scale = Fraction(10) ** (digits - 1 - e)
    return round_half_even(value * scale) / scale


def scientific(value, significant=7):  # as FormatScientific, for any range
    if value == 0:
        return "0.%sE+00" % ("0" * (significant - 1)) if significant > 1 else "0E+00"
    sign = "-" if value < 0 else ""
    magnitude = eighteen_digits(abs(value), max(18, significant))
    e = exponent10(magnitude)
    digits = round_half_up(magnitude * Fraction(10) ** (significant - 1 - e))
    if digits == 10 ** significant:
        digits, e = 10 ** (significant - 1), e + 1
    text = str(digits)
    point = "." if significant > 1 else ""
    return "%s%s%s%sE%s%02d" % (sign, text[0], point, text[1:], "-" if e < 0 else "+", abs(e))


def half_way(value):
    """The display's half-way point of seven significant digits nearest value > 0."""
    magnitude = Fraction(abs(value))
    scale = Fraction(10) ** (6 - exponent10(magnitude))
    return (math.floor(magnitude * scale) + Fraction(1, 2)) / scale


def fixed(value):  # six decimals, as FormatFixed for 0 <= value < 10^6
    if value == 0:
        return "0.000000"
    units = round_half_up(eighteen_digits(value) * 10 ** 6)
    return "%d.%06d" % (units // 10 ** 6, units % 10 ** 6)


def square_root(value):
    """The square root of a Fraction, exact to far more digits than shown."""
    if value == 0:
        return Fraction(0)
    scale = 4 ** (64 + max(0, len(str(value.denominator)) * 2))
    return Fraction(math.isqrt(value.numerator * scale // value.denominator), math.isqrt(scale))


def round_to_extended(value):
    """The Fraction rounded to the 80-bit extended format (64-bit
    significand, to nearest, ties to even, denormals included), or None
    beyond its range."""
    if value == 0:
        return Fraction(0)
    magnitude = abs(value)
    e = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    if Fraction(2) ** e > magnitude:
        e -= 1
    quantum = max(e - 63, -16445)
    units = round_half_even(magnitude / Fraction(2) ** quantum)
    rounded = units * Fraction(2) ** quantum
    if rounded >= Fraction(2) ** 16384:
        return None
    return rounded if value > 0 else -rounded


def exact_line(pairs):
    """n, the exact x and y, their means and Sxx, Sxy, Syy of (x, y) floats."""
    n = len(pairs)
    xs = [Fraction(x) for x, _ in pairs]
    ys = [Fraction(y) for _, y in pairs]
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    syy = sum((y - my) ** 2 for y in ys)
    return n, xs, ys, mx, my, sxx, sxy, syy
