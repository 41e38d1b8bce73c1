"""The same game on both systems: the committed playthrough recording
(tests/e2e/recordings/, made by the Linux game) replayed headless by the
Windows game under Wine leaves the Linux game's save files, byte for byte.

The replay plays in a folder named with --data that starts empty: the game
fills it from the files shipped beside solarit.exe, as the Linux launcher
fills its folder. The Windows version is one the partner offer does not list,
as Linux is none, so the offer records the same answer.

Where the game's own folder cannot be written (a player's copy under Program
Files, say), it plays in %LOCALAPPDATA%\\solarit, filled from the shipped
files at the first start, and leaves its own folder as it was. Wine runs as
the tests' own user for that (root writes everywhere); the case is skipped
when that cannot be arranged."""
import os
import pwd
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_support as wine  # noqa: E402
from wine_support import e2e  # noqa: E402

ARGS = wine.parse_args()

RECORDINGS = os.path.join(ARGS.source, "tests", "e2e", "recordings")


def expected_saves():
    """The files the Linux game's replay leaves ({relative path: bytes})."""
    saves = os.path.join(RECORDINGS, "saves")
    expected = {}
    for dirpath, _, names in os.walk(saves):
        for name in names:
            path = os.path.join(dirpath, name)
            with open(path, "rb") as f:
                expected[os.path.relpath(path, saves)] = f.read()
    return expected


def check_leaves(folder, shipped_from, expected):
    left = e2e.left_files(folder, shipped_from)
    e2e.check(sorted(left) == sorted(expected), f"the replay left {sorted(left)}, not {sorted(expected)}")
    differing = [relative for relative in expected if left[relative] != expected[relative]]
    e2e.check(not differing, f"the replay left other contents in {differing}")


def test_the_recorded_playthrough_leaves_the_linux_games_files():
    recordings = [os.path.join(RECORDINGS, f"playthrough-{run}.txt") for run in (1, 2)]
    game = wine.unpack(ARGS.zip)
    data = tempfile.mkdtemp(prefix="solarit-replay-")
    try:
        with wine.Prefix() as prefix:
            prefix.set_windows_version("winxp64")
            took = wine.replay(prefix, game, data, recordings)
        check_leaves(data, ARGS.source, expected_saves())
        print(f"replayed headless under Wine in {sum(took):.1f} s ({', '.join(f'{t:.1f}' for t in took)})",
              flush=True)
    finally:
        if not ARGS.keep:
            shutil.rmtree(os.path.dirname(game), ignore_errors=True)
            shutil.rmtree(data, ignore_errors=True)


def test_a_game_folder_that_cannot_be_written_plays_in_local_app_data():
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        print("SKIP: no user nobody to run Wine as", flush=True)
        return
    if os.geteuid() != 0:
        print("SKIP: only root can run Wine as another user here", flush=True)
        return
    game = wine.unpack(ARGS.zip)
    before = {}
    for dirpath, _, names in os.walk(game):
        for name in names:
            with open(os.path.join(dirpath, name), "rb") as f:
                before[os.path.relpath(os.path.join(dirpath, name), game)] = f.read()
    os.chmod(os.path.dirname(game), 0o755)  # readable, and written by its owner (root) alone
    try:
        with wine.Prefix(owner=(nobody.pw_uid, nobody.pw_gid)) as prefix:
            prefix.set_windows_version("winxp64")
            result = prefix.run(os.path.join(game, "solarit.exe"), "--replay",
                                wine.windows_path(os.path.join(RECORDINGS, "playthrough-1.txt")), "--headless",
                                cwd=tempfile.gettempdir(), timeout=600)
            e2e.check(result.returncode == 0,
                      f"the replay ended with {result.returncode}: {result.stderr.decode('utf-8', 'replace')}")
            users = os.path.join(prefix.path, "drive_c", "users")
            local = [os.path.join(users, user, "AppData", "Local", "solarit") for user in os.listdir(users)]
            local = [folder for folder in local if os.path.isdir(folder)]
            e2e.check(len(local) == 1, f"no %LOCALAPPDATA%\\solarit in {users}")
            left = e2e.left_files(local[0], ARGS.source)
            e2e.check("data/プレイヤー情報.csv" in left, f"the game saved nothing there: {sorted(left)}")
            shipped = [relative for relative in before if relative.startswith(("data", "バンドルソフト"))]
            missing = [relative for relative in shipped if not os.path.isfile(os.path.join(local[0], relative))]
            e2e.check(not missing, f"not copied into %LOCALAPPDATA%\\solarit: {missing[:5]}")
            e2e.check(not [name for name in os.listdir(os.path.dirname(local[0])) if name.endswith(".partial")],
                      "a half-filled folder was left behind")
        after = {}
        for dirpath, _, names in os.walk(game):
            for name in names:
                with open(os.path.join(dirpath, name), "rb") as f:
                    after[os.path.relpath(os.path.join(dirpath, name), game)] = f.read()
        e2e.check(after == before, "the game's own folder changed")
    finally:
        if not ARGS.keep:
            shutil.rmtree(os.path.dirname(game), ignore_errors=True)


if __name__ == "__main__":
    e2e.run_tests([test_the_recorded_playthrough_leaves_the_linux_games_files,
                   test_a_game_folder_that_cannot_be_written_plays_in_local_app_data])
