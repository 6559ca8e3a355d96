#!/usr/bin/env python3
"""The balance report from the bot's runs: scripts/balance feeds it one JSON line per run (level,
seed, skill model, result, score, ...) and it prints the generated part of docs/balance.md and
writes the plot of the win rate by level as an SVG.

Usage: tools/balance/report.py RUNS.jsonl SVG_PATH SVG_NAME_IN_DOC

Lines that are not JSON objects (log lines on the same stream) are skipped.
"""

import json
import os
import statistics
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tune import LEVEL_COUNT, wanted  # noqa: E402  the curve the targets are tuned to

MODELS = ("expert", "good", "casual")
COLOURS = {"expert": "#1f5fbf", "good": "#2e9e48", "casual": "#d9661f"}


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


def svg_plot(rates_by_model, path):
    w, h = 760, 380
    left, right, top, bottom = 56, 20, 40, 48
    pw, ph = w - left - right, h - top - bottom

    def x(level):
        return left + pw * (level - 1) / float(LEVEL_COUNT - 1)

    def y(rate):
        return top + ph * (1.0 - rate / 100.0)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="sans-serif" font-size="12">' % (w, h, w, h),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="15" font-weight="bold">Win rate by level and skill model</text>' % left]
    for rate in (0, 20, 40, 60, 80, 100):
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (left, y(rate), left + pw, y(rate)))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%d%%</text>' % (left - 6, y(rate) + 4, rate))
    for level in (1, 10, 20, 30, 40, 50, 60):
        out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ddd"/>' % (x(level), top, x(level), top + ph))
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(level), top + ph + 16, level))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (left + pw // 2, h - 8))
    # The goals for the casual model: 90 % on levels 1-10, at least 40 % on 51-60.
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#999" stroke-dasharray="4 3"/>'
               % (x(1), y(90), x(10), y(90)))
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#999" stroke-dasharray="4 3"/>'
               % (x(51), y(40), x(60), y(40)))
    out.append('<polyline points="%s" fill="none" stroke="#aaa" stroke-width="6" stroke-opacity="0.5"/>'
               % " ".join("%.1f,%.1f" % (x(lv), y(100 * wanted(lv))) for lv in range(1, LEVEL_COUNT + 1)))
    out.append('<text x="%.1f" y="%.1f" fill="#888">tuned to</text>' % (x(36), y(100 * wanted(36)) - 8))
    out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#444"/>' % (left, top, pw, ph))
    for k, model in enumerate(m for m in MODELS if m in rates_by_model):
        rates = rates_by_model[model]
        points = " ".join("%.1f,%.1f" % (x(lv), y(rates[lv])) for lv in sorted(rates))
        colour = COLOURS[model]
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (points, colour))
        for lv in sorted(rates):
            out.append('<circle cx="%.1f" cy="%.1f" r="2.2" fill="%s"/>' % (x(lv), y(rates[lv]), colour))
        lx = left + pw - 250 + 85 * k
        out.append('<line x1="%d" y1="24" x2="%d" y2="24" stroke="%s" stroke-width="3"/>' % (lx, lx + 18, colour))
        out.append('<text x="%d" y="28">%s</text>' % (lx + 22, model))
    out.append('<text x="%d" y="%d" fill="#888">dashed: the goals for the casual model</text>' % (left + 6, top + ph - 8))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    runs_path, svg_path, svg_name = sys.argv[1:4]
    table = by_model_and_level(read_runs(runs_path))
    models = [m for m in MODELS if m in table]
    rates = {m: {lv: win_rate(rows) for lv, rows in table[m].items()} for m in models}
    svg_plot(rates, svg_path)
    seeds = max(len(rows) for m in models for rows in table[m].values())
    p = print
    p("Made by `scripts/balance` (%d seeds per level and model): the bot plays each level from its target" % seeds)
    p("dialog to its end with a new store (no gold, so the revive offer is declined). Score ratio is the")
    p("median score over the level's target (jewels over the jewel target on jewel levels). Closest is the")
    p("fewest path points seen between the chain's head and the hole.\n")
    p("![Win rate by level for the three skill models](%s)\n" % svg_name)
    p("The wide grey line is the casual model's win rate the targets are tuned to (tools/balance/tune.py).\n")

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
        casual = rates["casual"]
        short = smooth_shortfall(casual)
        worst = max(short, key=short.get)
        first = [casual[lv] for lv in range(1, 11) if lv in casual]
        p("\n## The curve against its goals\n")
        p("| goal | measured |")
        p("|---|---|")
        p("| casual wins levels 1-10 at least 90 %% of the time | %d%% over the group, lowest level %d%% |"
          % (round(group_rate(table["casual"], 1, 10)[0]), round(min(first))))
        p("| casual at least 40 %% on levels 51-60 | %d%% over the group |" % round(group_rate(table["casual"], 51, 60)[0]))
        kinds = {lv: rows[0].get("jewel_kind", -1) for lv, rows in table["casual"].items()}

        def named(lv):
            return "%d (%d%%%s)" % (lv, round(casual[lv]), ", size %d" % kinds[lv] if kinds[lv] >= 2 else "")

        under = [lv for lv in sorted(short) if short[lv] > 15]
        p("| no level more than 15 points under the mean of the two levels either side | %s; largest %.0f points (level %d) |"
          % ("levels " + ", ".join(named(lv) for lv in under) if under else "none", short[worst], worst))
        # Jewel levels of chain-reaction size 2 or more sit under the curve whatever their target
        # (docs/balance.md); the same test among the other levels alone shows whether those follow it.
        plain = {lv: rate for lv, rate in casual.items() if kinds[lv] < 2}
        plain_short = smooth_shortfall(plain)
        plain_under = [lv for lv in sorted(plain_short) if plain_short[lv] > 15]
        plain_worst = max(plain_short, key=plain_short.get)
        p("| the same among score, timed and size-1 jewel levels, each against the two such levels either side | %s; largest %.0f points (level %d) |"
          % ("levels " + ", ".join(named(lv) for lv in plain_under) if plain_under else "none",
             plain_short[plain_worst], plain_worst))
        if "good" in rates:
            below = [lv for lv in sorted(casual) if rates["good"].get(lv, 0) < casual[lv]]
            ties = [lv for lv in sorted(casual) if rates["good"].get(lv, 0) == casual[lv]]
            p("| good above casual on every level | good below casual on %s; equal on %d levels%s |"
              % ("no level" if not below else "levels " + ", ".join(map(str, below)), len(ties),
                 " (all at 100%)" if all(casual[lv] == 100 for lv in ties) else ""))
        if "expert" in table:
            wins = {lv: sum(r["result"] == "win" for r in rows) for lv, rows in table["expert"].items()}
            low = min(wins, key=wins.get)
            n = len(table["expert"][low])
            p("| expert wins every level on at least one seed in eight | fewest: %d of %d seeds (level %d) |"
              % (wins[low], n, low))

    for m in models:
        p("\n## %s\n" % m.capitalize())
        p("| level | goal | win rate | median score / target | median frames | closest (path points) |")
        p("|---:|---|---:|---:|---:|---:|")
        for lv in sorted(table[m]):
            rs = table[m][lv]
            wins = sum(r["result"] == "win" for r in rs)
            jewel = rs[0]["goal"] == "jewels"
            ratio = statistics.median((r["jewels"] if jewel else r["score"]) / max(1, r["target"]) for r in rs)
            frames = statistics.median(r["frames"] for r in rs)
            closest = min(r["closest_to_hole"] for r in rs)
            goal = "score %d" % rs[0]["target"]
            if jewel:
                goal = "%d jewel%s of size %d" % (rs[0]["target"], "" if rs[0]["target"] == 1 else "s",
                                                   rs[0].get("jewel_kind", 0))
            p("| %d | %s | %d/%d | %.2f | %d | %d |" % (lv, goal, wins, len(rs), ratio, frames, closest))


if __name__ == "__main__":
    main()
