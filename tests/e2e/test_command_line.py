"""The game's command line, run headless (SDL's dummy drivers, no display):
--help and --version as GNU programs give them, a wrong option, damaged
recordings refused with their line and status 2, a first start that prints
nothing while its reports reach the system's log, a failed start that says
why, and the recorded playthrough in recordings/ replayed to the very save
files it left (made by test_playthrough.py --record-into
tests/e2e/recordings)."""
import contextlib
import fcntl
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()
RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "recordings")
ENV = {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}


def run(*arguments, cwd=None, wrapper=()):
    result = subprocess.run([*wrapper, os.path.abspath(ARGS.game), *arguments], cwd=cwd or tempfile.gettempdir(),
                            env=ENV, capture_output=True, timeout=120)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def test_help_version_and_unknown_options():
    status, out, err = run("--help")
    e2e.check(status == 0 and out.startswith("Usage: solarit") and "--replay FILE" in out and not err,
              f"--help: {status} {out!r} {err!r}")
    lines = out.splitlines()
    e2e.check(all(len(line) < 80 for line in lines), f"--help is wider than 80 columns: {lines}")
    e2e.check(lines[-1] == "Report bugs to: <https://github.com/solarit/solarit/issues>", f"--help ends {lines[-1]!r}")
    status, out, _ = run("--version")
    e2e.check(status == 0 and out.startswith("solarit 1.04") and out.endswith("\n") and
              "\nCopyright (C) 2026 The Solarit project\nLicense: MIT " in out, f"--version: {status} {out!r}")
    try_help = "Try 'solarit --help' for more information."
    for arguments, error in ((["--fast"], "unknown option '--fast'"), (["--headless"], "--headless goes with --replay"),
                             (["--replay"], "option '--replay' needs a FILE"), (["extra"], "unexpected argument 'extra'"),
                             (["--", "--help"], "unexpected argument '--help'")):
        status, out, err = run(*arguments)
        e2e.check(status == 2 and not out and err == f"solarit: {error}\n{try_help}\n",
                  f"{arguments}: {status} {out!r} {err!r}")


