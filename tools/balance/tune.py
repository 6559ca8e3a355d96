#!/usr/bin/env python3
"""Sets the sixty levels' targets from how the three skill models play them.

Usage: BALANCE_RAW=runs.jsonl scripts/balance 128         (the runs: 128 seeds; more seeds, less chance)
       tools/balance/tune.py runs.jsonl > /tmp/targets.py && mv /tmp/targets.py tools/mapgen/tuned_targets.py
       python3 tools/mapgen/mapgen.py                      (writes Resources/target.xml)
(tune.py reads the levels' time limits through tools/mapgen/levels.py, which imports
tuned_targets.py: write the output elsewhere first.)

The bot's play does not look at the target, so one set of runs tells how often each target
would be met. For each level the target is the highest one that the casual model still meets
in the wanted share of its runs (wanted() below: a little over nine in ten on levels 1-10,
then from some six in seven on level 11 falling evenly to some four in seven on level 59, with a
margin of a few points for chance).
Runs lost at the hole lose whatever the target, so a level the casual model often loses there
gets the target its survivors all meet. The good model clears the board with fewer balls, so
with fewer points, and a target the casual model meets in its share can be one the good model
meets less often; so the target is also no higher than what the good model meets in a share of
its own, halfway from the casual one to every run (good_share()). Holding the good model to a
higher share than the casual one keeps it above on seeds the targets were not tuned on, not
only level with it on these. Score targets are rounded down to 50; jewel targets are whole
jewels, at least one.

Two rules sit on top. On the score levels of 1-20, clearing the board without losing a ball
must feel like winning: the target is at most CLEAR_SHARE of the lowest score that a run of the
casual or the good model made so (a new player clears with fewer points than these models now
and then). Level 60, the finale, is the hardest level for every model: its target is the one the
expert model meets in FINALE_EXPERT_SHARE of its runs; the curve ends just over what the casual
model then makes of the finale, so that the finale sits under the levels before it, but no
further than the curve allows.

A jewel level of size 2 sits some five points under the curve whatever its count (one is the
least it can ask); the levels beside it are tuned to the curve like any other, which is what the
teens' lower curve is for.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folders free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mapgen"))
import levels  # noqa: E402  the goals and time limits the runs were played on

MARGIN = 0.04
CLEAR_LEVELS = 20         # the score levels on which a clear without a lost ball wins
CLEAR_SHARE = 0.9         # of the lowest such clear seen: room for boards the seeds did not deal
FINALE = 60
FINALE_EXPERT_SHARE = 0.88
CURVE_START, CURVE_END = (11, 0.86), (59, 0.58)  # the falling part of the curve: level, casual win rate


def wanted(level):
    """The casual model's win rate the level is tuned to: 95 % on levels 1-10, then a straight
    fall from CURVE_START to CURVE_END."""
    if level <= 10:
        return 0.95
    (first, high), (last, low) = CURVE_START, CURVE_END
    return high - (high - low) * (min(level, last) - first) / float(last - first)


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


def time_limit(level):
    return levels.time_limit(level - 1)


def cleared_without_loss(run):
    """Whether the run emptied the board and lost no ball: on a timed level it must have ended
    before its clock could run out (the frames count from the target dialog, before the clock
    starts)."""
    if run["result"] not in ("win", "lose") or run["balls_lost"] > 0:
        return False
    limit = time_limit(run["level"])
    return limit <= 0 or run["frames"] < 60 * limit


def clear_cap(rows):
    """The highest score target every clear without a lost ball meets, with room to spare;
    None when no run cleared so."""
    scores = [r["score"] for r in rows if cleared_without_loss(r)]
    return rounded(CLEAR_SHARE * min(scores), False) if scores else None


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


def target_for(level, casual, good, expert):
    jewel = casual[0]["goal"] == "jewels"
    if level == FINALE and expert:
        return rounded(highest_met(expert, FINALE_EXPERT_SHARE), jewel)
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
    if not jewel and level <= CLEAR_LEVELS:
        cap = clear_cap(casual + (good or []))
        if cap is not None:
            target = min(target, cap)
    return target


def main():
    runs = read(sys.argv[1])
    good = read(sys.argv[1], "good")
    expert = read(sys.argv[1], "expert")
    if sorted(runs) != list(range(1, 61)):
        raise SystemExit("tune.py: the runs must cover levels 1-60 with the casual model")
    print('"""The levels\' targets (score, or jewels on a jewel level), by level number: made by')
    print("tools/balance/tune.py from %d runs per level and model (see its notes); do not edit by hand." % len(runs[1]))
    print('"""')
    print()
    print("TARGETS = {")
    for level in range(1, 61):
        print("    %d: %d," % (level, target_for(level, runs[level], good.get(level), expert.get(level))))
    print("}")


if __name__ == "__main__":
    main()
