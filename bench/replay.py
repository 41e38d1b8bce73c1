#!/usr/bin/env python3
"""Headless replay of the recorded playthrough (tests/e2e/recordings/) against
the time the recorded sessions took: how many times faster than real time
the game runs without a window and without frame pacing (target: 20 times).

The sessions' length is read from the recordings themselves: the clock the
game saw at their last frame (1000/60 ms a frame, and the clock lines where
the real clock had drifted). Each replay runs in a fresh copy of data/, from
start-up to shutdown; the median of several rounds is given.

    python3 bench/replay.py --game build/solarit --source . [--rounds 5]
"""
import argparse
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import e2e_support as e2e  # noqa: E402

RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "recordings")


def session_seconds(path):
    """The game's clock at the recording's last frame, less the clock at its start."""
    frame, clock_frame, clock_at = 0, 0, 1000000
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or not words[0].startswith("+"):
                continue
            frame += int(words[0][1:])
            if words[1] == "clock":
                clock_frame, clock_at = frame, int(words[2])
    return (clock_at + (frame - clock_frame) * 1000 // 60 - 1000000) / 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    recordings = [os.path.join(RECORDINGS, f"playthrough-{run}.txt") for run in (1, 2)]
    played = sum(session_seconds(r) for r in recordings)
    totals = []
    for _ in range(args.rounds):
        workdir, took = e2e.replay_headless(args.game, args.source, recordings)
        shutil.rmtree(workdir, ignore_errors=True)
        totals.append(sum(took))
    replayed = statistics.median(totals)
    print(f"recorded playthrough: {played:.1f} s of play in {len(recordings)} runs of the game")
    print(f"headless replay (median of {args.rounds}): {replayed:.2f} s, start-up and shutdown included")
    print(f"{played / replayed:.0f} times faster than real time (target: 20)")


if __name__ == "__main__":
    main()
