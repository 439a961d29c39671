#!/usr/bin/env python3
"""Checks `sprinkles-lab sim` end to end: usage: lab_sim_test.py LAB ASSETS TESTDATA

- level 1 plays to wins and a dead board to losses, with reshuffles reported;
- the same seed gives the same runs with one worker and with two;
- no run of a gingerbread level gets stuck (the watchdog would report it);
- with --boosters the bot spends the boosters in stock;
- every shipped level plays the same runs skipping quiet frames and with --every-frame;
- two shards merged give the report of one run over all seeds, and merge refuses a missing shard;
- the search bot plays the same runs with one worker and with three, and again the next time.
"""
import glob
import json
import os
import subprocess
import sys
import tempfile

lab, assets, data = sys.argv[1:4]
TIMING = {"moves_per_second", "frames_per_move", "microseconds_per_frame", "seconds",
          "frames_stepped_per_move", "frames_skipped_per_move", "milliseconds_per_move"}


def sim(level, runs, seed, jobs=1, extra=()):
    cmd = [lab, "sim", level, "--runs", str(runs), "--seed", str(seed), "--jobs", str(jobs), "--json", *extra]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0:
        sys.exit(f"{' '.join(cmd)} exited {res.returncode}: {res.stdout[-2000:]} {res.stderr}")
    report = json.loads(res.stdout)
    for key in TIMING:
        report.pop(key, None)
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

# Skipping quiet frames changes nothing a designer reads.
for level in sorted(glob.glob(f"{assets}/Levels/*.json")):
    skipped = sim(level, 1, 21)
    stepped = sim(level, 1, 21, extra=["--every-frame"])
    stepped["every_frame"] = skipped["every_frame"]
    if skipped != stepped:
        sys.exit(f"{level}: skipping quiet frames changed the runs:\n{skipped}\n{stepped}")

# Shards: slices of one simulation that merge into the report of the whole.
whole = sim(f"{data}/levels/gingerbread.json", 5, 9)
with tempfile.TemporaryDirectory() as tmp:
    parts = []
    for k in (1, 2):
        cmd = [lab, "sim", f"{data}/levels/gingerbread.json", "--runs", "5", "--seed", "9", "--shard", f"{k}/2"]
        res = subprocess.run(cmd, capture_output=True, text=True)
        if res.returncode != 0:
            sys.exit(f"{' '.join(cmd)} exited {res.returncode}: {res.stderr}")
        part = os.path.join(tmp, f"shard{k}.json")
        with open(part, "w") as f:
            f.write(res.stdout)
        parts.append(part)
    res = subprocess.run([lab, "merge", *parts, "--json"], capture_output=True, text=True)
    if res.returncode != 0:
        sys.exit(f"merge exited {res.returncode}: {res.stderr}")
    merged = json.loads(res.stdout)
    for key in TIMING:
        merged.pop(key, None)
    if merged != whole:
        sys.exit(f"two shards merged differ from one run over all seeds:\n{merged}\n{whole}")
    res = subprocess.run([lab, "merge", parts[0]], capture_output=True, text=True)
    if res.returncode != 1 or "missing" not in res.stderr:
        sys.exit(f"merge of one shard of two should name the missing runs: {res.returncode} {res.stderr}")

# The search bot forks at every decision; its runs depend on the seed alone (a narrow, shallow
# search keeps this quick: the forking is the same at any size).
SEARCH = ["--bot", "search", "--search-width", "4", "--search-depth", "1"]
searched = sim(f"{data}/lab/collectibles.json", 3, 4, jobs=1, extra=SEARCH)
if searched["bot"] != "search" or searched["forks_per_move"] < 2 or searched["stuck"] != 0:
    sys.exit(f"the search bot should fork for its candidates and finish its runs: {searched}")
if sim(f"{data}/lab/collectibles.json", 3, 4, jobs=3, extra=SEARCH) != searched:
    sys.exit("the same seed gave different search runs with three workers")
if sim(f"{data}/lab/collectibles.json", 3, 4, jobs=3, extra=SEARCH) != searched:
    sys.exit("the same seed gave different search runs the second time")
boosted = sim(f"{assets}/Levels/7.json", 1, 1, extra=["--boosters", *SEARCH])
if boosted["boosters_used"] < 1 or boosted["stuck"] != 0:
    sys.exit(f"with --boosters the search bot should spend boosters as the greedy one does: {boosted}")

print("sim: search runs the same on one and three workers and twice, level 1 won, dead board lost with reshuffles, boosters spent, dead board lost with reshuffles, the gingerbread level the same with one and two workers, every level the same with --every-frame, shards merged")
