#!/usr/bin/env python3
"""Checks that the search bot plays for the targets: usage: lab_search_strength_test.py LAB TESTDATA

On the collectibles test level (two keys and a shell to bring down past a gap, ten green donuts)
the greedy bot wins almost never; the search bot must win most runs.
"""
import json
import subprocess
import sys

lab, data = sys.argv[1:3]
LEVEL = f"{data}/lab/collectibles.json"
RUNS = 12


def wins(bot):
    cmd = [lab, "sim", LEVEL, "--runs", str(RUNS), "--seed", "1", "--jobs", "3", "--json", "--bot", bot]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0:
        sys.exit(f"{' '.join(cmd)} exited {res.returncode}: {res.stderr}")
    return json.loads(res.stdout)["wins"]


greedy, search = wins("greedy"), wins("search")
if greedy > RUNS // 6:
    sys.exit(f"the greedy bot now wins {greedy} of {RUNS}: pick a level that needs steering")
if search <= RUNS // 2:
    sys.exit(f"the search bot won {search} of {RUNS} runs, the greedy one {greedy}: it should win most")
print(f"search bot: {search} of {RUNS} won where the greedy bot won {greedy}")
