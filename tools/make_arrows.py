#!/usr/bin/env python3
"""Draws the ten arrow cursor pictures into data/image/.

The arrow cursor draws two pictures for the selected layer turn: one on the
first perspective view of the cube and one on the flat net, each with its
top-left corner at a fixed screen point. Every picture here is an arrow that
starts at the middle facelet of its layer and runs along the layer to the
edge of the face, pointing the way the layer turns:

    Y軸右 / Y軸左      rows of the top diamond of view 1 (towards / away from the right side)
    X軸下 / X軸上      columns of the top diamond (towards / away from the left side)
    Z軸右 / Z軸左      rows of the left side of view 1 (the slices "１", "９", "６")
    Y軸右2D / Y軸左2D  rows of the net's front face and of its bottom face
    X軸下2D / X軸上2D  columns of the net's front face

Each arrow is laid out in the plane of its face (along the layer, across it)
and mapped to the screen by that face's facelet pitch, so on the perspective
view it looks painted onto the cube. The picture's top-left corner is the
screen point the game draws it at; where one picture serves several layers
the layers are one pitch apart, and so are the points, to a pixel.

Look: magenta (the colour of the marked labels) with a soft bevel, a dark
2-pixel outline so it reads on every sticker colour and on black,
antialiased edges, transparent elsewhere.

Only the standard library: the PNGs are written with zlib and struct.
Run from the repository root: python3 tools/make_arrows.py
"""
import math
import os
import struct
import zlib

OUT_DIR = os.path.join("data", "image")

OUTLINE = 2.0                 # px, inside the silhouette
OUTLINE_RGBA = (48, 0, 56, 240)
BODY_EDGE = (200, 0, 200)     # body colour next to the outline
BODY_CORE = (255, 110, 255)   # body colour along the middle
BODY_ALPHA = 220
BEVEL = 3.0                   # px over which the body lightens inwards

# Facelet centres. View 1, top diamond (face slot 0): facelet (row, col) has
# P1 = (617 + 33(col - row), 431 + 23(col + row)) and its centre 20 px below.
def diamond_centre(row, col):
    return (617 + 33 * (col - row), 451 + 23 * (col + row))


# View 1, left side (face slot 3): P1 = (519 + 33 col, 501 + 23 col + 43 row),
# the centre is P1 + (15, 30).
def side_centre(row, col):
    return (534 + 33 * col, 531 + 23 * col + 43 * row)


# Net: 30 px facelets on a 33 px pitch; front face (slot 0) at (170, 270),
# bottom face (slot 3) at (170, 376).
def net_centre(face_x, face_y, row, col):
    return (face_x + 15 + 33 * col, face_y + 15 + 33 * row)


# One face unit = one facelet pitch. Vectors in screen px per unit.
DIAMOND_COL = (33, 23)    # along a row of the diamond (col increasing)
DIAMOND_ROW = (-33, 23)   # along a column of the diamond (row increasing)
SIDE_COL = (33, 23)       # along a row of the left side
SIDE_ROW = (0, 43)        # down the left side
NET_RIGHT = (33, 0)
NET_DOWN = (0, 33)

# Arrow shape in face units: the arrow runs from `tail` (or its tip, for
# arrows pointing back) near the middle facelet's centre to `end` at the
# face's edge. Widths are half-widths across the layer.
VIEW_SHAPE = dict(tail=-0.12, tip=-0.27, end=1.5, shaft=0.15, head=0.40, head_len=0.55)
NET_SHAPE = dict(tail=-3 / 33, tip=-7 / 33, end=53 / 33, shaft=4 / 33, head=9 / 33, head_len=13 / 33)

# (file, along, across, points forward, shape, uses). `along` runs from the
# middle facelet towards the face edge the picture covers; forward arrows
# point that way, the others point back at the middle. A use is the screen
# point the picture is drawn at and the centre of the middle facelet of the
# layer it marks there.
ARROWS = [
    ("Y軸右", DIAMOND_COL, DIAMOND_ROW, True, VIEW_SHAPE,
     [((641, 466), diamond_centre(0, 1)), ((607, 489), diamond_centre(1, 1)), ((574, 512), diamond_centre(2, 1))]),
    ("Y軸左", DIAMOND_COL, DIAMOND_ROW, False, VIEW_SHAPE,
     [((637, 463), diamond_centre(0, 1)), ((605, 487), diamond_centre(1, 1)), ((572, 510), diamond_centre(2, 1))]),
    ("X軸下", DIAMOND_ROW, DIAMOND_COL, True, VIEW_SHAPE,
     [((519, 465), diamond_centre(1, 0)), ((552, 487), diamond_centre(1, 1)), ((585, 510), diamond_centre(1, 2))]),
    ("X軸上", DIAMOND_ROW, DIAMOND_COL, False, VIEW_SHAPE,
     [((525, 462), diamond_centre(1, 0)), ((558, 485), diamond_centre(1, 1)), ((591, 507), diamond_centre(1, 2))]),
    ("Z軸右", SIDE_COL, SIDE_ROW, True, VIEW_SHAPE,
     [((562, 546), side_centre(0, 1)), ((562, 589), side_centre(1, 1)), ((562, 632), side_centre(2, 1))]),
    ("Z軸左", SIDE_COL, SIDE_ROW, False, VIEW_SHAPE,
     [((553, 544), side_centre(0, 1)), ((553, 587), side_centre(1, 1)), ((553, 630), side_centre(2, 1))]),
    ("Y軸右2D", NET_RIGHT, NET_DOWN, True, NET_SHAPE,
     [((215, 276 + 33 * r), net_centre(170, 270, r, 1)) for r in range(3)]
     + [((215, 382 + 33 * r), net_centre(170, 376, r, 1)) for r in range(3)]),
    ("Y軸左2D", NET_RIGHT, NET_DOWN, False, NET_SHAPE,
     [((210, 276 + 33 * r), net_centre(170, 270, r, 1)) for r in range(3)]
     + [((210, 382 + 33 * r), net_centre(170, 376, r, 1)) for r in range(3)]),
    ("X軸下2D", NET_DOWN, NET_RIGHT, True, NET_SHAPE,
     [((176 + 33 * c, 315), net_centre(170, 270, 1, c)) for c in range(3)]),
    ("X軸上2D", NET_DOWN, NET_RIGHT, False, NET_SHAPE,
     [((176 + 33 * c, 311), net_centre(170, 270, 1, c)) for c in range(3)]),
]


