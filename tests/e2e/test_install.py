"""Installing the game with `cmake --install`: the game, its shipped data, a
launcher, a desktop entry and an icon. The launcher plays in the player's
own folder (${XDG_DATA_HOME:-$HOME/.local/share}/solarit), filled from the
shipped data at the first start, and never writes the installed tree.

Most launcher cases run a stand-in game (a script that records its working
folder and arguments) in a second installed tree; the real game is started
from the launcher under Xvfb at the end."""
import fnmatch
import gzip
import hashlib
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()
BUILD = os.path.dirname(os.path.abspath(ARGS.game))
SOURCE = os.path.abspath(ARGS.source)

ROOT = tempfile.mkdtemp(prefix="solarit-install-")
# Players' folders hold spaces and Japanese letters; the stand-in tree's
# name also holds every character the launcher and the desktop entry must
# quote.
PREFIX = os.path.join(ROOT, "インストール 先")
STUB_PREFIX = os.path.join(ROOT, "試験用 it's \"odd\" $HOME `x` 100%")

SHARE = os.path.join("share", "solarit")
LAUNCHER = os.path.join("bin", "solarit")
GAME = os.path.join("libexec", "solarit", "solarit")
DESKTOP = os.path.join("share", "applications", "io.github.solarit.solarit.desktop")
MAN_PAGE = os.path.join("share", "man", "man6", "solarit.6.gz")
METAINFO = os.path.join("share", "metainfo", "io.github.solarit.solarit.metainfo.xml")
RESULT_FILE = os.path.join("バンドルソフト", "バンドルソフト確認結果.txt")
UNSUPPORTED = "OSが対応しいていないため、バンドルソフトのインストールは行いませんでした\n"
USER_FOLDER = os.path.join(".local", "share", "solarit")

STUB_GAME = """#!/bin/sh
# Stand-in for the game: records its working folder and arguments.
{ pwd; for argument in "$@"; do printf '%s\\n' "$argument"; done; } > "$STUB_REPORT"
"""


# ---- helpers -------------------------------------------------------------------------------------

def install(prefix):
    result = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], capture_output=True, timeout=120)
    e2e.check(result.returncode == 0, f"cmake --install failed: {result.stdout.decode(errors='replace')}"
                                      f"{result.stderr.decode(errors='replace')}")


_installed = {}


def installed(prefix):
    """The prefix, installed into once per run."""
    if prefix not in _installed:
        install(prefix)
        _installed[prefix] = True
    return prefix


def stub_prefix():
    """An installed tree whose game is the stand-in."""
    if STUB_PREFIX not in _installed:
        install(STUB_PREFIX)
        game = os.path.join(STUB_PREFIX, GAME)
        with open(game, "w") as f:
            f.write(STUB_GAME)
        os.chmod(game, 0o755)
        _installed[STUB_PREFIX] = True
    return STUB_PREFIX


def player_patterns():
    """The files a game writes into data/ and バンドルソフト/, from .gitignore."""
    patterns = []
    with open(os.path.join(SOURCE, ".gitignore"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("/data/") or line.startswith("/バンドルソフト/"):
                patterns.append(line[1:])
            elif line and not line.startswith("#") and "/" not in line:
                patterns.append("*/" + line)  # a name anywhere, such as *.tmp
    return patterns


def is_player_file(relative):
    return any(fnmatch.fnmatch(relative, pattern) for pattern in player_patterns())


def shipped_files():
    """data/ and バンドルソフト/ files the repository tracks (or, outside git, holds)."""
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--", "data", "バンドルソフト"],
                            capture_output=True)
    if listed.returncode == 0 and listed.stdout:
        return sorted(p.decode() for p in listed.stdout.split(b"\0") if p)
    return sorted(p for p in files_under(SOURCE, ("data", "バンドルソフト")) if not is_player_file(p))


def files_under(root, folders=None):
    """Relative paths of the files under root (or under some of its folders)."""
    found = []
    for top in folders or ("",):
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            found += [os.path.relpath(os.path.join(dirpath, n), root) for n in names]
    return sorted(found)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def tree_digest(root):
    """Every entry under root with its kind, mode and contents' hash."""
    digest = {}
    for dirpath, dirs, names in os.walk(root):
        for name in dirs + names:
            path = os.path.join(dirpath, name)
            info = os.lstat(path)
            content = hashlib.sha256(read(path)).hexdigest() if stat.S_ISREG(info.st_mode) else ""
            digest[os.path.relpath(path, root)] = (stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode), content)
    return digest


