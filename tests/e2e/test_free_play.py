"""Free play with the real game: title, new game, how-to-play, a fixed run of
key presses, save; then the saved cube and history files and the colours on
the screen must be what those presses give."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()



def test_turns_undo_and_save():
    with e2e.GameSession(ARGS) as game:
        table = e2e.colours(game.workdir)
        game.wait_for_title()  # the cube shows through the background picture
        game.key("a")  # new game
        # How to play: the blue message box over the net.
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "no how-to-play box")
        game.key("a")  # close it: free play with arrow ７→
        e2e.check(e2e.wait_until(lambda: not e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "the box stayed open")
        for key in ("Right", "Down", "Right", "a", "z"):  # ７→, arrow to ３→, ３→, Ａ→, undo
            game.key(key)
            time.sleep(0.15)
        game.key("c")  # the menu opens on its first command, save
        time.sleep(0.3)
        game.key("a")
        cube_file = game.file("data/キューブの状態.csv")
        history_file = game.file("data/操作履歴.csv")
        e2e.check(e2e.wait_until(lambda: os.path.exists(cube_file) and os.path.exists(history_file)), "nothing saved")
        time.sleep(0.3)
        cube = e2e.read_text(cube_file)
        e2e.check(cube == e2e.CUBE_AFTER_7_AND_3, f"saved cube:\n{cube}")
        lines = e2e.read_text(history_file).splitlines()
        codes = [line[5:7] for line in lines]
        e2e.check(codes == ["７→", "３→"], f"saved history {lines}")
        e2e.check(all(line[:4] in ("   1", "   2") and line[8:10] == "00" for line in lines), f"history {lines}")

        # The screen: the net's front face and its top diamond on view 1.
        picture = game.grab()
        game.screenshot(os.path.join(game.workdir, "free-play.png"))
        checks = {
            "net front row 1": ((185, 285), table[1]),
            "net front row 2": ((185, 318), table[5]),
            "net right row 2": ((291, 318), table[1]),
            "net back row 3": ((397, 351), table[2]),
            "view 1 front row 1": ((617, 451), table[1]),
            "view 1 front row 2": ((584, 474), table[5]),
        }
        for name, ((x, y), want) in checks.items():
            e2e.check(e2e.near(picture.pixel(x, y), want), f"{name} at ({x}, {y}): {picture.pixel(x, y):06X}")

        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_turns_undo_and_save])
