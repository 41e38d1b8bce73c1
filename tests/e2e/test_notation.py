"""A macro copied as standard notation and read back from the clipboard as
a new macro, through the real game: the macro menu's "記法でコピー" puts the
macro on the clipboard, the free-play menu's "記法からマクロを作る" reads it
and asks for a name. The new macro holds the same codes and the same
picture, and replaying it turns the cube as the first one would.

With --screenshots DIR the notation shown after copying (notation-copy.png)
and the free-play menu on its new command (notation-menu.png) are kept in
DIR, as the README shows them."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cube_model as cube  # noqa: E402
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()

BLUE = 0x0000FF
MACRO_FILE = "data/操作マクロ.csv"
CUBE_FILE = "data/キューブの状態.csv"


def macros(game):
    """name -> (picture number, codes) of the macro file."""
    if not os.path.exists(game.file(MACRO_FILE)):
        return {}
    lines = game.read(MACRO_FILE).splitlines()
    return {name: (number, codes) for name, number, codes in (line.split(",") for line in lines)}


def shot(game, name):
    if ARGS.screenshots:
        os.makedirs(ARGS.screenshots, exist_ok=True)
        path = game.window_picture(game.file(f"{name}.png"))
        subprocess.run(["convert", path, "+dither", "-colors", "256", f"PNG8:{os.path.join(ARGS.screenshots, name)}.png"],
                       check=True, timeout=60)


def test_a_macro_copied_as_notation_comes_back_as_the_same_macro():
    with e2e.GameSession(ARGS) as game:
        game.wait_for_title()
        game.press("a")  # new game
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), BLUE)), "no how-to-play box")
        game.press("a")  # free play, arrow ７→
        game.press("Right", "Down", "Right")  # ７→, then ３→
        made = ["７→", "３→"]
        game.press("c", *["Down"] * 5, "a", pause=0.2)  # make a macro from the history
        game.press("a", "a", pause=0.3)  # the start proposed, then the end
        time.sleep(0.5)
        game.type_text("kado")
        game.press("Return", pause=0.5)
        e2e.check(e2e.wait_until(lambda: "kado" in macros(game)), "the first macro was not saved")

        # The macro list, its menu, the menu's last command: copy as notation (its box, then back).
        game.press("x", "a", pause=0.4)
        game.press("Up", "a", pause=0.4)
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), BLUE)), "no box with the notation")
        shot(game, "notation-copy")
        game.press("a", "c", pause=0.4)

        # The free-play menu's third-last command: a macro from the clipboard's notation. The menu
        # kept its highlight on "make a macro", the sixth line: eight up, round the top.
        game.press("c", *["Up"] * 8, pause=0.3)
        shot(game, "notation-menu")
        game.press("a", pause=0.3)
        time.sleep(0.5)  # the name input is up
        game.type_text("copy")
        game.press("Return", pause=0.5)
        e2e.check(e2e.wait_until(lambda: "copy" in macros(game)), f"no macro from the notation: {macros(game)}")
        kept = macros(game)
        e2e.check(kept["copy"][1] == kept["kado"][1] == "".join(made), f"macro file: {kept}")
        pictures = [game.file(f"data/マクロ画像/{kept[name][0]}.bmp") for name in ("kado", "copy")]
        e2e.check(all(os.path.exists(p) for p in pictures), "a macro picture is missing")
        with open(pictures[0], "rb") as first, open(pictures[1], "rb") as second:
            e2e.check(first.read() == second.read(), "the two macros' pictures differ")

        # Replayed at once ("copy" comes first in the list; its menu kept the highlight on its last
        # command, one down round the bottom), then saved (the free-play menu's first command, three
        # down from the command just used).
        game.press("x", "a", "Down", "a", pause=0.4)
        game.press("c", "Down", "Down", "Down", "a", pause=0.3)
        e2e.check(e2e.wait_until(lambda: os.path.exists(game.file(CUBE_FILE))), "nothing saved")
        time.sleep(0.3)
        expected = cube.apply(cube.solved(), made + made)
        e2e.check(cube.parse_cube_file(game.read(CUBE_FILE)) == expected, f"saved cube:\n{game.read(CUBE_FILE)}")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_a_macro_copied_as_notation_comes_back_as_the_same_macro])
