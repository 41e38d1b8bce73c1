#!/usr/bin/env python3
"""Writes the progress and reward tables into data/:

    data/トライアルモード情報リスト_初期.csv  20 trial levels
    data/スピードモード情報リスト_初期.csv    10 speed levels with their goals
    data/プレイヤー情報_初期.csv              a new player
    data/称号リスト.csv                        title names by number
    data/獲得操作マクロ.csv                    the nine award macros
    data/報酬情報リスト.csv                    which level awards which macro

Shift-JIS contents, LF line ends, a "#" header line each. The award
pictures (data/獲得マクロ画像/N.bmp) are drawn by the game itself:
    SDL_VIDEODRIVER=dummy build/solarit_cube_pictures award data/獲得操作マクロ.csv data/獲得マクロ画像/

Run from the repository root: python3 tools/make_progress_tables.py
"""
import os

# ---- level records ------------------------------------------------------------
# One fast clear of level L at selectable level L earns 10000 (E = L * F / P),
# slower ones 1000..8000, so the first levels open after a clear or two and
# the last ones take several good runs.
TRIAL_LEVELS = 20
TRIAL_NEXT_EXP = [round((10000 + (level - 1) * 70000 / (TRIAL_LEVELS - 1)) / 1000) * 1000
                  for level in range(1, TRIAL_LEVELS + 1)]
# Speed levels: goals 1..7 in order, then full solves against the clock.
SPEED_GOALS = [1, 2, 3, 4, 5, 6, 7, 7, 7, 7]
SPEED_NEXT_EXP = [10000, 15000, 20000, 25000, 30000, 35000, 40000, 50000, 60000, 80000]
UNCLEARED_TIME = "--:--:--"

TRIAL_HEADER = ("# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,"
                "最少操作回数,経過秒,計測時間,スクランブルの手数")
SPEED_HEADER = ("# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,"
                "最少操作回数,経過秒,計測時間,クリア条件")
PLAYER_HEADER = ("# 選択可能トライアルレベル,トライアル経験値,トライアルクリア回数"
                 ",選択可能スピードレベル,スピード経験値,スピードクリア回数,称号ID（可変数）")

# ---- titles -----------------------------------------------------------------------
# Numbers as the clear screens grant them: 1, 4-8 total trial experience
# 100000 .. 1000000; 3 trial level 7 in 7 operations or fewer; 2 every trial
# level; 11, 12, 15, 16, 17, 18, 14 speed levels 1..7 within 30 seconds;
# 13 every speed level. At most 31 bytes each.
TITLES = [
    (1, "キューブ見習い"),
    (2, "トライアル制覇者"),
    (3, "七手の魔術師"),
    (4, "キューブ初段"),
    (5, "キューブ二段"),
    (6, "キューブ三段"),
    (7, "キューブ師範"),
    (8, "キューブ名人"),
    (11, "クロスの早業師"),
    (12, "完全1面の早業師"),
    (13, "スピード制覇者"),
    (14, "神速の6面職人"),
    (15, "中段の早業師"),
    (16, "上段クロスの早業師"),
    (17, "上段1面の早業師"),
    (18, "角揃えの早業師"),
]

# ---- award macros ---------------------------------------------------------------------
# Standard notation (U, D, R, L, F, B clockwise seen from that face) in the
# game's operation codes. Slot 0 is the front, slot 1 the top, slot 2 the
# right: "２↑" turns the right layer front -> top (R), "４→" the top layer
# front -> right (U'), "１←" the front layer clockwise seen from the front (F).
CODES = {
    "U": "４←", "U'": "４→", "D": "３→", "D'": "３←",
    "R": "２↑", "R'": "２↓", "L": "５↓", "L'": "５↑",
    "F": "１←", "F'": "１→", "B": "６→", "B'": "６←",
}

