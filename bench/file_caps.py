#!/usr/bin/env python3
"""Peak memory and time of the real game's start with one file of the data
folder at the cap of its kind, made of what costs its reader the most (the
shortest records, or the largest picture and the longest sound the game
takes, and a sound at its cap that the game refuses for what it would
become once mixed): the memory a hostile file can cost at most.

    python3 bench/file_caps.py --game build/solarit --source .

Each line: the file, its size, the game's peak resident memory (VmHWM), the
seconds from start to exit, and the exit status of the headless replay that
closes the window after 30 frames (1: the game refused to start with it).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import e2e_support as e2e  # noqa: E402

MIB = 1 << 20


def rows(cap, make, header=b""):
    """As many records as fit under the cap."""
    data, i = bytearray(header), 0
    while True:
        row = make(i)
        if len(data) + len(row) > cap:
            return bytes(data)
        data += row
        i += 1


def png(width, height):
    """A PNG of noise, so it compresses as little as a picture can."""
    raw = b"".join(b"\0" + os.urandom(width * 4) for _ in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


# The most 8 kHz frames whose 44.1 kHz 16-bit stereo form fits the game's 16 MiB.
LONGEST_8KHZ_FRAMES = 16 * MIB * 8000 // (44100 * 4)


def wav(size):
    """8-bit mono at 8 kHz: the most samples a file of this size holds."""
    frames = size - 44
    return (b"RIFF" + struct.pack("<I", 36 + frames) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8) +
            b"data" + struct.pack("<I", frames) + bytes((i * 7) & 0xFF for i in range(frames)))


def cases():
    sjis = lambda text: text.encode("cp932")  # noqa: E731
    return [
        (None, None, None),  # the shipped data
        ("data/フォントリスト.csv", MIB, rows(MIB, lambda i: sjis(f"f{i},IPAゴシック,{8 + i % 40},4,EDGE\n"))),
        ("data/操作マクロ.csv", MIB, rows(MIB, lambda i: sjis(f"{i},1,７→\n"))),
        ("data/獲得操作マクロ.csv", MIB, rows(MIB, lambda i: sjis(f"{i},{i},1,7,1,７→\n"))),
        ("data/称号リスト.csv", MIB, rows(MIB, lambda i: sjis(f"{i},t\n"))),
        ("data/報酬情報リスト.csv", MIB, rows(MIB, lambda i: sjis(f"{i},1,1,1\n"))),
        ("data/操作3コマンド.ini", 256 << 10, rows(256 << 10, lambda i: sjis(f"CMD_001={i},a\r\n"))),
        ("data/タイトル.ini", 256 << 10, rows(256 << 10, lambda i: sjis(f"k{i}=1\r\n"))),
        ("data/image/タイトル背景.png", 16 * MIB, png(2048, 2040)),  # as large as the cap holds
        ("data/sound/turn.wav", 4 * MIB, wav(4 * MIB)),  # at the cap: refused, it would widen to 88 MiB
        ("data/sound/turn.wav", 4 * MIB, wav(44 + LONGEST_8KHZ_FRAMES)),
    ]


def measure(game, source, relative, data, recording):
    workdir = e2e.prepare_workdir(source)
    try:
        if relative is not None:
            with open(os.path.join(workdir, relative), "wb") as f:
                f.write(data)
        env = {**e2e.neutral_locale(os.environ), "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}
        # Measured by GNU time: a child forked from this script would count the script's memory too.
        peak_file = os.path.join(workdir, "peak.txt")
        started = time.monotonic()
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak_file, game, "--data", workdir, "--replay",
                                 recording, "--headless"], cwd=tempfile.gettempdir(), env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        took = time.monotonic() - started
        with open(peak_file) as f:
            peak_kib = int(f.read().split()[-1])
        return peak_kib / 1024, took, status
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="solarit-caps-")
    recording = os.path.join(scratch, "close.txt")
    with open(recording, "w") as f:
        f.write("solarit-recording 1\nseed 1\n+30 close\n+0 end\n")
    print(f"{'file at its cap':34} {'bytes':>9} {'peak MiB':>9} {'seconds':>8} {'status':>6}")
    try:
        for relative, cap, data in cases():
            if data is not None and len(data) > cap:
                print(f"{relative}: {len(data)} bytes, over its cap", file=sys.stderr)
                return 2
            peak, took, status = measure(os.path.abspath(args.game), args.source, relative, data, recording)
            print(f"{relative or 'none (the shipped data)':34} {len(data or b''):9} {peak:9.1f} {took:8.2f} {status:6}", flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
