#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it saves the cube
and its history again and again, starts it again in the same folder, and
checks what the second start left: both files of the pair present and
telling the same story (the cube is the solved cube turned as the history
says), or neither; every file readable; no temporary file and no marker.

    scripts/kill_campaign.py --game build/solarit --source . [--kills 300] [--seed N]

Each run replays, without a window, a recording made here: a new game, then
60 times one turn and the menu's セーブする. Half the kills come at a moment
drawn uniformly over the time a whole run takes; the other half wait that
long, then for the next save to begin (its first temporary file appears),
and strike within the next few milliseconds, inside the save. The figures
at the end count the kills, those that stopped a save halfway (a temporary
file or the marker was there when the game was killed), mismatched pairs,
damaged files and stray files after the next start. Exit status 0 when the
last three are all 0.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import cube_model as cube  # noqa: E402
import e2e_support as e2e  # noqa: E402

CUBE = "data/キューブの状態.csv"
HISTORY = "data/操作履歴.csv"
SAVES = 60
PAD_A, PAD_C, PAD_RIGHT = 0x80, 0x40, 0x04
TURN = "７→"  # what → turns with the arrow a new game starts on


def recording(saves):
    """A new game (the title offers only はじめから without saves; A closes how to play),
    then one turn and the menu's first command, セーブする, for each save."""
    lines = ["solarit-recording 1", "# kill campaign", "seed 1"]

    def tap(bits, wait):
        lines.append(f"+{wait} pad 0x{bits:X} 0x{bits:X}")
        lines.append("+1 pad 0x0 0x0")

    tap(PAD_A, 10)
    tap(PAD_A, 6)
    for _ in range(saves):
        tap(PAD_RIGHT, 4)
        tap(PAD_C, 4)
        tap(PAD_A, 4)
    lines += ["+6 close", "+0 end"]
    return "\n".join(lines) + "\n"


def saving_now(workdir):
    try:
        return any(n.endswith(".tmp") or n.endswith(".commit") for n in os.listdir(os.path.join(workdir, "data")))
    except OSError:
        return False


def run(game, workdir, replay, kill_after=None, inside_save=None):
    """The game replaying in workdir; killed after kill_after seconds when given, and then, when
    inside_save is given, that many seconds after the next save has begun. The seconds it ran."""
    started = time.monotonic()
    process = subprocess.Popen([game, "--data", workdir, "--replay", replay, "--headless"], cwd=tempfile.gettempdir(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=e2e.neutral_locale(os.environ))
    if kill_after is not None:
        try:
            process.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            while inside_save is not None and process.poll() is None and not saving_now(workdir):
                pass
            if inside_save:
                until = time.monotonic() + inside_save
                while time.monotonic() < until:
                    pass
            process.send_signal(signal.SIGKILL)
    process.wait(timeout=120)
    return time.monotonic() - started, process.returncode


def leftovers(workdir):
    names = os.listdir(os.path.join(workdir, "data"))
    return sorted(n for n in names if n.endswith(".tmp") or n.endswith(".commit"))


def read_pair(workdir):
    """(cube cells, history codes) of the saved pair, None when neither file is there; raises on damage."""
    paths = [os.path.join(workdir, p) for p in (CUBE, HISTORY)]
    present = [os.path.exists(p) for p in paths]
    if not any(present):
        return None
    if not all(present):
        raise ValueError(f"only {'the cube' if present[0] else 'the history'} is there")
    with open(paths[0], "rb") as f:
        cells = cube.parse_cube_file(f.read().decode("cp932"))
    codes = []
    with open(paths[1], "rb") as f:
        for number, line in enumerate(f.read().decode("cp932").split("\n")[:-1], 1):
            words = line.split()
            if len(words) != 3 or words[0] != str(number) or words[1] != TURN:
                raise ValueError(f"history line {number} reads {line!r}")
            codes.append(words[1])
    return cells, codes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)

    scratch = tempfile.mkdtemp(prefix="solarit-kills-")
    saving = os.path.join(scratch, "saving.txt")
    closing = os.path.join(scratch, "closing.txt")
    with open(saving, "w", encoding="utf-8") as f:
        f.write(recording(SAVES))
    with open(closing, "w", encoding="utf-8") as f:
        f.write("solarit-recording 1\nseed 1\n+3 close\n+0 end\n")

    # A whole run first: how long it takes, and that it leaves the 60th save.
    workdir = e2e.prepare_workdir(args.source)
    took, status = run(game, workdir, saving)
    pair = read_pair(workdir)
    shutil.rmtree(workdir, ignore_errors=True)
    if status != 0 or pair is None or len(pair[1]) != SAVES or pair[0] != cube.apply(cube.solved(), pair[1]):
        print(f"the recording did not save {SAVES} times (status {status})", file=sys.stderr)
        return 2
    print(f"seed {seed}; a whole run takes {took:.2f} s", flush=True)

    kills = midsave = mismatched = damaged = stray = 0
    saves_seen = []
    for n in range(args.kills):
        workdir = e2e.prepare_workdir(args.source)
        try:
            aimed = n % 2 == 1
            run(game, workdir, saving, kill_after=rng.uniform(0, took), inside_save=rng.uniform(0, 0.003) if aimed else None)
            kills += 1
            if leftovers(workdir):
                midsave += 1
            _, status = run(game, workdir, closing)
            left = leftovers(workdir)
            if status != 0 or left:
                stray += 1
                print(f"kill {n + 1}: status {status}, left {left}", flush=True)
            try:
                pair = read_pair(workdir)
            except (ValueError, UnicodeDecodeError, IndexError) as error:
                damaged += 1
                print(f"kill {n + 1}: {error}", flush=True)
                continue
            if pair is None:
                saves_seen.append(0)
                continue
            cells, codes = pair
            saves_seen.append(len(codes))
            if cells != cube.apply(cube.solved(), codes):
                mismatched += 1
                print(f"kill {n + 1}: the cube does not follow its history of {len(codes)}", flush=True)
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
    shutil.rmtree(scratch, ignore_errors=True)
    print(f"{kills} kills, {midsave} of them halfway through a save; pairs after the next start: "
          f"{sum(1 for s in saves_seen if s)} saved (1 to {max(saves_seen, default=0)} saves), "
          f"{saves_seen.count(0)} none yet; {mismatched} mismatched, {damaged} damaged, {stray} with stray files")
    return 0 if mismatched == damaged == stray == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
