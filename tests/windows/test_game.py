"""The Windows game as a player gets it: the zip, unpacked into a fresh folder
and started under Wine on a virtual display.

- The zip holds the game, its shipped files as the Linux build ships them,
  the fallback font, the catalogues, the README and the licences, with names
  Windows' own unpacker reads.
- A first start on a Windows the partner offer lists shows the offer; Cancel
  is recorded. Then a window titled ソラリット shows the title, keys turn the
  cube on screen, the menu's save writes the cube and the history beside
  solarit.exe in Shift-JIS, and closing the window ends the game with status 0.
- The Linux game, started on a copy of that folder, loads those files and
  shows the same cube, and saving them again leaves the same bytes.
- With no locale variable, Windows' display language chooses: English under
  Wine's default (en-US); --lang ja stands over it.
- A window size from the settings that the desktop cannot hold gives way to
  the largest that it can, the whole window on the screen.
- Enter and Esc answer the title: Enter chooses, and in the question before
  a new game replaces a save, Esc declines and Enter agrees.

With --screenshots DIR the window pictures are kept in DIR (the README shows
them). The start-up time (start to the first window, and to the first
picture in it) is printed."""
import os
import shutil
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_support as wine  # noqa: E402
from wine_support import e2e  # noqa: E402

ARGS = wine.parse_args()

CUBE_FILE = "data/キューブの状態.csv"
HISTORY_FILE = "data/操作履歴.csv"
SAVE, LOAD = 1, 2  # the free-play menu's commands, by their numbers in the menu file
OFFER_BACKGROUND = 0x101830
# (screen, window size in the settings, the window's inside it gets): Xvfb's
# whole screen is the usable desktop; evilwm draws no borders, Windows' frame
# still counts.
WINDOW_FITS = [((1280, 1024), "2", (960, 720)), ((1600, 1200), "2", (1440, 1080))]
QUESTION_BOX = (640, 290)  # inside the title's question box, clear of its text
# Places on the net and view 1 with the colour ids they show after those turns.
NET_POINTS = {(185, 285): 1, (185, 318): 5, (291, 318): 1, (397, 351): 2, (617, 451): 1, (584, 474): 5}


def shot(game, name):
    if ARGS.screenshots:
        os.makedirs(ARGS.screenshots, exist_ok=True)
        game.window_picture(os.path.join(ARGS.screenshots, f"{name}.png"))


def shipped_files(source):
    """The files the Linux build installs (cmake/InstallData.cmake leaves a player's out)."""
    ignored = os.path.join(source, ".gitignore")
    player = [line.strip().lstrip("/") for line in open(ignored, encoding="utf-8")
              if line.strip().startswith(("/data/", "/バンドルソフト/"))]
    shipped = {}
    for folder in ("data", "バンドルソフト"):
        for dirpath, _, names in os.walk(os.path.join(source, folder)):
            for name in names:
                relative = os.path.relpath(os.path.join(dirpath, name), source)
                if name.endswith(".tmp") or any(
                        relative == p or (p.endswith("*.bmp") and relative.startswith(p[:-5]) and name.endswith(".bmp"))
                        or (p.endswith(".*") and relative.startswith(p[:-1])) for p in player):
                    continue
                with open(os.path.join(dirpath, name), "rb") as f:
                    shipped[relative] = f.read()
    return shipped


def test_the_zip_holds_the_game_and_everything_it_needs():
    with zipfile.ZipFile(ARGS.zip) as archive:
        entries = {info.filename: info for info in archive.infolist()}
        top = next(iter(entries)).split("/")[0]
        e2e.check(top == os.path.basename(ARGS.zip)[:-4], f"the zip's folder is {top}")
        names = {name[len(top) + 1:] for name in entries if not name.endswith("/")}
        for needed in ("solarit.exe", "fonts/ipag.ttf", "locale/en/LC_MESSAGES/solarit.po", "README.txt",
                       "licences/SDL2.txt", "licences/SDL2_ttf.txt", "licences/SDL2_image.txt",
                       "licences/SDL2_mixer.txt", "licences/FreeType.txt", "licences/tinygettext.txt",
                       "licences/IPAfont.txt", "licences/mingw-w64-runtime.txt"):
            e2e.check(needed in names, f"the zip lacks {needed}")
        dlls = [name for name in names if name.lower().endswith(".dll")]
        e2e.check(not dlls, f"DLLs beside the game: {dlls}")
        shipped = shipped_files(ARGS.source)
        packed = {name: archive.read(f"{top}/{name}") for name in names
                  if name.startswith(("data/", "バンドルソフト/"))}
        e2e.check(sorted(packed) == sorted(shipped),
                  f"data/ and バンドルソフト/ differ from the shipped files: {sorted(set(packed) ^ set(shipped))}")
        differing = [name for name in shipped if packed[name] != shipped[name]]
        e2e.check(not differing, f"changed in the zip: {differing}")
        unflagged = [name for name, info in entries.items() if not name.isascii() and not info.flag_bits & 0x800]
        e2e.check(not unflagged, f"names without the UTF-8 flag: {unflagged[:3]}")
        readme = archive.read(f"{top}/README.txt")
        e2e.check(readme.startswith(b"\xef\xbb\xbf") and b"\r\n" in readme, "README.txt is not UTF-8 with CR LF")
        for text in ("ソラリット", "Solarit", "%LOCALAPPDATA%"):
            e2e.check(text in readme.decode("utf-8-sig"), f"README.txt does not mention {text}")
    print(f"zip: {os.path.getsize(ARGS.zip) / 2**20:.1f} MiB, {len(names)} files", flush=True)


