#!/usr/bin/env python3
"""Writes the map screen's themed backgrounds and road piece (assets/Sprites/Map/*.svg).

Each theme is one picture of 720 x 1700 design pixels, shown twice per twenty levels: a soft
gradient ground with decorations kept to the sides, where the winding road never goes. The output
is plain SVG text, so the art stays reviewable; run this again after changing a theme.
"""

import math
import os
import random
import sys

WIDTH, HEIGHT = 720, 1700
# Rasterised at two thirds of the design size: soft art that needs no full-size texture.
PIXEL_W, PIXEL_H = 480, 1133

THEMES = [
    # name, ground, side hill, accent colours
    ("meadow", "#A9E6A6", "#7FD08A", ["#FF93BE", "#FFD84F", "#FFFFFF", "#B48CF2"]),
    ("frosting", "#B6E3FA", "#8FCFF0", ["#FFFFFF", "#9FE3E8", "#F7B7D9", "#C9D8FF"]),
    ("chocolate", "#E9C29B", "#B9825A", ["#7A4A2E", "#FFB6C9", "#FFF1D6", "#F2A65A"]),
    ("lollipop", "#DCC3FA", "#C39BEF", ["#FF6FA8", "#FFD84F", "#7CD6C0", "#FFFFFF"]),
    ("clouds", "#CDE8FF", "#FFFFFF", ["#FFD84F", "#FFFFFF", "#FF9FC7", "#B9E2FF"]),
]


def side_x(rng):
    """A position on the left or right edge, clear of the road."""
    return rng.uniform(-20, 120) if rng.random() < 0.5 else rng.uniform(600, 740)


def hills(colour, rng):
    """A chain of hills down each side, every hill whole within the picture's height: pictures stack
    on the map, and a hill cut by the picture's top or bottom would end in a straight line there."""
    out = []
    for side in (0, 1):
        r = rng.uniform(110, 190)
        y = r * 1.2 + rng.uniform(0, 30)
        while True:
            cx = -40 + rng.uniform(-30, 30) if side == 0 else WIDTH + 40 + rng.uniform(-30, 30)
            out.append(f'<ellipse cx="{cx:.0f}" cy="{y:.0f}" rx="{r:.0f}" ry="{r * 1.2:.0f}" '
                       f'fill="{colour}" fill-opacity="0.55"/>')
            y += r * 1.5
            # The last hill shrinks to end above the bottom, unless too little room is left.
            r = min(rng.uniform(110, 190), (HEIGHT - y) / 1.2)
            if r < 70:
                break
    return out


def flower(x, y, colours, rng):
    c = rng.choice(colours)
    parts = [f'<circle cx="{x + 9 * math.cos(a):.1f}" cy="{y + 9 * math.sin(a):.1f}" r="7" fill="{c}"/>'
             for a in (k * math.pi * 2 / 5 for k in range(5))]
    parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="#FFE680"/>')
    return parts


def lollipop(x, y, colours, rng):
    c = rng.choice(colours)
    # A white candy under its white rim and swirl reads as a blank disc: take the first colour.
    if c.upper() == "#FFFFFF":
        c = next(other for other in colours if other.upper() != "#FFFFFF")
    r = rng.uniform(22, 34)
    return [f'<rect x="{x - 3:.1f}" y="{y:.1f}" width="6" height="{r * 2.2:.1f}" rx="3" fill="#FFFFFF" '
            f'stroke="#D9B9C9" stroke-width="1.5"/>',
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{c}" stroke="#FFFFFF" stroke-width="4"/>',
            f'<path d="M{x - r * 0.6:.1f},{y:.1f} a{r * 0.6:.1f},{r * 0.6:.1f} 0 0 1 {r * 1.2:.1f},0 '
            f'a{r * 0.4:.1f},{r * 0.4:.1f} 0 0 1 -{r * 0.8:.1f},0" fill="none" stroke="#FFFFFF" '
            f'stroke-width="4" stroke-opacity="0.8"/>']


def snowflake(x, y, colours, rng):
    r = rng.uniform(10, 18)
    lines = []
    for k in range(3):
        a = k * math.pi / 3
        lines.append(f'<line x1="{x - r * math.cos(a):.1f}" y1="{y - r * math.sin(a):.1f}" '
                     f'x2="{x + r * math.cos(a):.1f}" y2="{y + r * math.sin(a):.1f}" stroke="#FFFFFF" '
                     f'stroke-width="3" stroke-linecap="round"/>')
    return lines


def cone(x, y, colours, rng):
    c = rng.choice(colours)
    return [f'<path d="M{x - 16:.1f},{y:.1f} L{x:.1f},{y + 46:.1f} L{x + 16:.1f},{y:.1f} Z" fill="#F2C27B" '
            f'stroke="#D99A4E" stroke-width="2"/>',
            f'<circle cx="{x:.1f}" cy="{y - 6:.1f}" r="19" fill="{c}" stroke="#FFFFFF" stroke-width="2"/>']


def cookie(x, y, colours, rng):
    r = rng.uniform(20, 30)
    chips = [f'<circle cx="{x + rng.uniform(-r, r) * 0.6:.1f}" cy="{y + rng.uniform(-r, r) * 0.6:.1f}" '
             f'r="3.5" fill="#6B3E22"/>' for _ in range(5)]
    return [f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#E2A867" stroke="#B97A3F" '
            f'stroke-width="3"/>'] + chips


