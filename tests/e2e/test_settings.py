"""The window and the settings with the real game: a window sized by hand
shows the net scaled, a click there turns the layer under the pointer, F11
goes full screen and back; the volume, the palette and a key changed in the
settings panel are still in force after a restart, and the rebound key turns
the cube.

With --screenshots DIR the settings panel and the colour-blind palette with
its symbols are kept there as settings.png and colour-blind.png (the
README's pictures)."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cube_model  # noqa: E402
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()

SCREEN = (2048, 1536)
# Top-left corner of each slot's first facelet in the net; 30 px facelets, 33 apart.
NET = [(170, 270), (170, 164), (276, 270), (170, 376), (64, 270), (382, 270)]
# The colour-blind table's colour of face id 1.
COLOUR_BLIND_FRONT = 0x3D9B82


def facelet_point(slot, index, scale=1.0):
    """A point near the facelet's top-left corner: clear of the arrow cursor's pictures."""
    x, y = NET[slot]
    return int((x + 33 * (index % 3) + 4) * scale), int((y + 33 * (index // 3) + 4) * scale)


def net_differences(picture, cells, table, scale=1.0):
    """The facelets of the net whose colour on screen is not that of their colour id."""
    wrong = []
    for slot in range(6):
        for index in range(9):
            x, y = facelet_point(slot, index, scale)
            want = table[cells[9 * slot + index]]
            if not e2e.near(picture.pixel(x, y), want):
                wrong.append(f"slot {slot} facelet {index} at ({x}, {y}): {picture.pixel(x, y):06X}, not {want:06X}")
    return wrong


def keep_picture(game, name):
    """The window's picture for the README, when --screenshots names a folder."""
    if not ARGS.screenshots:
        return
    os.makedirs(ARGS.screenshots, exist_ok=True)
    path = game.window_picture(os.path.join(game.workdir, f"{name}.png"))
    kept = os.path.join(ARGS.screenshots, f"{name}.png")
    subprocess.run(["convert", path, "+dither", "-colors", "256", f"PNG8:{kept}"], check=True, timeout=60)


def settings_line(game):
    """The line of the settings command in the free-play menu, as the game's menu file has it."""
    lines = [line for line in e2e.read_text(game.file("data/操作3コマンド.ini")).splitlines()
             if line.startswith("CMD_001=")]
    return [line.split("=", 1)[1].split(",", 1)[0] for line in lines].index("14")


