#!/usr/bin/env python3
"""The balance report from the bot's runs: scripts/balance feeds it one JSON line per run (level,
seed, skill model, result, score, ...) and it prints the generated part of docs/balance.md and
writes two plots as SVG: the win rate by level, and the median length of a game by level.

Usage: tools/balance/report.py RUNS.jsonl SVG_PATH SVG_NAME_IN_DOC LENGTH_SVG_PATH LENGTH_SVG_NAME_IN_DOC

Lines that are not JSON objects (log lines on the same stream) are skipped.
"""

import json
import math
import os
import statistics
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tune import CLEAR_LEVELS, FINALE, cleared_without_loss, wanted  # noqa: E402  what the targets are tuned to

MODELS = ("expert", "good", "casual")
COLOURS = {"expert": "#1f5fbf", "good": "#2e9e48", "casual": "#d9661f"}
FRAMES_PER_MINUTE = 60 * 60
LONGEST_MEDIAN_MINUTES = 4.0     # the casual model's median game on any level
LONGEST_MEDIAN_EARLY = 2.5       # ... on levels 1-10


def read_runs(path):
    runs = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line.startswith("{"):
                continue
            try:
                row = json.loads(line)
            except ValueError:
                continue
            if "level" in row and "result" in row:
                runs.append(row)
    return runs


def by_model_and_level(runs):
    table = {}
    for r in runs:
        table.setdefault(r.get("skill", "expert"), {}).setdefault(r["level"], []).append(r)
    return table


def win_rate(rows):
    return 100.0 * sum(r["result"] == "win" for r in rows) / max(1, len(rows))


def smooth_shortfall(rates):
    """Per level: how far its win rate lies under the mean of the two levels either side."""
    levels = sorted(rates)
    out = {}
    for i, lv in enumerate(levels):
        near = [rates[levels[j]] for j in range(max(0, i - 2), min(len(levels), i + 3)) if j != i]
        out[lv] = statistics.mean(near) - rates[lv] if near else 0.0
    return out


def group_rate(rows_by_level, first, last):
    rows = [r for lv in range(first, last + 1) for r in rows_by_level.get(lv, [])]
    return win_rate(rows), sum(r["result"] == "win" for r in rows), len(rows)


W, H = 760, 380
LEFT, RIGHT, TOP, BOTTOM = 56, 20, 40, 48
PW, PH = W - LEFT - RIGHT, H - TOP - BOTTOM


def x(level):
    return LEFT + PW * (level - 1) / 59.0


