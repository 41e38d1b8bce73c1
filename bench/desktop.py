#!/usr/bin/env python3
"""The real game on a virtual display, measured as a player's machine sees it:

  - time from start to its first window (polled every 5 ms; xdotool's own
    --sync waits half a second between looks, which would hide the figure),
  - resident memory 5 s after the start (VmRSS),
  - CPU seconds used over 10 s on an unchanging screen (utime + stime).

Run from the repository root after a build:

    python3 bench/desktop.py --game build/solarit --source .

It runs in a temporary copy of data/ under its own Xvfb, like the
end-to-end tests (tests/e2e/e2e_support.py).
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import e2e_support as e2e  # noqa: E402

CPU_SECONDS_WINDOW = 10.0


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15 of the line)
    return ticks / os.sysconf("SC_CLK_TCK")


def wait_for_visible_window(game, timeout=30):
    """Seconds from the start to the game's first visible window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid)],
                               env=game.env(), capture_output=True)
        if found.stdout.split():
            return time.monotonic() - game.started
        time.sleep(0.005)
    raise e2e.Failure("the game's window did not appear")


def main():
    args = e2e.parse_args()
    with e2e.GameSession(args, find_window=False) as game:
        first_window = wait_for_visible_window(game)
        game.window = game.find_window()
        time.sleep(max(0.0, 5.0 - (time.monotonic() - game.started)))
        rss = resident_kib(game.process.pid)
        before, start = cpu_seconds(game.process.pid), time.monotonic()
        time.sleep(CPU_SECONDS_WINDOW)
        used, elapsed = cpu_seconds(game.process.pid) - before, time.monotonic() - start
        game.close_window()
        status = game.wait_exit(10)
    load = os.getloadavg()[0]
    print(f"first window:      {first_window * 1000:.0f} ms")
    print(f"resident memory:   {rss / 1024:.1f} MiB (after 5 s)")
    print(f"CPU, still screen: {used:.2f} s over {elapsed:.1f} s ({100 * used / elapsed:.1f}% of a core)")
    print(f"exit status:       {status}")
    print(f"load average:      {load:.2f} (other work on the machine inflates these figures)")
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
