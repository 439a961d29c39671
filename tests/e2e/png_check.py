#!/usr/bin/env python3
"""Reads the PNG screenshots of the e2e tests with the standard library only.

  png_check.py check FILE [MIN_COLOURS]   fails unless FILE is a 720 x 1280 PNG with enough colours
  png_check.py differ A B MIN_FRACTION    checks both, and fails unless that fraction of pixels differ
  png_check.py pixel FILE X Y             prints the R G B of a pixel
  png_check.py region A B X Y W H         prints the fraction of pixels of a rectangle that differ
  png_check.py find FILE R G B            prints the centre X Y of the pixels of a colour (fails if none)
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def read_png(path, row_count=None):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"PLTE":
            palette = body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace or colour not in CHANNELS and colour != 3:
        raise ValueError(f"{path}: unsupported PNG layout (depth {depth}, colour {colour}, interlace {interlace})")
    bpp = CHANNELS.get(colour, 1)
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, previous = [], bytes(stride)
    for y in range(min(height, row_count or height)):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, bpp)
        rows.append(bytes(line))
        previous = line
    if colour == 3:
        rows = [b"".join(palette[i * 3:i * 3 + 3] for i in row) for row in rows]
        bpp = 3
    return width, height, bpp, rows


def unfilter(kind, line, previous, bpp):
    n = len(line)
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 0xFF
    elif kind == 2:
        # Byte-wise addition without carries, done on one big integer.
        a, b = int.from_bytes(line, "big"), int.from_bytes(previous, "big")
        low = int.from_bytes(b"\x7f" * n, "big")
        high = int.from_bytes(b"\x80" * n, "big")
        line[:] = (((a & low) + (b & low)) ^ ((a ^ b) & high)).to_bytes(n, "big")
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
    elif kind != 0:
        raise ValueError(f"unknown PNG filter {kind}")


def pixels(bpp, rows):
    take = min(bpp, 3)
    for row in rows:
        for x in range(0, len(row), bpp):
            yield row[x:x + take]


def check(path, min_colours=40, image=None):
    width, height, bpp, rows = image or read_png(path)
    if (width, height) != (720, 1280):
        sys.exit(f"{path}: {width} x {height}, expected 720 x 1280")
    colours = set(pixels(bpp, rows[::4]))
    if len(colours) < min_colours:
        sys.exit(f"{path}: only {len(colours)} colours, looks blank")
    print(f"{path}: 720 x 1280, {len(colours)}+ colours")


def differ(a, b, min_fraction):
    image_a, image_b = read_png(a), read_png(b)
    check(a, image=image_a)
    check(b, image=image_b)
    _, _, bpp_a, rows_a = image_a
    _, _, bpp_b, rows_b = image_b
    total = changed = 0
    for ra, rb in zip(rows_a, rows_b):
        for pa, pb in zip(pixels(bpp_a, [ra]), pixels(bpp_b, [rb])):
            total += 1
            changed += pa != pb
    fraction = changed / max(total, 1)
    if fraction < min_fraction:
        sys.exit(f"{a} and {b}: only {fraction:.1%} of pixels differ, expected {min_fraction:.0%}")
    print(f"{a} and {b}: {fraction:.1%} of pixels differ")


def region(a, b, x, y, w, h):
    _, _, bpp_a, rows_a = read_png(a)
    _, _, bpp_b, rows_b = read_png(b)
    changed = 0
    for row in range(y, y + h):
        for col in range(x, x + w):
            changed += rows_a[row][col * bpp_a:col * bpp_a + 3] != rows_b[row][col * bpp_b:col * bpp_b + 3]
    print(f"{changed / (w * h):.3f}")


def find(path, colour):
    _, _, bpp, rows = read_png(path)
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x in range(0, len(row), bpp):
            if tuple(row[x:x + 3]) == colour:
                xs.append(x // bpp)
                ys.append(y)
    if not xs:
        sys.exit(f"{path}: no pixel of colour {colour}")
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


def main(args):
    if args[:1] == ["check"] and len(args) in (2, 3):
        check(args[1], int(args[2]) if len(args) == 3 else 40)
    elif args[:1] == ["differ"] and len(args) == 4:
        differ(args[1], args[2], float(args[3]))
    elif args[:1] == ["pixel"] and len(args) == 4:
        x, y = int(args[2]), int(args[3])
        _, _, bpp, rows = read_png(args[1], y + 1)
        print(*rows[y][x * bpp:x * bpp + 3])
    elif args[:1] == ["region"] and len(args) == 7:
        region(args[1], args[2], *map(int, args[3:]))
    elif args[:1] == ["find"] and len(args) == 5:
        find(args[1], tuple(map(int, args[2:])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
