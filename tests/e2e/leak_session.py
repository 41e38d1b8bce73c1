"""One session of the game built with AddressSanitizer, checked for leaks:
title, new game, how-to-play, turns, a rotation and an undo, a macro made and
named, the save command, the macro list, then the window closed. The game must
end with status 0 and no sanitizer report on its error output.

Not a CTest of the normal build (its name has no test_ prefix):
scripts/sanitize.sh runs it with the sanitized game."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402
from e2e_support import colours, near, wait_until  # noqa: E402

ARGS = e2e.parse_args()

# A sanitized game runs several times slower, and the leak check at exit takes a while.
SLOW = 30
EXIT_TIMEOUT = 120

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")

LIST_HIGHLIGHT = 0xDC0000


def press(game, *keys, pause=0.3):
    for key in keys:
        game.key(key)
        time.sleep(pause)


def sanitizer_env():
    """Leak checking on, whatever the caller's environment says; other options kept."""
    options = [o for o in os.environ.get("ASAN_OPTIONS", "").split(":") if o and not o.startswith("detect_leaks=")]
    return {"ASAN_OPTIONS": ":".join(options + ["detect_leaks=1"])}


def list_highlighted(game):
    """The macro list is up: its highlight bar shows in the list panel."""
    picture = game.grab()
    return any(near(picture.pixel(940, y), LIST_HIGHLIGHT) for y in range(8, 388, 4))


def run_session():
    with e2e.GameSession(ARGS, env=sanitizer_env()) as game:
        try:
            play_and_close(game)
        except Exception:
            if game.process.poll() is None:
                print("screen at the failure:", game.screenshot(game.file("failure.png")), file=sys.stderr)
            if game.process.poll() is not None or game.wait_exit(5) is not None:
                print(game.stderr_text(), file=sys.stderr)
            raise
        report = game.stderr_text()
        marks = [line for line in report.splitlines() if any(mark in line for mark in SANITIZER_MARKS)]
        e2e.check(not marks, "sanitizer report:\n" + report)


def play_and_close(game):
    table = colours(game.workdir)
    e2e.check(wait_until(lambda: near(game.grab().pixel(185, 285), table[1]), SLOW), "no title screen")
    press(game, "a")  # new game
    e2e.check(wait_until(lambda: near(game.grab().pixel(200, 200), 0x0000FF), SLOW), "no how-to-play box")
    press(game, "a")  # free play, arrow ７→
    e2e.check(wait_until(lambda: not near(game.grab().pixel(200, 200), 0x0000FF), SLOW), "the box stayed open")
    press(game, "Right", "Down", "Right", "a", "z")  # ７→, arrow to ３→, ３→, Ａ→ (whole cube), undo

    press(game, "c", "a", pause=0.6)  # save, the menu's first command
    for name in ("data/キューブの状態.csv", "data/操作履歴.csv"):
        e2e.check(wait_until(lambda: os.path.exists(game.file(name)), SLOW), f"{name} was not saved")

    # The list opens only when a macro exists. A macro of the two turns: the menu's
    # sixth command (the menu now reopens on it), the proposed start and end, a typed name.
    press(game, "c", *["Down"] * 5, "a", pause=0.4)
    press(game, "a", "a", pause=0.6)
    time.sleep(1.0)  # the name input is up
    game.type_text("leak")
    press(game, "Return", pause=0.6)
    macro_file = game.file("data/操作マクロ.csv")
    e2e.check(wait_until(lambda: os.path.exists(macro_file) and e2e.read_text(macro_file).startswith("leak,"), SLOW),
              "the macro was not saved")

    press(game, "x")  # the macro list
    e2e.check(wait_until(lambda: list_highlighted(game), SLOW), "the macro list did not open")

    game.close_window()
    status = game.wait_exit(EXIT_TIMEOUT)
    e2e.check(status == 0, f"exit status {status}:\n{game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([run_session])
