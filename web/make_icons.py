#!/usr/bin/env python3
"""Paints the web app's icons as PNG files: a letter tile on the game's sky.

    make_icons.py OUT_DIR

Writes icon-192.png, icon-512.png, icon-180.png (the home-screen icon of phones that do
not read the manifest) and icon-maskable-512.png (drawn smaller, inside the safe circle
a launcher may cut the icon to). Standard library only; the same bytes on every run.
"""
import math
import os
import struct
import sys
import zlib

SKY_TOP = (126, 178, 255)
SKY_BOTTOM = (70, 118, 216)
TILE = (255, 214, 92)
TILE_EDGE = (226, 150, 40)
INK = (52, 62, 140)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def coverage(distance, pixel):
    """Share of a pixel inside a shape whose signed distance is `distance` (negative in)."""
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def rounded_box(x, y, half, radius):
    qx, qy = abs(x) - half + radius, abs(y) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


# The letter A in the tile's units (-1..1, y down): two legs and a bar.
STROKES = [(-0.48, 0.52, 0.0, -0.55), (0.48, 0.52, 0.0, -0.55), (-0.26, 0.16, 0.26, 0.16)]
STROKE_HALF = 0.11


def paint(size, tile_half):
    pixel = 2.0 / size
    rows = []
    for j in range(size):
        row = bytearray([0])  # PNG filter: none
        y = (j + 0.5) * pixel - 1.0
        for i in range(size):
            x = (i + 0.5) * pixel - 1.0
            colour = mix(SKY_TOP, SKY_BOTTOM, (y + 1.0) / 2.0)
            # A soft shadow under the tile, then the tile with a darker rim.
            shadow = rounded_box(x, y - 0.05 * tile_half, tile_half, 0.28 * tile_half)
            colour = mix(colour, (30, 40, 90), 0.35 * coverage(shadow, 0.12))
            box = rounded_box(x, y, tile_half, 0.28 * tile_half)
            rim = mix(TILE_EDGE, TILE, coverage(box + 0.07 * tile_half, pixel))
            colour = mix(colour, rim, coverage(box, pixel))
            u, v = x / tile_half, y / tile_half
            letter = min(segment(u, v, *s) for s in STROKES) - STROKE_HALF
            colour = mix(colour, INK, coverage(letter * tile_half, pixel) * coverage(box, pixel))
            row += bytes(int(round(c)) for c in colour)
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    data += chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, half in (("icon-192.png", 192, 0.74), ("icon-512.png", 512, 0.74),
                             ("icon-180.png", 180, 0.74), ("icon-maskable-512.png", 512, 0.52)):
        write_png(os.path.join(out, name), size, paint(size, half))


if __name__ == "__main__":
    main()
