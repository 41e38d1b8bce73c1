#!/usr/bin/env python3
"""The real game on a virtual display, measured as a player's machine sees it:

  - time from start to its first window (polled every 5 ms; xdotool's own
    --sync waits half a second between looks, which would hide the figure),
  - time from start to the first drawn title frame (a few pixels of the
    window read every 5 ms until they show the title's background picture),
    and the CPU time the game used until then,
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
from Xlib import X, error as xerror  # noqa: E402  (e2e_support makes sure python3-xlib is there)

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
    """Seconds from the start to the game's first visible window, and the window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if game.process.poll() is not None:
            raise e2e.Failure(f"the game ended with {game.process.returncode}: {game.stderr_text()}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid)],
                               env=game.env(), capture_output=True)
        if found.stdout.split():
            return time.monotonic() - game.started, int(found.stdout.split()[-1])
        time.sleep(0.005)
    raise e2e.Failure(f"the game's window did not appear (xdotool: {found.returncode} "
                      f"{found.stderr.decode(errors='replace').strip()!r})")


# Places where the title's background picture shows through, away from the cube and the items.
TITLE_PROBES = [(940, 20), (480, 30), (700, 360), (20, 700)]


def picture_pixels(path, points):
    """0xRRGGBB of a picture file at the points (ImageMagick reads it)."""
    found = []
    for x, y in points:
        text = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                               f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                              capture_output=True, check=True, timeout=60).stdout.decode()
        r, g, b = (int(v) for v in text.split(","))
        found.append(r << 16 | g << 8 | b)
    return found


def title_background(source):
    for line in e2e.read_text(os.path.join(source, "data", "タイトル.ini")).splitlines():
        if line.startswith("背景画像ファイル名="):
            return os.path.join(source, line.split("=", 1)[1].strip())
    raise e2e.Failure("no background picture in data/タイトル.ini")


def wait_for_title_frame(game, expected, timeout=30):
    """Seconds from the start until the window shows the title picture at every probe, and the
    CPU seconds the game used until then (on a busy machine the first figure waits for others)."""
    window = game.x().create_resource_object("window", game.window)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            seen = []
            for x, y in TITLE_PROBES:
                data = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
                seen.append(data[2] << 16 | data[1] << 8 | data[0])
            if all(e2e.near(a, b) for a, b in zip(seen, expected)):
                return time.monotonic() - game.started, cpu_seconds(game.process.pid)
        except xerror.XError:
            pass  # not mapped yet
        time.sleep(0.005)
    raise e2e.Failure("the title was not drawn")


def main():
    args = e2e.parse_args()
    expected = picture_pixels(title_background(args.source), TITLE_PROBES)
    with e2e.GameSession(args, find_window=False) as game:
        first_window, game.window = wait_for_visible_window(game)
        first_title, title_cpu = wait_for_title_frame(game, expected)
        time.sleep(max(0.0, 5.0 - (time.monotonic() - game.started)))
        rss = resident_kib(game.process.pid)
        before, start = cpu_seconds(game.process.pid), time.monotonic()
        time.sleep(CPU_SECONDS_WINDOW)
        used, elapsed = cpu_seconds(game.process.pid) - before, time.monotonic() - start
        game.close_window()
        status = game.wait_exit(10)
    load = os.getloadavg()[0]
    print(f"first window:      {first_window * 1000:.0f} ms")
    print(f"first title frame: {first_title * 1000:.0f} ms (target under 500 ms; "
          f"{title_cpu * 1000:.0f} ms of CPU time until then)")
    print(f"resident memory:   {rss / 1024:.1f} MiB (after 5 s)")
    print(f"CPU, still screen: {used:.2f} s over {elapsed:.1f} s ({100 * used / elapsed:.1f}% of a core)")
    print(f"exit status:       {status}")
    print(f"load average:      {load:.2f} (other work on the machine inflates these figures)")
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
