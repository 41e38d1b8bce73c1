"""A whole game with the real program, as a player goes through it: the title,
a new game, how to play, free-play turns and an undo, a macro made from the
history, named at the keyboard and replayed, trial level 1 cleared with the
turn read off a saved cube, speed level 1 cleared with turns found by a small
solver from the saved scramble, a save, closing the window, a restart and
continue. The save files are checked after every step that writes them, and
the screen where a step shows something of its own.

With --screenshots DIR the pictures of the main steps (title, free play, the
macro list, the trial clear, the level-up screen, the speed start screen) are
kept in DIR as PNG files of the window, cut down to 256 colours to stay small;
every step's picture also goes to the working directory's screenshots/ folder
(kept with --keep).

Both runs of the game are recorded (--record), and the recordings are then
replayed headless in a fresh copy of the data: the replay must leave the same
files, byte for byte. With --record-into DIR the recordings and the files they
leave are kept in DIR (tests/e2e/recordings/ holds such a set, replayed by
test_command_line.py)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cube_model as cube  # noqa: E402
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()

BLUE, BLACK, WHITE, HIGHLIGHT = 0x0000FF, 0x000000, 0xFFFFFF, 0xDC0000
TITLE_CURSOR = 0xFFE040  # the cursor mark's colour in data/タイトル.ini

# Commands by their place in the menus of data/操作3コマンド.ini.
FREE_SAVE, FREE_LOAD, FREE_MAKE_MACRO, FREE_TRIAL, FREE_SPEED, FREE_PLAYER_INFO = 0, 1, 5, 7, 8, 9
TRIAL_SAVE, SPEED_SAVE = 4, 3

CUBE_FILE = "data/キューブの状態.csv"
HISTORY_FILE = "data/操作履歴.csv"
MACRO_FILE = "data/操作マクロ.csv"
TRIAL_FILE = "data/トライアルモード情報リスト.csv"
SPEED_FILE = "data/スピードモード情報リスト.csv"
PLAYER_FILE = "data/プレイヤー情報.csv"
SAVE_FILES = (CUBE_FILE, HISTORY_FILE, MACRO_FILE, TRIAL_FILE, SPEED_FILE, PLAYER_FILE)

# Upper bounds of elapsed seconds and the time factor of the experience earned.
TRIAL_FACTOR = [(10, 10000), (30, 8000), (60, 7000), (180, 6000), (300, 5000), (600, 4000), (1800, 3000),
                (3600, 2000)]
SPEED_FACTOR = [(30, 10000), (60, 8000), (120, 7000), (180, 6000), (300, 5000), (600, 4000), (1800, 3000),
                (3600, 2000)]
SPEED_LEVEL_1_TITLE = 11
LEVEL_1_REWARD = "LBL01"

# Top-left corners of the net's faces, by slot; facelets are 33 pixels apart.
NET_CORNER = [(170, 270), (170, 164), (276, 270), (170, 376), (64, 270), (382, 270)]

# Free-play turns: two rows, a column and two slices, in several directions.
FREE_TURNS = ["７→", "３→", "５↑", "１←", "９→"]


def factor(table, seconds):
    return next((f for bound, f in table if seconds <= bound), 1000)


class Player:
    """Key presses of a player who knows where the arrow stands."""

    def __init__(self, game, shots):
        self.game = game
        self.shots = shots
        self.count = 0
        self.start_play()

    def start_play(self):
        """A new game or continue: the arrow on ７→, the free-play menu on its first command."""
        self.arrow = 2
        self.enter("free")

    def enter(self, mode):
        """A mode's menu opens on its first command after the mode changed."""
        self.mode = mode
        self.highlight = 0

    def turn(self, code):
        self.game.press(*cube.keys_to_turn(self.arrow, code))
        self.arrow = cube.ARROW_OF[code]

    def rotate(self):
        """The whole cube along the arrow (the A key); the arrow stays."""
        self.game.press("a")
        return cube.ROTATION_AT[self.arrow]

    def undo(self, last_code):
        """Takes the newest operation back; the arrow shows the operation that undid it."""
        self.game.press("z")
        self.arrow = cube.ARROW_OF[cube.INVERSE[last_code]]

    def menu(self, place):
        """Opens the menu of the mode and runs its command at that place. The highlight goes up or
        down to it without wrapping around, so the keys stay the same when commands are added at
        the end of a menu (a recording of the playthrough replays on)."""
        moves = ["Down"] * (place - self.highlight) + ["Up"] * (self.highlight - place)
        self.game.press("c", *moves, "a", pause=0.25)
        self.highlight = place

    def replayed(self, codes):
        """The arrow after a macro replay: the last code's."""
        self.arrow = cube.ARROW_OF[codes[-1]]

    def shot(self, name):
        """The window's picture: kept in the working directory, and in the chosen folder for the main steps."""
        self.count += 1
        folder = os.path.join(self.game.workdir, "screenshots")
        os.makedirs(folder, exist_ok=True)
        path = self.game.window_picture(os.path.join(folder, f"{self.count:02d}-{name}.png"))
        if ARGS.screenshots and name in self.shots:
            os.makedirs(ARGS.screenshots, exist_ok=True)
            kept = os.path.join(ARGS.screenshots, f"{name}.png")
            subprocess.run(["convert", path, "+dither", "-colors", "256", f"PNG8:{kept}"], check=True, timeout=60)


