"""Trial level 1 with the real game: the answering turn is found from a save
(not from the answer panel), made with the keys, and the clear and level-up
screens are stepped through; the saved records show one clear and level 2
selectable. A run that opens the answer first saves nothing."""
import os
import sys
import time
from collections import deque

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402
from test_free_play import colours, near, wait_until  # noqa: E402

ARGS = e2e.parse_args()

CODES = ["４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓", "８↑",
         "８↓", "２↑", "２↓", "１→", "１←", "９→", "９←", "６→", "６←"]
# The arrow each key moves to, or None where the key turns the arrow's layer: ↓ ↑ → ← S D.
ARROWS = [
    (2, 4, None, 1, 6, 17), (3, 5, 0, None, 7, 16), (4, 0, None, 3, 8, 15), (5, 1, 2, None, 9, 14),
    (0, 2, None, 5, 10, 13), (1, 3, 4, None, 11, 12), (7, None, 8, 10, 17, 0), (None, 6, 9, 11, 16, 1),
    (9, None, 10, 6, 15, 2), (None, 8, 11, 7, 14, 3), (11, None, 6, 8, 13, 4), (None, 10, 7, 9, 12, 5),
    (14, 16, None, 13, 5, 11), (15, 17, 12, None, 4, 10), (16, 12, None, 15, 3, 9), (17, 13, 14, None, 2, 8),
    (12, 14, None, 17, 1, 7), (13, 15, 16, None, 0, 6),
]
KEYS = ["Down", "Up", "Right", "Left", "s", "d"]


def keys_to_turn(start, code):
    """Key presses that move the arrow from start to the code's arrow and turn it."""
    target = CODES.index(code)
    paths = {start: []}
    queue = deque([start])
    while queue:
        arrow = queue.popleft()
        for key, nxt in zip(KEYS, ARROWS[arrow]):
            if nxt is not None and nxt not in paths:
                paths[nxt] = paths[arrow] + [key]
                queue.append(nxt)
    turn_key = KEYS[ARROWS[target].index(None)]
    return paths[target] + [turn_key]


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


def press(game, *keys, pause=0.2):
    for key in keys:
        game.key(key)
        time.sleep(pause)


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("cp932")


def start_trial(game):
    table = colours(game.workdir)
    e2e.check(wait_until(lambda: near(game.grab().pixel(185, 285), table[1])), "no title screen")
    press(game, "a")  # new game
    e2e.check(wait_until(lambda: near(game.grab().pixel(200, 200), 0x0000FF)), "no how-to-play box")
    press(game, "a")  # free play, arrow ７→
    press(game, "c", *["Down"] * 7, "a")  # the menu's eighth command: trial mode
    press(game, "a", pause=0.4)  # level 1 starts


def save_and_read_cube(game):
    cube_file = game.file("data/キューブの状態.csv")
    press(game, "c", *["Down"] * 4, "a", pause=0.25)  # the trial menu's fifth command: save
    e2e.check(wait_until(lambda: os.path.exists(cube_file)), "the cube was not saved")
    time.sleep(0.3)
    return [[int(v) for v in line.split(",")] for line in read(cube_file).splitlines()]


def test_trial_level_1_cleared_and_level_2_unlocked():
    with e2e.GameSession(ARGS) as game:
        start_trial(game)
        answer = answer_for(save_and_read_cube(game))
        press(game, *keys_to_turn(2, answer))
        time.sleep(0.5)
        for _ in range(8):  # the clear announcements, then the level-up screen
            press(game, "a", pause=0.3)
        trials = read(game.file("data/トライアルモード情報リスト.csv")).splitlines()
        level1 = trials[1].split(",")
        e2e.check(level1[0] == "1" and level1[3] == "1", f"trial record {trials[1]!r}")
        player = read(game.file("data/プレイヤー情報.csv")).splitlines()[1].split(",")
        e2e.check(player[0] == "2" and player[2] == "1", f"player info {player}")
        game.screenshot(os.path.join(game.workdir, "trial.png"))
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


def test_opening_the_answer_first_saves_nothing():
    with e2e.GameSession(ARGS) as game:
        start_trial(game)
        player_file = game.file("data/プレイヤー情報.csv")
        trial_file = game.file("data/トライアルモード情報リスト.csv")
        before = (read(player_file), read(trial_file))
        press(game, "c", "a", pause=0.25)  # the trial menu's first command: the answer
        answer = answer_for(save_and_read_cube(game))
        press(game, *keys_to_turn(2, answer))
        time.sleep(0.5)
        for _ in range(3):
            press(game, "a", pause=0.3)
        e2e.check((read(player_file), read(trial_file)) == before, "a clear after the answer saved something")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_trial_level_1_cleared_and_level_2_unlocked, test_opening_the_answer_first_saves_nothing])