def wait_for_offer(game):
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(20, 20), OFFER_BACKGROUND), 60),
              f"no partner offer on the screen: {game.grab().pixel(20, 20):06X}")


def play_and_save(game):
    """From the title: a new game, turns and an undo, the save; the cube's colours on screen."""
    table = e2e.colours(game.workdir)
    game.wait_for_title(60)
    shot(game, "windows-title")
    game.press("a", pause=0.5)  # new game
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), 0x0000FF), 20), "no how-to-play box")
    game.press("a", pause=0.5)
    e2e.check(e2e.wait_until(lambda: not e2e.near(game.grab().pixel(200, 200), 0x0000FF)), "the box stayed open")
    before = game.grab().pixel(185, 318)
    for key in ("Right", "Down", "Right", "a", "z"):  # ７→, arrow to ３→, ３→, Ａ→, undo
        game.press(key, pause=0.3)
    e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(185, 318), table[5])),
              f"the turn did not show: {before:06X} stayed")
    picture = game.grab()
    for (x, y), colour in NET_POINTS.items():
        e2e.check(e2e.near(picture.pixel(x, y), table[colour]), f"({x}, {y}) shows {picture.pixel(x, y):06X}")
    shot(game, "windows-free-play")
    e2e.choose(game, SAVE)
    e2e.check(e2e.wait_until(lambda: os.path.exists(game.file(HISTORY_FILE))), "nothing was saved")
    time.sleep(0.5)
    return picture


def test_a_fresh_folder_plays_saves_and_closes():
    with wine.Prefix() as prefix:
        prefix.set_windows_version("win10")
        with wine.WineGame(ARGS, prefix) as game:
            title = game.window_name()
            e2e.check(title == e2e.GAME_TITLE, f"window titled {title!r}")
            wait_for_offer(game)
            drawn = time.monotonic() - game.started
            print(f"start-up under Wine: window after {game.window_found:.1f} s, first picture after {drawn:.1f} s",
                  flush=True)
            shot(game, "windows-offer")
            game.click(*wine.CANCEL_BUTTON)
            picture = play_and_save(game)
            cube = e2e.read_text(game.file(CUBE_FILE))
            e2e.check(cube == e2e.CUBE_AFTER_7_AND_3, f"saved cube:\n{cube}")
            codes = [line[5:7] for line in e2e.read_text(game.file(HISTORY_FILE)).splitlines()]
            e2e.check(codes == ["７→", "３→"], f"saved history {codes}")
            result = e2e.read_text(game.file(wine.RESULT_FILE))
            e2e.check(result == "対応OSです（Windows 10/Windows 11）\nインストールを止めました\n", f"offer: {result!r}")
            game.close_window()
            status = game.wait_exit(30)
            e2e.check(status == 0, f"exit {status}: {game.stderr_text()}")
            saved = {relative: open(game.file(relative), "rb").read() for relative in (CUBE_FILE, HISTORY_FILE)}
            linux_reads_the_save(game.workdir, saved, picture)


def linux_reads_the_save(windows_folder, saved, windows_picture):
    folder = os.path.join(os.path.dirname(windows_folder), "linux")
    for part in ("data", "バンドルソフト"):
        shutil.copytree(os.path.join(windows_folder, part), os.path.join(folder, part))
    args = e2e.parse_args(["--game", ARGS.linux_game, "--source", ARGS.source])
    with e2e.GameSession(args, folder=folder) as game:
        game.wait_for_title()
        game.press("a", pause=0.5)  # continue: the cursor starts there when a save exists
        e2e.choose(game, LOAD)
        time.sleep(0.5)
        picture = game.grab()
        for x, y in NET_POINTS:
            e2e.check(e2e.near(picture.pixel(x, y), windows_picture.pixel(x, y)),
                      f"Linux shows {picture.pixel(x, y):06X} at ({x}, {y}), Windows showed "
                      f"{windows_picture.pixel(x, y):06X}")
        for relative in saved:
            os.remove(game.file(relative))
        e2e.choose(game, SAVE)
        e2e.check(e2e.wait_until(lambda: all(os.path.exists(game.file(r)) for r in saved)), "Linux saved nothing")
        time.sleep(0.5)
        for relative, data in saved.items():
            e2e.check(open(game.file(relative), "rb").read() == data, f"Linux saved {relative} otherwise")
        game.close_window()
        e2e.check(game.wait_exit(10) == 0, f"Linux exit: {game.stderr_text()}")


