"""The solver in play with the real game, each session recorded and replayed:
解き方を見る (the free-play menu's 17th line, scrolled into view) on a
shuffled cube, played back at once, leaves every face one colour; a trial
level turned with nothing but the hint's arrow clears and its summary ends
with the par line. Each recording, replayed headless in a fresh copy of the
data, leaves the same save files byte for byte, whenever the replay's own
searches finish."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cube_model as model  # noqa: E402
import e2e_support as e2e  # noqa: E402
from test_settings import facelet_point, start_free_play  # noqa: E402
from test_trial import answer_for, save_and_read_cube  # noqa: E402

ARGS = e2e.parse_args()
BLUE = 0x0000FF
MENU_X, MENU_Y, SHOWN, ROW = 484, 10, 16, 26  # the free-play menu: 17 lines, 16 of 26 px shown
SHUFFLE, SHOW_SOLUTION = 3, 16  # their lines
CUBE_FILE = os.path.join("data", "キューブの状態.csv")


def net_uniform(game, table):
    """Every face of the net shows one colour (the cube may be held any way)."""
    picture = game.grab()
    for slot in range(6):
        seen = {picture.pixel(*facelet_point(slot, index)) for index in range(9)}
        if len(seen) != 1 or not any(e2e.near(next(iter(seen)), colour) for colour in table.values()):
            return False
    return True


def highlighted_row(picture):
    rows = [row for row in range(SHOWN) if e2e.near(picture.pixel(MENU_X + 4, MENU_Y + ROW // 2 + ROW * row), BLUE)]
    return rows[0] if len(rows) == 1 else None


def white_pixels(picture, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if e2e.near(picture.pixel(x, y), 0xFFFFFF, 40))


def summary_lines(picture):
    """Which of the message window's first eight lines hold text (lines 24 px apart from y 15)."""
    return [white_pixels(picture, 20, 15 + 24 * line, 470, 15 + 24 * line + 20) > 20 for line in range(8)]


def record_session(play):
    """Plays a recorded session, then replays the recording headless: the same files must be left."""
    folder = tempfile.mkdtemp(prefix="solarit-solver-")
    try:
        recording = os.path.join(folder, "session.txt")
        with e2e.GameSession(ARGS, game_args=["--record", recording]) as game:
            play(game, e2e.colours(game.workdir))
            game.close_window()
            e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")
            left = e2e.left_files(game.workdir, ARGS.source)
        e2e.check(CUBE_FILE in left, f"the session saved no cube: {sorted(left)}")
        text = open(recording, encoding="utf-8").read()
        e2e.check(" result \"" in text, "the recording holds no solver answer")
        e2e.check_replay_leaves(ARGS.game, ARGS.source, [recording], left)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def show_me_how(game, table):
    start_free_play(game, table[1])
    game.press("c", *["Down"] * SHUFFLE, "a", pause=0.3)
    e2e.check(e2e.wait_until(lambda: not net_uniform(game, table)), "the shuffle left the cube solved")
    # The menu opens on シャッフルする; four up, round the top, is its last line, shown in the bottom row.
    game.press("c", *["Up"] * (SHUFFLE + 1), pause=0.3)
    e2e.check(e2e.wait_until(lambda: highlighted_row(game.grab()) == SHOWN - 1), "解き方を見る is not in the bottom row")
    game.press("a", pause=0.3)
    # The solution's macro menu, its first command (すぐに実行) selected, once the solver has answered.
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(MENU_X + 4, MENU_Y + 14), BLUE), 30),
              "no macro menu for the solution")
    game.press("a", pause=0.3)
    e2e.check(e2e.wait_until(lambda: net_uniform(game, table), 20), "played at once, the answer left the cube unsolved")
    before = os.path.getmtime(game.file(CUBE_FILE)) if os.path.exists(game.file(CUBE_FILE)) else None
    game.press("c", "Down", "a", pause=0.3)  # from the last line round to the first: save
    e2e.check(e2e.wait_until(lambda: os.path.exists(game.file(CUBE_FILE)) and
                             os.path.getmtime(game.file(CUBE_FILE)) != before), "nothing saved")
    time.sleep(0.3)
    cells = model.parse_cube_file(game.read(CUBE_FILE))
    e2e.check(model.all_faces_uniform(cells), f"saved cube not solved:\n{game.read(CUBE_FILE)}")


def hint_and_par(game, table):
    start_free_play(game, table[1])
    game.press("c", *["Down"] * 7, "a")  # the menu's eighth command: trial mode
    game.press("a", pause=0.4)  # level 1 starts
    cube = save_and_read_cube(game)  # the trial menu is left on its fifth line, save
    answer = answer_for(cube)
    game.press("c", "Down", "Down", "a", pause=0.3)  # its seventh: ヒント
    time.sleep(2)  # a one-move scramble is proven at once; the arrow is then on the answer
    game.press(*model.keys_to_turn(model.ARROW_OF[answer], answer))  # the arrow's own key, nothing else
    # The summary of a run that saw the answer: three lines, then the par, then nothing.
    e2e.check(e2e.wait_until(lambda: summary_lines(game.grab())[:5] == [True] * 4 + [False], 10),
              f"the clear summary's lines: {summary_lines(game.grab())}")
    game.press("a", pause=0.4)  # nothing to announce: the start screen
    game.press("c", pause=0.4)  # back to free play
    e2e.check(e2e.wait_until(lambda: not e2e.near(game.grab().pixel(200, 200), BLUE)), "still on the start screen")
    before = os.path.getmtime(game.file(CUBE_FILE))
    game.press("c", "a", pause=0.3)  # the menu, opened again on free play's return, starts on セーブする
    e2e.check(e2e.wait_until(lambda: os.path.getmtime(game.file(CUBE_FILE)) != before), "nothing saved")
    time.sleep(0.3)
    history = e2e.read_text(game.file(os.path.join("data", "操作履歴.csv"))).splitlines()
    e2e.check(history and history[-1][5:7] == answer, f"the history after the hint's turn: {history}")
    e2e.check(model.all_faces_uniform(model.parse_cube_file(game.read(CUBE_FILE))), "the saved cube is not solved")


def test_show_me_how_leaves_a_shuffled_cube_solved_and_replays():
    record_session(show_me_how)


def test_a_trial_cleared_with_the_hint_shows_par_and_replays():
    record_session(hint_and_par)


if __name__ == "__main__":
    e2e.run_tests([test_show_me_how_leaves_a_shuffled_cube_solved_and_replays,
                   test_a_trial_cleared_with_the_hint_shows_par_and_replays])
