"""The game's command line, run headless (SDL's dummy drivers, no display):
--help and --version, an unknown option, damaged recordings refused with
their line and status 2, and the recorded playthrough in recordings/
replayed to the very save files it left (made by
test_playthrough.py --record-into tests/e2e/recordings)."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()
RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "recordings")
ENV = {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}


def run(*arguments, cwd=None):
    result = subprocess.run([os.path.abspath(ARGS.game), *arguments], cwd=cwd or tempfile.gettempdir(), env=ENV,
                            capture_output=True, timeout=120)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def test_help_version_and_unknown_options():
    status, out, err = run("--help")
    e2e.check(status == 0 and out.startswith("Usage: solarit") and "--replay FILE" in out and not err,
              f"--help: {status} {out!r} {err!r}")
    status, out, _ = run("--version")
    e2e.check(status == 0 and out.startswith("solarit 1.04") and out.endswith("\n"), f"--version: {status} {out!r}")
    for arguments in (["--fast"], ["--headless"], ["--replay"], ["extra"]):
        status, out, err = run(*arguments)
        e2e.check(status == 2 and not out and err.startswith("solarit: ") and "Usage: solarit" in err,
                  f"{arguments}: {status} {out!r} {err!r}")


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
                   test_the_recorded_playthrough_replays_to_its_save_files])
