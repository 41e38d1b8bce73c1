#!/usr/bin/env python3
"""Writes the partner software offer shown once before the title screen:

    バンドルソフト/バンドルソフト.ini        layout, texts, installer and registry keys
    バンドルソフト/お読みください.txt        the page behind the first link
    バンドルソフト/setup.sh                  the stand-in installer OK starts

Entries are key=value,... in Shift-JIS, each ended by CR LF (the game's INI
reader needs the CR), in the order the game reads them; every key is
required. Values hold no ASCII comma (it separates values); in 本文 an "@"
starts a new line and lines wrap every 折り返し桁数 bytes.

The read-me and the script are for people and the shell, not for the game's
readers, so they are UTF-8.

Run from the repository root: python3 tools/make_offer.py
"""
import os

# A 760 x 380 blue panel centred under the label, the two links at its foot,
# the two buttons below it. The body font is 16 px: 80 bytes (40 full-width
# characters) make 640 px, inside the panel's 700 px of text room; the lines
# are broken by hand with "@", so the wrap is only a safety net.
BODY = "@".join([
    "ソラリットを遊んでいただき、ありがとうございます。",
    "",
    "ソラリットといっしょに使えるパートナーソフトをご用意しました。",
    "よろしければ、この機会にインストールしてみてください。",
    "",
    "・「インストール」を押すと、インストーラーが始まります。",
    "・「やめておく」を押すと、そのままタイトル画面に進みます。",
    "",
    "このご案内が出るのは、最初に起動したときの一回だけです。",
    "どちらを選んでも、すぐにゲームを遊べます。",
    "",
    "くわしくは下の案内ファイルをご覧ください。",
    "ソラリットの画面と入力を支える SDL のページもどうぞ。",
])

ENTRIES = [
    ("背景X1Y1", "0,0"),
    ("背景X2Y2", "960,720"),
    ("背景色", "101830"),
    ("ラベルフォント名", "バンドルラベル"),
    ("ラベルXY", "100,92"),
    ("ラベル", "パートナーソフトのご案内"),
    ("ラベル色", "FFFFFF"),
    ("ラベル縁色", "000000"),
    ("本文背景X1Y1", "100,140"),
    ("本文背景X2Y2", "860,520"),
    ("本文背景色", "0000FF"),
    ("本文枠色", "FFFFFF"),
    ("本文フォント名", "バンドル本文"),
    ("本文XY", "130,168"),
    ("折り返し桁数", "80"),
    ("本文", BODY),
    ("本文色", "FFFFFF"),
    ("本文縁色", "000000"),
    ("リンク1XY", "150,424"),
    ("リンク1", "バンドルソフト/お読みください.txt"),
    ("リンク2XY", "150,460"),
    ("リンク2", "https://www.libsdl.org/"),
    ("リンク色", "FFF080"),
    ("リンクポイント色", "4060E0"),
    ("リンク文字サイズ", "9"),
    ("ボタンフォント名", "バンドルボタン"),
    ("OKボタンX1Y1", "270,560"),
    ("OKボタンX2Y2", "450,612"),
    ("OKボタン名XY", "306,577"),
    ("OKボタン名", "インストール"),
    ("キャンセルボタンX1Y1", "510,560"),
    ("キャンセルボタンX2Y2", "690,612"),
    ("キャンセルボタン名XY", "555,577"),
    ("キャンセルボタン名", "やめておく"),
    ("ボタン背景色", "203070"),
    ("ボタンポイント色", "4060E0"),
    ("ボタン枠色", "FFFFFF"),
    ("ボタン名色", "FFFFFF"),
    ("バンドルソフト確認結果ファイル名", "バンドルソフト/バンドルソフト確認結果.txt"),
    ("モジュール名", "バンドルソフト/setup.sh"),
    ("オプション", "--quiet"),
    ("CLSID1", "CLSID\\{8F0C3A52-6E1B-4D97-A2C4-1B7E5D903F68}"),
    ("CLSID2", "CLSID\\{C2D94E17-5A83-4B6F-9E20-7D4A1F6B8C35}"),
    ("レジストリサブキー", "Software\\Solarit\\PartnerSoftware"),
    ("対応OS", "6.1/6.2/6.3/10.0"),
]

COMMENTS = [
    "パートナーソフトのご案内（起動時に一度だけ）",
    "色は16進数のRRGGBB、XYは座標、本文の@は改行",
    "確認結果ファイルがあるとご案内は出ない（消すとまた出る）",
]

README = """\
ソラリット パートナーソフトのご案内
====================================

ソラリットは、はじめて起動したときに一度だけ、いっしょに使えるパートナー
ソフトのインストールをご案内します。

・「インストール」を押すと、バンドルソフト/setup.sh を起動します。
・「やめておく」を押すと、何もせずにタイトル画面へ進みます。

ご案内が出るのは、対応している Windows のバージョン（7、8、8.1、10、11）で、
パートナーソフトがまだ入っていないときだけです。それ以外のときは、ご案内を
出さずにタイトル画面へ進みます。

どの場合も、結果は バンドルソフト/バンドルソフト確認結果.txt に書き残され、
このファイルがある間はご案内を出しません。もう一度ご案内を見たいときは、
このファイルを消してからソラリットを起動してください。

ソラリットの画面・音・入力は SDL（https://www.libsdl.org/）で動いています。
"""

SETUP = """\
#!/bin/sh
# Stand-in installer of the partner software offer: installs nothing.
echo "Solarit partner software: there is nothing to install on this system."
"""


def main():
    os.makedirs("バンドルソフト", exist_ok=True)
    lines = ["# " + c for c in COMMENTS] + ["%s=%s" % e for e in ENTRIES]
    for key, value in ENTRIES:
        assert "," not in value or key.endswith(("XY", "X1Y1", "X2Y2")), key
    with open("バンドルソフト/バンドルソフト.ini", "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
    with open("バンドルソフト/お読みください.txt", "w", encoding="utf-8") as f:
        f.write(README)
    with open("バンドルソフト/setup.sh", "w", encoding="utf-8") as f:
        f.write(SETUP)
    os.chmod("バンドルソフト/setup.sh", 0o755)


if __name__ == "__main__":
    main()
