"""Shared helpers of the Windows game's end-to-end tests: the game from its zip,
under Wine, on a virtual display.

A test script does

    import wine_support as wine
    args = wine.parse_args()
    with wine.Prefix() as prefix, wine.WineGame(args, prefix) as game:
        game.press("a")                  # as the Linux tests' GameSession
        game.close_window()
        assert game.wait_exit(10) == 0

Every game is a fresh copy of the zip unpacked into a folder of its own, in
a fresh Wine prefix (scripts/wine.sh makes it from a prepared one). Wine's
windows belong to wineserver, not to the program's process, so the window
is found by its title (_NET_WM_NAME, else WM_NAME) instead of by process id.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e_support as e2e  # noqa: E402

from Xlib import X  # noqa: E402

WINE64 = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
WINE_SCRIPT = os.path.join(HERE, "..", "..", "scripts", "wine.sh")

RESULT_FILE = os.path.join("バンドルソフト", "バンドルソフト確認結果.txt")
OFFER_INI = os.path.join("バンドルソフト", "バンドルソフト.ini")
CANCEL_BUTTON = (600, 586)  # the offer's buttons, from its INI file
INSTALL_BUTTON = (360, 586)


def parse_args(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True, help="the Windows game's zip")
    parser.add_argument("--build", required=True, help="the Windows build folder (the tests' installer)")
    parser.add_argument("--linux-game", required=True, help="the Linux game, to compare with")
    parser.add_argument("--source", required=True, help="repository root")
    parser.add_argument("--keep", action="store_true", help="keep the folders the games ran in")
    parser.add_argument("--screenshots", metavar="DIR", help="keep the window pictures taken in DIR")
    return parser.parse_args(argv)


def unpack(zip_path):
    """A fresh folder holding the zip's contents; the game's own folder inside it."""
    folder = tempfile.mkdtemp(prefix="solarit-windows-")
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(folder)
        top = archive.namelist()[0].split("/")[0]
    return os.path.join(folder, top)


def windows_path(path):
    """A path of this machine as Windows programs under Wine see it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Prefix:
    """A fresh Wine prefix, its wineserver kept running while it is in use."""

    def __init__(self, owner=None):
        self.owner = owner  # (uid, gid) of another user to run Wine as, or None
        self.folder = None

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="solarit-wineprefix-")
        path = os.path.join(self.folder, "prefix")
        subprocess.run([WINE_SCRIPT, "--new-prefix", path], check=True, timeout=900)
        self.path = path
        if self.owner:
            # Its folders and own files become the user's; the libraries linked
            # from the prepared prefix stay as they are (read, never written).
            os.chown(self.folder, *self.owner)
            for root, folders, files in os.walk(self.folder):
                for name in folders + files:
                    path = os.path.join(root, name)
                    if os.path.isdir(path) or os.lstat(path).st_nlink == 1:
                        os.lchown(path, *self.owner)
        subprocess.run([WINESERVER, "-p"], env=self.env(), preexec_fn=self.become, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        return self

    def __exit__(self, *exc):
        subprocess.run([WINESERVER, "-k"], env=self.env(), preexec_fn=self.become, capture_output=True, timeout=60)
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def become(self):
        if self.owner:
            os.setgid(self.owner[1])
            os.setgroups([])
            os.setuid(self.owner[0])

    def env(self, base=None):
        env = dict(base if base is not None else os.environ)
        env["WINEPREFIX"] = self.path
        env["WINEDEBUG"] = "-all"
        env["WINEDLLOVERRIDES"] = "winemenubuilder.exe=d"
        if self.owner:
            env["HOME"] = self.folder
        return env

    def run(self, *arguments, env=None, cwd=None, timeout=300):
        """Runs a program to its end; its output in files, not pipes: the Wine services it
        starts keep running with whatever it was given, and a pipe would never end."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            result = subprocess.run([WINE64, *arguments], env=self.env(env), cwd=cwd, stdout=out, stderr=err,
                                    stdin=subprocess.DEVNULL, timeout=timeout, preexec_fn=self.become)
            out.seek(0)
            err.seek(0)
            result.stdout, result.stderr = out.read(), err.read()
        return result

    def registry(self, *arguments):
        """reg.exe with these arguments ("add", key, "/v", name, "/d", data, "/f")."""
        result = self.run("reg", *arguments, timeout=120)
        e2e.check(result.returncode == 0, f"reg {' '.join(arguments)}: {result.stderr.decode(errors='replace')}")

    def set_windows_version(self, version):
        """The version Wine tells programs: "win10", "win81", "win7", "winxp64", ..."""
        self.registry("add", "HKCU\\Software\\Wine", "/v", "Version", "/d", version, "/f")


class WineGame(e2e.GameSession):
    """The Windows game unpacked from the zip, run under Wine on a virtual display.

    Its folder (workdir) is the unpacked game's own: the game plays in data/
    beside solarit.exe. It is started from another folder, as a shortcut
    might start it."""

    def __init__(self, args, prefix, game_args=(), env=None, folder=None, window_manager=True, title=None,
                 screen=(1280, 1024)):
        super().__init__(args, env=env, game_args=game_args, window_manager=window_manager, screen=screen,
                         folder=folder)
        self.prefix = prefix
        self.title = title or e2e.GAME_TITLE  # the window's, found by it

    def make_workdir(self):
        return unpack(self.args.zip)

    def remove_workdir(self):
        shutil.rmtree(os.path.dirname(self.workdir), ignore_errors=True)  # the folder the zip was unpacked in

    def env(self):
        """The Linux tests' environment in the prefix; a variable given as None is left out."""
        env = self.prefix.env(super().env())
        return {name: value for name, value in env.items() if value is not None}

    def start(self):
        self.stderr_path = os.path.join(os.path.dirname(self.workdir), "game-stderr.txt")
        self.started = time.monotonic()
        with open(self.stderr_path, "wb") as err:
            # --verbose: the game's reports reach stderr_text, for the failure messages.
            self.process = subprocess.Popen([WINE64, os.path.join(self.workdir, "solarit.exe"), "--verbose",
                                             *self.game_args],
                                            cwd=tempfile.gettempdir(), env=self.env(), stdout=subprocess.DEVNULL,
                                            stderr=err, preexec_fn=self.prefix.become)

    def titled_windows(self):
        """Visible top-level windows by title."""
        x = self.x()
        net_name = x.intern_atom("_NET_WM_NAME")
        utf8 = x.intern_atom("UTF8_STRING")
        found = {}
        pending = list(x.screen().root.query_tree().children)
        while pending:
            window = pending.pop()
            try:
                if window.get_attributes().map_state == X.IsViewable:
                    name = window.get_full_property(net_name, utf8)
                    title = name.value.decode("utf-8", "replace") if name else window.get_wm_name()
                    if title:
                        found.setdefault(title, window.id)
                pending.extend(window.query_tree().children)
            except Exception:  # a window that went away meanwhile
                continue
        return found

    def find_window(self, timeout=90, title=None):
        """The game's window, by its title (the Japanese one unless another is given)."""
        deadline = time.monotonic() + timeout
        wanted = title or self.title
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise e2e.Failure(f"the game ended with {self.process.returncode}: {self.stderr_text()}")
            window = self.titled_windows().get(wanted)
            if window:
                self.window_found = time.monotonic() - self.started
                return window
            time.sleep(0.1)
        raise e2e.Failure(f"no window titled {wanted} appeared; there were {sorted(self.titled_windows())}")

    def window_name(self):
        for title, window in self.titled_windows().items():
            if window == self.window:
                return title
        return None

    def grab(self):
        """The game's picture: the 960 x 720 client area, wherever Wine put it in its window."""
        picture = super().grab()
        if (picture.width, picture.height) == (e2e.WIDTH, e2e.HEIGHT):
            return picture
        left, top = (picture.width - e2e.WIDTH) // 2, picture.height - e2e.HEIGHT - (picture.width - e2e.WIDTH) // 2
        rows = [picture.data[((top + y) * picture.width + left) * 4:((top + y) * picture.width + left + e2e.WIDTH) * 4]
                for y in range(e2e.HEIGHT)]
        return e2e.Picture(e2e.WIDTH, e2e.HEIGHT, b"".join(rows))

    def click(self, x, y, button=1):
        """A click, the pointer then taken off the window: resting on the cube it would move the arrow."""
        self.focus()
        self.move_pointer(x, y)
        time.sleep(0.2)
        self.xdotool("click", button)
        time.sleep(0.2)
        self.xdotool("mousemove", 0, 0)


def replay(prefix, game_folder, data_folder, recordings, timeout=600):
    """Replays the recordings one after the other, headless, in data_folder (--data); the seconds each took."""
    took = []
    for recording in recordings:
        started = time.monotonic()
        result = prefix.run(os.path.join(game_folder, "solarit.exe"), "--data", windows_path(data_folder),
                            "--replay", windows_path(recording), "--headless", cwd=tempfile.gettempdir(),
                            timeout=timeout)
        took.append(time.monotonic() - started)
        e2e.check(result.returncode == 0, f"replaying {recording} ended with {result.returncode}: "
                                          f"{result.stderr.decode('utf-8', 'replace')[-2000:]}")
    return took
