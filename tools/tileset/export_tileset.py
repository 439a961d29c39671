#!/usr/bin/env python3
"""Exports the board art as the level designer's Tiled tileset.

Each tile a level can hold is rendered from assets/Sprites/Board/<name>.svg with
rsvg-convert to a 96 x 96 PNG named after it (images/<name>.png, a folder git
ignores), and the tileset assets/Tiled/sprinkles.tsx lists them. The game reads
a tile's name from its image's file name, and the tile ids are those every
level file uses, so a designer can open, edit and save any level in Tiled.

Optionally a contact sheet shows every picture under assets/Sprites/Board/ at
full and at half size, plus a small board framed the way the game frames it.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BOARD_DIR = os.path.join(ROOT, "assets", "Sprites", "Board")
TILED_DIR = os.path.join(ROOT, "assets", "Tiled")
DEFAULT_OUT = os.path.join(TILED_DIR, "images")
DEFAULT_TSX = os.path.join(TILED_DIR, "sprinkles.tsx")
CELL = 96
BORDER_OFFSET = 55  # px from a tile's centre to its frame piece's centre
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

COLORS = ["blue", "green", "orange", "purple", "red", "yellow"]

# The tiles of a level in tile id order (id = position). Level files store these ids, and the game
# keeps the first name it sees for an id, so this order never changes; new tiles go at the end.
# The game's own list (KnownTileNames in src/level/tile_names.cpp) is the same, and a test
# compares it with sprinkles.tsx.
TILESET = (["light_tile", "dark_tile", "none_tile", "pass_through_tile", "random_item"]
           + [n for c in COLORS for n in (c, c + "_column_breaker", c + "_row_breaker",
                                           c + "_bomb_breaker", c + "_x_breaker")]
           + ["rainbow", "marshmallow"]
           + ["chocolate_%d" % n for n in range(1, 7)]
           + ["generic_rock_candy"] + [c + "_rock_candy" for c in COLORS]
           + ["generic_gingerbread"] + [c + "_gingerbread" for c in COLORS]
           + ["collectible_%d" % n for n in range(1, 21)]
           + ["waffle_1", "waffle_2", "waffle_3", "cage_1"])

# Contact sheet order: pieces in the order a designer thinks of them; anything else is appended.
ORDER = (["light_tile", "dark_tile", "none_tile", "pass_through_tile", "random_item"]
         + [n for c in COLORS for n in (c, c + "_column_breaker", c + "_row_breaker",
                                         c + "_bomb_breaker", c + "_x_breaker")]
         + ["rainbow", "column_row_breaker", "generic_bomb_breaker", "generic_x_breaker", "marshmallow"]
         + ["chocolate_%d" % n for n in range(1, 7)]
         + ["generic_rock_candy"] + [c + "_rock_candy" for c in COLORS]
         + ["generic_gingerbread"] + [c + "_gingerbread" for c in COLORS]
         + ["collectible_%d" % n for n in range(1, 21)] + ["collectible_box"]
         + ["waffle_1", "waffle_2", "waffle_3", "cage_1", "mask"])

# A small board for the contact sheet: an L-shaped area with a notch, a
# diagonal touch and a lone cell, so every kind of frame end shows up.
# '#' is a tile, '.' open space, '~' a pass-through gap; the letter after a
# tile is its piece (b g o p r y colours, R rainbow, M marshmallow, C chocolate)
# and a third letter adds a layer (1 2 3 waffle, c cage).
MOCKUP = [
    "#b #g .. .. .. .. ..",
    "#r1 #y .. .. .. #M ..",
    "#g2 #o3 #p #b #r .. ..",
    "#p #R #yc #C #b .. ..",
    "#o #b #r #g .. #p #y",
    ".. ~. #bc #o .. #g #r",
]
MOCKUP_LAYERS = {"1": "waffle_1", "2": "waffle_2", "3": "waffle_3", "c": "cage_1"}
MOCKUP_PIECES = {"b": "blue_column_breaker", "g": "green", "o": "orange", "p": "purple_x_breaker",
                 "r": "red", "y": "yellow_bomb_breaker", "R": "rainbow", "M": "marshmallow",
                 "C": "chocolate_3"}


def fail(msg):
    print("export_tileset: " + msg, file=sys.stderr)
    sys.exit(1)


def need(tool):
    if shutil.which(tool) is None:
        fail(f"'{tool}' was not found; install librsvg2-bin and imagemagick")


def run(cmd, what=None):
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0 or res.stderr.strip():
        fail(f"{what or cmd[0]}: {res.stderr.strip() or 'exit code %d' % res.returncode}")


def tile_names():
    names = sorted(f[:-4] for f in os.listdir(BOARD_DIR) if f.endswith(".svg"))
    if not names:
        fail(f"no SVG files in {BOARD_DIR}")
    known = [n for n in ORDER if n in names]
    return known + [n for n in names if n not in known]


def render(svg, png, w=None, h=None):
    cmd = ["rsvg-convert"]
    if w:
        cmd += ["-w", str(w), "-h", str(h)]
    run(cmd + ["-o", png, svg], what=svg)


def export(out):
    missing = [n for n in TILESET if not os.path.exists(os.path.join(BOARD_DIR, n + ".svg"))]
    if missing:
        fail("no picture for the tiles " + ", ".join(missing) + f" in {BOARD_DIR}")
    try:
        os.makedirs(out, exist_ok=True)
    except OSError as e:
        fail(f"cannot create {out}: {e.strerror}")
    for n in TILESET:
        render(os.path.join(BOARD_DIR, n + ".svg"), os.path.join(out, n + ".png"), CELL, CELL)
    print(f"export_tileset: {len(TILESET)} images written to {out}")


def tsx_text(image_dir):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.8" tiledversion="1.8.2" name="sprinkles" tilewidth="{CELL}" '
             f'tileheight="{CELL}" tilecount="{len(TILESET)}" columns="0">',
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, n in enumerate(TILESET):
        lines += [f' <tile id="{i}">',
                  f'  <image width="{CELL}" height="{CELL}" source="{image_dir}/{n}.png"/>',
                  ' </tile>']
    return "\n".join(lines + ["</tileset>", ""])


def write_tsx(path, images):
    """Writes the tileset, its image paths relative to it; leaves an unchanged file alone."""
    rel = os.path.relpath(images, os.path.dirname(os.path.abspath(path))).replace(os.sep, "/")
    text = tsx_text(rel)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"export_tileset: tileset written to {path}")


def on_tiles(names, pngs, tmp, size):
    """Each picture over the light or dark tile, as it sits on the board."""
    light, dark = pngs.get("light_tile"), pngs.get("dark_tile")
    out = []
    for i, n in enumerate(names):
        under = light if i % 2 == 0 else dark
        dst = os.path.join(tmp, f"s{size}_{i:03d}.png")
        src = pngs[n]
        if under and not n.endswith("_tile") and n != "mask":
            run(["convert", under, src, "-composite", "-resize", f"{size}x{size}", dst])
        else:
            run(["convert", src, "-resize", f"{size}x{size}", dst])
        out.append(dst)
    return out


def border_name(grid, i, j, side):
    """Picks the frame piece for one side of tile (i, j), or None."""
    def tile(a, b):
        return 0 <= a < len(grid) and 0 <= b < len(grid[0]) and grid[a][b] == "#"
    di, dj = {"top": (-1, 0), "bottom": (1, 0), "left": (0, -1), "right": (0, 1)}[side]
    if not tile(i, j) or tile(i + di, j + dj):
        return None
    if side in ("top", "bottom"):
        a, b, straight = (0, -1), (0, 1), side
        ends = (("left_bevel_", "left_corner_"), ("right_bevel", "right_corner"))
    else:
        a, b, straight = (-1, 0), (1, 0), side
        ends = (("top_bevel_", "top_corner_"), ("bottom_bevel", "bottom_corner"))
    name = side + "_"
    for k, (ei, ej) in enumerate((a, b)):
        bevel, corner = ends[k]
        if tile(i + di + ei, j + dj + ej):
            name += bevel
        elif tile(i + ei, j + ej):
            name += straight + ("_" if k == 0 else "")
        else:
            name += corner
    return name


def mockup(pngs, tmp):
    rows = [r.split() for r in MOCKUP]
    grid = [[c[0] for c in r] for r in rows]
    margin = 40
    w, h = len(rows[0]) * CELL + 2 * margin, len(rows) * CELL + 2 * margin
    layers = []  # (png, x, y)
    unders, pieces, overs = [], [], []
    for i, r in enumerate(rows):
        for j, c in enumerate(r):
            x, y = margin + j * CELL, margin + i * CELL
            if c[0] == "#":
                layers.append((pngs["light_tile" if (i + j) % 2 == 0 else "dark_tile"], x, y))
                if MOCKUP_PIECES.get(c[1]) in pngs:
                    pieces.append((pngs[MOCKUP_PIECES[c[1]]], x, y))
                extra = MOCKUP_LAYERS.get(c[2:])
                if extra in pngs:
                    (overs if extra.startswith("cage") else unders).append((pngs[extra], x, y))
    borders = {}
    for i in range(len(grid)):
        for j in range(len(grid[0])):
            for side in ("top", "bottom", "left", "right"):
                n = border_name(grid, i, j, side)
                if n is None:
                    continue
                if n not in borders:
                    svg = os.path.join(BOARD_DIR, "Borders", side.capitalize(), n + ".svg")
                    if not os.path.exists(svg):
                        fail(f"missing frame piece {svg}")
                    borders[n] = os.path.join(tmp, "border_" + n + ".png")
                    render(svg, borders[n])
                bw, bh = (128, 16) if side in ("top", "bottom") else (16, 128)
                cx = margin + j * CELL + CELL // 2 + {"left": -BORDER_OFFSET, "right": BORDER_OFFSET}.get(side, 0)
                cy = margin + i * CELL + CELL // 2 + {"top": -BORDER_OFFSET, "bottom": BORDER_OFFSET}.get(side, 0)
                layers.append((borders[n], cx - bw // 2, cy - bh // 2))
    cmd = ["convert", "-size", f"{w}x{h}", "xc:#7a4fa8"]
    for png, x, y in layers + unders + pieces + overs:
        cmd += [png, "-geometry", f"+{x}+{y}", "-composite"]
    dst = os.path.join(tmp, "mockup.png")
    run(cmd + [dst])
    return dst


def contact_sheet(names, path, labels):
    need("montage")
    need("convert")
    with tempfile.TemporaryDirectory() as tmp:
        pngs = {}
        for n in names:
            pngs[n] = os.path.join(tmp, n + ".png")
            render(os.path.join(BOARD_DIR, n + ".svg"), pngs[n], CELL, CELL)
        big = on_tiles(names, pngs, tmp, CELL)
        small = on_tiles(names, pngs, tmp, CELL // 2)
        font = ["-font", FONT] if os.path.exists(FONT) else []
        sheet_big = os.path.join(tmp, "big.png")
        cmd = ["montage"] + font + ["-background", "#7a4fa8", "-fill", "white", "-pointsize", "9"]
        for n, p in zip(names, big):
            cmd += (["-label", n] if labels else []) + [p]
        run(cmd + ["-tile", "12x", "-geometry", "+4+4", sheet_big])
        sheet_small = os.path.join(tmp, "small.png")
        run(["montage", "-background", "#7a4fa8"] + small + ["-tile", "24x", "-geometry", "+2+2", sheet_small])
        board = mockup(pngs, tmp)
        run(["convert", "-background", "#7a4fa8", sheet_big, sheet_small, board, "-gravity", "center",
             "-append", "+repage", path])
    print(f"export_tileset: contact sheet written to {path}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="folder for the tileset PNGs (default: %(default)s)")
    ap.add_argument("--tsx", default=DEFAULT_TSX, help="the tileset file to write (default: %(default)s)")
    ap.add_argument("--contact-sheet", metavar="PNG", help="also write a contact sheet of every picture")
    ap.add_argument("--no-labels", action="store_true", help="leave names off the contact sheet")
    ap.add_argument("--no-export", action="store_true", help="only write the contact sheet")
    args = ap.parse_args()
    need("rsvg-convert")
    if not os.path.isdir(BOARD_DIR):
        fail(f"board art folder not found: {BOARD_DIR}")
    names = tile_names()
    if not args.no_export:
        export(args.out)
        write_tsx(args.tsx, args.out)
    if args.contact_sheet:
        sheet = os.path.abspath(args.contact_sheet)
        if not os.path.isdir(os.path.dirname(sheet)):
            fail(f"folder for the contact sheet does not exist: {os.path.dirname(sheet)}")
        contact_sheet(names, sheet, not args.no_labels)


if __name__ == "__main__":
    main()
