"""The sixty levels' goals and ball counts: the difficulty curve, written out as data.

Each level index 0..59 gets a goal kind (S score, T timed score, J<k> jewels of kind k), a
number of further bunches and the ball counts of one bunch. The targets (the score on a score
or timed level, the number of jewels on a jewel level) are in tuned_targets.py, made by
tools/balance/tune.py from how the bot's skill models play each level: a person who aims
within a degree or two, takes half a second or more per shot and sees only the burst in front
of the shooter (the casual model) wins the first levels nine times in ten and the last ones
about half the time, and the finale is the hardest level for every model (docs/balance.md). The score field of a jewel level, which only the level's texts show, is
about 64 points a ball times a strictness that rises with the level. Three stars need 1.5 times
the target.
"""

import math

import tuned_targets

# Goal of each level, by level index. Timed levels start at index 8. The jewel kind is the
# strongest difficulty lever there is: a player who does not plan chain reactions meets one of
# two joins by chance only on the levels 11-20, whose colours come in short runs, and there only
# with some three minutes of play (levels 16 and 17, with more and longer bunches); from level 21
# on, where the colours come one by one, and at sizes 3 to 5 it meets them too seldom to stay on
# the curve (docs/balance.md), so the later jewel levels ask for a count of size 1.
# A player who plans ahead clears the board with fewer balls and so with fewer points: where a
# score target the good model meets would be one the casual model meets almost always (levels
# 35, 38, 41 and 57), the level is timed with a short clock (TIME_LIMITS), and level 52 is a jewel
# level. Levels 15 and 18, beside the two of size 2, have a short clock too, so that their
# targets can ask for a score rather than sit under what any clear of the board makes. The
# finale, level 60, is a score level whose target the best player misses now and then.
GOALS = (
    "S S J1 S J1 S J1 S T J1 "      # 0-9
    "S J1 T J1 T J2 J2 T J1 J1 "    # 10-19
    "S T J1 S J1 T S J1 J1 T "      # 20-29
    "S J1 J1 T T J1 J1 T T J1 "     # 30-39
    "T J1 T J1 S J1 S T J1 J1 "     # 40-49
    "T J1 J1 J1 T J1 T J1 T S"      # 50-59
).split()

LEVEL_COUNT = 60
CURVE_LEVELS = 60  # the levels the first-guess difficulty curve is drawn over
assert len(GOALS) == LEVEL_COUNT
# Balls a bunch may have on indexes 0-19, where the colours come from an 80-slot run list.
COLOUR_SEQUENCE_LIMIT = 76


def round_to(value, step):
    return int(step * round(value / step))


def strictness(progress, early, last=1.0):
    """Share of a steady player's result that a level asks for: `early` at the first level,
    `last` at the last, rising fastest over the first levels so that the middle levels
    already ask for most of it."""
    return early + (last - early) * math.sqrt(progress)


# Changes to the number of bunches, by level number, from how the casual skill model fared
# (docs/balance.md): a player who does not plan chain reactions meets one by chance only every
# few bunches, so the size-1 levels 3 and 5, with few balls, get two more, and the size-2 levels
# 16 and 17 six and five (with longer bunches, SIZE_CHANGES): some three and a half minutes of
# play; levels it often lost at the hole, whatever the target, get one fewer (51 two); the finale
# one more, for a long last board.
BUNCH_CHANGES = {3: 2, 5: 2, 16: 6, 17: 5, 56: -1, 60: 1,
                 21: -1, 25: -1, 26: -1, 27: -1, 43: -1, 45: -1, 51: -2, 57: -1}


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
    return max(0, extra + BUNCH_CHANGES.get(index + 1, 0))


# Changes to the balls of one bunch, by level number (see bunch_size): shorter bunches keep a
# chain further from the hole on a path its shape cannot make longer. 51, 56 and 57 were lost at
# the hole in a third of the casual model's runs. The size-2 levels 16 and 17 have ten and
# fourteen balls more: a longer chain leaves more gaps to close into one of two joins.
SIZE_CHANGES = {16: 10, 17: 14, 51: -6, 56: -6, 57: -6}


def bunch_size(index, goal):
    size = 24 + int(index * 0.55)
    if goal == "J3":
        size += 6  # long chain reactions need a long chain
    elif goal in ("J4", "J5"):
        size += 2  # a single jewel, but the path must still hold the bunch
    return size + SIZE_CHANGES.get(index + 1, 0)


# Clocks shorter than the curve's, by level number, some three quarters of the time the casual
# model takes to clear the board: these levels end at the clock, seldom with the board cleared,
# so their score targets follow what a player makes in the time (where a better player makes
# more), not the lowest score that clears the board or the fewer points of a player who clears it
# with fewer balls.
TIME_LIMITS = {15: 40, 18: 40, 35: 80, 38: 85, 41: 100, 57: 95}


def time_limit(index):
    """The clock of a timed level in seconds, 0 on the others."""
    if GOALS[index] != "T":
        return 0
    return TIME_LIMITS.get(index + 1, 90 + 10 * (index // 12))


def level(index):
    goal = GOALS[index]
    # The first guess at a target follows a curve drawn over the first sixty levels (a level
    # added later stands at its end), so a new level changes no other level's numbers.
    progress = min(1.0, index / (CURVE_LEVELS - 1))
    size = bunch_size(index, goal)
    rollin = round(size * 0.4)
    total = size - rollin
    bunch_num = bunches_after_first(index, goal)
    balls = (bunch_num + 1) * size
    time = time_limit(index)
    jewel_kind = -1
    jewels = 0
    score = max(300, round_to(balls * 64 * strictness(progress, 0.7), 50))
    if goal.startswith("J"):
        jewel_kind = int(goal[1])
        jewels = tuned_targets.TARGETS.get(index + 1, 1)
    else:
        # Until tools/balance/tune.py has measured a new level, its target is the first guess.
        score = tuned_targets.TARGETS.get(index + 1, score)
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