def stamp(game, relative):
    path = game.file(relative)
    if not os.path.exists(path):
        return None
    info = os.stat(path)
    return info.st_ino, info.st_mtime_ns, info.st_size


def wait_rewritten(game, relative, before, what):
    """Waits until a save replaced the file (every save renames a new file over the old one)."""
    e2e.check(e2e.wait_until(lambda: stamp(game, relative) not in (None, before), 10), f"{what}: {relative} not saved")
    time.sleep(0.2)


def saved_cube(game):
    return cube.parse_cube_file(game.read(CUBE_FILE))


def history_codes(game):
    """The codes of the saved history, checking the numbering of its lines."""
    lines = game.read(HISTORY_FILE).splitlines()
    for n, line in enumerate(lines, 1):
        e2e.check(line[:4] == f"{n:4d}" and line[4] == " ", f"history line {n}: {line!r}")
    return [line[5:7] for line in lines]


def data_lines(game, relative):
    return [line.split(",") for line in game.read(relative).splitlines() if line and not line.startswith("#")]


def check_net(game, cells, what):
    """Every facelet of the net on screen shows the colour of the cube's facelet (at its centre or,
    where the arrow cursor lies over it, near one of its corners)."""
    table = e2e.colours(game.workdir)
    picture = game.grab()
    wrong = []
    for s, (x0, y0) in enumerate(NET_CORNER):
        for i in range(9):
            x, y = x0 + 15 + 33 * (i % 3), y0 + 15 + 33 * (i // 3)
            points = [(x, y)] + [(x + dx, y + dy) for dx in (-9, 9) for dy in (-9, 9)]
            if not any(e2e.near(picture.pixel(px, py), table[cells[9 * s + i]]) for px, py in points):
                wrong.append(f"slot {s} facelet {i} at ({x}, {y}): {picture.pixel(x, y):06X}")
    e2e.check(not wrong, f"{what}: the net differs from the cube: {wrong}")


def colour_in(picture, colour, xs, ys):
    return any(e2e.near(picture.pixel(x, y), colour) for x in xs for y in ys)


def wait_colour(game, x, y, colour, what, present=True):
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(x, y), colour) == present),
              f"{what}: ({x}, {y}) is {game.grab().pixel(x, y):06X}")


def title_cursor_on(picture):
    """The item the title's cursor mark stands at: 0 start, 1 continue, None when not seen."""
    rows = [(0, range(550, 585, 2)), (1, range(600, 635, 2))]
    found = [item for item, ys in rows if colour_in(picture, TITLE_CURSOR, range(364, 400, 2), ys)]
    return found[0] if len(found) == 1 else None


