#!/usr/bin/env python3
"""Writes a 5 x 5 board without a line whose row 2 lies on waffles: waffle_level.py FILE.
Moving the blue at (2, 3) left clears b b b over the waffles of columns 0 to 2. It plays as the
debug level (no tutorial) when FILE is not named after a level number."""
import json, sys
names = ["light_tile", "blue", "green", "orange", "purple", "red", "yellow", "waffle_1"]
letters = {"b": 2, "g": 3, "o": 4, "p": 5, "r": 6, "y": 7}
rows = ["b g r y p", "g r y p b", "b b g b y", "y p b g r", "p y r r g"]
items = [letters[c] for row in rows for c in row.split()]
waffles = [0] * 25
for j in range(5):
    waffles[2 * 5 + j] = 8
json.dump({
    "width": 5, "height": 5,
    "tilesets": [{"tiles": {str(k): {"image": f"tiles/{n}.png"} for k, n in enumerate(names)}}],
    "layers": [{"name": "tile_layer", "data": [1] * 25}, {"name": "waffle_layer", "data": waffles},
               {"name": "item_layer", "data": items}],
    "properties": {"donuts": "1,1,1,1,1,1", "donuts_weight": "1,1,1,1,1,1", "moves": "20",
                   "target_1": "4,5", "target_2": "", "target_3": "", "target_4": "",
                   "score_1_star": "1000", "score_2_star": "2000", "score_3_star": "3000",
                   "target_text": "Break the waffles"}}, open(sys.argv[1], "w"))