def svg_frame(title, y, ticks, tick_text):
    """The plot's page, title, grid and level axis; y maps a value to the page."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="sans-serif" font-size="12">' % (W, H, W, H),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="15" font-weight="bold">%s</text>' % (LEFT, title)]
    for value in ticks:
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (LEFT, y(value), LEFT + PW, y(value)))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (LEFT - 6, y(value) + 4, tick_text(value)))
    for level in (1, 10, 20, 30, 40, 50, 60):
        out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ddd"/>' % (x(level), TOP, x(level), TOP + PH))
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(level), TOP + PH + 16, level))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (LEFT + PW // 2, H - 8))
    return out


def svg_models(out, values_by_model, y):
    """One line with dots per model, and the legend."""
    out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#444"/>' % (LEFT, TOP, PW, PH))
    for k, model in enumerate(m for m in MODELS if m in values_by_model):
        values = values_by_model[model]
        points = " ".join("%.1f,%.1f" % (x(lv), y(values[lv])) for lv in sorted(values))
        colour = COLOURS[model]
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (points, colour))
        for lv in sorted(values):
            out.append('<circle cx="%.1f" cy="%.1f" r="2.2" fill="%s"/>' % (x(lv), y(values[lv]), colour))
        lx = LEFT + PW - 250 + 85 * k
        out.append('<line x1="%d" y1="24" x2="%d" y2="24" stroke="%s" stroke-width="3"/>' % (lx, lx + 18, colour))
        out.append('<text x="%d" y="28">%s</text>' % (lx + 22, model))


def svg_plot(rates_by_model, path):
    def y(rate):
        return TOP + PH * (1.0 - rate / 100.0)

    out = svg_frame("Win rate by level and skill model", y, (0, 20, 40, 60, 80, 100), lambda v: "%d%%" % v)
    # The goals for the casual model: 90 % on levels 1-10, at least 40 % on 51-60.
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#999" stroke-dasharray="4 3"/>'
               % (x(1), y(90), x(10), y(90)))
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#999" stroke-dasharray="4 3"/>'
               % (x(51), y(40), x(60), y(40)))
    out.append('<polyline points="%s" fill="none" stroke="#aaa" stroke-width="6" stroke-opacity="0.5"/>'
               % " ".join("%.1f,%.1f" % (x(lv), y(100 * wanted(lv))) for lv in range(1, FINALE)))
    out.append('<text x="%.1f" y="%.1f" fill="#888">tuned to</text>' % (x(36), y(100 * wanted(36)) - 8))
    svg_models(out, rates_by_model, y)
    out.append('<text x="%d" y="%d" fill="#888">dashed: the goals for the casual model</text>' % (LEFT + 6, TOP + PH - 8))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def svg_length_plot(minutes_by_model, path):
    top_minutes = max(5.0, math.ceil(max(v for m in minutes_by_model.values() for v in m.values())))

    def y(minutes):
        return TOP + PH * (1.0 - minutes / top_minutes)

    out = svg_frame("Median length of a game by level and skill model", y, range(0, int(top_minutes) + 1),
                    lambda v: "%d min" % v)
    # The goals for the casual model: at most 2.5 minutes on levels 1-10, at most 4 on every level.
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#999" stroke-dasharray="4 3"/>'
               % (x(1), y(LONGEST_MEDIAN_EARLY), x(10), y(LONGEST_MEDIAN_EARLY)))
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#999" stroke-dasharray="4 3"/>'
               % (x(1), y(LONGEST_MEDIAN_MINUTES), x(60), y(LONGEST_MEDIAN_MINUTES)))
    svg_models(out, minutes_by_model, y)
    out.append('<text x="%d" y="%d" fill="#888">dashed: the longest median game allowed to the casual model</text>'
               % (LEFT + 6, TOP + 16))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def minutes(frames):
    return frames / FRAMES_PER_MINUTE


def clock(frames):
    """A length as minutes and seconds, 3:05."""
    seconds = int(round(frames / 60.0))
    return "%d:%02d" % (seconds // 60, seconds % 60)


# The one-sided two-proportion test at 5 %: the good model is below the casual one beyond chance
# when the casual rate leads by more than this many standard errors of the difference.
BEYOND_CHANCE_Z = 1.645


def good_below_casual(good_rows, casual_rows):
    """Whether the good model wins less often than the casual model by more than the seeds can
    tell: a one-sided two-proportion z-test at 5 %, with the two models' runs pooled for the
    standard error (floored, so that two rates of 100 % or 0 % still have one)."""
    n, m = len(good_rows), len(casual_rows)
    g = sum(r["result"] == "win" for r in good_rows) / n
    c = sum(r["result"] == "win" for r in casual_rows) / m
    pooled = (g * n + c * m) / (n + m)
    spread = math.sqrt(max(pooled * (1 - pooled), 0.25 / (n + m)) * (1.0 / n + 1.0 / m))
    return c - g > BEYOND_CHANCE_Z * spread


def listed(levels, empty):
    return "levels " + ", ".join(map(str, levels)) if levels else empty


def curve_rows(table, casual):
    """The casual model's curve: the first and last ten levels, and no level under its neighbours."""
    first = [casual[lv] for lv in range(1, 11) if lv in casual]
    kinds = {lv: rs[0].get("jewel_kind", -1) for lv, rs in table["casual"].items()}

    def named(lv):
        return "%d (%d%%%s)" % (lv, round(casual[lv]), ", size %d" % kinds[lv] if kinds[lv] >= 2 else "")

    short = smooth_shortfall(casual)
    worst = max(short, key=short.get)
    under = [lv for lv in sorted(short) if short[lv] > 15]
    return [
        ("casual wins levels 1-10 at least 90 % of the time", "%d%% over the group, lowest level %d%%"
         % (round(group_rate(table["casual"], 1, 10)[0]), round(min(first)))),
        ("casual at least 40 % on levels 51-60", "%d%% over the group" % round(group_rate(table["casual"], 51, 60)[0])),
        ("no level more than 15 points under the mean of the two levels either side (jewel levels included)",
         "%s; largest %.0f points (level %d)"
         % ("levels " + ", ".join(named(lv) for lv in under) if under else "met", short[worst], worst)),
    ]


