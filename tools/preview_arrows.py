#!/usr/bin/env python3
"""Shows the arrow cursor pictures where the game draws them, to check by eye
that each arrow lies on its layer.

Draws the cube (net and both perspective views, from the facelet geometry,
with a seeded random colour on every facelet so each arrow crosses many
colours) and, for every arrow number 0 ... 17, the two arrow pictures at
their places; then cuts out the net and view 1 for each and tiles the 18
cut-outs into one picture.

Needs ImageMagick's convert and data/image/ filled by make_arrows.py.
Run from the repository root:
    python3 tools/preview_arrows.py [output.png]      (default /tmp/arrows_preview.png)
"""
import os
import random
import subprocess
import sys
import tempfile

COLOURS = ["#00A050", "#D01010", "#F0E000", "#FFFFFF", "#FF8000", "#0040D0"]

# Net corners of the face slots 0 ... 5.
NET = [(170, 270), (170, 164), (276, 270), (170, 376), (64, 270), (382, 270)]


def quad(slot, i):
    """The perspective quadrilateral of facelet i of a face slot."""
    row, col = divmod(i, 3)
    if slot == 0:
        p, d = (617 + 33 * (col - row), 431 + 23 * (col + row)), [(-30, 20), (0, 40), (30, 20)]
    elif slot == 3:
        p, d = (519 + 33 * col, 501 + 23 * col + 43 * row), [(0, 40), (30, 60), (30, 20)]
    elif slot == 2:
        p, d = (715 - 33 * row, 501 + 43 * col + 23 * row), [(-30, 20), (-30, 60), (0, 40)]
    elif slot == 1:
        p, d = (835 + 33 * col, 517 + 23 * col - 43 * row), [(0, 40), (30, 60), (30, 20)]
    elif slot == 4:
        p, d = (832 - 33 * row, 517 - 43 * col + 23 * row), [(-30, 20), (-30, 60), (0, 40)]
    else:
        p, d = (899 - 33 * (col + row), 606 + 23 * (row - col)), [(-30, 20), (0, 40), (30, 20)]
    return [p] + [(p[0] + dx, p[1] + dy) for dx, dy in d]


# Arrow number -> (cube picture, point, net picture, point).
ARROWS = [
    ("Y軸右", (641, 466), "Y軸右2D", (215, 276)), ("Y軸左", (637, 463), "Y軸左2D", (210, 276)),
    ("Y軸右", (607, 489), "Y軸右2D", (215, 309)), ("Y軸左", (605, 487), "Y軸左2D", (210, 309)),
    ("Y軸右", (574, 512), "Y軸右2D", (215, 342)), ("Y軸左", (572, 510), "Y軸左2D", (210, 342)),
    ("X軸上", (525, 462), "X軸上2D", (176, 311)), ("X軸下", (519, 465), "X軸下2D", (176, 315)),
    ("X軸上", (558, 485), "X軸上2D", (209, 311)), ("X軸下", (552, 487), "X軸下2D", (209, 315)),
    ("X軸上", (591, 507), "X軸上2D", (242, 311)), ("X軸下", (585, 510), "X軸下2D", (242, 315)),
    ("Z軸右", (562, 546), "Y軸右2D", (215, 382)), ("Z軸左", (553, 544), "Y軸左2D", (210, 382)),
    ("Z軸右", (562, 589), "Y軸右2D", (215, 415)), ("Z軸左", (553, 587), "Y軸左2D", (210, 415)),
    ("Z軸右", (562, 632), "Y軸右2D", (215, 448)), ("Z軸左", (553, 630), "Y軸左2D", (210, 448)),
]
CODES = ["4→", "4←", "7→", "7←", "3→", "3←", "5↑", "5↓", "8↑", "8↓", "2↑", "2↓",
         "1→", "1←", "9→", "9←", "6→", "6←"]


def cube_mvg(seed):
    rng = random.Random(seed)
    lines = []
    relation = os.path.abspath(os.path.join("data", "image", "関係線.png"))
    if os.path.exists(relation):
        lines.append(f"image over 73,141 0,0 '{relation}'")
    for slot in range(6):
        for i in range(9):
            colour = rng.choice(COLOURS)
            x, y = NET[slot][0] + 33 * (i % 3), NET[slot][1] + 33 * (i // 3)
            lines.append(f"fill '{colour}' rectangle {x},{y} {x + 29},{y + 29}")
            points = " ".join(f"{px},{py}" for px, py in quad(slot, i))
            lines.append(f"fill '{colour}' polygon {points}")
    return lines


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/arrows_preview.png"
    image_dir = os.path.abspath(os.path.join("data", "image"))
    with tempfile.TemporaryDirectory() as tmp:
        cube = cube_mvg(7)
        tiles = []
        for k, (view_pic, (vx, vy), net_pic, (nx, ny)) in enumerate(ARROWS):
            draw = "\n".join(cube + [
                f"image over {vx},{vy} 0,0 '{os.path.join(image_dir, view_pic + '.png')}'",
                f"image over {nx},{ny} 0,0 '{os.path.join(image_dir, net_pic + '.png')}'",
            ])
            tile = os.path.join(tmp, f"{k:02}.png")
            subprocess.run(["convert", "-size", "960x720", "xc:black", "-draw", draw,
                            "(", "-clone", "0", "-crop", "200x230+140+255", "+repage", ")",
                            "(", "-clone", "0", "-crop", "220x280+505+420", "+repage", ")",
                            "-delete", "0", "-background", "black", "+append", "+repage",
                            "-fill", "white", "-font", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                            "-pointsize", "16", "-gravity", "northwest", "-annotate", "+4+2", f"{k} {CODES[k]}",
                            tile], check=True)
            tiles.append(tile)
        rows = []
        for r in range(0, len(tiles), 3):
            row = os.path.join(tmp, f"row{r}.png")
            subprocess.run(["convert"] + tiles[r:r + 3] + ["-bordercolor", "#404040", "-border", "2", "+append", row],
                           check=True)
            rows.append(row)
        subprocess.run(["convert"] + rows + ["-append", out], check=True)
    print(out)


if __name__ == "__main__":
    main()
