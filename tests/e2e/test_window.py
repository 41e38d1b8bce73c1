"""The game's window under a virtual display: its title and size, and that
closing it as a window manager would ends the game cleanly."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()


def test_window_title_size_and_close():
    with e2e.GameSession(ARGS) as game:
        e2e.check(game.window_name() == e2e.GAME_TITLE, f"window name {game.window_name()!r}")
        e2e.check(game.window_size() == (e2e.WIDTH, e2e.HEIGHT), f"window size {game.window_size()}")
        e2e.check(game.process.poll() is None, "the game ended on its own")
        game.close_window()
        status = game.wait_exit(10)
        e2e.check(status == 0, f"exit status {status}; stderr: {game.stderr_text()}")


def test_window_shows_what_the_game_draws():
    # Whatever the first screen is, it is not a black window: the back buffer
    # reaches the X server.
    with e2e.GameSession(ARGS) as game:
        drawn = False
        for _ in range(100):
            picture = game.grab()
            if any(picture.pixel(x, y) != 0 for x in range(0, e2e.WIDTH, 40) for y in range(0, e2e.HEIGHT, 40)):
                drawn = True
                break
            time.sleep(0.1)
        e2e.check(drawn, "the window stayed black")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, "the game did not end cleanly")


def test_game_keeps_running_without_focus():
    # Another window takes the focus; the game still answers and closes cleanly.
    with e2e.GameSession(ARGS) as game:
        root = game.x().screen().root
        other = root.create_window(0, 0, 100, 100, 0, game.x().screen().root_depth)
        other.map()
        game.x().flush()
        game.xdotool("windowfocus", "--sync", other.id)
        e2e.check(game.wait_exit(2) is None, "the game ended when it lost the focus")
        game.close_window()
        status = game.wait_exit(10)
        e2e.check(status == 0, f"exit status {status}")


if __name__ == "__main__":
    e2e.run_tests([test_window_title_size_and_close, test_window_shows_what_the_game_draws,
                   test_game_keeps_running_without_focus])