def start_free_play(game, front_colour, new_game=True):
    """From the title to free play with the arrow on ７→: a new game closes its how-to-play box,
    a continued one (the title's choice once there are saves) goes straight to play."""
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(185, 285), front_colour), 20), "no title screen")
    game.press("a")
    if new_game:
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "no how-to-play box")
        game.press("a")
    # The history panel's frame: free play.
    e2e.check(e2e.wait_until(lambda: game.grab().pixel(690, 100) == 0xFFFFFF and
                             not e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "no free play")


def test_scaled_window_clicks_and_full_screen():
    with e2e.GameSession(ARGS, screen=SCREEN, window_manager=True) as game:
        table = e2e.colours(game.workdir)
        start_free_play(game, table[1])

        game.xdotool("windowsize", game.window, 1920, 1440)
        game.xdotool("windowmove", game.window, 0, 0)  # all of it on the screen, where it can be read
        e2e.check(e2e.wait_until(lambda: game.window_size() == (1920, 1440)), f"window {game.window_size()}")
        solved = cube_model.solved()
        e2e.check(e2e.wait_until(lambda: not net_differences(game.grab(), solved, table, 2)),
                  "net at twice the size: " + "; ".join(net_differences(game.grab(), solved, table, 2)[:3]))

        # A stroke left and down over the top of the first view picks ５↓; a click turns it.
        game.move_pointer(2 * 575, 2 * 470)
        time.sleep(0.3)
        game.move_pointer(2 * 560, 2 * 480)
        time.sleep(0.3)
        game.xdotool("click", 1)
        turned = cube_model.apply(solved, ["５↓"])
        e2e.check(e2e.wait_until(lambda: not net_differences(game.grab(), turned, table, 2)),
                  "after the click: " + "; ".join(net_differences(game.grab(), turned, table, 2)[:3]))

        # Full screen: the whole screen, the picture filling it (4:3 like the picture).
        game.press("F11")
        e2e.check(e2e.wait_until(lambda: game.window_size() == SCREEN), f"full screen {game.window_size()}")
        scale = SCREEN[0] / e2e.WIDTH
        e2e.check(e2e.wait_until(lambda: not net_differences(game.grab(), turned, table, scale)),
                  "full screen: " + "; ".join(net_differences(game.grab(), turned, table, scale)[:3]))
        game.press("F11")
        e2e.check(e2e.wait_until(lambda: game.window_size() == (1920, 1440)), f"back: {game.window_size()}")
        e2e.check(e2e.wait_until(lambda: not net_differences(game.grab(), turned, table, 2)), "the net after F11")

        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


def test_settings_hold_across_a_restart():
    with e2e.GameSession(ARGS) as game:
        table = e2e.colours(game.workdir)
        start_free_play(game, table[1])
        game.press("c")  # the menu opens on its first line
        time.sleep(0.3)
        game.press(*["Down"] * settings_line(game), "a")
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(470, 300), 0x0000FF)), "no settings panel")
        # Rows: window size, volume, palette, symbols, (keys), ↑, ↓, ←, →.
        game.press("Down", "Left")  # volume 9
        game.press("Down", "Right")  # the colour-blind palette, at once
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(617, 451), COLOUR_BLIND_FRONT)),
                  f"palette: {game.grab().pixel(617, 451):06X}")
        game.press("Down", "a")  # symbols on
        game.press("Down", "Down", "Down", "Down", "a")  # the row of →, waiting for its key
        game.press("l")
        time.sleep(0.3)
        keep_picture(game, "settings")
        game.press("c")  # closed and saved
        settings = game.file("data/設定.ini")
        e2e.check(e2e.wait_until(lambda: os.path.exists(settings)), "no settings file")
        text = game.read("data/設定.ini")
        for entry in ("効果音の音量=9", "配色=見分けやすい", "記号=あり", "キー→=15,L"):
            e2e.check(entry in text, f"{entry} not in\n{text}")

        game.restart()
        start_free_play(game, COLOUR_BLIND_FRONT, new_game=False)
        cb_table = {1: 0x3D9B82, 2: 0xA03000, 3: 0xFCB923, 4: 0xFFFFFF, 5: 0xA16DFA, 6: 0x1A477D}
        game.press("Right")  # → is no longer a key of the game
        time.sleep(0.5)
        solved = cube_model.solved()
        e2e.check(not net_differences(game.grab(), solved, cb_table), "→ turned the cube")
        game.press("l")  # ７→
        turned = cube_model.apply(solved, ["７→"])
        e2e.check(e2e.wait_until(lambda: not net_differences(game.grab(), turned, cb_table)),
                  "L did not turn ７→: " + "; ".join(net_differences(game.grab(), turned, cb_table)[:3]))
        keep_picture(game, "colour-blind")

        # What the game holds now is what it read: written again from memory, the file says the same.
        os.remove(settings)
        game.press("c")
        time.sleep(0.3)
        game.press(*["Down"] * settings_line(game), "a", "c")
        e2e.check(e2e.wait_until(lambda: os.path.exists(settings)), "the panel saved nothing")
        time.sleep(0.3)
        again = game.read("data/設定.ini")
        for entry in ("効果音の音量=9", "配色=見分けやすい", "記号=あり", "キー→=15,L"):
            e2e.check(entry in again, f"{entry} not in\n{again}")

        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_scaled_window_clicks_and_full_screen, test_settings_hold_across_a_restart])