def step_title_and_new_game(game, player):
    game.wait_for_title()
    e2e.check(not os.path.exists(game.file(PLAYER_FILE)), "a fresh copy of the data already holds a save")
    e2e.check(e2e.wait_until(lambda: title_cursor_on(game.grab()) == 0), "the cursor is not at はじめから")
    player.shot("title")
    game.press("a")  # はじめから
    wait_colour(game, 200, 200, BLUE, "no how-to-play box")
    player.shot("how-to-play")
    # A new game starts the progress files again from their initial copies.
    for saved in (PLAYER_FILE, TRIAL_FILE, SPEED_FILE):
        initial = saved.replace(".csv", "_初期.csv")
        e2e.check(data_lines(game, saved) == data_lines(game, initial), f"{saved} after a new game")
    game.press("a")  # close how to play
    wait_colour(game, 200, 200, BLUE, "the how-to-play box stayed", present=False)


def step_free_play(game, player):
    made = []
    for code in FREE_TURNS:
        player.turn(code)
        made.append(code)
    rotation = player.rotate()
    player.undo(rotation)
    before = stamp(game, CUBE_FILE)
    player.menu(FREE_SAVE)
    wait_rewritten(game, CUBE_FILE, before, "free play")
    expected = cube.apply(cube.solved(), made)
    e2e.check(saved_cube(game) == expected, f"saved cube:\n{game.read(CUBE_FILE)}")
    e2e.check(history_codes(game) == made, f"saved history {history_codes(game)}")
    player.shot("free-play")
    check_net(game, expected, "free play")
    return expected, made


def step_macro(game, player, cells, history):
    player.menu(FREE_MAKE_MACRO)
    game.press("a", "a", pause=0.3)  # the proposed start (two operations back), then the end
    time.sleep(0.5)  # the name input is up
    game.type_text("nidan")
    game.press("Return", pause=0.5)
    e2e.check(e2e.wait_until(lambda: os.path.exists(game.file(MACRO_FILE))), "the macro was not saved")
    name, number, codes = game.read(MACRO_FILE).strip().split(",")
    macro = history[-2:]
    e2e.check(name == "nidan" and codes == "".join(macro), f"macro file: {name},{number},{codes}")
    picture = game.file(f"data/マクロ画像/{number}.bmp")
    e2e.check(os.path.exists(picture) and os.path.getsize(picture) > 0, "no macro picture")
    # Making the macro left the cube and the history as they were.
    check_net(game, cells, "after making the macro")

    game.press("x", pause=0.4)  # the macro list, its one macro highlighted
    player.shot("macro")
    shown = game.grab()
    e2e.check(colour_in(shown, HIGHLIGHT, (940,), range(8, 390, 3)), "no highlighted macro in the list")
    game.press("a", pause=0.3)  # the macro's menu
    game.press("a", pause=0.4)  # run at once
    player.replayed(macro)
    cells, history = cube.apply(cells, macro), history + macro
    before = stamp(game, CUBE_FILE)
    player.menu(FREE_SAVE)
    wait_rewritten(game, CUBE_FILE, before, "macro replay")
    e2e.check(saved_cube(game) == cells, f"cube after the replay:\n{game.read(CUBE_FILE)}")
    e2e.check(history_codes(game) == history, f"history after the replay {history_codes(game)}")
    check_net(game, cells, "after the replay")


def one_turn_answer(cells):
    answers = [code for code in cube.CODES if cube.all_faces_uniform(cube.apply(cells, [code]))]
    e2e.check(len(answers) == 1, f"no single answering turn for {cells}: {answers}")
    return answers[0]