def drip(x, y, colours, rng):
    """A cookie dipped in chocolate: the glaze covers its top half and drips hang from the glaze's
    edge, so that no drip floats on the ground with nothing above it."""
    r = rng.uniform(22, 30)
    # From the right end of the glaze's edge back to the left, a drip at every other step.
    edge, steps = [], 6
    step = 2 * r / steps
    for k in range(steps):
        depth = rng.uniform(10, 20) if k % 2 == 0 else 4
        edge.append(f"q{-step / 2:.1f},{depth * 2:.1f} {-step:.1f},0")
    return [f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#E2A867" stroke="#B97A3F" '
            f'stroke-width="3"/>',
            f'<path d="M{x - r - 1.5:.1f},{y:.1f} a{r + 1.5:.1f},{r + 1.5:.1f} 0 0 1 {2 * r + 3:.1f},0 '
            f'h-1.5 {" ".join(edge)} z" fill="#7A4A2E"/>',
            f'<path d="M{x - r * 0.55:.1f},{y - r * 0.45:.1f} q{r * 0.3:.1f},{-r * 0.3:.1f} {r * 0.7:.1f},'
            f'{-r * 0.35:.1f}" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="4" '
            f'stroke-linecap="round"/>']


def gumdrop(x, y, colours, rng):
    c = rng.choice(colours)
    return [f'<path d="M{x - 18:.1f},{y + 14:.1f} q0,-34 18,-34 q18,0 18,34 z" fill="{c}" stroke="#FFFFFF" '
            f'stroke-width="2"/>']


def cloud(x, y, colours, rng):
    s = rng.uniform(0.7, 1.2)
    return [f'<g fill="#FFFFFF" fill-opacity="0.9"><ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{50 * s:.1f}" '
            f'ry="{24 * s:.1f}"/><circle cx="{x - 18 * s:.1f}" cy="{y - 14 * s:.1f}" r="{22 * s:.1f}"/>'
            f'<circle cx="{x + 14 * s:.1f}" cy="{y - 18 * s:.1f}" r="{26 * s:.1f}"/></g>']


def star(x, y, colours, rng):
    r = rng.uniform(8, 14)
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return [f'<polygon points="{" ".join(pts)}" fill="#FFD84F" stroke="#FFFFFF" stroke-width="1.5"/>']


DECORATIONS = {
    "meadow": [flower, flower, lollipop],
    "frosting": [snowflake, cone, snowflake],
    "chocolate": [cookie, drip, cookie],
    "lollipop": [lollipop, gumdrop, lollipop],
    "clouds": [cloud, star, cloud],
}


def sprinkles(colours, rng, count=70):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, WIDTH), rng.uniform(10, HEIGHT - 10)
        a = rng.uniform(0, 180)
        out.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="14" height="4" rx="2" fill="{rng.choice(colours)}" '
                   f'fill-opacity="0.45" transform="rotate({a:.0f} {x:.0f} {y:.0f})"/>')
    return out


def theme_svg(index, theme):
    name, ground, hill, accents = theme
    rng = random.Random(1000 + index)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{PIXEL_W}" height="{PIXEL_H}" '
             f'viewBox="0 0 {WIDTH} {HEIGHT}">',
             # One flat ground colour: two copies of a theme stack, and a gradient would seam.
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{ground}"/>']
    parts += hills(hill, rng)
    parts += sprinkles(accents, rng)
    # Decorations reach about 55 px above their point (a cloud) and 80 below (a lollipop's stick):
    # kept whole inside the picture, like the hills.
    y = 60.0
    while y < HEIGHT - 80:
        parts += rng.choice(DECORATIONS[name])(side_x(rng), y, accents, rng)
        y += rng.uniform(70, 120)
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def sky_svg():
    """The sky above the last level: theme 5's blue fading up into the pink of the sky's end."""
    rng = random.Random(999)
    width, height = WIDTH, 400
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * 2 // 3}" height="{height * 2 // 3}" '
             f'viewBox="0 0 {width} {height}">',
             '<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
             f'<stop offset="0%" stop-color="#FFE3F0"/><stop offset="100%" stop-color="{THEMES[-1][1]}"/>'
             '</linearGradient></defs>',
             f'<rect width="{width}" height="{height}" fill="url(#sky)"/>']
    for x, y in ((90, 300), (610, 250), (520, 90), (150, 120)):
        parts += cloud(x, y, [], rng)
    for _ in range(6):
        parts += star(rng.uniform(40, 680), rng.uniform(30, 370), [], rng)
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


ROAD = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="64" viewBox="0 0 200 64">
<rect x="0" y="4" width="200" height="56" rx="28" fill="#FFFFFF" fill-opacity="0.55"/>
<rect x="0" y="12" width="200" height="40" rx="20" fill="#FFFFFF"/>
<line x1="14" y1="32" x2="186" y2="32" stroke="#E7CFA0" stroke-width="6" stroke-linecap="round" stroke-dasharray="14 16"/>
</svg>
"""


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                            "Sprites", "Map")
    os.makedirs(out, exist_ok=True)
    for index, theme in enumerate(THEMES, start=1):
        with open(os.path.join(out, f"theme_{index}.svg"), "w") as f:
            f.write(theme_svg(index, theme))
    with open(os.path.join(out, "sky.svg"), "w") as f:
        f.write(sky_svg())
    with open(os.path.join(out, "road.svg"), "w") as f:
        f.write(ROAD)


if __name__ == "__main__":
    main()
