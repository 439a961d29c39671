#!/usr/bin/env python3
"""Checks `sprinkles-lab report` end to end: usage: lab_report_test.py LAB ASSETS TESTDATA TMP

- a few levels with a few runs give levels.csv (a row each) and curve.svg, a progress line per
  level on stderr, and the median pre-win autoplay on stdout;
- a board without moves is flagged as never won;
- the same seed writes the same CSV with one worker and with two;
- a missing --out or an unreadable level is refused with one line naming the problem;
- --bot search plays the levels with the search bot and says so; an unknown bot is refused.
"""
import csv
import os
import subprocess
import sys

lab, assets, data, tmp = sys.argv[1:5]
levels = [f"{assets}/Levels/1.json", f"{assets}/Levels/2.json", f"{data}/dead_boards/walled_in.json"]


def report(out, jobs, files=levels, extra=()):
    cmd = [lab, "report", *files, "--runs", "3", "--seed", "7", "--jobs", str(jobs), *extra]
    if out:
        cmd += ["--out", out]
    return subprocess.run(cmd, capture_output=True, text=True)


one = report(f"{tmp}/one", 1)
if one.returncode != 0:
    sys.exit(f"report failed ({one.returncode}): {one.stdout} {one.stderr}")
progress = [line for line in one.stderr.splitlines() if line.startswith("report: [")]
if len(progress) != 3 or "[3/3]" not in progress[-1]:
    sys.exit(f"expected a progress line per level on stderr, got: {one.stderr}")
with open(f"{tmp}/one/levels.csv") as f:
    rows = list(csv.DictReader(f))
if [r["file"] for r in rows] != ["1.json", "2.json", "walled_in.json"]:
    sys.exit(f"levels.csv should have a row per level in order: {rows}")
if rows[2]["flag"] != "never won" or rows[2]["wins"] != "0":
    sys.exit(f"the dead board should be flagged as never won: {rows[2]}")
if int(rows[0]["wins"]) + int(rows[0]["losses"]) != 3:
    sys.exit(f"level 1 should count its three runs: {rows[0]}")
with open(f"{tmp}/one/curve.svg") as f:
    svg = f.read()
if not svg.startswith("<svg") or svg.count("<circle") < 3:
    sys.exit("curve.svg should draw a point per level")
if "pre-win autoplay at a win: median" not in one.stdout:
    sys.exit(f"the summary should give the median pre-win autoplay: {one.stdout}")

two = report(f"{tmp}/two", 2)
with open(f"{tmp}/two/levels.csv") as f:
    if two.returncode != 0 or f.read() != open(f"{tmp}/one/levels.csv").read():
        sys.exit("the same seed gave a different report with two workers")

no_out = report(None, 1)
if no_out.returncode != 2 or "--out" not in no_out.stderr:
    sys.exit(f"a report without --out should be refused: {no_out.returncode} {no_out.stderr}")
missing = report(f"{tmp}/missing", 1, files=[f"{tmp}/nowhere/5.json"])
if missing.returncode != 1 or "nowhere/5.json" not in missing.stderr or os.path.exists(f"{tmp}/missing/levels.csv"):
    sys.exit(f"a missing level should be named and no report written: {missing.returncode} {missing.stderr}")
searched = report(f"{tmp}/search", 2, files=levels[:1],
                  extra=["--bot", "search", "--search-width", "4", "--search-depth", "1"])
if searched.returncode != 0 or "with the search bot" not in searched.stdout:
    sys.exit(f"report --bot search should play and name the search bot: {searched.stdout} {searched.stderr}")
unknown = report(f"{tmp}/unknown", 1, extra=["--bot", "clever"])
if unknown.returncode != 2 or "--bot takes greedy or search" not in unknown.stderr:
    sys.exit(f"an unknown bot should be refused: {unknown.returncode} {unknown.stderr}")
print("report: search bot named, unknown bot refused, three levels, progress lines, dead board flagged, same CSV on two workers, bad calls refused")
