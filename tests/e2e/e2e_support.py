"""Shared helpers of the end-to-end tests: the real game under Xvfb.

A test script does

    import e2e_support as e2e
    args = e2e.parse_args()
    with e2e.GameSession(args) as game:
        window = game.window
        game.key("Down")
        game.press("Right", "a")        # each key held for a few frames
        game.screenshot("after.png")
        picture = game.grab()           # pixels of the game's window
        assert picture.pixel(10, 20) == 0xFFFFFF
        game.close_window()
        assert game.wait_exit(10) == 0

The game runs in a temporary copy of the repository's data/ (and
バンドルソフト/), on a display of its own, so tests never touch the work tree
and can run beside other X servers.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

# python3-xlib is a Debian package; a python3 from elsewhere on the PATH may
# not see it, so run under the system's python3 instead.
try:
    import Xlib  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

from Xlib import X, display as xdisplay, protocol  # noqa: E402

GAME_TITLE = "ソラリット"
WIDTH, HEIGHT = 960, 720

# Written when the shipped data has no font list yet.
FALLBACK_FONT_LIST = (
    "# 識別名,フォント名,サイズ,太さ,描画タイプ\n"
    "メニュー,IPAゴシック,20,4,ANTIALIASING_EDGE_4X4\n"
    "タイトル,IPAゴシック,32,6,ANTIALIASING_EDGE_8X8\n"
    "バンドルラベル,IPAゴシック,24,5,ANTIALIASING_EDGE_4X4\n"
    "バンドル本文,IPAゴシック,16,3,ANTIALIASING_4X4\n"
    "バンドルボタン,IPAゴシック,18,4,ANTIALIASING_4X4\n"
)


class Failure(Exception):
    pass


def parse_args(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, help="path of the built game")
    parser.add_argument("--source", required=True, help="repository root (holds data/)")
    parser.add_argument("--keep", action="store_true", help="keep the working directory")
    parser.add_argument("--screenshots", metavar="DIR", help="keep the window pictures taken in DIR")
    parser.add_argument("--record-into", metavar="DIR",
                        help="keep the session recordings made and the save files they leave in DIR")
    return parser.parse_args(argv)


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(condition, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def near(a, b, tolerance=10):
    """Equal after the 16-bit screen's rounding."""
    return all(abs(((a >> s) & 0xFF) - ((b >> s) & 0xFF)) <= tolerance for s in (16, 8, 0))


def read_text(path):
    """A game file's text (Shift-JIS on disk)."""
    with open(path, "rb") as f:
        return f.read().decode("cp932")


def colours(workdir):
    """Colour id -> 0xRRGGBB from the game's own colour table."""
    table = {}
    for line in read_text(os.path.join(workdir, "data", "色情報.csv")).splitlines():
        if not line or line.startswith("#"):
            continue
        cells = line.split(",")
        table[int(cells[0])] = int(cells[1].replace("0x", ""), 16)
    return table


# The free-play command menu: 28 pixels a row while its commands fit; the
# selected one is drawn blue.
MENU = (484, 10, 684, 374)
MENU_BLUE = 0x0000FF


def menu_commands(game):
    """The free-play menu's command numbers, top to bottom, as the game's menu file has them."""
    lines = [line for line in read_text(game.file("data/操作3コマンド.ini")).splitlines()
             if line.startswith("CMD_001=")]
    return [int(line.split("=", 1)[1].split(",", 1)[0]) for line in lines]


