#!/usr/bin/env python3
"""Draws data/image/関係線.png: the lines under the cube net that show which
edges of the net meet when it is folded into a cube.

The game draws the picture with its top-left corner at (73, 141), under the
net, so the faces cover whatever runs beneath them. Net faces (screen pixels):

    top    170..266 x 164..260        left  64..160 x 270..366
    front  170..266 x 270..366        right 276..372 x 270..366
    bottom 170..266 x 376..472        back  382..478 x 270..366

Lines drawn (transparent everywhere else):
  - quarter arcs joining the top face's left and right edges with the top
    edges of the left and right faces, and the bottom face's likewise;
  - brackets joining the top edge of the top face with the top edge of the
    back face, and the bottom edges of the bottom and back faces;
  - a bracket over the whole band joining the left face's left edge with the
    back face's right edge (the band wraps around).

Only the standard library: the PNG is written with zlib and struct.
Run from the repository root: python3 tools/make_relation_lines.py
"""
import math
import os
import struct
import zlib

ORIGIN_X, ORIGIN_Y = 73, 141
WIDTH, HEIGHT = 420, 360
LINE_WIDTH = 2.0

FOLD = (200, 200, 200)   # edges that meet across a corner of the net
WRAP = (128, 192, 255)   # the band closing on itself

# Quarter arcs: centre, radius, start and end angle in degrees (screen y grows down).
ARCS = [
    ((165, 265), 52, 180, 270, FOLD),  # top face left edge - left face top edge
    ((271, 265), 52, 270, 360, FOLD),  # top face right edge - right face top edge
    ((165, 371), 52, 90, 180, FOLD),   # bottom face left edge - left face bottom edge
    ((271, 371), 52, 0, 90, FOLD),     # bottom face right edge - right face bottom edge
]

# Polylines (screen coordinates).
POLYLINES = [
    ([(218, 161), (218, 153), (430, 153), (430, 267)], FOLD),  # top - back top
    ([(218, 475), (218, 487), (430, 487), (430, 369)], FOLD),  # bottom - back bottom
    ([(76, 268), (76, 145), (484, 145), (484, 318), (481, 318)], WRAP),  # left - back right
]


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def arc_distance(p, centre, radius, start, end):
    px, py = p
    cx, cy = centre
    angle = math.degrees(math.atan2(py - cy, px - cx)) % 360
    if start <= angle <= end or (end == 360 and angle == 0):
        return abs(math.hypot(px - cx, py - cy) - radius)
    ends = [(cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - ex, py - ey) for ex, ey in ends)


def shapes():
    for centre, radius, start, end, colour in ARCS:
        yield (lambda p, c=centre, r=radius, s=start, e=end: arc_distance(p, c, r, s, e)), colour
    for points, colour in POLYLINES:
        for a, b in zip(points, points[1:]):
            yield (lambda p, a=a, b=b: segment_distance(p, a, b)), colour


def render():
    all_shapes = list(shapes())
    rows = []
    for y in range(HEIGHT):
        row = bytearray([0])  # filter: none
        for x in range(WIDTH):
            p = (ORIGIN_X + x + 0.5, ORIGIN_Y + y + 0.5)
            best, colour = 0.0, (0, 0, 0)
            for distance, shape_colour in all_shapes:
                cover = max(0.0, min(1.0, LINE_WIDTH / 2 + 0.5 - distance(p)))
                if cover > best:
                    best, colour = cover, shape_colour
            row += bytes(colour) + bytes([round(255 * best)]) if best > 0 else bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_png(os.path.join("data", "image", "関係線.png"), render())
