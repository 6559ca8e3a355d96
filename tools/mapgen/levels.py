"""The sixty levels' goals and ball counts: the difficulty curve, written out as data.

Each level index 0..59 gets a goal kind (S score, T timed score, J<k> jewels of kind k), a
number of further bunches and the ball counts of one bunch. Score targets are set from the
number of balls the level brings (a cleared ball is worth about 24 points with 3-ball clears
at 60 points, before combo bonuses) so that early levels are easy to win and late ones ask for
combos; three stars need 1.5 times the target.
"""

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
    score = max(300, round_to(balls * (13 + 8 * progress), 50))
    if goal == "T":
        time = 90 + 10 * (index // 12)
        score = max(500, round_to(time * (9 + 10 * progress), 50))
    elif goal.startswith("J"):
        jewel_kind = int(goal[1])
        if jewel_kind == 1:
            jewels = 2 + round(3 * progress)
        elif jewel_kind == 2:
            jewels = 1 + round(2 * progress)
        elif jewel_kind == 3:
            jewels = 2 if index >= 40 else 1
        else:
            jewels = 1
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
