#!/usr/bin/env python3
"""Writes the board's object templates (pieces, layers, borders, effects, stripes) and the loading image as JSON.

Run from the repository root: tools/templates/make_templates.py
The templates are plain data; this script keeps their hundreds of near-identical files consistent.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
TITLES = ["Blue", "Green", "Orange", "Purple", "Red", "Yellow"]
# Effect tints of the six colours.
TINTS = ["#4f8cff", "#52c46a", "#ff9a2e", "#b060e0", "#f0465a", "#ffd23c"]
CELL = 0.96
# Mask groups (see SpriteMask): pieces show only over the board's cells, so new ones slide in from
# the board's top edge; board effects show only over the play area between the HUD and the booster
# bar (the play screen's HUD marks it).
BOARD_MASK = "Board"
PLAY_AREA_MASK = "PlayArea"


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def piece(sprite, layer="Item", collider=True, order=0):
    doc = {"sprite": {"image": "Sprites/Board/" + sprite, "layer": layer, "order": order}}
    if layer == "Item":
        doc["sprite"]["mask"] = BOARD_MASK
    if collider:
        doc["collider"] = {"size": [CELL, CELL]}
    return doc


def burst(tint, image="particle_circle", count=14, speed=3.0, life=0.55, size=0.28, gravity=4.0, mask=None):
    doc = {"particles": {"image": "Sprites/UI/" + image, "burst": count, "lifetime": life, "speed": speed,
                         "startSize": size, "endSize": 0.04, "gravity": gravity, "spread": 360,
                         "radius": 0.25, "startColor": tint, "endColor": tint[:7] + "00",
                         "layer": "Effect"}}
    if mask:
        doc["particles"]["mask"] = mask
    return doc


def main():
    write("Prefabs/PlayScene/Node", {})
    write("Prefabs/PlayScene/TileLayer/LightTile", piece("light_tile", "Tile", False))
    write("Prefabs/PlayScene/TileLayer/DarkTile", piece("dark_tile", "Tile", False))
    write("Prefabs/PlayScene/TileLayer/NoneTile", {})
    # A cell's mask: pieces show only over cells, so new ones appear from the board's top edge; the
    # mask itself draws nothing.
    write("Prefabs/PlayScene/Mask", {"mask": {"group": BOARD_MASK, "size": [CELL, CELL]}})

    sides = {
        "Top": ("top_", ["left_bevel_", "top_", "left_corner_"], ["right_bevel", "top", "right_corner"]),
        "Bottom": ("bottom_", ["left_bevel_", "bottom_", "left_corner_"], ["right_bevel", "bottom", "right_corner"]),
        "Left": ("left_", ["top_bevel_", "left_", "top_corner_"], ["bottom_bevel", "left", "bottom_corner"]),
        "Right": ("right_", ["top_bevel_", "right_", "top_corner_"], ["bottom_bevel", "right", "bottom_corner"]),
    }
    for side, (prefix, firsts, seconds) in sides.items():
        for a in firsts:
            for b in seconds:
                name = prefix + a + b
                write("Prefabs/PlayScene/TileLayer/%s/%s" % (side, name),
                      {"sprite": {"image": "Sprites/Board/Borders/%s/%s" % (side, name), "layer": "Border"}})

    for c, word in enumerate(COLOURS, start=1):
        write("Prefabs/Parts/" + word, piece(word))
        for kind in ["column_breaker", "row_breaker", "bomb_breaker", "x_breaker"]:
            write("Prefabs/Parts/%s_%s" % (word, kind), piece("%s_%s" % (word, kind)))
        write("Prefabs/Items/gingerbread_%d" % c, piece(word + "_gingerbread"))
        write("Prefabs/Items/rock_candy_%d" % c, piece(word + "_rock_candy"))
        write("Prefabs/Items/chocolate_%d" % c, piece("chocolate_%d" % c))
        title, tint = TITLES[c - 1], TINTS[c - 1]
        write("Effects/Donut Explosion (%s)" % title, burst(tint, mask=PLAY_AREA_MASK))
        write("Effects/Explosion (%s)" % title,
              burst(tint, "particle_star", 24, 5.0, 0.7, 0.4, 2.0, mask=PLAY_AREA_MASK))
        write("Effects/Striped (%s)" % title,
              burst(tint, "particle_spark", 18, 6.0, 0.45, 0.35, 0.0, mask=PLAY_AREA_MASK))
        # A stripe stands upright (a column's beam); a row breaker's stripe is the same one turned 90 degrees.
        beam = {"sprite": {"image": "Sprites/UI/stripe_beam_vertical", "layer": "Effect", "color": tint,
                           "size": [0.55, 20.0], "mask": PLAY_AREA_MASK}, "animator": "stripe"}
        write("StripeAnim/StripeAnim%d" % c, beam)
        big = dict(beam)
        big["sprite"] = dict(beam["sprite"], size=[2.6, 20.0])
        write("StripeAnim/BigStripeAnim%d" % c, big)

    write("Prefabs/Parts/rainbow", piece("rainbow"))
    write("Prefabs/Items/marshmallow", piece("marshmallow"))
    write("Prefabs/Items/gingerbread_generic", piece("generic_gingerbread"))
    write("Prefabs/Items/rock_candy_generic", piece("generic_rock_candy"))
    for n in range(1, 21):
        write("Prefabs/Items/collectible_%d" % n, piece("collectible_%d" % n))
    write("Prefabs/Items/collectible_box", piece("collectible_box", "Waffle", False))
    for name in ["column_row_breaker", "generic_bomb_breaker", "generic_x_breaker"]:
        write("Prefabs/Items/" + name, piece(name))
    for n in (1, 2, 3):
        write("Prefabs/Items/waffle_%d" % n, piece("waffle_%d" % n, "Waffle", False))
    write("Prefabs/Items/cage_1", piece("cage_1", "Cage", False))

    write("Effects/Rainbow", burst("#ffffff", "particle_star", 16, 3.5, 0.6, 0.3, 1.0, mask=PLAY_AREA_MASK))
    write("Effects/Moves Ring", burst("#ffe27a", "particle_ring", 1, 0.0, 0.5, 0.4, 0.0))
    write("Effects/Marshmallow Explosion",
          burst("#fff4fa", "particle_circle", 16, 3.0, 0.6, 0.32, 3.0, mask=PLAY_AREA_MASK))
    write("Effects/Chocolate Explosion",
          burst("#7a4a2a", "particle_circle", 16, 3.5, 0.6, 0.3, 6.0, mask=PLAY_AREA_MASK))
    # Stays on the cell the oven booster has chosen until the exchange or the deselection.
    write("Effects/Booster Active", {"sprite": {"image": "Sprites/UI/booster_armed_ring", "layer": "Effect",
                                                "size": [1.16, 1.16]}})
    # Glows under the piece a tap has selected, following it.
    write("Prefabs/PlayScene/Selected", {"sprite": {"image": "Sprites/Board/selected", "layer": "Waffle",
                                                    "order": 50}})
    write("Effects/StarExplode", burst("#ffd84a", "particle_star", 20, 4.0, 0.7, 0.35, 2.0))
    write("Prefabs/PlayScene/UI/StarGold", {"sprite": {"image": "Sprites/UI/star_gold", "layer": "Top"}})
    # Shown over the fade colour, centred, while a screen change loads the next screen.
    write("Prefabs/MapScene/Loading Image", {"size": [200, 200],
                                             "image": {"image": "Sprites/UI/loading_image", "raycast": False}})
    return 0


if __name__ == "__main__":
    sys.exit(main())
