#!/usr/bin/env python3
"""Draws data/image/タイトル背景.png, the title screen's background picture.

The title screen draws the cube (net, relation lines and both perspective
views) and then this picture over it at (0, 0), blended by its alpha; the
item panel (400, 530)-(630, 650) and its texts go on top. So the picture is
a 960 x 720 frame with two clear windows:

    net window    x 50..498,  y 130..502   the net (x 64..478, y 164..472) and
                                           the relation lines (x 76..485, y 144..488)
    view window   x 508..945, y 417..707   both perspective views (x 519..932, y 429..693)

Around them: a deep blue-violet gradient with a faint pattern of isometric
cubes, soft rays from behind the title, and a glowing rim round each window.
The title "ソラリット" (IPAGothic), a small cube emblem drawn like the game's
first perspective view, and the subtitle sit right of the net, above the
views.

The game shows a 16-bit (RGB565) back buffer, so the colours are dithered to
565 levels here; otherwise the dark gradient would band.

Needs ImageMagick's convert (the texts) and the IPA Gothic font; the rest is
the standard library, and the PNG is written with zlib and struct.
Run from the repository root: python3 tools/make_title.py
"""
import math
import os
import struct
import subprocess
import zlib

WIDTH, HEIGHT = 960, 720
OUT = os.path.join("data", "image", "タイトル背景.png")
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

# Clear windows: (left, top, right, bottom, corner radius).
WINDOWS = [(50, 130, 498, 502, 16), (508, 417, 945, 707, 16)]
FEATHER = 6.0          # px over which the picture fades in outside a window
RIM = (150, 120, 255)  # glowing rim round the windows

TOP = (10, 10, 40)     # gradient, top to bottom
BOTTOM = (30, 10, 58)
CENTRE = (726, 190)    # the title block's centre: glow and rays start here

TITLE = "ソラリット"
TITLE_SIZE = 84
TITLE_TOP = 150        # top of the title's text box
SUBTITLE = "3×3×3 カラーキューブパズル"
SUBTITLE_SIZE = 24
SUBTITLE_TOP = 262
RULE_Y = 250           # the thin line between title and subtitle
RULE_X = (556, 896)

# The emblem: the game's first perspective view of a solved cube, scaled
# down (top green, left yellow, right red, as in the colour table).
EMBLEM_SCALE = 0.32
EMBLEM_TOP = 40
EMBLEM_COLOURS = {0: "#009B48", 3: "#FFD500", 2: "#B71234"}


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def rounded_box_distance(x, y, box):
    """Signed distance to a rounded rectangle, negative inside."""
    left, top, right, bottom, r = box
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - r, (bottom - top) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


SQRT3 = math.sqrt(3)


def cube_tile_shade(x, y, size=34.0):
    """-1, 0 or +1: which face of an isometric cube (right, left, top) the
    point falls on in a tiling of pointy-top hexagons."""
    # Axial coordinates of the pointy-top hexagon grid, then cube rounding.
    q = (SQRT3 / 3 * x - y / 3) / size
    r = (2 / 3 * y) / size
    s = -q - r
    rq, rr, rs = round(q), round(r), round(s)
    dq, dr, ds = abs(rq - q), abs(rr - r), abs(rs - s)
    if dq > dr and dq > ds:
        rq = -rr - rs
    elif dr > ds:
        rr = -rq - rs
    hx = size * SQRT3 * (rq + rr / 2)
    hy = size * 1.5 * rr
    angle = math.degrees(math.atan2(y - hy, x - hx))
    if -150 <= angle < -30:
        return 1    # top face
    if -30 <= angle < 90:
        return -1   # right face
    return 0        # left face


def background(x, y):
    t = y / (HEIGHT - 1)
    rgb = [a + (b - a) * t for a, b in zip(TOP, BOTTOM)]
    dx, dy = x - CENTRE[0], y - CENTRE[1]
    d = math.hypot(dx, dy)
    # Glow behind the title.
    glow = math.exp(-(d / 300) ** 2)
    rgb = [c + g * glow for c, g in zip(rgb, (34, 22, 80))]
    # Soft rays from the title outwards.
    ray = (0.5 + 0.5 * math.cos(16 * math.atan2(dy, dx))) ** 3
    ray *= math.exp(-d / 420) * (1 - math.exp(-d / 60))
    rgb = [c + g * ray for c, g in zip(rgb, (30, 26, 70))]
    # Faint isometric cubes, fading towards the bottom.
    tile = cube_tile_shade(x, y) * (0.45 + 0.55 * (1 - t))
    rgb = [c + g * tile for c, g in zip(rgb, (5, 5, 10))]
    # Rule between title and subtitle.
    if RULE_X[0] <= x <= RULE_X[1]:
        along = math.sin(math.pi * (x - RULE_X[0]) / (RULE_X[1] - RULE_X[0]))
        line = max(0.0, 1 - abs(y + 0.5 - RULE_Y) / 1.0) * along
        rgb = [c + (g - c) * line * 0.8 for c, g in zip(rgb, (210, 150, 255))]
    return rgb


def window_alpha_and_rim(x, y):
    """Alpha of the picture (0 inside a window) and the rim's strength."""
    alpha, rim = 1.0, 0.0
    for box in WINDOWS:
        d = rounded_box_distance(x + 0.5, y + 0.5, box)
        alpha = min(alpha, smoothstep(0.0, FEATHER, d))
        line = max(0.0, 1 - abs(d - FEATHER - 1.0) / 1.0)    # a crisp 2-px line
        halo = math.exp(-max(0.0, d - FEATHER) / 7) * 0.35   # fading outwards
        rim = max(rim, line * 0.75, halo if d > FEATHER else 0.0)
    return alpha, rim


