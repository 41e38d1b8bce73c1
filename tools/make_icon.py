#!/usr/bin/env python3
"""Draws share/solarit-icon-256.png, the desktop icon of the installed game.

The icon is the game's first perspective view of a solved cube (top, left
and right faces, with the facelet corners the game uses), in the colours of
data/色情報.csv, on a dark body so the gaps between facelets read as the
cube's plastic. The background stays transparent. Edges are smoothed by
sampling every pixel 4 x 4 times.

Standard library only. Run from the repository root: python3 tools/make_icon.py
"""
import os
import struct
import zlib

SIZE = 256
OUT = os.path.join("share", "solarit-icon-256.png")
COLOUR_TABLE = os.path.join("data", "色情報.csv")
MARGIN = 10            # px between the cube and the icon's edge
BODY = (16, 20, 40)    # the dark body behind the facelets
BODY_GROW = 5.0        # how far (game px) the body reaches beyond the facelets
SAMPLES = 4            # per pixel and axis

# Facelet corners of the first view, as the game draws them: for each face
# slot, P1 = (x + xCol*col + xRow*row, y + yCol*col + yRow*row) and the
# other three corners as offsets from P1.
VIEW = {
    0: (617, 33, -33, 431, 23, 23, [(-30, 20), (0, 40), (30, 20)]),   # top
    3: (519, 33, 0, 501, 23, 43, [(0, 40), (30, 60), (30, 20)]),      # left
    2: (715, 0, -33, 501, 43, 23, [(-30, 20), (-30, 60), (0, 40)]),   # right
}
FACE_ID_OF_SLOT = [1, 4, 2, 3, 5, 6]  # a solved face shows the colour of its id


def read_colours(path):
    """Colour id -> (r, g, b) from the game's colour table (Shift-JIS CSV)."""
    colours = {}
    with open(path, "rb") as f:
        for line in f.read().decode("cp932").splitlines():
            if not line or line.startswith("#"):
                continue
            key, value = line.split(",")[:2]
            rgb = int(value, 16)
            colours[int(key)] = (rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)
    return colours


def facelets(colours):
    """(corners, colour) of every facelet of the view, in game coordinates."""
    shapes = []
    for slot, (x, x_col, x_row, y, y_col, y_row, offsets) in VIEW.items():
        colour = colours[FACE_ID_OF_SLOT[slot]]
        for i in range(9):
            row, col = divmod(i, 3)
            p = (x + x_col * col + x_row * row, y + y_col * col + y_row * row)
            shapes.append(([p] + [(p[0] + dx, p[1] + dy) for dx, dy in offsets], colour))
    return shapes


def convex_hull(points):
    points = sorted(set(points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in points:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(points):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def grown(polygon, distance):
    """The polygon pushed away from its centre by about distance."""
    cx = sum(p[0] for p in polygon) / len(polygon)
    cy = sum(p[1] for p in polygon) / len(polygon)
    out = []
    for x, y in polygon:
        length = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        out.append((x + (x - cx) / length * distance, y + (y - cy) / length * distance))
    return out


def inside(polygon, x, y):
    """Convex polygon, either winding."""
    sign = 0
    for i in range(len(polygon)):
        ax, ay = polygon[i]
        bx, by = polygon[(i + 1) % len(polygon)]
        c = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
        if c != 0:
            if sign == 0:
                sign = 1 if c > 0 else -1
            elif (c > 0) != (sign > 0):
                return False
    return True


def render(colours):
    shapes = facelets(colours)
    points = [p for corners, _ in shapes for p in corners]
    body = grown(convex_hull(points), BODY_GROW)
    shapes.insert(0, (body, BODY))

    xs, ys = [p[0] for p in body], [p[1] for p in body]
    scale = (SIZE - 2 * MARGIN) / max(max(xs) - min(xs), max(ys) - min(ys))
    ox = SIZE / 2 - (min(xs) + max(xs)) / 2 * scale
    oy = SIZE / 2 - (min(ys) + max(ys)) / 2 * scale

    rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]  # premultiplied
    step = 1.0 / SAMPLES
    for corners, colour in shapes:
        polygon = [(ox + x * scale, oy + y * scale) for x, y in corners]
        left = max(0, int(min(p[0] for p in polygon)))
        right = min(SIZE - 1, int(max(p[0] for p in polygon)) + 1)
        top = max(0, int(min(p[1] for p in polygon)))
        bottom = min(SIZE - 1, int(max(p[1] for p in polygon)) + 1)
        for py in range(top, bottom + 1):
            for px in range(left, right + 1):
                hits = sum(inside(polygon, px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                           for sx in range(SAMPLES) for sy in range(SAMPLES))
                if hits:
                    a = hits / (SAMPLES * SAMPLES)
                    pixel = rgba[py * SIZE + px]
                    for c in range(3):
                        pixel[c] = colour[c] / 255.0 * a + pixel[c] * (1 - a)
                    pixel[3] = a + pixel[3] * (1 - a)

    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            r, g, b, a = rgba[py * SIZE + px]
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(round(v * 255) for v in (r, g, b, a))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_png(OUT, render(read_colours(COLOUR_TABLE)))
    print(OUT)