def step_trial(game, player):
    """Clears trial level 1; returns whether it unlocked level 2 (only a clear within 10 seconds earns enough)."""
    player.menu(FREE_TRIAL)
    player.enter("trial")
    game.press("a", pause=0.4)  # level 1 starts
    before = stamp(game, CUBE_FILE)
    player.menu(TRIAL_SAVE)
    wait_rewritten(game, CUBE_FILE, before, "trial")
    answer = one_turn_answer(saved_cube(game))
    trial_before = stamp(game, TRIAL_FILE)
    player.turn(answer)
    wait_rewritten(game, TRIAL_FILE, trial_before, "trial clear")
    time.sleep(0.3)
    player.shot("trial-clear")
    shown = game.grab()
    e2e.check(e2e.near(shown.pixel(670, 380), BLUE), "no answer panel beside the clear")
    e2e.check(e2e.near(shown.pixel(470, 380), BLUE), "no clear message")

    record = data_lines(game, TRIAL_FILE)[0]
    seconds = int(record[5])
    earned = factor(TRIAL_FACTOR, seconds)
    level_up = earned >= int(record[2])
    e2e.check(record[0] == "1" and record[1] == str(earned) and record[3] == "1" and record[4] == "1",
              f"trial record {record}")
    info = data_lines(game, PLAYER_FILE)[0]
    e2e.check(info[:3] == ["2" if level_up else "1", str(earned), "1"], f"player info {info}")
    if level_up:
        e2e.check(LEVEL_1_REWARD in game.read(MACRO_FILE), "the reward macro was not added to the macros")
        game.press("a", pause=0.4)  # the reward macro's announcement
        player.shot("trial-reward")
        game.press("a", pause=0.4)  # the level-up screen
        player.shot("level-up")
        shown = game.grab()
        e2e.check(not e2e.near(shown.pixel(670, 380), BLUE), "the answer panel stayed on the level-up screen")
        e2e.check(e2e.near(shown.pixel(470, 380), BLUE), "no level-up message")
    else:
        print(f"note: the trial took {seconds} s, too slow to unlock level 2", flush=True)
    game.press("a", pause=0.4)  # back to the trial start screen
    game.press("c", pause=0.4)  # back to free play
    player.enter("free")
    return level_up


def speed_turns(solver, cells):
    """Turns from the scramble to the first cross the game accepts (a cross on any face ends the run)."""
    turns = solver.solve(cells) or ["６→"]  # never empty: the run is judged after a turn
    for n in range(1, len(turns) + 1):
        if cube.cross_face(cube.apply(cells, turns[:n])) is not None:
            return turns[:n]
    raise e2e.Failure(f"the solver's turns {turns} make no cross")


def step_speed(game, player, solver, macro_held):
    player.menu(FREE_SPEED)
    player.enter("speed")
    time.sleep(0.3)
    player.shot("speed")
    shown = game.grab()
    panel = [shown.pixel(40, 600), shown.pixel(41, 600), shown.pixel(479, 600)]  # frame, inside, frame
    e2e.check([e2e.near(p, c) for p, c in zip(panel, (WHITE, BLACK, WHITE))] == [True] * 3,
              f"no goal panel on the speed start screen: {[f'{p:06X}' for p in panel]}")
    game.press("a", pause=0.4)  # level 1 starts: 25 random quarter turns
    before = stamp(game, CUBE_FILE)
    player.menu(SPEED_SAVE)
    wait_rewritten(game, CUBE_FILE, before, "speed")
    scrambled = saved_cube(game)
    e2e.check(history_codes(game) == [], "the speed run did not start with an empty history")
    turns = speed_turns(solver, scrambled)
    speed_before = stamp(game, SPEED_FILE)
    for code in turns:
        player.turn(code)
    wait_rewritten(game, SPEED_FILE, speed_before, f"speed clear after {turns}")
    time.sleep(0.3)
    player.shot("speed-clear")
    e2e.check(e2e.near(game.grab().pixel(470, 380), BLUE), "no clear message")

    record = data_lines(game, SPEED_FILE)[0]
    seconds = int(record[5])
    earned = factor(SPEED_FACTOR, seconds)
    level_up = earned >= int(record[2])
    e2e.check(record[0] == "1" and record[1] == str(earned) and record[3] == "1" and record[4] == str(len(turns))
              and record[7] == "1", f"speed record {record} after {len(turns)} turns in {seconds} s")
    info = data_lines(game, PLAYER_FILE)[0]
    fast = seconds <= 30
    e2e.check(info[3:6] == ["2" if level_up else "1", str(earned), "1"], f"player info {info}")
    e2e.check((str(SPEED_LEVEL_1_TITLE) in info[6:]) == fast, f"titles {info[6:]} after {seconds} s")
    if not fast:
        print(f"note: the speed run took {seconds} s, too slow for its title and level", flush=True)
    announcements = int(fast) + int(level_up) + int(level_up and not macro_held)
    game.press(*["a"] * (announcements + 1), pause=0.4)  # each announcement, then back to the start screen
    game.press("c", pause=0.4)  # back to free play
    player.enter("free")
    return cube.apply(scrambled, turns), turns