def test_the_display_language_chooses_english_and_the_command_line_stands_over_it():
    # No locale variable reaches the game; Wine then shows an English desktop
    # (en-US), and reads this machine's file names as UTF-8 by LC_CTYPE.
    locale = {"LANG": None, "LC_ALL": None, "LC_MESSAGES": None, "LANGUAGE": None, "LC_CTYPE": "C.UTF-8"}
    with wine.Prefix() as prefix:
        prefix.set_windows_version("winxp64")  # no offer
        with wine.WineGame(ARGS, prefix, env=locale, title="Solarit") as game:
            game.wait_for_title(60)
            shot(game, "windows-english-title")
            game.close_window()
            e2e.check(game.wait_exit(30) == 0, f"exit: {game.stderr_text()}")
            game.game_args = ["--lang", "ja"]
            game.start()
            game.window = game.find_window(title=e2e.GAME_TITLE)
            game.wait_for_title(60)
            game.close_window()
            e2e.check(game.wait_exit(30) == 0, f"exit: {game.stderr_text()}")


def test_a_window_size_too_large_for_the_desktop_gives_way():
    for screen, setting, inside in WINDOW_FITS:
        # A prefix each: Wine keeps the desktop size of the first display it met.
        with wine.Prefix() as prefix:
            prefix.set_windows_version("winxp64")  # no offer
            folder = wine.unpack(ARGS.zip)
            with open(os.path.join(folder, "data", "設定.ini"), "wb") as settings:
                settings.write(f"ウインドウの大きさ={setting}\r\n".encode("cp932"))
            try:
                with wine.WineGame(ARGS, prefix, folder=folder, screen=screen) as game:
                    e2e.check(e2e.wait_until(lambda: game.window_size() == inside, 20),
                              f"on {screen}: window {game.window_size()}, not {inside}")
                    x, y = on_screen(game)
                    e2e.check(0 <= x and 0 <= y and x + inside[0] <= screen[0] and y + inside[1] <= screen[1],
                              f"on {screen}: the window at ({x}, {y}) leaves the screen")
                    game.close_window()
                    e2e.check(game.wait_exit(30) == 0, f"exit: {game.stderr_text()}")
            finally:
                if not ARGS.keep:
                    shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


def on_screen(game):
    """The window's top-left corner on the screen."""
    root = game.x().screen().root
    corner = root.translate_coords(game.window, 0, 0)
    return corner.x, corner.y


def question_shown(game):
    return e2e.near(game.grab().pixel(*QUESTION_BOX), 0x0000FF)


def test_enter_and_escape_answer_the_title_and_its_question():
    with wine.Prefix() as prefix:
        prefix.set_windows_version("winxp64")  # no offer
        folder = wine.unpack(ARGS.zip)
        shutil.copyfile(os.path.join(folder, "data", "プレイヤー情報_初期.csv"),
                        os.path.join(folder, "data", "プレイヤー情報.csv"))  # a save: the title asks first
        try:
            with wine.WineGame(ARGS, prefix, folder=folder) as game:
                game.wait_for_title(60)
                game.press("Up", "Return", pause=0.5)  # from continue to a new game, chosen
                e2e.check(e2e.wait_until(lambda: question_shown(game)), "Enter asked nothing")
                game.press("Escape", pause=0.5)
                e2e.check(e2e.wait_until(lambda: not question_shown(game)), "Esc left the question open")
                time.sleep(0.5)
                e2e.check(not e2e.near(game.grab().pixel(200, 200), 0x0000FF), "Esc started a new game")
                game.press("Return", pause=0.5)
                e2e.check(e2e.wait_until(lambda: question_shown(game)), "Enter did not ask again")
                game.press("Return", pause=0.5)
                e2e.check(e2e.wait_until(lambda: e2e.near(game.grab().pixel(200, 200), 0x0000FF), 20),
                          "Enter did not start a new game (no how-to-play box)")
                game.close_window()
                e2e.check(game.wait_exit(30) == 0, f"exit: {game.stderr_text()}")
        finally:
            if not ARGS.keep:
                shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


if __name__ == "__main__":
    e2e.run_tests([test_the_zip_holds_the_game_and_everything_it_needs, test_a_fresh_folder_plays_saves_and_closes,
                   test_the_display_language_chooses_english_and_the_command_line_stands_over_it,
                   test_a_window_size_too_large_for_the_desktop_gives_way,
                   test_enter_and_escape_answer_the_title_and_its_question])