@contextlib.contextmanager
def system_log():
    """A socket standing in for the system's log (/dev/log) while the game runs: yields the
    wrapper that runs the game against it and a function returning the lines it received; or
    (None, None) where that cannot be arranged (not root, or no mount namespaces)."""
    if os.geteuid() != 0:
        yield None, None
        return
    lock = open(os.path.join(tempfile.gettempdir(), "solarit-system-log-test.lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    folder = tempfile.mkdtemp(prefix="solarit-log-")
    receiver = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
    made = False
    try:
        if os.path.lexists("/dev/log"):
            # The machine's own log stays out of it: the game alone sees ours, in a mount namespace.
            path = os.path.join(folder, "log")
            receiver.bind(path)
            wrapper = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                       f"mount --bind '{path}' /dev/log && exec \"$@\"", "sh"]
            if subprocess.run(wrapper + ["true"], capture_output=True).returncode != 0:
                yield None, None
                return
        else:
            receiver.bind("/dev/log")  # nothing listens there: ours only while the test runs
            made = True
            wrapper = []
        receiver.setblocking(False)

        def received():
            lines = []
            with contextlib.suppress(BlockingIOError):
                while True:
                    lines.append(receiver.recv(65536).decode("utf-8"))
            return lines
        yield wrapper, received
    finally:
        receiver.close()
        if made:
            os.unlink("/dev/log")
        shutil.rmtree(folder, ignore_errors=True)
        lock.close()


def test_a_first_start_is_quiet_and_its_reports_reach_the_system_log():
    """A first start from a terminal reports save files that do not exist yet: expected, so the
    terminal shows nothing and the lines go to the log, in UTF-8, as solarit, user.debug (15).
    A start that fails says why on standard error, and in the log as user.notice (13)."""
    recording = os.path.join(RECORDINGS, "playthrough-1.txt")
    workdir = e2e.prepare_workdir(ARGS.source)
    empty = tempfile.mkdtemp(prefix="solarit-empty-")
    try:
        with system_log() as (wrapper, received):
            status, out, err = run("--data", workdir, "--replay", recording, "--headless", wrapper=wrapper or ())
            e2e.check(status == 0 and out == "" and err == "", f"a first start printed {out!r} {err!r} ({status})")
            if received is None:
                print("  (no stand-in for the system's log here: needs root and mount namespaces; "
                      "the lines themselves went unchecked)", flush=True)
            else:
                lines = received()
                reports = [line for line in lines if re.match(r"<15>.*solarit\[\d+\]: \[ERR\] .+ : .+\.cpp \(\d+\)$", line)]
                e2e.check(reports and len(reports) == len(lines), f"the log received {lines}")
                e2e.check(any("0以外を取得しました : " in line and "CSVファイル.cpp" in line for line in reports),
                          f"no missing-file report in Japanese UTF-8: {reports}")

            status, out, err = run("--data", empty, wrapper=wrapper or ())
            why = (f"solarit: cannot start: {os.path.realpath(empty)} holds no data/ folder; start the game in the "
                   "folder that holds it, or name that folder with --data.")
            e2e.check(status == 255 and out == "" and err == why + "\n", f"a failed start: {status} {err!r}")
            if received is not None:
                notices = [line for line in received() if line.startswith("<13>")]
                e2e.check(len(notices) == 1 and notices[0].endswith(why), f"the log's notices: {notices}")

            status, _, err = run("--data", empty, "--verbose")
            e2e.check(status == 255 and "[ERR] " in err and err.endswith(why + "\n"), f"--verbose: {err!r}")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
        shutil.rmtree(empty, ignore_errors=True)


def test_damaged_recordings_end_with_status_2_and_their_line():
    good = open(os.path.join(RECORDINGS, "playthrough-2.txt"), "rb").read()
    folder = tempfile.mkdtemp(prefix="solarit-damaged-")
    try:
        cases = [  # name, bytes, what the error line names
            ("empty", b"", "the file is empty"),
            ("another version", good.replace(b"solarit-recording 1", b"solarit-recording 9", 1), "format version 9"),
            ("cut mid-line", good[:good.index(b"\n+", 200) + 5], "line "),
            ("garbage", bytes(range(256)) * 64, "line 1: "),
            ("an unknown event", good.replace(b" pad ", b" pat ", 1), "unknown event 'pat'"),
        ]
        for name, data, reason in cases:
            path = os.path.join(folder, name.replace(" ", "-") + ".txt")
            with open(path, "wb") as f:
                f.write(data)
            status, out, err = run("--replay", path, "--headless")
            lines = err.splitlines()
            e2e.check(status == 2 and len(lines) == 1 and lines[0].startswith(f"solarit: cannot replay {path}: ")
                      and reason in lines[0], f"{name}: {status} {err!r}")
        status, _, err = run("--replay", os.path.join(folder, "missing.txt"), "--headless")
        e2e.check(status == 2 and "No such file" in err, f"missing: {status} {err!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_the_recorded_playthrough_replays_to_its_save_files():
    recordings = [os.path.join(RECORDINGS, f"playthrough-{run}.txt") for run in (1, 2)]
    saves = os.path.join(RECORDINGS, "saves")
    expected = {}
    for dirpath, _, names in os.walk(saves):
        for name in names:
            with open(os.path.join(dirpath, name), "rb") as f:
                expected[os.path.relpath(os.path.join(dirpath, name), saves)] = f.read()
    e2e.check(len(expected) >= 8, f"too few recorded save files: {sorted(expected)}")
    took = e2e.check_replay_leaves(ARGS.game, ARGS.source, recordings, expected)
    print(f"replayed in {took:.2f} s", flush=True)


if __name__ == "__main__":
    e2e.run_tests([test_help_version_and_unknown_options, test_damaged_recordings_end_with_status_2_and_their_line,
                   test_a_first_start_is_quiet_and_its_reports_reach_the_system_log,
                   test_the_recorded_playthrough_replays_to_its_save_files])