def step_save_quit_continue(game, player, cells, history, before_close):
    before = stamp(game, CUBE_FILE)
    player.menu(FREE_SAVE)
    wait_rewritten(game, CUBE_FILE, before, "final save")
    e2e.check(saved_cube(game) == cells, f"final cube:\n{game.read(CUBE_FILE)}")
    e2e.check(history_codes(game) == history, f"final history {history_codes(game)}")
    saved = {relative: game.read(relative) for relative in SAVE_FILES}
    macro_names = [line.split(",")[0] for line in saved[MACRO_FILE].splitlines()]
    e2e.check("nidan" in macro_names, f"macros {macro_names}")

    before_close(game)
    game.restart()  # closing the window ends the game cleanly
    game.wait_for_title()
    e2e.check(e2e.wait_until(lambda: title_cursor_on(game.grab()) == 1), "the cursor is not at つづきから")
    player.shot("title-continue")
    game.press("a", pause=0.5)  # つづきから
    player.start_play()
    player.menu(FREE_LOAD)
    time.sleep(0.4)
    check_net(game, cells, "the loaded cube")
    player.menu(FREE_PLAYER_INFO)
    time.sleep(0.3)
    player.shot("player-info")
    wait_colour(game, 470, 380, BLUE, "no player info panel")
    game.press("c", pause=0.3)
    before_close(game)
    game.close_window()
    status = game.wait_exit(10)
    e2e.check(status == 0, f"exit {status}: {game.stderr_text()}")
    changed = [relative for relative in SAVE_FILES if game.read(relative) != saved[relative]]
    e2e.check(not changed, f"continuing and loading changed {changed}")


def play(before_close=lambda game: None, recordings=None):
    """The whole playthrough; before_close(game) runs just before each closing of the window.
    With recordings (two file names) each run of the game records into one of them. Returns the
    files the game left under data/ and バンドルソフト/."""
    solver = cube.CrossSolver()  # its tables are built before the clock of a run starts
    record = (lambda run: ["--record", recordings[run]]) if recordings else (lambda run: [])
    with e2e.GameSession(ARGS, game_args=record(0)) as game:
        player = Player(game, {"title", "free-play", "macro", "trial-clear", "level-up", "speed"})
        step_title_and_new_game(game, player)
        cells, history = step_free_play(game, player)
        step_macro(game, player, cells, history)
        macro_held = step_trial(game, player)
        cells, history = step_speed(game, player, solver, macro_held)
        game.game_args = record(1)  # for the restart
        step_save_quit_continue(game, player, cells, history, before_close)
        return e2e.left_files(game.workdir, ARGS.source)


def keep_recordings(recordings, left):
    """The recordings and the files they leave, in the folder --record-into names."""
    folder = ARGS.record_into
    shutil.rmtree(os.path.join(folder, "saves"), ignore_errors=True)
    os.makedirs(folder, exist_ok=True)
    for recording in recordings:
        shutil.copyfile(recording, os.path.join(folder, os.path.basename(recording)))
    for relative, data in left.items():
        path = os.path.join(folder, "saves", relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def test_playthrough():
    folder = tempfile.mkdtemp(prefix="solarit-recordings-")
    try:
        recordings = [os.path.join(folder, f"playthrough-{run}.txt") for run in (1, 2)]
        left = play(recordings=recordings)
        took = e2e.check_replay_leaves(ARGS.game, ARGS.source, recordings, left)
        print(f"replayed headless in {took:.1f} s", flush=True)
        if ARGS.record_into:
            keep_recordings(recordings, left)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    e2e.run_tests([test_playthrough])
