"""Trial level 1 with the real game: the answering turn is found from a save
(not from the answer panel), made with the keys, and the clear and level-up
screens are stepped through; the saved records show one clear and level 2
selectable. A run that opens the answer first saves nothing."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402
from cube_model import keys_to_turn  # noqa: E402

ARGS = e2e.parse_args()

def answer_for(cube):
    """The turn that undoes a single scramble move, read off the saved cube."""
    front, right, left = cube[0], cube[2], cube[4]
    for r, digit in enumerate("４７３"):
        row = front[3 * r:3 * r + 3]
        if row == [5] * 3:
            return digit + "←"
        if row == [2] * 3:
            return digit + "→"
    for c, digit in enumerate("５８２"):
        column = [front[c], front[c + 3], front[c + 6]]
        if column == [3] * 3:
            return digit + "↓"
        if column == [4] * 3:
            return digit + "↑"
    for d, digit in enumerate("１９６"):  # front, middle, back slice
        lc, rc = 2 - d, d
        if [left[lc], left[lc + 3], left[lc + 6]] == [4] * 3:
            return digit + "←"
        if [right[rc], right[rc + 3], right[rc + 6]] == [4] * 3:
            return digit + "→"
    raise e2e.Failure(f"no single turn explains the cube {cube}")


def start_trial(game):
    game.wait_for_title()
    game.press("a")  # new game
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "no how-to-play box")
    game.press("a")  # free play, arrow ７→
    game.press("c", *["Down"] * 7, "a")  # the menu's eighth command: trial mode
    game.press("a", pause=0.4)  # level 1 starts


def save_and_read_cube(game):
    cube_file = game.file("data/キューブの状態.csv")
    game.press("c", *["Down"] * 4, "a", pause=0.25)  # the trial menu's fifth command: save
    e2e.check(e2e.wait_until(lambda: os.path.exists(cube_file)), "the cube was not saved")
    time.sleep(0.3)
    return [[int(v) for v in line.split(",")] for line in e2e.read_text(cube_file).splitlines()]


def test_trial_level_1_cleared_and_level_2_unlocked():
    with e2e.GameSession(ARGS) as game:
        start_trial(game)
        answer = answer_for(save_and_read_cube(game))
        game.press(*keys_to_turn(2, answer))
        time.sleep(0.5)
        for _ in range(8):  # the clear announcements, then the level-up screen
            game.press("a", pause=0.3)
        trials = e2e.read_text(game.file("data/トライアルモード情報リスト.csv")).splitlines()
        level1 = trials[1].split(",")
        e2e.check(level1[0] == "1" and level1[3] == "1", f"trial record {trials[1]!r}")
        player = e2e.read_text(game.file("data/プレイヤー情報.csv")).splitlines()[1].split(",")
        e2e.check(player[0] == "2" and player[2] == "1", f"player info {player}")
        game.screenshot(os.path.join(game.workdir, "trial.png"))
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


def test_opening_the_answer_first_saves_nothing():
    with e2e.GameSession(ARGS) as game:
        start_trial(game)
        player_file = game.file("data/プレイヤー情報.csv")
        trial_file = game.file("data/トライアルモード情報リスト.csv")
        before = (e2e.read_text(player_file), e2e.read_text(trial_file))
        game.press("c", "a", pause=0.25)  # the trial menu's first command: the answer
        answer = answer_for(save_and_read_cube(game))
        game.press(*keys_to_turn(2, answer))
        time.sleep(0.5)
        for _ in range(3):
            game.press("a", pause=0.3)
        e2e.check((e2e.read_text(player_file), e2e.read_text(trial_file)) == before,
                  "a clear after the answer saved something")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_trial_level_1_cleared_and_level_2_unlocked, test_opening_the_answer_first_saves_nothing])
