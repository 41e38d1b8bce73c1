"""The game in English, then in Japanese, on the same saves.

With LANG=en_US.UTF-8 (no locale needs to be generated: the game reads the
language from the environment as gettext does) the window is titled
"Solarit", the title screen writes the name beside the logo, and the menus
are English: a new game, the command menu, trial level 1 solved and cleared,
a save. The game is then started again with LANG=ja_JP.UTF-8 in the same
folder: it is in Japanese, offers to continue, and continues the English
game's saves, which load and save again unchanged. The command line's
--lang stands over the locale.

With --screenshots DIR the English and Japanese pictures are kept there
(the README shows them)."""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402
from cube_model import keys_to_turn  # noqa: E402
from test_trial import answer_for, save_and_read_cube  # noqa: E402

ARGS = e2e.parse_args()

CUBE_FILE = "data/キューブの状態.csv"
HISTORY_FILE = "data/操作履歴.csv"
PLAYER_FILE = "data/プレイヤー情報.csv"
TRIAL_FILE = "data/トライアルモード情報リスト.csv"
MACRO_FILE = "data/操作マクロ.csv"
SAVES = (CUBE_FILE, HISTORY_FILE, PLAYER_FILE, TRIAL_FILE)

BLUE = 0x0000FF
MENU = e2e.MENU
SAVE, LOAD, TRIAL = 1, 2, 7  # the commands' numbers in the menu file
GLOSS = (660, 295, 960, 360)  # where an English title writes the name and the line under the logo


def shot(game, name):
    path = game.window_picture(os.path.join(game.workdir, f"{name}.png"))
    if ARGS.screenshots:
        os.makedirs(ARGS.screenshots, exist_ok=True)
        shutil.copyfile(path, os.path.join(ARGS.screenshots, f"{name}.png"))
    return path


def region(picture, box):
    x1, y1, x2, y2 = box
    return [picture.pixel(x, y) for y in range(y1, y2, 2) for x in range(x1, x2, 2)]


def white_pixels(picture, box):
    return sum(1 for p in region(picture, box) if e2e.near(p, 0xFFFFFF, 24))


def clear_trial_level_1(game):
    game.press(*["Down"] * e2e.menu_commands(game).index(TRIAL), "a")  # on from the menu opened on its first command
    game.press("a", pause=0.4)  # level 1 starts
    answer = answer_for(save_and_read_cube(game))
    game.press(*keys_to_turn(2, answer))
    time.sleep(0.5)
    shot(game, "english-trial-clear")
    game.press("a", pause=0.4)  # on to the award macro
    shot(game, "english-award")
    game.press("a", "a", pause=0.4)  # the player's level-up, then the trial start screen
    level1 = e2e.read_text(game.file(TRIAL_FILE)).splitlines()[1].split(",")
    e2e.check(level1[0] == "1" and level1[3] == "1", f"trial record {level1}")
    game.press("c", pause=0.4)  # back to free play
    e2e.check(e2e.wait_until(lambda: not e2e.near(game.grab().pixel(200, 200), BLUE)), "still on the start screen")


def save(game):
    before = os.stat(game.file(CUBE_FILE)).st_mtime_ns
    e2e.choose(game, SAVE)
    e2e.check(e2e.wait_until(lambda: os.stat(game.file(CUBE_FILE)).st_mtime_ns != before), "nothing was saved")
    time.sleep(0.3)
    return {relative: e2e.read_text(game.file(relative)) for relative in SAVES}


def test_english_game_continues_in_japanese():
    with e2e.GameSession(ARGS, env={"LANG": "en_US.UTF-8"}) as game:
        e2e.check(game.window_name() == "Solarit", f"window titled {game.window_name()!r}")
        game.wait_for_title()
        time.sleep(0.3)
        shot(game, "english-title")
        english_gloss = white_pixels(game.grab(), GLOSS)
        game.press("a")  # new game
        e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), BLUE)), "no how-to-play box")
        shot(game, "english-how-to-play")
        game.press("a", pause=0.4)
        e2e.check(e2e.open_menu(game) == e2e.menu_commands(game).index(SAVE), "the menu opens elsewhere than on save")
        shot(game, "english-menu")
        english_menu = region(game.grab(), MENU)
        clear_trial_level_1(game)
        saved = save(game)
        player = saved[PLAYER_FILE].splitlines()[1].split(",")
        e2e.check(player[0] == "2", f"player info after the clear {player}")
        if os.path.exists(game.file(MACRO_FILE)):
            macros = e2e.read_text(game.file(MACRO_FILE))
            e2e.check("LBL" not in macros or "揃える" in macros, f"macro names were translated:\n{macros}")

        game.extra_env = {"LANG": "ja_JP.UTF-8"}
        game.restart()
        e2e.check(game.window_name() == e2e.GAME_TITLE, f"window titled {game.window_name()!r}")
        game.wait_for_title()
        time.sleep(0.3)
        shot(game, "japanese-title")
        japanese_gloss = white_pixels(game.grab(), GLOSS)
        e2e.check(english_gloss > japanese_gloss + 50,
                  f"the English title writes no name beside the logo ({english_gloss} white pixels, "
                  f"{japanese_gloss} in Japanese)")
        game.press("a", pause=0.5)  # continue: the cursor starts there when a save exists
        e2e.open_menu(game)
        shot(game, "japanese-menu")
        japanese_menu = region(game.grab(), MENU)
        changed = sum(1 for a, b in zip(english_menu, japanese_menu) if not e2e.near(a, b))
        e2e.check(changed > 500, f"the Japanese menu looks like the English one ({changed} pixels differ)")
        game.press("c", pause=0.4)  # the menu closed again
        e2e.choose(game, LOAD)  # the English game's save
        e2e.check(save(game) == saved, "continuing the English game's saves changed them")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


def test_the_command_line_chooses_over_the_locale():
    """--lang stands over the locale: English under a Japanese one, Japanese under an English one."""
    with e2e.GameSession(ARGS, env={"LANG": "ja_JP.UTF-8"}, game_args=["--lang", "en"]) as game:
        e2e.check(game.window_name() == "Solarit", f"with --lang en: window titled {game.window_name()!r}")
        game.wait_for_title()
        e2e.check(white_pixels(game.grab(), GLOSS) > 50, "with --lang en: no name beside the logo")
        game.game_args = ["--lang", "ja"]
        game.extra_env = {"LANG": "en_US.UTF-8"}
        game.restart()
        e2e.check(game.window_name() == e2e.GAME_TITLE, f"with --lang ja: window titled {game.window_name()!r}")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"exit: {game.stderr_text()}")


if __name__ == "__main__":
    e2e.run_tests([test_english_game_continues_in_japanese, test_the_command_line_chooses_over_the_locale])
