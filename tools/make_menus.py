#!/usr/bin/env python3
"""Writes the menu files into data/: the look shared by every menu and the
commands of the play menus and the macro menu.

    data/コマンドウィンドウ.ini    font, place, line size and colours of every menu
    data/操作3コマンド.ini         CMD_001 free play, CMD_002 trial, CMD_003 speed
    data/操作マクロコマンド.ini    CMD_001 the menu of a chosen macro

Entries are key=value,... in Shift-JIS, each ended by CR LF (the game's INI
reader needs the CR). Comment lines start with "#". No blank lines: a bare
CR would start a key.

Run from the repository root: python3 tools/make_menus.py
"""
import os

# The menu column sits right of the cube net (x 64..412) and left of the
# history panel (x 690..950), above the perspective views (y 431..693):
# 14 lines of 28 px end at y 402. A menu that would reach below y 431 gets
# lines just low enough to fit (16 lines: 26 px), so the other menus keep
# their 28 px. 200 px leave room for nine full-width characters of the
# 20 px menu font after the 10 px text offset. A menu with a longer text
# (the free-play menu's notation commands) grows to the right by 10 px, the
# width of a half-width character, for each byte more: over the history
# panel's frame and line numbers while it is open, never over its operation
# codes (x 740 on).
LOOK = [
    ("フォント名", "メニュー"),
    ("表示座標XY", "484,10"),
    ("コマンドの高さと幅", "28,200"),
    ("文字列のオフセットXY", "10,4"),
    ("選択文字色", "FFFFFF,000000"),
    ("選択背景色", "0000FF"),
    ("非選択文字色", "C8C8C8,000000"),
    ("非選択背景色", "101840"),
    ("半角文字の幅", "10"),
    ("表示下端Y", "431"),
]

# (menu key, identifier, text). The identifiers are what the play controller
# and the macro list act on; the order is the order on screen.
PLAY_MENUS = [
    ("CMD_001", 1, "セーブする"),
    ("CMD_001", 2, "ロードする"),
    ("CMD_001", 3, "キューブをリセット"),
    ("CMD_001", 8, "シャッフルする"),
    ("CMD_001", 4, "操作履歴を見る"),
    ("CMD_001", 5, "操作マクロを作る"),
    ("CMD_001", 6, "操作マクロ一覧"),
    ("CMD_001", 7, "トライアルモード"),
    ("CMD_001", 9, "スピードモード"),
    ("CMD_001", 10, "プレイヤー情報"),
    ("CMD_001", 13, "遊び方"),
    ("CMD_001", 11, "ソラリットについて"),
    ("CMD_001", 12, "タイトルに戻る"),
    ("CMD_001", 14, "設定"),
    ("CMD_001", 15, "記法からマクロを作る"),
    ("CMD_001", 16, "操作履歴を記法でコピー"),
    ("CMD_001", 17, "解き方を見る"),
    ("CMD_002", 2, "答えを見る／閉じる"),
    ("CMD_002", 4, "操作履歴を見る"),
    ("CMD_002", 5, "操作マクロを作る"),
    ("CMD_002", 6, "操作マクロ一覧"),
    ("CMD_002", 3, "セーブする"),
    ("CMD_002", 1, "レベルを選び直す"),
    ("CMD_002", 7, "ヒント（答え閲覧扱い）"),
    ("CMD_003", 4, "操作履歴を見る"),
    ("CMD_003", 5, "操作マクロを作る"),
    ("CMD_003", 6, "操作マクロ一覧"),
    ("CMD_003", 3, "セーブする"),
    ("CMD_003", 1, "レベルを選び直す"),
]

MACRO_MENU = [
    ("CMD_001", 1, "すぐに実行"),
    ("CMD_001", 2, "1コマずつ実行"),
    ("CMD_001", 3, "ゆっくり実行"),
    ("CMD_001", 5, "ステップ実行"),
    ("CMD_001", 6, "名前を変更"),
    ("CMD_001", 4, "削除"),
    ("CMD_001", 7, "記法でコピー"),
]


def write(path, comments, entries):
    lines = ["# " + c for c in comments] + ["%s=%s" % e for e in entries]
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


def main():
    os.makedirs("data", exist_ok=True)
    write("data/コマンドウィンドウ.ini",
          ["メニューの見た目（全メニュー共通）", "色は16進数のRRGGBB"], LOOK)
    write("data/操作3コマンド.ini",
          ["キー=コマンド番号,表示する文字列",
           "CMD_001 フリーモード / CMD_002 トライアルモード / CMD_003 スピードモード"],
          [(k, "%d,%s" % (i, t)) for k, i, t in PLAY_MENUS])
    write("data/操作マクロコマンド.ini",
          ["キー=コマンド番号,表示する文字列", "CMD_001 選んだ操作マクロのメニュー"],
          [(k, "%d,%s" % (i, t)) for k, i, t in MACRO_MENU])


if __name__ == "__main__":
    main()
