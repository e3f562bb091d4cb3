#!/usr/bin/env python3
"""Expected draws of generated levels for generator_test.cpp, written from the algorithm's description
alone (not from the C++ code). Run it and paste the tables it prints into the test when the test's
configuration changes: python3 tests/game_levels/expected_generated_levels.py"""
import struct

MBIG, MSEED = 2147483647, 161803398


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Rng:
    def __init__(self, seed):
        t = MBIG if seed == -2**31 else abs(seed)
        s = [0] * 56
        mj = MSEED - t
        s[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            s[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += MBIG
            mj = s[ii]
        for _ in range(4):
            for i in range(1, 56):
                s[i] -= s[1 + (i + 30) % 55]
                if s[i] < 0:
                    s[i] += MBIG
        self.s, self.inext, self.inextp = s, 0, 21

    def sample(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        v = self.s[self.inext] - self.s[self.inextp]
        if v == MBIG:
            v -= 1
        if v < 0:
            v += MBIG
        self.s[self.inext] = v
        return v * (1.0 / MBIG)

    def next_double(self):
        return self.sample()

    def next(self, a, b=None):
        if b is None:
            a, b = 0, a
        return int(self.sample() * (b - a)) + a


# The test's configuration (generator_test.cpp, TestConfiguration()).
HEALTH = (50, 8)  # BaseValue, UpgradeAmount
ATTACK = (1, 1)
SNAPSHOT_HL, SNAPSHOT_AL = 3, 1
MIN_ENEMIES, MAX_ENEMIES, HEALTH_SPREAD = 3, 5, 10
TEMPLATE_WEAPONS = [2, 1, 3]  # weapons per behaviour template
INTERVAL = (1.5, -0.01, 0.6, 1.5)  # baseAmount, factor, min, max
SPREAD = 0.5
MONEY, BOSS_MONEY, BONUS_MONEY = (40, 100), (150, 100), (30, 50)
BOSSES = 2
FATALITY_MIN = 3
BOSS_FATALITY = True
PREDEFINED_REWARDS = {2: [('K', 0, 2)]}
SKILLS, PERKS = 3, 4
SKILL_CHANCES = [(1, 0.5), (2, 0.3), (3, 0.2)]
PERK_CHANCES = [(1, 0.6), (2, 0.4)]
START_ITEMS = 3  # the fake factory returns item int(draw * 3)
BONUS_WEAPONS = 3
CURRENT_HL = 4
# Bonus items 0..3 and the ingredients of the recipes making each (elements by number).
BONUS_RECIPES = [[(0, 1)], [(2, 2), (0, 3)], [(2, 2)], [], [(2, 4)]]


def value(params, level):
    return float(params[0] + level * params[1])


def evaluate_float(i):
    base, factor, lo, hi = (f32(v) for v in INTERVAL)
    v = f32(f32(factor * f32(i)) + base)
    return min(max(v, lo), hi)


def evaluate_fraction(params, i):
    base, div = params
    return int(f32(f32(f32(f32(i) / f32(div)) * f32(base)) + f32(base)))


def weighted(q, chances):
    total = f32(0.0)
    for _, c in chances:
        total = f32(total + f32(c))
    x = q.next_double() * total
    for count, c in chances:
        if x < f32(c):
            return count
        x -= f32(c)
    return 0


def rewards(i):
    if i in PREDEFINED_REWARDS:
        return PREDEFINED_REWARDS[i]
    q = Rng(i)
    r1, r2 = q.next_double(), q.next_double()
    out = []
    if i >= 9 and (i + 1) % 6 == 0:
        out.append(('K', q.next(SKILLS), 5))
    elif i >= 9 and f32(0.15) > r1:
        s = q.next(SKILLS)
        out.append(('K', s, weighted(q, SKILL_CHANCES)))
    if f32(0.5) > r2:
        for _ in range(weighted(q, PERK_CHANCES)):
            out.append(('P', q.next(PERKS), 1))
    return out


def interval_max(a, r):
    return f32(a + f32(SPREAD) * r)


def level(i):
    g = Rng(i)
    n = g.next(MIN_ENEMIES, MAX_ENEMIES)
    chest = i == 6 or (i > 6 and ((i - 6) % 3 == 0 or g.next_double() < f32(0.2)))
    boss = (i + 1) % 6 == 0
    enemies = []
    for k in range(n):
        hv = value(HEALTH, SNAPSHOT_HL + 2)
        s = g.next(0, HEALTH_SPREAD)
        t = g.next(0, len(TEMPLATE_WEAPONS))
        w = g.next(0, TEMPLATE_WEAPONS[t])
        a = evaluate_float(i)
        r = g.next_double()
        fatality = k == n - 1 and not boss and i >= FATALITY_MIN
        enemies.append((int(s + hv), t, w, interval_max(a, r), evaluate_fraction(MONEY, i),
                        value(ATTACK, SNAPSHOT_AL + 2), fatality))
    boss_enemy = None
    if boss:
        b = (i // 6) % BOSSES
        a = evaluate_float(i)
        r = g.next_double()
        boss_enemy = (b, int(value(HEALTH, SNAPSHOT_AL) * 2), value(ATTACK, SNAPSHOT_HL) * 2,
                      interval_max(a, r), evaluate_fraction(BOSS_MONEY, i), i >= FATALITY_MIN and BOSS_FATALITY)
    fights = n + (1 if boss else 0)
    q = Rng(i)
    placed = [(kind, index, count, q.next(fights)) for kind, index, count in rewards(i)]
    start = int(g.next_double() * START_ITEMS)
    return n, chest, enemies, boss_enemy, placed, start


def bonus(i):
    g = Rng(i)
    n = g.next(10, 10)
    st = value(ATTACK, 2 + CURRENT_HL)
    enemies = []
    for _ in range(n):
        w = g.next(0, BONUS_WEAPONS)
        a = evaluate_float(i)
        r = g.next_double()
        enemies.append((w, interval_max(a, r)))
    items = list(range(len(BONUS_RECIPES)))
    chosen = []
    m = g.next(2, 3 + 1)
    for _ in range(m):
        if not items:
            break
        x = g.next(0, len(items))
        recipes = BONUS_RECIPES[items[x]]
        if recipes:
            chosen.append(recipes[g.next(0, len(recipes))])
        items.remove(items[x])
    start = []
    while chosen:
        recipe = chosen[g.next(0, len(chosen))]
        chosen.remove(recipe)
        a, b = recipe
        if a == b:
            start += [a] * max(0, 2 - start.count(a))
        else:
            start += [e for e in (a, b) if e not in start]
    return n, st, evaluate_fraction(BONUS_MONEY, i), enemies, start


if __name__ == '__main__':
    for i in (5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 23, 100, 1000):
        print('level', i, level(i))
    for i in (0, 1, 7, 12, 40):
        print('bonus', i, bonus(i))