def check_unchanged(before, after, what):
    changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
    e2e.check(not changed, f"{what} changed: {changed[:10]}")


def set_writable(root, writable):
    for dirpath, dirs, names in os.walk(root):
        for name in dirs + names + [""]:
            path = os.path.join(dirpath, name) if name else dirpath
            mode = os.lstat(path).st_mode
            if not stat.S_ISLNK(mode):
                os.chmod(path, mode | stat.S_IWUSR if writable else mode & ~0o222)


def check_user_folder(user, prefix):
    """The player's folder holds every shipped file as installed, writable."""
    share = os.path.join(prefix, SHARE)
    for relative in files_under(share):
        copy = os.path.join(user, relative)
        e2e.check(os.path.isfile(copy), f"{relative} missing from the player's folder")
        e2e.check(read(copy) == read(os.path.join(share, relative)), f"{relative} differs from the shipped one")
        e2e.check(os.access(copy, os.W_OK) and os.stat(copy).st_mode & stat.S_IWUSR,
                  f"{relative} is not writable in the player's folder")
    e2e.check(not os.path.exists(os.path.join(os.path.dirname(user), ".solarit.partial")),
              "a first start left its side folder behind")


def new_home(name):
    home = os.path.join(ROOT, name)
    os.makedirs(home)
    return home


def run_launcher(prefix, env, args=(), cwd=None, path_first=None, new_session=False):
    """Runs the launcher with exactly env (plus PATH); returns (status, report lines, stderr)."""
    report = os.path.join(ROOT, "stub-report.txt")
    if os.path.exists(report):
        os.remove(report)
    full_env = {"PATH": os.environ["PATH"], "STUB_REPORT": report, **env}
    if path_first:
        full_env["PATH"] = path_first + os.pathsep + full_env["PATH"]
    result = subprocess.run([os.path.join(prefix, LAUNCHER), *args], env=full_env, cwd=cwd or ROOT,
                            capture_output=True, timeout=60, start_new_session=new_session)
    lines = read(report).decode().split("\n")[:-1] if os.path.exists(report) else None
    return result.returncode, lines, result.stderr.decode(errors="replace")


def parse_desktop_entry(path):
    """Keys of the [Desktop Entry] group (the first group of the file)."""
    keys, group = {}, None
    for line in read(path).decode("utf-8").split("\n"):
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            e2e.check(group is not None or line == "[Desktop Entry]", f"first group is {line}")
            group = line
            continue
        e2e.check(group is not None, f"key before any group: {line}")
        key, _, value = line.partition("=")
        if group == "[Desktop Entry]":
            e2e.check(key not in keys, f"{key} given twice")
            keys[key] = value
    return keys


def exec_arguments(value):
    """The argument list of an Exec value: string escapes first, then the quoting rules."""
    unescaped, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            unescaped += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1])
            i += 2
        else:
            unescaped += value[i]
            i += 1
    arguments, current, quoted, in_word, i = [], "", False, False, 0
    while i < len(unescaped):
        c = unescaped[i]
        if quoted:
            if c == "\\":
                e2e.check(i + 1 < len(unescaped) and unescaped[i + 1] in "\"`$\\", "stray backslash in Exec")
                current += unescaped[i + 1]
                i += 1
            elif c in "`$":
                e2e.check(False, f"unescaped {c!r} inside quotes in Exec")
            elif c == '"':
                quoted = False
            else:
                current += c
        elif c == '"':
            quoted = in_word = True
        elif c == " ":
            if in_word:
                arguments.append(current)
            current, in_word = "", False
        else:
            e2e.check(c not in "\"'\\><~|&;$*?#()`", f"reserved character {c!r} outside quotes in Exec")
            current += c
            in_word = True
        i += 1
    e2e.check(not quoted, "unterminated quote in Exec")
    if in_word:
        arguments.append(current)
    return [a.replace("%%", "%") for a in arguments]


