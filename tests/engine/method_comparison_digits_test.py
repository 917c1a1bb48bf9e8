#!/usr/bin/python3
"""The method comparison's figures (method_comparison_driver) against exact
references: Deming's slope, intercept and jackknife from Python's fractions
and mpmath at 60 digits, by the textbook form of the slope (the program
takes the branch that does not cancel); Passing–Bablok's slopes as
fractions, sorted exactly, the ranks of both rules, the intercepts as exact
medians; Bland–Altman in fractions; the quantiles from mpmath. Seeded
comparisons: proportional and constant differences, integer data with many
equal slopes, pairs with equal x, at 90, 95 and 99 %.

usage: method_comparison_digits_test.py METHOD_COMPARISON_DRIVER [SEED]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

from interval_digits_test import ends, t_quantile, text

mpmath.mp.dps = 60


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def percent(level):
    tenths = round(level * 1000)
    return "%d%s %%" % (tenths // 10, (".%d" % (tenths % 10)) if tenths % 10 else "")


def median(values):
    v = sorted(values)
    m = len(v) // 2
    return v[m] if len(v) % 2 else (v[m - 1] + v[m]) / 2


def verdict(slope_one, intercept_zero):
    if slope_one and intercept_zero:
        return "kein systematischer Unterschied nachweisbar"
    if slope_one:
        return "konstanter Unterschied: b ≠ 0"
    if intercept_zero:
        return "proportionaler Unterschied: a ≠ 1"
    return "konstanter und proportionaler Unterschied: b ≠ 0, a ≠ 1"


def deming(xs, ys, lam):
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    syy = sum((y - my) ** 2 for y in ys)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    if sxy == 0:
        return None
    u = lam * mp(syy) - mp(sxx)
    a = (u + mpmath.sqrt(u * u + 4 * lam * mp(sxy) ** 2)) / (2 * lam * mp(sxy))
    return a, mp(my) - a * mp(mx)


def expected(level, ex, ey, rule, scale, pairs):
    xs = [Fraction(x) for x, _ in pairs]
    ys = [Fraction(y) for _, y in pairs]
    n = len(xs)
    rows = {}
    lam = mp(Fraction(ex) ** 2 / Fraction(ey) ** 2) if ex != "-" else mpmath.mpf(1)
    t = t_quantile(n - 2, level)
    rows["Deming: λ = σ²_x / σ²_y"] = text(lam)
    line = deming(xs, ys, lam)
    lv = percent(level)
    if line:
        a, b = line
        rows["Deming: Steigung a"], rows["Deming: Achsenabschnitt b"] = text(a), text(b)
        jack = [deming(xs[:i] + xs[i + 1:], ys[:i] + ys[i + 1:], lam) for i in range(n)]
        if all(jack):
            ma = sum(j[0] for j in jack) / n
            mb = sum(j[1] for j in jack) / n
            sa = mpmath.sqrt(sum((j[0] - ma) ** 2 for j in jack) * (n - 1) / n)
            sb = mpmath.sqrt(sum((j[1] - mb) ** 2 for j in jack) * (n - 1) / n)
            rows["Deming: Standardfehler a (Jackknife)"] = text(sa)
            rows["Deming: Standardfehler b (Jackknife)"] = text(sb)
            rows["t(%d; %s)" % (n - 2, percent(1 - (1 - level) / 2))] = text(t)
            rows["Deming: a, %s-Konfidenzintervall" % lv] = ends(a - t * sa, a + t * sa)
            rows["Deming: b, %s-Konfidenzintervall" % lv] = ends(b - t * sb, b + t * sb)
            rows["Deming: Ergebnis"] = verdict(a - t * sa <= 1 <= a + t * sa, b - t * sb <= 0 <= b + t * sb)
    slopes = []
    for i in range(n):
        for j in range(i + 1, n):
            if xs[i] == xs[j]:
                if ys[i] != ys[j]:
                    slopes.append(mpmath.inf if ys[j] > ys[i] else -mpmath.inf)
                continue
            s = (ys[j] - ys[i]) / (xs[j] - xs[i])
            if s != -1:
                slopes.append(s)
    key = lambda s: s if isinstance(s, Fraction) else float(s)  # ±∞ for equal x
    slopes.sort(key=key)
    N = len(slopes)
    K = sum(1 for s in slopes if key(s) < -1)
    rank = lambda r: slopes[r - 1]
    a = rank((N + 1) // 2 + K) if N % 2 else (rank(N // 2 + K) + rank(N // 2 + 1 + K)) / 2
    intercept = lambda s: median([y - s * x for x, y in zip(xs, ys)])
    b = intercept(a)
    rows["Passing–Bablok: Steigung a"] = text(mp(a))
    rows["Passing–Bablok: Achsenabschnitt b"] = text(mp(b))
    z = mpmath.sqrt(2) * mpmath.erfinv(2 * (1 - (1 - mpmath.mpf(round(level * 1000)) / 1000) / 2) - 1)
    C = z * mpmath.sqrt(mpmath.mpf(n) * (n - 1) * (2 * n + 5) / 18)
    m1 = int(mpmath.nint((N - C) / 2))
    m2 = N - m1 + 1
    if rule:
        m1, m2 = m1 + 1, m2 - 1
    name = "Regel von 1983" if rule == 0 else "Regel CLSI EP09 / mcr"
    lo, hi = rank(m1 + K), rank(m2 + K)
    rows["Passing–Bablok: a, %s-Konfidenzintervall (%s)" % (lv, name)] = "[%s; %s]" % (text(mp(lo)), text(mp(hi)))
    blo, bhi = intercept(hi), intercept(lo)
    rows["Passing–Bablok: b, %s-Konfidenzintervall (%s)" % (lv, name)] = "[%s; %s]" % (text(mp(blo)), text(mp(bhi)))
    rows["Passing–Bablok: Ergebnis"] = verdict(lo <= 1 <= hi, blo <= 0 <= bhi)
    if scale == 0:
        d = [y - x for x, y in zip(xs, ys)]
    elif scale == 1:
        d = [y / x for x, y in zip(xs, ys)]
    else:
        d = [200 * (y - x) / (x + y) for x, y in zip(xs, ys)]
    scale_name = ["y − x", "y / x", "100·(y − x)/Mittel"][scale]
    ba = "Bland–Altman (%s): " % scale_name
    bias = sum(d) / n
    s = mpmath.sqrt(mp(sum((v - bias) ** 2 for v in d) / (n - 1)))
    tb = t_quantile(n - 1, level)
    zf = mpmath.sqrt(2) * mpmath.erfinv(mpmath.mpf(39) / 20 - 1)
    rows[ba + "Bias"] = text(mp(bias))
    half = tb * s / mpmath.sqrt(n)
    rows[ba + "Bias, %s-Konfidenzintervall" % lv] = ends(mp(bias) - half, mp(bias) + half)
    rows[ba + "Standardabweichung s"] = text(s)
    rows[ba + "Faktor der Grenzen"] = "z(0.975) = " + text(zf)
    low, high = mp(bias) - zf * s, mp(bias) + zf * s
    rows[ba + "untere Übereinstimmungsgrenze"], rows[ba + "obere Übereinstimmungsgrenze"] = text(low), text(high)
    lh = tb * s * mpmath.sqrt(mpmath.mpf(3) / n)
    rows[ba + "untere Grenze, %s-Konfidenzintervall" % lv] = ends(low - lh, low + lh)
    rows[ba + "obere Grenze, %s-Konfidenzintervall" % lv] = ends(high - lh, high + lh)
    return rows


def main():
    driver = sys.argv[1]
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 48)
    cases = []
    for k in range(60):
        n = rng.randint(8, 40)
        integers = k % 4 == 0  # many equal slopes and equal x
        truth = [rng.uniform(5, 500) for _ in range(n)]
        slope, shift = rng.choice([1, 1, 1.05, 0.9]), rng.choice([0, 0, 3, -2])
        if integers:
            pairs = [(float(round(v / 10)), float(round(slope * v / 10 + shift + rng.randint(-2, 2)))) for v in truth]
        else:
            pairs = [(round(v * (1 + rng.gauss(0, 0.03)), 2), round((slope * v + shift) * (1 + rng.gauss(0, 0.03)), 2))
                     for v in truth]
        errors = rng.choice([("-", "-"), ("-", "-"), ("2", "1"), ("0.5", "1.5")])
        cases.append((rng.choice([0.95, 0.95, 0.9, 0.99]), errors[0], errors[1], rng.randint(0, 1),
                      rng.choice([0, 0, 1, 2]), pairs))
    text_in = "".join("%r %s %s %d %d %d %s\n" % (lv, ex, ey, rule, scale, len(p),
                                                  " ".join("%s %s" % (x.hex(), y.hex()) for x, y in p))
                      for lv, ex, ey, rule, scale, p in cases)
    shown = subprocess.run([driver], input=text_in, capture_output=True, text=True, check=True).stdout.splitlines()
    wrong = 0
    for case, line in zip(cases, shown):
        got = dict(field.split("\x1f", 1) for field in line.split("\t") if "\x1f" in field)
        want = expected(*case)
        differ = {k: (got.get(k), v) for k, v in want.items() if got.get(k) != v}
        if differ:
            wrong += 1
            if wrong <= 5:
                print("wrong for level %s, errors %s/%s, rule %d, scale %d, n %d:" % (case[:5] + (len(case[5]),)))
                for k, (g, w) in differ.items():
                    print("  %s\n   shown %s\n   true  %s" % (k, g, w))
    print("%d method comparisons, %d with a wrong figure" % (len(cases), wrong))
    sys.exit(1 if wrong or len(shown) != len(cases) else 0)


if __name__ == "__main__":
    main()