def model_rows(table, rates):
    """The models against each other: good over casual, the expert's worst level, the finale."""
    casual = rates["casual"]
    rows = []
    if "good" in rates:
        below = [lv for lv in sorted(casual) if rates["good"].get(lv, 0) < casual[lv]]
        beyond = [lv for lv in below if good_below_casual(table["good"][lv], table["casual"][lv])]
        rows.append(("good at least as often as casual on every level, within what the seeds can tell",
                     "%s; below beyond chance (one-sided two-proportion test at 5 %%) on %s"
                     % ("below on " + listed(below, "") if below else "never below", listed(beyond, "no level"))))
    if "expert" in table:
        wins = {lv: sum(r["result"] == "win" for r in rs) for lv, rs in table["expert"].items()}
        low = min(wins, key=wins.get)
        rows.append(("expert wins every level on at least one seed in eight", "fewest: %d of %d seeds (level %d)"
                     % (wins[low], len(table["expert"][low]), low)))
    hardest = []
    for m in (m for m in MODELS if m in rates):
        others = {lv: r for lv, r in rates[m].items() if lv != FINALE}
        if FINALE not in rates[m] or not others:
            continue
        next_lv = min(others, key=others.get)
        hardest.append("%s %d%% (%s; next %d%%, level %d)" % (
            m, round(rates[m][FINALE]), "lowest" if rates[m][FINALE] < others[next_lv] else "not the lowest",
            round(others[next_lv]), next_lv))
    rows.append(("level %d is the hardest level for every model" % FINALE, "; ".join(hardest)))
    return rows


def length_rows(table):
    """The casual model's median game against the longest allowed."""
    medians = {lv: statistics.median(r["frames"] for r in rs) for lv, rs in table["casual"].items()}
    longest = max(medians, key=medians.get)
    early = max((lv for lv in medians if lv <= 10), key=medians.get)
    over = [lv for lv in sorted(medians) if minutes(medians[lv]) > LONGEST_MEDIAN_MINUTES]
    over_early = [lv for lv in sorted(medians) if lv <= 10 and minutes(medians[lv]) > LONGEST_MEDIAN_EARLY]
    return [
        ("casual's median game at most 4 minutes on every level", "%s; longest %s (level %d)" % (
            "over on " + listed(over, "") if over else "met", clock(medians[longest]), longest)),
        ("casual's median game at most 2.5 minutes on levels 1-10", "%s; longest %s (level %d)" % (
            "over on " + listed(over_early, "") if over_early else "met", clock(medians[early]), early)),
    ]


def clear_row(table):
    """Every clear without a lost ball on the early score levels meets the target."""
    missed, clears = [], 0
    for m in ("casual", "good"):
        for lv, rs in table.get(m, {}).items():
            if lv > CLEAR_LEVELS or rs[0]["goal"] == "jewels":
                continue
            for r in (r for r in rs if cleared_without_loss(r)):
                clears += 1
                if r["score"] < r["target"]:
                    missed.append("level %d %s seed %d (%d of %d)" % (lv, m, r["seed"], r["score"], r["target"]))
    return ("on the score levels of 1-%d, every casual or good run that clears the board without losing a "
            "ball meets the target" % CLEAR_LEVELS,
            "%d such clears, %s" % (clears, "all met" if not missed else "missed: " + ", ".join(missed)))


