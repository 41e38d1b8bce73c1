#!/usr/bin/env python3
"""Shows the title screen as the game composes it, to check the background
picture by eye: the cube (net, relation lines, both views, the shaded
outline over view 2), data/image/タイトル背景.png over it, then the
translucent item panel with the texts and cursor mark of data/タイトル.ini.

Needs ImageMagick's convert. Run from the repository root:
    python3 tools/preview_title.py [output.png]      (default /tmp/title_preview.png)
"""
import os
import subprocess
import sys

from preview_arrows import cube_mvg

FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

# The shaded outline over view 2 (alpha 100 of 255).
VIEW2_OVERLAY = [
    ("#FFFFFF", [(833, 429), (735, 497), (833, 558)]), ("#FFFFFF", [(833, 429), (833, 558), (932, 497)]),
    ("#777777", [(736, 499), (736, 626), (833, 693)]), ("#777777", [(736, 499), (833, 693), (833, 558)]),
    ("#000000", [(930, 499), (833, 558), (833, 693)]), ("#000000", [(930, 499), (833, 693), (932, 626)]),
]


def title_settings():
    """Item texts, places and colours from data/タイトル.ini (Shift-JIS, CR LF)."""
    settings = {}
    with open(os.path.join("data", "タイトル.ini"), encoding="cp932") as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep and not key.startswith("#"):
                settings[key] = value
    return settings


def text_args(text, xy, colour, edge):
    # Text boxes are placed by their top-left corner; the font is 24 px.
    x, y = xy.split(",")
    return ["-stroke", f"#{edge}", "-fill", f"#{colour}", "-annotate", f"+{x}+{int(y) + 20}", text]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/title_preview.png"
    background = os.path.abspath(os.path.join("data", "image", "タイトル背景.png"))
    overlay = ["fill-opacity 0.39"]
    overlay += [f"fill '{c}' polygon " + " ".join(f"{x},{y}" for x, y in pts) for c, pts in VIEW2_OVERLAY]
    overlay += ["fill-opacity 1"]
    draw = "\n".join(cube_mvg(3) + overlay + [
        f"image over 0,0 0,0 '{background}'",
        "fill '#00000096' rectangle 400,530 630,650",
        "fill none stroke white rectangle 400,530 630,650",
    ])
    # As with a save file: the cursor starts at the continue item.
    ini = title_settings()
    cursor_x, cursor_y = ini["カーソルXY座標"].split(",")
    cursor_xy = f"{cursor_x},{int(cursor_y) + int(ini['カーソル移動幅Y'])}"
    texts = (text_args(ini["スタート"], ini["スタートXY座標"], ini["非選択色"], ini["非選択縁色"])
             + text_args(ini["コンティニュー"], ini["コンティニューXY座標"], ini["選択色"], ini["選択縁色"])
             + text_args(ini["カーソル"], cursor_xy, ini["カーソルの色"], ini["カーソルの縁色"]))
    subprocess.run(["convert", "-size", "960x720", "xc:black", "-draw", draw,
                    "-font", FONT, "-pointsize", "24", "-strokewidth", "1", *texts, out], check=True)
    print(out)


if __name__ == "__main__":
    main()