# The cases the macros are made for (the speed-mode hints name them by label):
# LBL01-03 fill the last corner of the first face, with the cross face on top
#   and the corner waiting in the bottom layer right under its place:
#   01 below the front-right place, its first-face colour facing right;
#   02 below the front-left place, its first-face colour facing left;
#   03 below the front-right place, its first-face colour facing down.
# LBL04-05 bring the edge above the front face (its front colour matching
#   the front) down into the middle layer, first face at the bottom:
#   04 to the front-right place, 05 to the front-left place.
# LBL06 makes the cross on the top face (line case: the line runs left-right).
# LBL07 colours the top face (Sune: one top corner right, front-left).
# LBL08 cycles three top corners, the front-left one stays (A-perm).
# LBL09 cycles three top edges, the back one stays (U-perm).
MACROS = [
    (1, "LBL01 最初の面の角を揃える(右面から)", "R' D' R"),
    (2, "LBL02 最初の面の角を揃える(左面から)", "L D L'"),
    (3, "LBL03 最初の面の角を揃える(裏面から)", "R' D2 R D R' D' R"),
    (4, "LBL04 中段を揃える(右面から)", "U R U' R' U' F' U F"),
    (5, "LBL05 中段を揃える(左面から)", "U' L' U L U F U' F'"),
    (6, "LBL06 上段の面にクロスを作る", "F R U R' U' F'"),
    (7, "LBL07 上段の面を揃える", "R U R' U R U2 R'"),
    (8, "LBL08 上段角の側面を揃える", "R' F R' B2 R F' R' B2 R2"),
    (9, "LBL09 上段辺の側面を揃える", "R U' R U R U R U' R' U' R2"),
]

# (trial level, speed level, macro): trial levels 1-9 hand the macros out in
# the order the hints need them; the speed levels before each hinted level
# hand out one of its macros as well. Other trial levels award nothing.
REWARDS = [(1, 1, 1), (2, 0, 2), (3, 0, 3), (4, 2, 4), (5, 0, 5), (6, 3, 6), (7, 4, 7), (8, 5, 8), (9, 6, 9)]
REWARDS += [(level, 0, 0) for level in range(10, TRIAL_LEVELS + 1)]


def codes(notation):
    out = ""
    for move in notation.split():
        if move.endswith("2"):
            out += CODES[move[:-1]] * 2
        else:
            out += CODES[move]
    return out


def write(name, header, rows):
    lines = [header] + [",".join(str(cell) for cell in row) for row in rows]
    data = ("\n".join(lines) + "\n").encode("cp932")
    with open(os.path.join("data", name), "wb") as f:
        f.write(data)


def main():
    write("トライアルモード情報リスト_初期.csv", TRIAL_HEADER,
          [(level, 0, TRIAL_NEXT_EXP[level - 1], 0, 0, 0, UNCLEARED_TIME, level)
           for level in range(1, TRIAL_LEVELS + 1)])
    write("スピードモード情報リスト_初期.csv", SPEED_HEADER,
          [(level, 0, SPEED_NEXT_EXP[level - 1], 0, 0, 0, UNCLEARED_TIME, goal)
           for level, goal in enumerate(SPEED_GOALS, 1)])
    write("プレイヤー情報_初期.csv", PLAYER_HEADER, [(1, 0, 0, 1, 0, 0)])
    for number, name in TITLES:
        assert len(name.encode("cp932")) <= 31, name
    write("称号リスト.csv", "# 称号ID,称号名", TITLES)
    rows = []
    for number, name, notation in MACROS:
        assert len(name.encode("cp932")) <= 63, name
        assert len(codes(notation).encode("cp932")) <= 511, name
        rows.append((number, 0, 0, name, number, codes(notation)))
    write("獲得操作マクロ.csv", "# マクロ番号,予備,予備,マクロ名,画像番号,操作コード", rows)
    write("報酬情報リスト.csv", "# トライアルレベル,予備,スピードレベル,予備,獲得操作マクロ番号,予備",
          [(trial, 0, speed, 0, macro, 0) for trial, speed, macro in REWARDS])


if __name__ == "__main__":
    main()
