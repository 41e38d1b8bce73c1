"""Animated turns and turning on the net with the real game, in Japanese and
in English: both options switched on in the settings panel are written to
data/設定.ini; a stroke along a row and along a column of the net turns
that layer the way it goes, a click on a facelet of the net moves the arrow
to its layer (the arrow's key then turns it), and every turn comes to rest
with the net showing the cube the model has."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cube_model  # noqa: E402
import e2e_support as e2e  # noqa: E402
from test_settings import facelet_point, net_differences, settings_line, start_free_play  # noqa: E402

ARGS = e2e.parse_args()


def facelet_middle(slot, index):
    x, y = facelet_point(slot, index)
    return x + 11, y + 11


def stroke(game, start, end):
    """The left button pressed on start, carried to end in a few steps and released there."""
    game.move_pointer(*start)
    time.sleep(0.2)
    game.xdotool("mousedown", 1)
    time.sleep(0.2)
    for step in (1, 2, 3):
        game.move_pointer(start[0] + (end[0] - start[0]) * step // 3, start[1] + (end[1] - start[1]) * step // 3)
        time.sleep(0.05)
    game.xdotool("mouseup", 1)


def expect_net(game, cells, table, what):
    e2e.check(e2e.wait_until(lambda: not net_differences(game.grab(), cells, table)),
              what + ": " + "; ".join(net_differences(game.grab(), cells, table)[:3]))


def play_with_both_options(environment):
    with e2e.GameSession(ARGS, env=environment) as game:
        table = e2e.colours(game.workdir)
        start_free_play(game, table[1])
        game.press("c")
        time.sleep(0.3)
        game.press(*["Down"] * settings_line(game), "a")
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(470, 300), 0x0000FF)), "no settings panel")
        # From the first row, up past 閉じる and 保存などの通知: ネットで回す, then 回転アニメーション (twice on: 普通).
        game.press("Up", "Up", "Up", "a", "Up", "Right", "Right", "c")
        settings = game.file("data/設定.ini")
        e2e.check(e2e.wait_until(lambda: os.path.exists(settings)), "no settings file")
        text = game.read("data/設定.ini")
        for entry in ("回転アニメーション=普通", "ネットで回す=あり"):
            e2e.check(entry in text, f"{entry} not in\n{text}")
        e2e.check(e2e.wait_until(lambda: not e2e.near(game.grab().pixel(470, 300), 0x0000FF)), "the panel stayed")
        time.sleep(0.3)

        cells = cube_model.solved()
        # A stroke to the right along the front's top row: ４→.
        stroke(game, facelet_middle(0, 0), (facelet_middle(0, 0)[0] + 60, facelet_middle(0, 0)[1] + 3))
        cells = cube_model.apply(cells, ["４→"])
        expect_net(game, cells, table, "a stroke along the top row")
        # Up the front's right column: ２↑.
        stroke(game, facelet_middle(0, 8), (facelet_middle(0, 8)[0] - 2, facelet_middle(0, 8)[1] - 60))
        cells = cube_model.apply(cells, ["２↑"])
        expect_net(game, cells, table, "a stroke up the right column")
        # A click on the front's bottom left facelet: the arrow on its column, pointing up as before (５↑),
        # and the arrow's own key turns it.
        game.move_pointer(*facelet_middle(0, 6))
        time.sleep(0.2)
        game.xdotool("click", 1)
        time.sleep(0.3)
        e2e.check(not net_differences(game.grab(), cells, table), "a click on the net turned the cube")
        game.press("Up")
        cells = cube_model.apply(cells, ["５↑"])
        expect_net(game, cells, table, "the arrow the click moved")

        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


def test_both_options_in_japanese():
    play_with_both_options({})


def test_both_options_in_english():
    play_with_both_options({"LANGUAGE": "en", "LANG": "en_US.UTF-8"})


if __name__ == "__main__":
    e2e.run_tests([test_both_options_in_japanese, test_both_options_in_english])