def outline_points(forward, shape, start):
    """The arrow's outline in face units (along, across), pointing +along."""
    end, shaft, head = shape["end"], shape["shaft"], shape["head"]
    head_len = shape["head_len"]
    if forward:
        base = end - head_len
        return [(start, -shaft), (base, -shaft), (base, -head), (end, 0.0),
                (base, head), (base, shaft), (start, shaft)]
    base = start + head_len
    return [(start, 0.0), (base, -head), (base, -shaft), (end, -shaft),
            (end, shaft), (base, shaft), (base, head)]


def to_screen(points, along, across):
    return [(s * along[0] + t * across[0], s * along[1] + t * across[1]) for s, t in points]


def origin_of(uses):
    """Where the picture's top-left corner lies relative to the middle facelet's centre."""
    n = len(uses)
    return (sum(p[0] - c[0] for p, c in uses) / n, sum(p[1] - c[1] for p, c in uses) / n)


def fit_start(forward, along, across, shape, origin):
    """The near end of the arrow, moved towards the face edge just as far as
    needed to keep the arrow inside its picture."""
    start = shape["tail"] if forward else shape["tip"]
    while True:
        poly = to_screen(outline_points(forward, shape, start), along, across)
        if min(x for x, _ in poly) >= origin[0] - 0.01 and min(y for _, y in poly) >= origin[1] - 0.01:
            return start, poly
        start += 0.005
        if start > shape["end"] - 2 * shape["head_len"]:
            raise SystemExit("the arrow does not fit its picture")


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def signed_distance(px, py, poly):
    """Distance to the outline, negative inside (even-odd rule)."""
    inside = False
    best = float("inf")
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        best = min(best, segment_distance(px, py, ax, ay, bx, by))
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -best if inside else best


def clamp01(v):
    return max(0.0, min(1.0, v))


def shade(d):
    """RGBA of a pixel whose centre lies at signed distance d from the outline."""
    cover = clamp01(0.5 - d)
    if cover == 0.0:
        return (0, 0, 0, 0)
    body = clamp01(0.5 - (d + OUTLINE))
    depth = clamp01((-d - OUTLINE) / BEVEL)
    body_rgb = [e + (c - e) * depth for e, c in zip(BODY_EDGE, BODY_CORE)]
    # Outline and body as premultiplied layers: body over the outline ring.
    ring = cover - body
    alpha = body * BODY_ALPHA + ring * OUTLINE_RGBA[3]
    rgb = [(body * BODY_ALPHA * b + ring * OUTLINE_RGBA[3] * o) / alpha for b, o in zip(body_rgb, OUTLINE_RGBA[:3])]
    return tuple(round(v) for v in rgb) + (round(alpha),)


def render(poly, origin):
    width = math.ceil(max(x for x, _ in poly) - origin[0])
    height = math.ceil(max(y for _, y in poly) - origin[1])
    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            row += bytes(shade(signed_distance(origin[0] + i + 0.5, origin[1] + j + 0.5, poly)))
        rows.append(bytes(row))
    return width, height, rows


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, width, height, rows):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def build():
    """Yields (name, width, height, rows, uses) for every picture."""
    for name, along, across, forward, shape, uses in ARROWS:
        origin = origin_of(uses)
        _, poly = fit_start(forward, along, across, shape, origin)
        width, height, rows = render(poly, origin)
        yield name, width, height, rows, uses


if __name__ == "__main__":
    print(f"{'picture':12} {'size':>7}  drawn at")
    for name, width, height, rows, uses in build():
        write_png(os.path.join(OUT_DIR, name + ".png"), width, height, rows)
        points = " ".join(f"({x},{y})" for (x, y), _ in uses)
        print(f"{name:12} {width:3}x{height:<3}  {points}")