def png_size(path):
    data = read(path)
    e2e.check(data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", f"{path} is not a PNG file")
    return struct.unpack(">II", data[16:24])


# ---- the installed tree --------------------------------------------------------------------------

def test_installed_tree_holds_game_launcher_entry_and_icon():
    e2e.check(read(os.path.join(installed(PREFIX), GAME))[:4] == b"\x7fELF", "the installed game is no program")
    for prefix in (installed(PREFIX), stub_prefix()):
        launcher = os.path.join(prefix, LAUNCHER)
        for program in (launcher, os.path.join(prefix, GAME)):
            e2e.check(os.path.isfile(program) and os.access(program, os.X_OK), f"{program} is not executable")
        e2e.check(subprocess.run(["sh", "-n", launcher]).returncode == 0, "the launcher is no valid sh script")
        e2e.check(b"@SOLARIT" not in read(launcher), "the launcher holds an unfilled placeholder")

        desktop = os.path.join(prefix, DESKTOP)
        validator = shutil.which("desktop-file-validate")
        if validator:
            checked = subprocess.run([validator, desktop], capture_output=True)
            e2e.check(checked.returncode == 0 and not checked.stdout.strip(),
                      f"desktop-file-validate: {checked.stdout.decode(errors='replace')}")
        keys = parse_desktop_entry(desktop)
        for key, value in {"Type": "Application", "Name": "ソラリット", "Categories": "Game;LogicGame;",
                           "Icon": "solarit"}.items():
            e2e.check(keys.get(key) == value, f"{key}={keys.get(key)!r}, not {value!r}")
        e2e.check(keys.get("Comment", "").strip(), "the desktop entry has no comment")
        arguments = exec_arguments(keys.get("Exec", ""))
        e2e.check(arguments == [launcher], f"Exec runs {arguments}, not the launcher {launcher!r}")

        e2e.check(gzip.decompress(read(os.path.join(prefix, MAN_PAGE))) == read(os.path.join(SOURCE, "share", "solarit.6")),
                  f"{MAN_PAGE} is not the shipped solarit.6")
        metainfo = read(os.path.join(prefix, METAINFO))
        e2e.check(metainfo == read(os.path.join(SOURCE, "share", "io.github.solarit.solarit.metainfo.xml")),
                  f"{METAINFO} is not the shipped one")
        # Software centres find the menu entry by the AppStream id.
        component = re.search(rb"<id>([^<]+)</id>", metainfo).group(1).decode()
        launchable = re.search(rb'<launchable type="desktop-id">([^<]+)</launchable>', metainfo).group(1).decode()
        e2e.check(os.path.basename(DESKTOP) == component + ".desktop" == launchable,
                  f"the menu entry {os.path.basename(DESKTOP)}, the id {component}, the launchable {launchable}")
        for document in ("copyright", "changelog.gz"):
            e2e.check(os.path.isfile(os.path.join(prefix, "share", "doc", "solarit", document)),
                      f"share/doc/solarit/{document} was not installed")

        icons = os.path.join(prefix, "share", "icons", "hicolor")
        sizes = [s for s in os.listdir(icons) if os.path.isfile(os.path.join(icons, s, "apps", "solarit.png"))]
        e2e.check(sizes, "no icon named solarit in the hicolor theme")
        for size in sizes:
            width, height = png_size(os.path.join(icons, size, "apps", "solarit.png"))
            e2e.check(f"{width}x{height}" == size, f"the icon in {size} is {width}x{height}")


def test_staged_install_names_the_final_prefix():
    """DESTDIR (as packagers use it) moves where files land, not the paths written into them."""
    final = os.path.join(ROOT, "最終 先")
    stage = os.path.join(ROOT, "ステージ")
    result = subprocess.run(["cmake", "--install", BUILD, "--prefix", final], env={**os.environ, "DESTDIR": stage},
                            capture_output=True, timeout=120)
    e2e.check(result.returncode == 0, f"staged install failed: {result.stderr.decode(errors='replace')}")
    e2e.check(not os.path.exists(final), "a staged install wrote into the final prefix")
    staged = stage + final
    for relative in (GAME, LAUNCHER, DESKTOP, os.path.join(SHARE, "data", "色情報.csv")):
        e2e.check(os.path.isfile(os.path.join(staged, relative)), f"{relative} is not under the stage")
    launcher = read(os.path.join(staged, LAUNCHER)).decode()
    for line in (f"shipped='{final}/share/solarit'", f"game='{final}/{GAME}'"):
        e2e.check(line in launcher.split("\n"), f"the launcher lacks {line}")
    exec_value = parse_desktop_entry(os.path.join(staged, DESKTOP)).get("Exec", "")
    e2e.check(exec_arguments(exec_value) == [os.path.join(final, LAUNCHER)], f"Exec={exec_value}")


def test_shipped_data_installed_without_player_files():
    share = os.path.join(installed(PREFIX), SHARE)
    shipped = shipped_files()
    e2e.check(len(shipped) > 10, f"too few shipped files found: {shipped}")
    for relative in shipped:
        copy = os.path.join(share, relative)
        e2e.check(os.path.isfile(copy), f"{relative} was not installed")
        e2e.check(read(copy) == read(os.path.join(SOURCE, relative)), f"{relative} installed with other contents")
        e2e.check(os.access(copy, os.X_OK) == os.access(os.path.join(SOURCE, relative), os.X_OK),
                  f"{relative} lost or gained its executable bit")
    player = [p for p in files_under(share) if is_player_file(p)]
    e2e.check(not player, f"player's files installed: {player}")


def test_a_played_source_tree_installs_only_shipped_files():
    """A source tree holding every kind of file a game writes installs none of them."""
    source = os.path.join(ROOT, "遊んだ ソース")
    shipped = ["data/色情報.csv", "data/プレイヤー情報_初期.csv", "data/操作マクロコマンド.ini",
               "data/獲得マクロ画像/1.bmp", "data/image/タイトル背景.png", "バンドルソフト/バンドルソフト.ini",
               "バンドルソフト/setup.sh"]
    player = []
    for pattern in player_patterns():
        if pattern.startswith("*/"):  # a name anywhere: one in each folder
            player += [f"data/色情報.csv{pattern[3:]}", f"バンドルソフト/x{pattern[3:]}"]
        else:
            player.append(pattern.replace("*", "1"))
    e2e.check(any("マクロ画像/" in p for p in player) and any(p.endswith(".tmp") for p in player),
              f".gitignore lost the player's files: {player}")
    for relative in shipped + player:
        write(os.path.join(source, relative), relative.encode())
    os.chmod(os.path.join(source, "バンドルソフト/setup.sh"), 0o755)

    prefix = os.path.join(ROOT, "遊んだ 先")
    result = subprocess.run(["cmake", f"-DSOLARIT_SOURCE_DIR={source}", f"-DCMAKE_INSTALL_PREFIX={prefix}", "-P",
                             os.path.join(SOURCE, "cmake", "InstallData.cmake")], capture_output=True, timeout=60)
    e2e.check(result.returncode == 0, f"data install failed: {result.stderr.decode(errors='replace')}")
    share = os.path.join(prefix, SHARE)
    e2e.check(files_under(share) == sorted(shipped), f"installed {files_under(share)}, shipped {sorted(shipped)}")
    e2e.check(os.access(os.path.join(share, "バンドルソフト/setup.sh"), os.X_OK), "setup.sh lost its executable bit")


# ---- the launcher, with the stand-in game --------------------------------------------------------

def test_launcher_plays_in_the_players_folder():
    prefix = stub_prefix()
    before = tree_digest(prefix)
    arguments = ["two words", "日本語 の 引数", "", "*", "$HOME", "it's \"quoted\""]
    under = lambda *parts: os.path.join(ROOT, *parts)  # noqa: E731
    cases = [  # name, environment, the folder it plays in
        ("home only", {"HOME": under("ホーム 1")}, under("ホーム 1", USER_FOLDER)),
        ("data home", {"HOME": under("ホーム 2"), "XDG_DATA_HOME": under("データ 置き場")},
         under("データ 置き場", "solarit")),
        ("relative data home", {"HOME": under("ホーム 3"), "XDG_DATA_HOME": "relative/data"},
         under("ホーム 3", USER_FOLDER)),
        ("empty data home", {"HOME": under("ホーム 4"), "XDG_DATA_HOME": ""}, under("ホーム 4", USER_FOLDER)),
    ]
    for name, env, user in cases:
        os.makedirs(env["HOME"])
        status, report, stderr = run_launcher(prefix, env, arguments)
        e2e.check(status == 0 and report, f"{name}: launcher ended with {status}: {stderr}")
        e2e.check(report[0] == user, f"{name}: the game ran in {report[0]}, not {user}")
        e2e.check(report[1:] == arguments, f"{name}: the game was given {report[1:]}")
        check_user_folder(user, prefix)
        e2e.check(not os.path.exists(os.path.join(ROOT, "relative")), f"{name}: a relative folder was made")

    status, report, stderr = run_launcher(prefix, {"HOME": "relative/home"})
    e2e.check(status != 0 and report is None and "HOME" in stderr,
              f"with a relative HOME the launcher ended with {status}, ran {report}: {stderr}")
    check_unchanged(before, tree_digest(prefix), "the installed tree")


def test_launcher_passes_options_through():
    """Options reach the game; the paths of --data, --record, --replay, --solve and --shortest are
    made absolute, since the game runs in another folder, and --data names the folder to play in,
    filled like the usual one. --help and --version make no folder."""
    prefix = stub_prefix()
    home = new_home("ホーム オプション")
    caller = os.path.join(ROOT, "呼んだ 場所")
    os.makedirs(caller)
    for option in ("--version", "--help"):
        status, report, stderr = run_launcher(prefix, {"HOME": home}, [option], cwd=caller)
        e2e.check(status == 0 and report == [caller, option], f"{option}: {status} {report} {stderr}")
    e2e.check(not os.path.exists(os.path.join(home, USER_FOLDER)), "--version made the player's folder")

    arguments = ["--record", "記録 1.txt", "--replay=sub/r.txt", "--headless", "--data", "遊ぶ 場所", "--record=/abs.txt"]
    status, report, stderr = run_launcher(prefix, {"HOME": home}, arguments, cwd=caller)
    played = os.path.join(caller, "遊ぶ 場所")
    e2e.check(status == 0 and report, f"launcher ended with {status}: {stderr}")
    e2e.check(report[0] == played, f"the game ran in {report[0]}, not {played}")
    e2e.check(report[1:] == ["--record", os.path.join(caller, "記録 1.txt"), f"--replay={caller}/sub/r.txt",
                             "--headless", "--data", played, "--record=/abs.txt"], f"the game was given {report[1:]}")
    check_user_folder(played, prefix)
    e2e.check(not os.path.exists(os.path.join(home, USER_FOLDER)), "the usual folder was made beside --data")

    status, report, _ = run_launcher(prefix, {"HOME": home}, ["--data=rel"], cwd=caller)
    e2e.check(status == 0 and report == [os.path.join(caller, "rel"), f"--data={caller}/rel"], f"--data=: {report}")

    # "--" ends the options: what follows goes through as it is, even a --help; a --help given as
    # a value is a path like any other.
    cases = [  # arguments, what the game is given (None: as given), whether the player's folder is made
        (["--verbose", "--", "--help", "rel"], None, True),
        (["--record", "--help"], ["--record", os.path.join(caller, "--help")], True),
        (["--help", "--data", "d"], ["--help", "--data", os.path.join(caller, "d")], False),
        # The cube to solve is named from the caller's folder; left out, the next argument is an option.
        (["--solve", "c.csv"], ["--solve", os.path.join(caller, "c.csv")], True),
        (["--shortest=c.csv", "--budget", "9"], [f"--shortest={caller}/c.csv", "--budget", "9"], True),
        (["--solve", "--data", "d"], ["--solve", "--data", os.path.join(caller, "d")], False),
        (["--shortest", "-"], None, True),
    ]
    for arguments, given, folder in cases:
        shutil.rmtree(os.path.join(home, USER_FOLDER), ignore_errors=True)
        status, report, stderr = run_launcher(prefix, {"HOME": home}, arguments, cwd=caller)
        e2e.check(status == 0 and report and report[1:] == (given or arguments), f"{arguments}: {report} {stderr}")
        e2e.check(os.path.isdir(os.path.join(home, USER_FOLDER)) == folder,
                  f"{arguments}: the player's folder {'was not' if folder else 'was'} made")


def test_later_starts_keep_the_players_files_and_restore_missing_ones():
    prefix = stub_prefix()
    home = new_home("ホーム 再開")
    user = os.path.join(home, USER_FOLDER)
    status, _, stderr = run_launcher(prefix, {"HOME": home})
    e2e.check(status == 0, f"first start ended with {status}: {stderr}")

    notes = os.path.join(user, "バンドルソフト", "お読みください.txt")
    save = os.path.join(user, "data", "プレイヤー情報.csv")
    gone = os.path.join("data", "獲得マクロ画像", "9.bmp")
    write(notes, b"player's own notes")
    write(save, b"a save")
    os.remove(os.path.join(user, gone))
    status, _, stderr = run_launcher(prefix, {"HOME": home})
    e2e.check(status == 0, f"second start ended with {status}: {stderr}")
    e2e.check(read(notes) == b"player's own notes", "a file the player changed was overwritten")
    e2e.check(read(save) == b"a save", "the player's save changed")
    e2e.check(read(os.path.join(user, gone)) == read(os.path.join(prefix, SHARE, gone)),
              "a shipped file missing from the player's folder was not brought back")


def test_first_start_cut_short_is_made_again():
    """A first start that dies or fails while copying leaves no player's folder, so the next start makes it."""
    prefix = stub_prefix()
    real_cp = shutil.which("cp")
    cases = [  # name, what the fifth copy does after copying, how the start ends
        ("killed", "kill -KILL 0", lambda status: status == -9),  # a power cut or a kill: the whole start dies
        ("failed", "exit 1", lambda status: status > 0),          # a full disk
    ]
    for name, fifth, ended in cases:
        home = new_home(f"ホーム {name}")
        user = os.path.join(home, USER_FOLDER)
        tools = os.path.join(ROOT, f"{name} cp")
        os.makedirs(tools)
        counter = os.path.join(tools, "count")
        with open(os.path.join(tools, "cp"), "w") as f:
            f.write(f"""#!/bin/sh
{real_cp} "$@"
count=$(($(cat '{counter}' 2>/dev/null || echo 0) + 1))
echo "$count" > '{counter}'
if [ "$count" -ge 5 ]; then {fifth}; fi
""")
        os.chmod(os.path.join(tools, "cp"), 0o755)

        status, report, _ = run_launcher(prefix, {"HOME": home}, path_first=tools, new_session=True)
        e2e.check(ended(status) and report is None, f"{name}: the cut start ended with {status}, ran {report}")
        e2e.check(os.path.exists(counter) and read(counter).strip() == b"5", f"{name}: not cut while copying")
        e2e.check(not os.path.exists(user), f"{name}: a cut first start left a player's folder behind")

        status, report, stderr = run_launcher(prefix, {"HOME": home})
        e2e.check(status == 0 and report and report[0] == user, f"{name}: the next start ended with {status}: {stderr}")
        check_user_folder(user, prefix)


# ---- the real game -------------------------------------------------------------------------------

class LauncherSession(e2e.GameSession):
    """The installed launcher under Xvfb, with the player's home as given."""

    def __init__(self, launcher, home, env=None):
        super().__init__(ARGS, env=env)
        self.launcher, self.home = launcher, home

    def make_workdir(self):
        return None  # the launcher makes the player's folder itself

    def env(self):
        env = {k: v for k, v in e2e.neutral_locale(os.environ).items() if not k.startswith("XDG_")}
        env.update({"DISPLAY": self.display.name, "HOME": self.home, "SDL_AUDIODRIVER": "dummy"})
        env.update(self.extra_env)
        return env

    def start(self):
        self.stderr_path = os.path.join(ROOT, "game-stderr.txt")
        with open(self.stderr_path, "wb") as err:
            # Started from elsewhere: the launcher itself moves into the player's folder.
            self.process = subprocess.Popen([self.launcher, "--verbose"], cwd=ROOT, env=self.env(),
                                            stdout=subprocess.DEVNULL, stderr=err)


def front_colour(user):
    """The solved front face's colour, from the player's copy of the colour table."""
    for line in read(os.path.join(user, "data", "色情報.csv")).decode("cp932").splitlines():
        cells = line.split(",")
        if cells[0] == "1":
            return int(cells[1], 16)
    raise e2e.Failure("no colour 1 in the colour table")


def close_to(a, b, tolerance=10):  # the 16-bit screen rounds each channel
    return all(abs((a >> s & 0xFF) - (b >> s & 0xFF)) <= tolerance for s in (16, 8, 0))


def play_once(home):
    """Starts the game from the launcher, waits for the title screen (the net's front face
    shows through its picture) and closes the window."""
    user = os.path.join(home, USER_FOLDER)
    with LauncherSession(os.path.join(PREFIX, LAUNCHER), home) as game:
        e2e.check(game.window_name() == e2e.GAME_TITLE, f"window titled {game.window_name()!r}")
        deadline, seen = time.monotonic() + 20, None
        while time.monotonic() < deadline:
            seen = game.grab().pixel(185, 285)
            if os.path.isdir(user) and close_to(seen, front_colour(user)):
                break
            time.sleep(0.05)
        else:
            raise e2e.Failure(f"no title screen: {seen:06X} at the front face")
        game.close_window()
        status = game.wait_exit(10)
        e2e.check(status == 0, f"exit status {status}; stderr: {game.stderr_text()}")


def test_game_from_the_launcher_writes_only_the_players_folder():
    prefix = installed(PREFIX)
    home = new_home("プレイヤー の ホーム")
    user = os.path.join(home, USER_FOLDER)
    result = os.path.join(user, RESULT_FILE)
    set_writable(prefix, False)
    try:
        before = tree_digest(prefix)
        play_once(home)
        e2e.check(os.path.exists(result), "the offer's answer was not written into the player's folder")
        e2e.check(read(result).decode("cp932") == UNSUPPORTED, f"the offer's answer holds {read(result)!r}")
        check_user_folder(user, prefix)
        check_unchanged(before, tree_digest(prefix), "the installed tree")

        notes = os.path.join(user, "バンドルソフト", "お読みください.txt")
        write(notes, "プレイヤーのメモ".encode("cp932"))
        answer = read(result)
        play_once(home)
        e2e.check(read(notes) == "プレイヤーのメモ".encode("cp932"), "the second start overwrote the player's file")
        e2e.check(read(result) == answer, "the second start answered the offer again")
        check_unchanged(before, tree_digest(prefix), "the installed tree")
    finally:
        set_writable(prefix, True)


def test_installed_game_finds_its_translations():
    """The catalogues land under share/locale, where the installed game finds them from its own folder."""
    prefix = installed(PREFIX)
    catalogue = os.path.join(prefix, "share", "locale", "en", "LC_MESSAGES", "solarit.mo")
    e2e.check(os.path.isfile(catalogue), "no English catalogue under share/locale")
    name = parse_desktop_entry(os.path.join(prefix, DESKTOP)).get("Name[en]")
    e2e.check(name == "Solarit", f"the desktop entry's English name is {name!r}")
    home = new_home("english home")
    with LauncherSession(os.path.join(prefix, LAUNCHER), home, env={"LANG": "en_US.UTF-8"}) as game:
        e2e.check(game.window_name() == "Solarit", f"window titled {game.window_name()!r}")
        game.close_window()
        status = game.wait_exit(10)
        e2e.check(status == 0, f"exit status {status}; stderr: {game.stderr_text()}")


if __name__ == "__main__":
    try:
        e2e.run_tests([
            test_installed_tree_holds_game_launcher_entry_and_icon,
            test_staged_install_names_the_final_prefix,
            test_shipped_data_installed_without_player_files,
            test_a_played_source_tree_installs_only_shipped_files,
            test_launcher_plays_in_the_players_folder,
            test_launcher_passes_options_through,
            test_later_starts_keep_the_players_files_and_restore_missing_ones,
            test_first_start_cut_short_is_made_again,
            test_game_from_the_launcher_writes_only_the_players_folder,
            test_installed_game_finds_its_translations,
        ])
    finally:
        if ARGS.keep:
            print(f"kept {ROOT}")
        else:
            set_writable(ROOT, True)
            shutil.rmtree(ROOT, ignore_errors=True)
