"""The partner software offer in the real game: on this system no Windows
version matches, so the first start records that in the result file and
goes on to the title screen; a later start finds the file and leaves it as
it is."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()

RESULT_FILE = os.path.join("バンドルソフト", "バンドルソフト確認結果.txt")
UNSUPPORTED = "OSが対応しいていないため、バンドルソフトのインストールは行いませんでした\n"
TITLE_PICTURE = os.path.join("data", "image", "タイトル背景.png")
# Places where the title picture covers the cube, away from the item panel.
CANDIDATES = [(20, 20), (700, 40), (940, 380), (300, 650), (600, 300), (480, 20), (940, 700)]
TOLERANCE = 8  # the 16-bit back buffer keeps 5 or 6 bits a channel


def title_points(source):
    """Opaque pixels of the shipped title picture as 0xRRGGBB, by position."""
    picture = os.path.join(source, TITLE_PICTURE)
    points = {}
    for x, y in CANDIDATES:
        out = subprocess.run(["convert", picture, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)] "
                              f"%[fx:int(255*p{{{x},{y}}}.g)] %[fx:int(255*p{{{x},{y}}}.b)] "
                              f"%[fx:p{{{x},{y}}}.a]", "info:"],
                             capture_output=True, check=True, timeout=60).stdout.decode().split()
        r, g, b, alpha = int(out[0]), int(out[1]), int(out[2]), float(out[3])
        if alpha == 1.0:
            points[(x, y)] = r << 16 | g << 8 | b
    e2e.check(len(points) >= 3, f"too few opaque places in the title picture: {points}")
    return points


def close(a, b):
    return all(abs((a >> s & 0xFF) - (b >> s & 0xFF)) <= TOLERANCE for s in (16, 8, 0))


def wait_for_title(game, points, timeout=20):
    deadline = time.monotonic() + timeout
    seen = {}
    while time.monotonic() < deadline:
        picture = game.grab()
        seen = {p: picture.pixel(*p) for p in points}
        if all(close(seen[p], points[p]) for p in points):
            return
        time.sleep(0.1)
    shown = {p: f"{seen.get(p, 0):06X} (want {c:06X})" for p, c in points.items()}
    raise e2e.Failure(f"the title screen did not appear: {shown}")


def wait_for_file(path, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and not os.path.exists(path):
        time.sleep(0.05)
    return os.path.exists(path)


def close_and_check(game):
    game.close_window()
    status = game.wait_exit(10)
    e2e.check(status == 0, f"exit status {status}; stderr: {game.stderr_text()}")


def test_first_start_records_the_answer_and_later_starts_keep_it():
    points = title_points(ARGS.source)
    workdir = e2e.prepare_workdir(ARGS.source)
    result = os.path.join(workdir, RESULT_FILE)
    try:
        if os.path.exists(result):  # one left behind by a game run in the work tree
            os.remove(result)
        with e2e.GameSession(ARGS, folder=workdir) as game:
            e2e.check(wait_for_file(result), "no result file after the first start")
            wait_for_title(game, points)
            with open(result, "rb") as f:
                recorded = f.read()
            e2e.check(recorded.decode("cp932") == UNSUPPORTED, f"result file holds {recorded!r}")
            close_and_check(game)

        before = os.stat(result)
        with e2e.GameSession(ARGS, folder=workdir) as game:
            wait_for_title(game, points)
            close_and_check(game)
        after = os.stat(result)
        with open(result, "rb") as f:
            e2e.check(f.read() == recorded, "the second start changed the result file")
        e2e.check(after.st_mtime_ns == before.st_mtime_ns and after.st_ino == before.st_ino,
                  "the second start rewrote the result file")
    finally:
        if not ARGS.keep:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    e2e.run_tests([test_first_start_records_the_answer_and_later_starts_keep_it])
