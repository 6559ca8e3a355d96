"""The balance tools' rules on made-up runs, and the shipped target.xml against the generator.

Usage: test_balance_tools.py SOURCE_DIR
"""

import math
import os
import sys
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..")
sys.path.insert(0, os.path.join(SOURCE, "tools", "balance"))
sys.path.insert(0, os.path.join(SOURCE, "tools", "mapgen"))
import levels  # noqa: E402
import report  # noqa: E402
import tune  # noqa: E402


def run(level, score, skill="casual", result="win", lost=0, frames=3000, target=1000):
    return {"level": level, "skill": skill, "goal": "score", "score": score, "target": target,
            "result": result, "balls_lost": lost, "frames": frames, "jewels": 0}


class ClearWins(unittest.TestCase):
    def test_the_cap_is_under_the_lowest_clear_without_a_lost_ball(self):
        rows = [run(1, 1200), run(1, 1000), run(1, 400, lost=2), run(1, 300, result="lose", lost=5)]
        self.assertEqual(tune.clear_cap(rows), 900)  # 90 % of 1000; the runs that lost balls do not count

    def test_a_timed_run_that_ran_out_of_time_did_not_clear(self):
        timed = next(n for n in range(1, 21) if levels.GOALS[n - 1] == "T")
        limit = levels.time_limit(timed - 1)
        self.assertTrue(tune.cleared_without_loss(run(timed, 500, frames=60 * limit - 1)))
        self.assertFalse(tune.cleared_without_loss(run(timed, 500, frames=60 * limit)))
        self.assertFalse(tune.cleared_without_loss(run(timed, 500, result="cap")))

    def test_early_score_targets_are_capped_and_later_ones_are_not(self):
        # Every run wins with 2000 or more but one clear made only 1100: the curve alone would
        # ask for about 2000.
        def rows(level):
            return [run(level, 2000 + 10 * k) for k in range(100)] + [run(level, 1100)]
        early = next(n for n in range(1, 21) if levels.GOALS[n - 1] == "S")
        late = next(n for n in range(21, 60) if levels.GOALS[n - 1] == "S")
        self.assertEqual(tune.target_for(early, rows(early), rows(early), None), 950)
        self.assertGreater(tune.target_for(late, rows(late), rows(late), None), 1900)


class Finale(unittest.TestCase):
    def test_the_finale_is_set_from_the_expert(self):
        expert = [run(tune.FINALE, 10000 + 100 * k, skill="expert") for k in range(20)]
        casual = [run(tune.FINALE, 5000) for _ in range(20)]
        # The highest target that the wanted share of the 20 expert runs meets (with 88 %, 18 of
        # them: the third lowest, 10200); the casual runs, all far under it, do not lower it.
        meeting = math.ceil(tune.FINALE_EXPERT_SHARE * len(expert))
        self.assertEqual(tune.target_for(tune.FINALE, casual, casual, expert), 10000 + 100 * (len(expert) - meeting))

    def test_the_curve_falls_to_the_finale_without_a_step(self):
        # A step of the curve is a level sitting under its neighbours before the seeds say anything.
        rates = [tune.wanted(level) for level in range(10, tune.FINALE)]
        for before, after in zip(rates, rates[1:]):
            self.assertLessEqual(after, before)
            self.assertLess(before - after, 0.1 if before == rates[0] else 0.01)


class Report(unittest.TestCase):
    def test_good_below_casual_only_beyond_chance(self):
        def wins(n, of, skill):
            return [run(30, 0, skill=skill, result="win" if k < n else "lose") for k in range(of)]
        self.assertFalse(report.good_below_casual(wins(45, 48, "good"), wins(47, 48, "casual")))
        self.assertTrue(report.good_below_casual(wins(30, 48, "good"), wins(44, 48, "casual")))
        self.assertFalse(report.good_below_casual(wins(48, 48, "good"), wins(48, 48, "casual")))
        # 1.8 standard errors: beyond chance for a one-sided test at 5 %, not at two errors.
        self.assertTrue(report.good_below_casual(wins(87, 96, "good"), wins(93, 96, "casual")))
        self.assertFalse(report.good_below_casual(wins(89, 96, "good"), wins(93, 96, "casual")))

    def test_lengths_read_as_minutes_and_seconds(self):
        for frames, text in ((0, "0:00"), (3600, "1:00"), (13656, "3:48"), (14400, "4:00")):
            self.assertEqual(report.clock(frames), text)


class ShippedGoals(unittest.TestCase):
    def test_target_xml_is_what_the_generator_makes(self):
        with open(os.path.join(SOURCE, "Resources", "target.xml")) as f:
            shipped = f.read()
        self.assertEqual(shipped, levels.target_xml(levels.all_levels()),
                         "Resources/target.xml differs from tools/mapgen: run python3 tools/mapgen/mapgen.py")


if __name__ == "__main__":
    unittest.main()
