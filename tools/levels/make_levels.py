#!/usr/bin/env python3
"""Builds the level files assets/Levels/N.json from the text sketches in sources/.

A sketch is a few "key: value" lines (the level's properties, written as the
level file stores them) followed by "board:" and one line per row of cells:

    # Level 3: waffles
    moves: 20
    donuts: 1,1,1,1,0,0
    ...
    board:
      ?   ?w2 ?   ?
      X   ~   B|c ?

Each cell is a piece (or "." for none), then optional layers:
  X  no tile (a hole)            ~  pass-through gap       .  empty cell
  ?  random donut                @  rainbow                M  marshmallow
  B G O P R Y  blue green orange purple red yellow donut, followed by
     | column, - row, * bomb or x X breaker (B|, G-, O*, Px)
  C1..C6  chocolate layers       K? KB..KY  rock candy     g? gB..gY  gingerbread
  01..20  collectible
  w1 w2 w3  waffle layers under the piece      c  a cage over it
Playable cells alternate light and dark tiles like a chessboard; "!" before a
cell swaps its shade.

The level files use Tiled's older JSON layout with the shared tileset embedded
(the ids of assets/Tiled/sprinkles.tsx), so Tiled opens them too. The sketch
new_level.txt becomes assets/Tiled/new_level.tmx, the map a designer starts a
new level from in Tiled.

  make_levels.py           rewrite every file whose sketch changed
  make_levels.py --check   only report files that are out of date (exit 1)
"""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCES = os.path.join(HERE, "sources")
OUT = os.path.join(ROOT, "assets", "Levels")
NEW_LEVEL = os.path.join(HERE, "new_level.txt")
NEW_LEVEL_TMX = os.path.join(ROOT, "assets", "Tiled", "new_level.tmx")
sys.path.insert(0, os.path.join(ROOT, "tools", "tileset"))
from export_tileset import CELL, COLORS, TILESET  # noqa: E402

IMAGE_DIR = "../Tiled/images"
LETTERS = "BGOPRY"
BREAKERS = {"": "", "|": "_column_breaker", "-": "_row_breaker", "*": "_bomb_breaker", "x": "_x_breaker"}

# Every property a level file carries, in the order the game reads them; the first ones must be given.
REQUIRED = ["donuts", "donuts_weight", "moves", "target_1", "target_2", "target_3", "target_4",
            "score_1_star", "score_2_star", "score_3_star", "target_text"]
OPTIONAL = ["gingerbread", "gingerbread_weight", "gingerbread_max_on_board", "gingerbread_generate_marker",
            "collectible_collect_marker", "collectible_collect_node_marker", "collectible_generate_marker",
            "collectible_max_on_board", "marshmallow_more_than_target"]
PROPERTY_ORDER = ["donuts", "donuts_weight", "gingerbread", "gingerbread_weight", "gingerbread_max_on_board",
                  "gingerbread_generate_marker", "moves", "target_1", "target_2", "target_3", "target_4",
                  "score_1_star", "score_2_star", "score_3_star", "target_text", "collectible_collect_marker",
                  "collectible_collect_node_marker", "collectible_generate_marker", "collectible_max_on_board",
                  "marshmallow_more_than_target"]

CELL_RE = re.compile(r"^(!?)(X|~|\.|\?|@|M|[BGOPRY][|\-*x]?|C[1-6]|K[?BGOPRY]|g[?BGOPRY]|\d\d)(w[123])?(c)?$")


class SketchError(Exception):
    pass


def piece_name(code):
    if code == "?":
        return "random_item"
    if code == "@":
        return "rainbow"
    if code == "M":
        return "marshmallow"
    if code[0] in LETTERS:
        return COLORS[LETTERS.index(code[0])] + BREAKERS[code[1:]]
    if code[0] == "C":
        return "chocolate_" + code[1]
    if code[0] in "Kg":
        kind = "rock_candy" if code[0] == "K" else "gingerbread"
        return ("generic" if code[1] == "?" else COLORS[LETTERS.index(code[1])]) + "_" + kind
    number = int(code)
    if not 1 <= number <= 20:
        raise SketchError(f"collectible {code} is not 01..20")
    return f"collectible_{number}"


def gid(name):
    return TILESET.index(name) + 1


def parse_cell(token, i, j):
    m = CELL_RE.match(token)
    if not m:
        raise SketchError(f"row {i}, column {j}: cannot read cell '{token}'")
    swap, code, waffle, cage = m.groups()
    cell = {"tile": 0, "waffle": 0, "item": 0, "cage": 0}
    if code == "X":
        cell["tile"] = gid("none_tile")
    elif code == "~":
        cell["tile"] = gid("pass_through_tile")
    else:
        light = ((i + j) % 2 == 0) != bool(swap)
        cell["tile"] = gid("light_tile" if light else "dark_tile")
        if code != ".":
            cell["item"] = gid(piece_name(code))
    if waffle:
        cell["waffle"] = gid("waffle_" + waffle[1])
    if cage:
        cell["cage"] = gid("cage_1")
    return cell


