"""An operation macro made through the real game, with its name typed at the
keyboard, survives a restart: continue, replay it at once, save, and the saved
cube and history are those of the macro's two operations."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()


def test_macro_made_named_kept_and_replayed():
    with e2e.GameSession(ARGS) as game:
        game.wait_for_title()
        game.press("a")                    # new game
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "no how-to-play box")
        game.press("a")                    # free play, arrow ７→
        game.press("Right", "Down", "Right")   # ７→, then ３→
        game.press("c", *["Down"] * 5, "a", pause=0.2)  # the menu's sixth command: make a macro
        game.press("a", "a", pause=0.3)    # the start proposed, then the end
        time.sleep(0.5)                     # the name input is up
        game.type_text("kado")
        game.press("Return", pause=0.5)
        macro_file = game.file("data/操作マクロ.csv")
        e2e.check(e2e.wait_until(lambda: os.path.exists(macro_file)), "the macro was not saved")
        line = e2e.read_text(macro_file).strip()
        name, number, codes = line.split(",")
        e2e.check(name == "kado" and codes == "７→３→", f"macro file: {line!r}")
        e2e.check(os.path.exists(game.file(f"data/マクロ画像/{number}.bmp")), "no macro picture")

        game.restart()
        game.wait_for_title()
        game.press("a", pause=0.5)         # continue (offered, and selected, once a game was saved)
        game.press("x", pause=0.3)         # the macro list
        game.press("a", pause=0.3)         # the macro's menu
        game.press("a", pause=0.3)         # run at once
        game.press("c", "a", pause=0.3)    # save, the menu's first command
        cube_file = game.file("data/キューブの状態.csv")
        e2e.check(e2e.wait_until(lambda: os.path.exists(cube_file)), "nothing saved")
        time.sleep(0.3)
        e2e.check(e2e.read_text(cube_file) == e2e.CUBE_AFTER_7_AND_3, f"saved cube:\n{e2e.read_text(cube_file)}")
        lines = e2e.read_text(game.file("data/操作履歴.csv")).splitlines()
        e2e.check([entry[5:7] for entry in lines] == ["７→", "３→"], f"saved history {lines}")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_macro_made_named_kept_and_replayed])
