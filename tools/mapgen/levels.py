"""The sixty levels' goals and ball counts: the difficulty curve, written out as data.

Each level index 0..59 gets a goal kind (S score, T timed score, J<k> jewels of kind k), a
number of further bunches and the ball counts of one bunch. Targets follow what a steady player
makes of a level: about 64 points a ball on a score level (runs, chain-reaction bonuses and
the odd power-up), 55 to 125 points a second on a timed one (later levels bring their balls
faster), and per ball about 0.19 chain reactions of size 1, 0.07 of size 2 and 0.02 of size 3.
A strictness that rises with the level index takes a share of that, from a little over half on
the first levels (nearly always won) to all of it on the last ones (won about half the time).
Three stars need 1.5 times the target.
"""

import math

# Goal of each level, by level index. Timed levels start at index 8; jewel kinds 1 and 2 are the
# ordinary jewel levels, kind 3 a rare challenge, kinds 4 and 5 only late with a target of 1.
GOALS = (
    "S S J1 S J1 S J1 S T J2 "      # 0-9
    "S J1 T J1 S J2 T S J1 J3 "     # 10-19
    "S T J2 S J1 T S J2 J1 T "      # 20-29
    "S J3 J1 T S J2 J1 S T J2 "     # 30-39
    "S J1 T J3 S J2 S T J1 J2 "     # 40-49
    "T S J4 J1 T J2 S J3 T J5"      # 50-59
).split()
assert len(GOALS) == 60

LEVEL_COUNT = 60
# Balls a bunch may have on indexes 0-19, where the colours come from an 80-slot run list.
COLOUR_SEQUENCE_LIMIT = 76


def round_to(value, step):
    return int(step * round(value / step))


def strictness(progress, early, last=1.0):
    """Share of a steady player's result that a level asks for: `early` at the first level,
    `last` at the last, rising fastest over the first levels so that the middle levels
    already ask for most of it."""
    return early + (last - early) * math.sqrt(progress)


def bunches_after_first(index, goal):
    if index < 5:
        extra = 0
    elif index < 20:
        extra = 1
    elif index < 40:
        extra = 2
    else:
        extra = 3
    if goal == "T":
        extra += 1  # a timed level should not run out of balls before the clock does
    elif goal in ("J4", "J5"):
        extra += 2  # one long chain reaction takes many tries: give the level more balls
    return extra


def bunch_size(index, goal):
    size = 24 + int(index * 0.55)
    if goal == "J3":
        size += 6  # long chain reactions need a long chain
    elif goal in ("J4", "J5"):
        size += 2  # a single jewel, but the path must still hold the bunch
    return size


def level(index):
    goal = GOALS[index]
    progress = index / (LEVEL_COUNT - 1)
    size = bunch_size(index, goal)
    rollin = round(size * 0.4)
    total = size - rollin
    bunch_num = bunches_after_first(index, goal)
    balls = (bunch_num + 1) * size
    time = 0
    jewel_kind = -1
    jewels = 0
    score = max(300, round_to(balls * 64 * strictness(progress, 0.7), 50))
    if goal == "T":
        time = 90 + 10 * (index // 12)
        # From index 20 on the bunches come one more at a time, so the points come faster.
        per_second = 58 if index < 20 else 85 + 40 * progress
        score = max(500, round_to(time * per_second * strictness(progress, 0.7, 0.95), 50))
    elif goal.startswith("J"):
        jewel_kind = int(goal[1])
        if jewel_kind == 1:
            jewels = max(2, int(balls * 0.19 * strictness(progress, 0.5)))
        elif jewel_kind == 2:
            jewels = max(1, int(balls * 0.07 * strictness(progress, 0.15)))
        elif jewel_kind == 3:
            jewels = max(1, int(balls * 0.02 * (0.3 + 0.7 * progress)))
        else:
            jewels = 1  # kinds 4 and 5: a single, rare chain reaction
    if index < 20:
        assert rollin + total <= COLOUR_SEQUENCE_LIMIT, index
    return {
        "number": index + 1,
        "score": score,
        "time": time,
        "jewel": jewels,
        "kind": jewel_kind,
        "bunchNum": bunch_num,
        "rollinNum": rollin,
        "totalNum": total,
    }


def all_levels():
    return [level(i) for i in range(LEVEL_COUNT)]


def target_xml(levels):
    """The goal file: one top-level element per level, as the game's reader scans it."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>']
    for lv in levels:
        lines.append('<level id="%d">' % lv["number"])
        lines.append("    <score>%d</score>" % lv["score"])
        lines.append("    <time>%d</time>" % lv["time"])
        lines.append('    <jewel kind="%d">%d</jewel>' % (lv["kind"], lv["jewel"]))
        lines.append("    <bunchNum>%d</bunchNum>" % lv["bunchNum"])
        lines.append("    <rollinNum>%d</rollinNum>" % lv["rollinNum"])
        lines.append("    <totalNum>%d</totalNum>" % lv["totalNum"])
        lines.append("</level>")
    return "\n".join(lines) + "\n"
