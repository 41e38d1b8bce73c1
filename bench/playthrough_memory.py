#!/usr/bin/env python3
"""Peak resident memory of the real game over a whole playthrough: the
end-to-end playthrough (tests/e2e/test_playthrough.py: free play, a macro,
trial and speed clears, save, restart and continue) is played, and the
game's VmHWM (/proc/<pid>/status) is read just before each closing of the
window. Target: under 100 MB.

Run from the repository root after a build:

    python3 bench/playthrough_memory.py --game build/solarit --source .
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import test_playthrough  # noqa: E402  (reads --game and --source)


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def main():
    samples = []

    def sample(game):
        pid = game.process.pid
        samples.append((status_kib(pid, "VmHWM"), status_kib(pid, "VmRSS")))

    test_playthrough.play(before_close=sample)
    for (peak, now), when in zip(samples, ("after the game, before closing", "after continue, before closing")):
        print(f"{when}: peak {peak / 1024:.1f} MiB, resident now {now / 1024:.1f} MiB")
    peak = max(p for p, _ in samples) / 1024
    print(f"peak resident memory: {peak:.1f} MiB (target under 100 MB = {100e6 / 2**20:.1f} MiB)")
    print(f"load average: {os.getloadavg()[0]:.2f}")
    return 0 if peak * 2**20 < 100e6 else 1


if __name__ == "__main__":
    sys.exit(main())
