#!/usr/bin/env python3
"""Sets the sixty levels' targets from how the casual skill model plays them.

Usage: BALANCE_RAW=runs.jsonl scripts/balance 24          (the runs: every model, 24 seeds)
       tools/balance/tune.py runs.jsonl > tools/mapgen/tuned_targets.py
       python3 tools/mapgen/mapgen.py                      (writes Resources/target.xml)

The bot's play does not look at the target, so one set of runs tells how often each target
would be met. For each level the target is the highest one that the casual model still meets
in the wanted share of its runs (WANTED below: a little over nine in ten on levels 1-10,
falling evenly to two in three on level 60, with a margin of a few points for chance).
Runs lost at the hole lose whatever the target, so a level the casual model often loses there
gets the target its survivors all meet. Where the good model would then meet the target less
often than the casual one (it clears the board with fewer balls, so with fewer points), the
target comes down until it does not. Score targets are rounded down to 50; jewel targets are
whole jewels, at least one.
"""

import json
import math
import sys

MARGIN = 0.04


def wanted(level):
    """The casual model's win rate the level is tuned to."""
    if level <= 10:
        return 0.95
    return 0.95 - 0.29 * (level - 10) / 50.0


def read(path, skill="casual"):
    runs = {}
    with open(path) as f:
        for line in f:
            if not line.startswith("{"):
                continue
            r = json.loads(line)
            if r.get("skill") == skill:
                runs.setdefault(r["level"], []).append(r)
    return runs


def reached(rows):
    """What each run reached, best first; runs that fell into the hole or hit the frame cap
    lose whatever the target, so they are left out."""
    jewel = rows[0]["goal"] == "jewels"
    return sorted(((r["jewels"] if jewel else r["score"]) for r in rows
                   if r["balls_lost"] < 5 and r["result"] != "cap"), reverse=True)


def met(rows, target):
    return sum(v >= target for v in reached(rows)) / len(rows)


def highest_met(rows, share):
    """The highest target met in `share` of the runs (or by every survivor, when fewer)."""
    values = reached(rows)
    if not values:
        return 0
    need = min(len(values), max(1, math.ceil(min(1.0, share) * len(rows))))
    return values[need - 1]


def rounded(value, jewel):
    return max(1, int(value)) if jewel else max(300, 50 * int(value // 50))


def target_for(level, casual, good):
    jewel = casual[0]["goal"] == "jewels"
    target = rounded(highest_met(casual, wanted(level) + MARGIN), jewel)
    # A better player must not do worse: where the good model, which clears the board with
    # fewer balls and so fewer points, would meet the target less often than the casual one,
    # the target comes down to what the good model meets as often.
    for _ in range(5):
        if not good or met(good, target) >= met(casual, target):
            break
        target = min(target, rounded(highest_met(good, met(casual, target)), jewel))
    return target


def main():
    runs = read(sys.argv[1])
    good = read(sys.argv[1], "good")
    if sorted(runs) != list(range(1, 61)):
        raise SystemExit("tune.py: the runs must cover levels 1-60 with the casual model")
    print('"""The levels\' targets (score, or jewels on a jewel level), by level number: made by')
    print("tools/balance/tune.py from %d casual-model runs per level (see its notes); do not edit by hand." % len(runs[1]))
    print('"""')
    print()
    print("TARGETS = {")
    for level in range(1, 61):
        print("    %d: %d," % (level, target_for(level, runs[level], good.get(level))))
    print("}")


if __name__ == "__main__":
    main()