def emblem_draw():
    """ImageMagick draw primitives for the emblem."""
    ox = CENTRE[0] - 617 * EMBLEM_SCALE
    oy = EMBLEM_TOP - 431 * EMBLEM_SCALE
    prims = []
    for slot, colour in EMBLEM_COLOURS.items():
        for i in range(9):
            row, col = divmod(i, 3)
            if slot == 0:
                p, d = (617 + 33 * (col - row), 431 + 23 * (col + row)), [(-30, 20), (0, 40), (30, 20)]
            elif slot == 3:
                p, d = (519 + 33 * col, 501 + 23 * col + 43 * row), [(0, 40), (30, 60), (30, 20)]
            else:
                p, d = (715 - 33 * row, 501 + 43 * col + 23 * row), [(-30, 20), (-30, 60), (0, 40)]
            pts = [p] + [(p[0] + a, p[1] + b) for a, b in d]
            text = " ".join(f"{ox + px * EMBLEM_SCALE:.2f},{oy + py * EMBLEM_SCALE:.2f}" for px, py in pts)
            prims.append(f"fill '{colour}' polygon {text}")
    return "\n".join(prims)


def text_layer():
    """The texts and the emblem as RGBA bytes, from ImageMagick."""
    shift = f"{CENTRE[0] - WIDTH // 2:+d}"
    title_at = f"{shift}+{TITLE_TOP}"
    sub_at = f"{shift}+{SUBTITLE_TOP}"
    size = f"{WIDTH}x{HEIGHT}"
    text = ["-font", FONT, "-gravity", "north"]
    cmd = [
        "convert", "-respect-parentheses", "-size", size, "xc:none",
        # Magenta glow behind the title.
        "(", "-size", size, "xc:none", *text, "-pointsize", str(TITLE_SIZE), "-fill", "#D040FF",
        "-stroke", "#D040FF", "-strokewidth", "8", "-annotate", title_at, TITLE, "-blur", "0x9", ")",
        "-composite",
        # Dark violet outline, then the white letters.
        "(", "-size", size, "xc:none", *text, "-pointsize", str(TITLE_SIZE), "-fill", "#3A0A6A",
        "-stroke", "#3A0A6A", "-strokewidth", "5", "-annotate", title_at, TITLE,
        "-stroke", "#FFFFFF", "-strokewidth", "1.5", "-fill", "#FFFFFF", "-annotate", title_at, TITLE, ")",
        "-composite",
        # Subtitle with a soft shadow.
        "(", "-size", size, "xc:none", *text, "-pointsize", str(SUBTITLE_SIZE), "-fill", "#000000",
        "-annotate", f"{CENTRE[0] - WIDTH // 2 + 1:+d}+{SUBTITLE_TOP + 2}", SUBTITLE, "-blur", "0x2", ")",
        "-composite",
        "(", "-size", size, "xc:none", *text, "-pointsize", str(SUBTITLE_SIZE), "-fill", "#D8D0FF",
        "-annotate", sub_at, SUBTITLE, ")",
        "-composite",
        # Emblem with a faint glow.
        "(", "-size", size, "xc:none", "-fill", "#B080FF", "-draw", emblem_draw(), "-blur", "0x6",
        "-channel", "A", "-evaluate", "multiply", "0.6", "+channel", ")",
        "-composite",
        "(", "-size", size, "xc:none", "-stroke", "#101010", "-strokewidth", "1.2", "-draw", emblem_draw(), ")",
        "-composite",
        "-depth", "8", "rgba:-",
    ]
    data = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    if len(data) != WIDTH * HEIGHT * 4:
        raise SystemExit(f"convert returned {len(data)} bytes")
    return data


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(value, levels, threshold):
    """One 8-bit channel to the nearest of `levels` steps, ordered-dithered,
    given back as the 8-bit value a 565 buffer stores for that step."""
    step = min(levels - 1, int(value / 255 * (levels - 1) + threshold))
    return round(step * 255 / (levels - 1))


def render():
    texts = text_layer()
    rows = []
    for y in range(HEIGHT):
        row = bytearray([0])  # filter: none
        for x in range(WIDTH):
            alpha, rim = window_alpha_and_rim(x, y)
            if alpha == 0.0 and rim == 0.0:
                row += bytes(4)
                continue
            rgb = background(x, y)
            rgb = [c + (g - c) * rim for c, g in zip(rgb, RIM)]
            # Rim and window edge: the rim line stays opaque even where the
            # picture fades, so the window has a clean border.
            alpha = max(alpha, rim if rim > 0.5 else 0.0)
            i = (y * WIDTH + x) * 4
            ta = texts[i + 3] / 255
            if ta > 0:
                rgb = [c + (texts[i + k] - c) * ta for k, c in enumerate(rgb)]
            threshold = (BAYER[y % 4][x % 4] + 0.5) / 16
            r = dither(max(0.0, min(255.0, rgb[0])), 32, threshold)
            g = dither(max(0.0, min(255.0, rgb[1])), 64, threshold)
            b = dither(max(0.0, min(255.0, rgb[2])), 32, threshold)
            row += bytes((r, g, b, round(255 * alpha)))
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
    write_png(OUT, render())
    print(OUT)
