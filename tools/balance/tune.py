#!/usr/bin/env python3
"""Sets the sixty levels' targets from how the casual and good skill models play them.

Usage: BALANCE_SKILLS="good casual" BALANCE_RAW=runs.jsonl scripts/balance 64
                                                           (the runs: 64 seeds; more seeds, less chance)
       tools/balance/tune.py runs.jsonl > tools/mapgen/tuned_targets.py
       python3 tools/mapgen/mapgen.py                      (writes Resources/target.xml)

The bot's play does not look at the target, so one set of runs tells how often each target
would be met. For each level the target is the highest one that the casual model still meets
in the wanted share of its runs (WANTED below: a little over nine in ten on levels 1-10,
falling evenly to two in three on level 60, with a margin of a few points for chance).
Runs lost at the hole lose whatever the target, so a level the casual model often loses there
gets the target its survivors all meet. The good model clears the board with fewer balls, so
with fewer points, and a target the casual model meets in its share can be one the good model
meets less often; so the target is also no higher than what the good model meets in a share of
its own, halfway from the casual one to every run (GOOD_SHARE). Holding the good model to a
higher share than the casual one keeps it above on seeds the targets were not tuned on, not
only level with it on these. Score targets are rounded down to 50; jewel targets are whole
jewels, at least one.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mapgen"))
from levels import LEVEL_COUNT  # noqa: E402  the number of levels, from the level table

MARGIN = 0.04


def wanted(level):
    """The casual model's win rate the level is tuned to."""
    if level <= 10:
        return 0.95
    return 0.95 - 0.29 * (level - 10) / 50.0


def good_share(level):
    """The share of its runs in which the good model must meet the target."""
    return wanted(level) + (1.0 - wanted(level)) / 2.0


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


def value(run):
    return run["jewels"] if run["goal"] == "jewels" else run["score"]


def survived(run):
    """Whether the run could have been won with a low enough target: runs that fell into the
    hole or hit the frame cap lose whatever the target. A run lost with its target met went
    into the hole too (a short chain can leave fewer than five balls to lose)."""
    if run["result"] == "cap" or run["balls_lost"] >= 5:
        return False
    return not (run["result"] == "lose" and value(run) >= run["target"])


def reached(rows):
    """What each run that could have been won reached, best first."""
    return sorted((value(r) for r in rows if survived(r)), reverse=True)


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
    # A better player must not do worse (see the notes at the top).
    if good:
        target = min(target, rounded(highest_met(good, good_share(level) + MARGIN), jewel))
    # Should the good model still meet it less often (its runs lost at the hole count against
    # it whatever the target), the target comes down to what it meets as often.
    for _ in range(5):
        if not good or met(good, target) >= met(casual, target):
            break
        target = min(target, rounded(highest_met(good, met(casual, target)), jewel))
    return target


def main():
    runs = read(sys.argv[1])
    good = read(sys.argv[1], "good")
    if sorted(runs) != list(range(1, LEVEL_COUNT + 1)):
        raise SystemExit("tune.py: the runs must cover levels 1-%d with the casual model" % LEVEL_COUNT)
    print('"""The levels\' targets (score, or jewels on a jewel level), by level number: made by')
    print("tools/balance/tune.py from %d casual-model runs per level (see its notes); do not edit by hand." % len(runs[1]))
    print('"""')
    print()
    print("TARGETS = {")
    for level in range(1, LEVEL_COUNT + 1):
        print("    %d: %d," % (level, target_for(level, runs[level], good.get(level))))
    print("}")


if __name__ == "__main__":
    main()
