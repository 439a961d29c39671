#!/usr/bin/env python3
"""Writes the progression table of docs/levels.md from the level sketches.

The table between the two marker lines of docs/levels.md gets one row per level 1-100: what the
level introduces or tests (the first comment lines of its sketch), its targets (target_text), its
moves and its intended difficulty (the word in brackets after "Level N" in the first line, "easy"
when there is none). The rest of the page is left as it is.

  levels_doc.py           rewrite the table
  levels_doc.py --check   only report whether the table is out of date (exit 1)
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402

DOC = os.path.join(make_levels.ROOT, "docs", "levels.md")
BEGIN, END = "<!-- levels table: made by tools/levels/levels_doc.py -->", "<!-- end of the levels table -->"
HEADER = re.compile(r"^#\s*Level\s+(\d+)\s*(?:\(([^)]*)\))?\s*:\s*(.*)$")


def describe(number):
    path = os.path.join(make_levels.SOURCES, f"{number}.txt")
    props, _ = make_levels.read_sketch(path)
    comments = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                break
            comments.append(line.rstrip("\n"))
    difficulty, what = "easy", ""
    if comments and (m := HEADER.match(comments[0])):
        difficulty = m.group(2) or "easy"
        what = m.group(3)
        comments = comments[1:]
    # The first comment line may go on over the next ones; a line of its own starts a sentence.
    text = " ".join([what] + [c.lstrip("# ").strip() for c in comments if c.strip("# ")]).strip()
    text = text[:1].upper() + text[1:]
    if text and not text.endswith("."):
        text += "."
    return f"| {number} | {text.replace('|', '/')} | {props['target_text']} | {props['moves']} | {difficulty} |"


def table():
    rows = ["| Level | Introduces or tests | Targets | Moves | Difficulty |", "|---|---|---|---|---|"]
    rows += [describe(n) for n in range(1, 101)]
    return "\n".join(rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN not in doc or END not in doc:
        sys.exit(f"{DOC}: the marker lines of the levels table are missing")
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    new = f"{head}{BEGIN}\n{table()}\n{END}{tail}"
    if new == doc:
        return
    if args.check:
        sys.exit(f"{DOC} is out of date; run tools/levels/levels_doc.py")
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(new)
    print(f"levels_doc: wrote {DOC}")


if __name__ == "__main__":
    main()
