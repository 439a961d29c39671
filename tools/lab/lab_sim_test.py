#!/usr/bin/env python3
"""Checks `sprinkles-lab sim` end to end: usage: lab_sim_test.py LAB ASSETS TESTDATA

- level 1 plays to wins and a dead board to losses, with reshuffles reported;
- the same seed gives the same runs with one worker and with two;
- no run of a gingerbread level gets stuck (the watchdog would report it);
- with --boosters the bot spends the boosters in stock.
"""
import json
import subprocess
import sys

lab, assets, data = sys.argv[1:4]
TIMING = {"moves_per_second", "frames_per_move", "microseconds_per_frame"}


def sim(level, runs, seed, jobs=1, extra=()):
    cmd = [lab, "sim", level, "--runs", str(runs), "--seed", str(seed), "--jobs", str(jobs), "--json", *extra]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0:
        sys.exit(f"{' '.join(cmd)} exited {res.returncode}: {res.stdout[-2000:]} {res.stderr}")
    report = json.loads(res.stdout)
    for key in TIMING:
        report.pop(key)
    return report


won = sim(f"{assets}/Levels/1.json", 3, 11)
if won["wins"] != 3 or won["stuck"] != 0:
    sys.exit(f"level 1 should be won every time: {won}")

dead = sim(f"{data}/dead_boards/walled_in.json", 2, 5)
if dead["losses"] != 2 or dead["reshuffles"] < 2:
    sys.exit(f"a board without moves should be lost after the no-moves popup: {dead}")

one = sim(f"{data}/levels/gingerbread.json", 4, 3, jobs=1)
two = sim(f"{data}/levels/gingerbread.json", 4, 3, jobs=2)
if one != two:
    sys.exit(f"the same seed gave different runs with two workers:\n{one}\n{two}")
if one["stuck"] != 0:
    sys.exit(f"a gingerbread run got stuck: {one['failures']}")
boosted = sim(f"{assets}/Levels/7.json", 2, 1, extra=["--boosters"])
if boosted["boosters_used"] < 1 or boosted["stuck"] != 0:
    sys.exit(f"with --boosters the bot should spend the single boosters of level 7: {boosted}")
if sim(f"{assets}/Levels/7.json", 2, 1, jobs=2, extra=["--boosters"]) != boosted:
    sys.exit("the same seed gave different boosted runs with two workers")

print("sim: level 1 won, dead board lost with reshuffles, boosters spent, dead board lost with reshuffles, the gingerbread level the same with one and two workers")