def goal_rows(table, rates):
    """The goals of the curve and of the lengths against what the runs show, as table rows."""
    return curve_rows(table, rates["casual"]) + model_rows(table, rates) + length_rows(table) + [clear_row(table)]


def model_table(m, rows_by_level):
    p = print
    p("\n## %s\n" % m.capitalize())
    p("| level | goal | win rate | median score / target | median length | longest | closest (path points) |")
    p("|---:|---|---:|---:|---:|---:|---:|")
    for lv in sorted(rows_by_level):
        rs = rows_by_level[lv]
        wins = sum(r["result"] == "win" for r in rs)
        jewel = rs[0]["goal"] == "jewels"
        ratio = statistics.median((r["jewels"] if jewel else r["score"]) / max(1, r["target"]) for r in rs)
        frames = statistics.median(r["frames"] for r in rs)
        closest = min(r["closest_to_hole"] for r in rs)
        goal = "score %d" % rs[0]["target"]
        if jewel:
            goal = "%d jewel%s of size %d" % (rs[0]["target"], "" if rs[0]["target"] == 1 else "s",
                                               rs[0].get("jewel_kind", 0))
        p("| %d | %s | %d/%d | %.2f | %s | %s | %d |" % (lv, goal, wins, len(rs), ratio, clock(frames),
                                                      clock(max(r["frames"] for r in rs)), closest))


def main():
    runs_path, svg_path, svg_name, length_path, length_name = sys.argv[1:6]
    table = by_model_and_level(read_runs(runs_path))
    models = [m for m in MODELS if m in table]
    rates = {m: {lv: win_rate(rows) for lv, rows in table[m].items()} for m in models}
    svg_plot(rates, svg_path)
    svg_length_plot({m: {lv: minutes(statistics.median(r["frames"] for r in rows)) for lv, rows in table[m].items()}
                     for m in models}, length_path)
    seeds = max(len(rows) for m in models for rows in table[m].values())
    first_seed = min(r["seed"] for m in models for rows in table[m].values() for r in rows)
    p = print
    p("Made by `scripts/balance` (%d seeds per level and model, from seed %d): the bot plays each level from its"
      % (seeds, first_seed))
    p("target dialog to its end with a new store (no gold, so the revive offer is declined). Score ratio is the")
    p("median score over the level's target (jewels over the jewel target on jewel levels). A game's length")
    p("runs from the target dialog to the level's end at 60 frames a second. Closest is the fewest path")
    p("points seen between the chain's head and the hole.\n")
    p("![Win rate by level for the three skill models](%s)\n" % svg_name)
    p("The wide grey line is the casual model's win rate the targets are tuned to (tools/balance/tune.py);")
    p("level %d's target is set from the expert model's runs.\n" % FINALE)
    p("![Median length of a game by level for the three skill models](%s)\n" % length_name)

    p("## Win rate by group\n")
    p("| levels | " + " | ".join(models) + " |")
    p("|---|" + "---:|" * len(models))
    for g in range(6):
        cells = []
        for m in models:
            rate, won, n = group_rate(table[m], 10 * g + 1, 10 * g + 10)
            cells.append("%d%% (%d/%d)" % (round(rate), won, n))
        p("| %d-%d | %s |" % (10 * g + 1, 10 * g + 10, " | ".join(cells)))

    if "casual" in rates:
        p("\n## The curve against its goals\n")
        p("| goal | measured |")
        p("|---|---|")
        for goal, measured in goal_rows(table, rates):
            p("| %s | %s |" % (goal, measured))

    for m in models:
        model_table(m, table[m])


if __name__ == "__main__":
    main()