def highlighted_row(game, picture):
    """The row of the free-play menu drawn selected (blue), or None while no menu shows."""
    # At most 16 rows show (a longer menu scrolls); they are 28 pixels unless they would reach below
    # y 431: then just low enough to fit.
    count = min(len(menu_commands(game)), 16)
    height = 28 if MENU[1] + 28 * count <= 431 else (431 - MENU[1]) // count
    rows = [row for row in range(count) if near(picture.pixel(488, MENU[1] + height // 2 + height * row), MENU_BLUE)]
    return rows[0] if len(rows) == 1 else None


def open_menu(game):
    """Opens the free-play menu; the row it opens on (it remembers the last command chosen)."""
    game.press("c", pause=0.4)
    check(wait_until(lambda: highlighted_row(game, game.grab()) is not None), "no command menu")
    time.sleep(0.2)
    return highlighted_row(game, game.grab())


def choose(game, command):
    """Runs the free-play menu's command of this number (the highlight wraps around)."""
    commands = menu_commands(game)
    row = open_menu(game)
    game.press(*["Down"] * ((commands.index(command) - row) % len(commands)), "a", pause=0.4)


def run_tests(tests):
    """Runs test functions in order, prints a closing count, exits non-zero on a failure."""
    passed = failed = 0
    for test in tests:
        try:
            test()
            passed += 1
            print(f"PASS {test.__name__}", flush=True)
        except Exception as error:  # a failed check or a broken session alike
            failed += 1
            print(f"FAIL {test.__name__}: {error}", flush=True)
    print(f"{passed} passed, {failed} failed", flush=True)
    sys.exit(1 if failed else 0)


# The cube after "７→" and "３→" on a solved cube (slots 0..5 = ids 1, 4, 2, 3, 5, 6).
CUBE_AFTER_7_AND_3 = (
    "1,1,1,5,5,5,5,5,5\n"
    "4,4,4,4,4,4,4,4,4\n"
    "2,2,2,1,1,1,1,1,1\n"
    "3,3,3,3,3,3,3,3,3\n"
    "5,5,5,6,6,6,6,6,6\n"
    "6,6,6,2,2,2,2,2,2\n"
)


def prepare_workdir(source):
    """A temporary working directory holding a copy of the shipped data."""
    workdir = tempfile.mkdtemp(prefix="solarit-e2e-")
    for folder in ("data", "バンドルソフト"):
        origin = os.path.join(source, folder)
        if os.path.isdir(origin):
            # Never a player's settings from the work tree: the defaults are what tests expect.
            shutil.copytree(origin, os.path.join(workdir, folder), ignore=shutil.ignore_patterns("設定.ini"))
    os.makedirs(os.path.join(workdir, "data"), exist_ok=True)
    font_list = os.path.join(workdir, "data", "フォントリスト.csv")
    if not os.path.exists(font_list):
        with open(font_list, "wb") as f:
            f.write(FALLBACK_FONT_LIST.encode("cp932"))
    return workdir


LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def neutral_locale(environment):
    """The environment with a locale that shows the game in Japanese whatever the
    tester's own is; a test that wants a language sets the variables itself."""
    env = {k: v for k, v in environment.items() if k not in LOCALE_VARIABLES}
    env["LANG"] = "C.UTF-8"
    return env


def left_files(workdir, source):
    """The files a session left under data/ and バンドルソフト/: {relative path: bytes} of those that
    differ from (or are not among) the shipped ones."""
    left = {}
    for folder in ("data", "バンドルソフト"):
        for dirpath, _, names in os.walk(os.path.join(workdir, folder)):
            for name in names:
                path = os.path.join(dirpath, name)
                relative = os.path.relpath(path, workdir)
                with open(path, "rb") as f:
                    data = f.read()
                shipped = os.path.join(source, relative)
                if os.path.isfile(shipped):
                    with open(shipped, "rb") as f:
                        if f.read() == data:
                            continue
                left[relative] = data
    return left


def replay_headless(game, source, recordings, timeout=300):
    """Replays the recordings one after the other, headless, in a fresh copy of the shipped data
    (named with --data: the game is started elsewhere). Returns the working directory and the
    seconds each replay took; a replay that does not end with status 0 fails."""
    workdir = prepare_workdir(source)
    took = []
    for recording in recordings:
        started = time.monotonic()
        # --verbose: a failure shows the game's reports.
        result = subprocess.run([os.path.abspath(game), "--verbose", "--data", workdir, "--replay",
                                 os.path.abspath(recording), "--headless"], cwd=tempfile.gettempdir(),
                                capture_output=True, timeout=timeout)
        took.append(time.monotonic() - started)
        if result.returncode != 0:
            shutil.rmtree(workdir, ignore_errors=True)
            raise Failure(f"replaying {recording} ended with {result.returncode}: "
                          f"{result.stderr.decode('utf-8', 'replace')[-2000:]}")
    return workdir, took


def check_replay_leaves(game, source, recordings, expected):
    """Replays the recordings headless in a fresh copy of the data and checks that they leave the
    files expected ({relative path: bytes}), byte for byte; the seconds the replays took."""
    workdir, took = replay_headless(game, source, recordings)
    try:
        left = left_files(workdir, source)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    check(sorted(left) == sorted(expected), f"the replay left {sorted(left)}, not {sorted(expected)}")
    differing = [relative for relative in expected if left[relative] != expected[relative]]
    check(not differing, f"the replay left other contents in {differing}")
    return sum(took)


class VirtualDisplay:
    """An Xvfb server on the first free display number (Xvfb picks it)."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.stop()
            raise Failure("Xvfb did not start")
        self.name = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Picture:
    """Pixels of a window, read as 0xRRGGBB."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 4  # ZPixmap at depth 24: B, G, R, unused
        return self.data[i + 2] << 16 | self.data[i + 1] << 8 | self.data[i]


class GameSession:
    """Xvfb, a working directory with the data, the running game and its window."""

    def __init__(self, args, env=None, find_window=True, game_args=(), screen=(1280, 1024), window_manager=False,
                 folder=None):
        self.args = args
        self.own_folder = folder  # a working directory of the test's own: used as it is and kept
        self.screen = screen
        self.window_manager = window_manager  # full screen needs one that keeps EWMH
        self.wm = None
        self.extra_env = env or {}
        self.find = find_window
        self.game_args = list(game_args)  # the game's command line; may change before a restart
        self.display = None
        self.process = None
        self.window = None
        self.workdir = None
        self.started = None
        self._x = None

    def __enter__(self):
        try:
            self.workdir = self.own_folder or self.make_workdir()
            self.display = VirtualDisplay(*self.screen)
            if self.window_manager:
                self.start_window_manager()
            self.start()
            if self.find:
                self.window = self.find_window()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait()
        if self._x:
            self._x.close()
        if self.display:
            self.display.stop()
        if self.workdir and not self.own_folder and not getattr(self.args, "keep", False):
            self.remove_workdir()
        return False

    def make_workdir(self):
        """A fresh working directory with the shipped data, removed on exit."""
        return prepare_workdir(self.args.source)

    def remove_workdir(self):
        shutil.rmtree(self.workdir, ignore_errors=True)

    def start_window_manager(self):
        """evilwm, borderless; its title font is one every X server has."""
        check(shutil.which("evilwm") is not None, "evilwm is missing (scripts/setup.sh installs it)")
        self.wm = subprocess.Popen(["evilwm", "--bw", "0", "--fn", "fixed"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.3)
        check(self.wm.poll() is None, "evilwm did not start")

    # ---- the game ----------------------------------------------------------
    def env(self):
        env = neutral_locale(os.environ)
        env["DISPLAY"] = self.display.name
        env.setdefault("SDL_AUDIODRIVER", "dummy")  # no sound device on a test machine
        env.update(self.extra_env)
        return env

    def start(self):
        self.stderr_path = os.path.join(self.workdir, "game-stderr.txt")
        self.started = time.monotonic()
        with open(self.stderr_path, "wb") as err:
            # --verbose: the game's reports reach stderr_text, for the failure messages.
            self.process = subprocess.Popen([os.path.abspath(self.args.game), "--verbose", *self.game_args],
                                            cwd=self.workdir, env=self.env(), stdout=subprocess.DEVNULL, stderr=err)

    def stderr_text(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def wait_exit(self, timeout):
        """The exit status, or None when the game is still running after timeout seconds."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def file(self, relative):
        return os.path.join(self.workdir, relative)

    def read(self, relative):
        return read_text(self.file(relative))

    def restart(self):
        """Closes the window, checks a clean exit and starts the game again in the same folder."""
        self.close_window()
        status = self.wait_exit(10)
        check(status == 0, f"exit {status}: {self.stderr_text()}")
        self.start()
        self.window = self.find_window()

    def wait_for_title(self, timeout=20):
        """Waits for the title screen: the front face's colour shows through the background picture."""
        front = colours(self.workdir)[1]
        check(wait_until(lambda: near(self.grab().pixel(185, 285), front), timeout), "no title screen")

    # ---- X ----------------------------------------------------------------
    def xdotool(self, *arguments, timeout=30):
        result = subprocess.run(["xdotool", *map(str, arguments)], env=self.env(), capture_output=True,
                                timeout=timeout)
        if result.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, arguments))}: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode("utf-8", "replace")

    def x(self):
        if self._x is None:
            self._x = xdisplay.Display(self.display.name)
        return self._x

    def find_window(self, timeout=30):
        """The game's window, found by its process id (a Japanese name cannot be searched)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure(f"the game ended with {self.process.returncode}: {self.stderr_text()}")
            try:
                found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                        str(self.process.pid)], env=self.env(), capture_output=True, timeout=2)
            except subprocess.TimeoutExpired:
                continue
            windows = found.stdout.split()
            if windows:
                return int(windows[-1])
        raise Failure("the game's window did not appear")

    def window_name(self):
        return self.xdotool("getwindowname", self.window).rstrip("\n")

    def window_size(self):
        geometry = self.x().create_resource_object("window", self.window).get_geometry()
        return geometry.width, geometry.height

    def close_window(self):
        """What a window manager does on the close button: WM_DELETE_WINDOW."""
        x = self.x()
        window = x.create_resource_object("window", self.window)
        protocols = x.intern_atom("WM_PROTOCOLS")
        delete = x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        x.flush()

    def focus(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def key(self, *keys, delay_ms=50):
        """Real key presses (XTEST) into the focused game window, e.g. key("Down", "z")."""
        self.focus()
        self.xdotool("key", "--delay", delay_ms, *keys)

    def press(self, *keys, pause=0.2, hold=0.15):
        """Keys one at a time, each held down for a few frames (the game reads the keyboard once a
        frame, so a press and release between two frames would be lost) with a pause after it."""
        self.focus()
        for key in keys:
            self.xdotool("keydown", key, "sleep", hold, "keyup", key)
            time.sleep(pause)

    def type_text(self, text, delay_ms=50):
        self.focus()
        self.xdotool("type", "--delay", delay_ms, text)

    def move_pointer(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.xdotool("click", button)

    def grab(self):
        """The window's pixels as they are now."""
        width, height = self.window_size()
        window = self.x().create_resource_object("window", self.window)
        image = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Picture(width, height, image.data)

    def wait_for_pixel(self, x, y, color, timeout=10):
        """Waits until the window shows color at (x, y); the last colour seen otherwise."""
        deadline = time.monotonic() + timeout
        seen = None
        while time.monotonic() < deadline:
            seen = self.grab().pixel(x, y)
            if seen == color:
                return seen
            time.sleep(0.05)
        return seen

    def window_picture(self, path):
        """The game's window alone as a picture file (PNG by the name's ending)."""
        subprocess.run(["import", "-display", self.display.name, "-window", str(self.window), path], check=True,
                       env=self.env(), timeout=60)
        return path

    def screenshot(self, path):
        """The whole virtual screen as a picture file (for a person to look at)."""
        subprocess.run(["import", "-display", self.display.name, "-window", "root", path], check=True,
                       env=self.env(), timeout=60)
        return path