def read_sketch(path):
    props, rows, in_board = {}, [], False
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if in_board:
                rows.append(line.split())
                continue
            key, sep, value = line.partition(":")
            key = key.strip()
            if not sep:
                raise SketchError(f"line {n}: expected 'key: value' or 'board:'")
            if key == "board":
                in_board = True
            elif key not in REQUIRED + OPTIONAL:
                raise SketchError(f"line {n}: unknown property '{key}'")
            elif key in props:
                raise SketchError(f"line {n}: '{key}' given twice")
            else:
                props[key] = value.strip()
    missing = [k for k in REQUIRED if k not in props]
    if missing:
        raise SketchError("missing " + ", ".join(missing))
    if not rows or any(len(r) != len(rows[0]) for r in rows):
        raise SketchError("the board needs rows of equal length")
    return props, rows


def layer(name, data, width, height):
    return {"data": data, "height": height, "name": name, "opacity": 1, "type": "tilelayer",
            "visible": True, "width": width, "x": 0, "y": 0}


def build_level(props, rows):
    height, width = len(rows), len(rows[0])
    cells = [parse_cell(tok, i, j) for i, row in enumerate(rows) for j, tok in enumerate(row)]
    layers = [layer(name + "_layer", [c[name] for c in cells], width, height)
              for name in ("tile", "waffle", "item", "cage")]
    properties = {k: props.get(k, "") for k in PROPERTY_ORDER}
    tileset = {"columns": 0, "firstgid": 1, "margin": 0, "name": "sprinkles", "spacing": 0,
               "tilecount": len(TILESET), "tileheight": CELL, "tilewidth": CELL,
               "tiles": {str(i): {"image": f"{IMAGE_DIR}/{n}.png"} for i, n in enumerate(TILESET)}}
    return {"height": height, "width": width, "layers": layers, "nextobjectid": 1,
            "orientation": "orthogonal", "properties": properties,
            "propertytypes": {k: "string" for k in PROPERTY_ORDER}, "renderorder": "right-down",
            "tileheight": CELL, "tilesets": [tileset], "tilewidth": CELL, "type": "map", "version": 1}


def dump(level):
    """JSON with one board row per line, so a level's diff reads like its board."""
    width = level["width"]
    level = json.loads(json.dumps(level))
    boards = []
    for k, lay in enumerate(level["layers"]):
        data = lay["data"]
        rows = [", ".join(str(v) for v in data[r:r + width]) for r in range(0, len(data), width)]
        boards.append("[\n        " + ",\n        ".join(rows) + "]")
        lay["data"] = f"@@data{k}@@"
    text = json.dumps(level, indent=2)
    for k, board in enumerate(boards):
        text = text.replace(f'"@@data{k}@@"', board)
    return text + "\n"


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;").replace(">", "&gt;")


def tmx_text(level, tsx):
    """The same level as a Tiled map (CSV layers) using the tileset file `tsx`."""
    width, height = level["width"], level["height"]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
             f'width="{width}" height="{height}" tilewidth="{CELL}" tileheight="{CELL}" infinite="0" '
             f'nextlayerid="{len(level["layers"]) + 1}" nextobjectid="1">',
             " <properties>"]
    lines += [f'  <property name="{k}" value="{xml_escape(v)}"/>' for k, v in level["properties"].items()]
    lines += [" </properties>", f' <tileset firstgid="1" source="{tsx}"/>']
    for n, lay in enumerate(level["layers"], 1):
        data = lay["data"]
        rows = [",".join(str(v) for v in data[r:r + width]) for r in range(0, len(data), width)]
        lines += [f' <layer id="{n}" name="{lay["name"]}" width="{width}" height="{height}">',
                  '  <data encoding="csv">', ",\n".join(rows), "</data>", " </layer>"]
    return "\n".join(lines + ["</map>", ""])


def outputs():
    """(sketch, output file, text builder) for every file this script writes."""
    for name in sorted(os.listdir(SOURCES)):
        if name.endswith(".txt"):
            yield (os.path.join(SOURCES, name), os.path.join(OUT, name[:-4] + ".json"),
                   lambda level: dump(level))
    yield NEW_LEVEL, NEW_LEVEL_TMX, lambda level: tmx_text(level, "sprinkles.tsx")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="report out-of-date files instead of writing them")
    args = ap.parse_args()
    stale, failed = [], False
    for src, out, build in outputs():
        try:
            text = build(build_level(*read_sketch(src)))
        except SketchError as e:
            print(f"{src}: {e}", file=sys.stderr)
            failed = True
            continue
        old = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(out)
        if not args.check:
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
            print(f"make_levels: wrote {out}")
    if args.check and stale:
        for out in stale:
            print(f"{out} is out of date; run tools/levels/make_levels.py", file=sys.stderr)
    sys.exit(1 if failed or (args.check and stale) else 0)


if __name__ == "__main__":
    main()
