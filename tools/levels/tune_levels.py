#!/usr/bin/env python3
"""Fits the moves and star scores of level sketches to the designed difficulty curve.

For each level it plays the sketch with `sprinkles-lab report` and changes the "moves:" line
until the bot's win rate lies inside the level's designed band (and, after the first ten levels,
the level is not won every time with many moves to spare). Then it sets the star scores from the
scores of the bot's wins: one star for about any win, two for the median win, three for the best
tenth. Only the "moves:" and "score_N_star:" lines of the sketch change; run make_levels.py after.

  tune_levels.py LAB [LEVEL...] [--runs N] [--jobs J] [--seed S]
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402

TRIVIAL_MOVES_LEFT = 0.35
SPARE_MOVES_LEFT = 0.4
LONG_AUTOPLAY_SECONDS = 8


def measure(lab, number, props, rows, moves, args, tmp):
    props = dict(props, moves=str(moves))
    path = os.path.join(tmp, f"{number}.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(make_levels.dump(make_levels.build_level(props, rows)))
    out = os.path.join(tmp, "report")
    res = subprocess.run([lab, "report", path, "--runs", str(args.runs), "--seed", str(args.seed),
                          "--jobs", str(args.jobs), "--out", out], capture_output=True, text=True)
    if res.returncode not in (0, 1) or not os.path.exists(os.path.join(out, "levels.csv")):
        sys.exit(f"level {number}: {res.stderr.strip()}")
    with open(os.path.join(out, "levels.csv"), encoding="utf-8") as f:
        return next(csv.DictReader(f))


def verdict(row):
    """-1: too hard (more moves), +1: too easy (fewer moves), 0: inside the band."""
    rate, low, high = float(row["win_rate"]), float(row["band_low"]), float(row["band_high"])
    # Aim inside the band, not on its edge, so that another seed does not push it out.
    margin = min(0.05, (high - low) / 4)
    if rate < low + margin:
        return -1
    # A level won nearly every time with many moves to spare ends in a long autoplay: trim it,
    # the first ten too.
    trivial = rate >= 0.97 and float(row["moves_left_at_win"]) >= TRIVIAL_MOVES_LEFT * int(row["moves"])
    # Wins with most of the moves left end in a long autoplay: fewer moves while the rate allows.
    comfortable = rate >= low + 2 * margin
    spare = float(row["moves_left_at_win"]) >= SPARE_MOVES_LEFT * int(row["moves"]) and comfortable
    # The end of a won level stays short: a long median autoplay means too many moves to spare.
    spare = spare or (float(row["median_autoplay_seconds"]) > LONG_AUTOPLAY_SECONDS and comfortable)
    if (rate > high - margin and high < 1) or trivial or spare:
        return 1
    return 0


def round_score(value):
    """Two significant figures, so star scores read like a designer set them."""
    if value <= 0:
        return 0
    digits = len(str(int(value))) - 2
    step = 10 ** max(digits, 2)
    return max(step, int(round(value / step)) * step)


def fit_moves(lab, number, props, rows, args, tmp):
    """Bisects the move count: the win rate rises with the moves."""
    moves = int(props["moves"])
    too_hard, too_easy = None, None  # the most moves known too few, the fewest known too many
    seen = {}
    for _ in range(args.tries):
        row = seen[moves] = measure(lab, number, props, rows, moves, args, tmp)
        v = verdict(row)
        print(f"  level {number}: {moves} moves: won {row['wins']} of {row['runs']}, "
              f"{float(row['moves_left_at_win']):.1f} left ({row['difficulty']})", file=sys.stderr)
        if v == 0:
            return moves, row
        if v < 0:
            too_hard = moves if too_hard is None else max(too_hard, moves)
            nxt = (moves + too_easy) // 2 if too_easy else moves + max(2, moves // 4)
        else:
            too_easy = moves if too_easy is None else min(too_easy, moves)
            nxt = (moves + too_hard) // 2 if too_hard else moves - max(2, moves // 5)
        nxt = max(5, min(45, nxt))
        if nxt in seen or (too_hard and too_easy and too_easy - too_hard <= 1):
            break
        moves = nxt
    # No move count fits: keep the one closest to the middle of the band.
    return min(seen.items(), key=lambda kv: abs(float(kv[1]["win_rate"]) -
                                               (float(kv[1]["band_low"]) + float(kv[1]["band_high"])) / 2))


def rewrite(path, moves, stars):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"(?m)^moves:.*$", f"moves: {moves}", text)
    for k, score in enumerate(stars, 1):
        text = re.sub(rf"(?m)^score_{k}_star:.*$", f"score_{k}_star: {score}", text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("lab", help="the sprinkles-lab program")
    ap.add_argument("levels", nargs="*", type=int, help="level numbers (default: every sketch from 7 to 100)")
    ap.add_argument("--runs", type=int, default=40)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--tries", type=int, default=7)
    ap.add_argument("--stars-only", action="store_true", help="keep the moves, set only the star scores")
    args = ap.parse_args()
    numbers = args.levels or list(range(7, 101))
    with tempfile.TemporaryDirectory() as tmp:
        for number in numbers:
            path = os.path.join(make_levels.SOURCES, f"{number}.txt")
            props, rows = make_levels.read_sketch(path)
            if args.stars_only:
                moves = int(props["moves"])
                row = measure(args.lab, number, props, rows, moves, args, tmp)
            else:
                moves, row = fit_moves(args.lab, number, props, rows, args, tmp)
            median, high = float(row["median_score_at_win"]), float(row["high_score_at_win"])
            stars = [round_score(median * 0.5), round_score(median), round_score(max(high, median * 1.2))]
            if not stars[0] < stars[1] < stars[2]:
                stars = [round_score(median * 0.5), round_score(median * 0.5) * 2, round_score(median * 0.5) * 3]
            rewrite(path, moves, stars)
            print(f"level {number}: {moves} moves, stars {stars}, won {row['wins']} of {row['runs']}")


if __name__ == "__main__":
    main()
