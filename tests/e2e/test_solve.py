"""The solver from the command line, black-box (no window): solarit --solve
and --shortest on saved cubes, their answers checked by a cube model of this
test's own (cube_model.py): the game codes must solve the cube, the notation
must count as many moves, the shortest must be as short as a breadth-first
search finds and say it is proven; a damaged or impossible cube gets one
plain line and status 1."""
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cube_model as model  # noqa: E402
import e2e_support as e2e  # noqa: E402

ARGS = e2e.parse_args()
# Without SOLARIT_VERBOSE the game's reports stay off standard error, which then holds only the refusal.
ENV = e2e.neutral_locale({k: v for k, v in {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}.items()
                          if k != "SOLARIT_VERBOSE"})
STATE = os.path.join("data", "キューブの状態.csv")


def run(folder, *arguments, env=ENV):
    result = subprocess.run([os.path.abspath(ARGS.game), *arguments], cwd=folder, env=env, capture_output=True,
                            timeout=120)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def save(folder, cells, name=STATE):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path) or folder, exist_ok=True)
    with open(path, "w", encoding="ascii") as f:
        f.write(model.format_cube_file(cells))
    return path


def scrambled(seed, length):
    rng = random.Random(seed)
    codes = [rng.choice(model.CODES + model.ROTATIONS) for _ in range(length)]
    return model.apply(model.solved(), codes)


def notation_count(notation):
    """Moves a written answer counts: a half turn (X2, X2') is two."""
    return sum(2 if "2" in move else 1 for move in notation.split())


def check_answer(cells, out, what):
    lines = out.splitlines()
    e2e.check(len(lines) >= 2, f"{what}: {out!r}")
    notation, codes = lines[0], lines[1].split()
    e2e.check(all(code in model.CODES for code in codes), f"{what}: not all layer turns: {codes}")
    e2e.check(model.all_faces_uniform(model.apply(cells, codes)), f"{what}: the codes leave it unsolved: {codes}")
    e2e.check(notation_count(notation) == len(codes), f"{what}: {notation!r} is not {len(codes)} moves")
    return codes, lines[2:]


# ---- a breadth-first search of this test's own --------------------------------------

def held_solved():
    """The solved cube held each of the 24 ways."""
    seen, todo = set(), [tuple(model.solved())]
    while todo:
        cells = todo.pop()
        if cells not in seen:
            seen.add(cells)
            todo += [tuple(model.apply(cells, [r])) for r in model.ROTATIONS]
    return seen


def ball(radius):
    distance = {cells: 0 for cells in held_solved()}
    level = list(distance)
    for d in range(1, radius + 1):
        following = []
        for cells in level:
            for code in model.CODES:
                n = tuple(model.apply(cells, [code]))
                if n not in distance:
                    distance[n] = d
                    following.append(n)
        level = following
    return distance


def fewest(cells, near, radius, most):
    """The fewest codes to any solved cube, meeting the ball around them."""
    level, seen = [tuple(cells)], {tuple(cells)}
    for d in range(most - radius + 1):
        found = [d + near[c] for c in level if c in near]
        if found:
            return min(found)
        following = []
        for c in level:
            for code in model.CODES:
                n = tuple(model.apply(c, [code]))
                if n not in seen:
                    seen.add(n)
                    following.append(n)
        level = following
    return None


# ---- the tests ----------------------------------------------------------------------------

def test_solve_answers_in_notation_and_game_codes():
    folder = tempfile.mkdtemp(prefix="solarit-solve-")
    try:
        for seed in range(4):
            cells = scrambled(seed, 40)
            save(folder, cells, "cube.csv")
            status, out, err = run(folder, "--solve", "cube.csv")
            e2e.check(status == 0 and not err, f"seed {seed}: {status} {err!r}")
            codes, rest = check_answer(cells, out, f"seed {seed}")
            e2e.check(not rest and len(codes) <= 32, f"seed {seed}: {len(codes)} codes, then {rest}")
        # The game's own file by default, in the folder it plays in.
        cells = scrambled(9, 40)
        save(folder, cells)
        status, out, _ = run(folder, "--solve")
        e2e.check(status == 0, f"default file: {status}")
        check_answer(cells, out, "default file")
        status, out, _ = run(tempfile.gettempdir(), "--data", folder, "--solve")
        e2e.check(status == 0, f"--data: {status}")
        check_answer(cells, out, "--data")
        status, out, _ = run(folder, "--solve=" + os.path.join(folder, "cube.csv"))
        e2e.check(status == 0, f"--solve=FILE: {status}")
        save(folder, model.solved(), "solved.csv")
        status, out, _ = run(folder, "--solve", "solved.csv")
        e2e.check(status == 0 and out == "\n\n", f"a solved cube: {status} {out!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_shortest_is_as_short_as_a_breadth_first_search_and_says_so():
    near = ball(2)
    folder = tempfile.mkdtemp(prefix="solarit-shortest-")
    try:
        rng = random.Random(26)
        for length in (1, 2, 3, 4):
            codes = [rng.choice(model.CODES) for _ in range(length)] + [rng.choice(model.ROTATIONS)]
            cells = model.apply(model.solved(), codes)
            save(folder, cells, "cube.csv")
            status, out, err = run(folder, "--shortest", "cube.csv", "--lang", "en")
            e2e.check(status == 0 and not err, f"{codes}: {status} {err!r}")
            answer, rest = check_answer(cells, out, f"{codes}")
            expected = fewest(cells, near, 2, 4)
            e2e.check(len(answer) == expected, f"{codes}: {len(answer)} codes, the search finds {expected}")
            e2e.check(rest == [f"Moves: {expected} (proven the fewest)"], f"{codes}: {rest}")
        # A random cube is far beyond a tenth of a second's proof: the best found, not proven.
        cells = scrambled(5, 40)
        save(folder, cells, "cube.csv")
        status, out, _ = run(folder, "--shortest", "cube.csv", "--budget", "100", "--lang", "en")
        answer, rest = check_answer(cells, out, "random")
        e2e.check(status == 0 and rest == [f"Moves: {len(answer)} (not proven the fewest)"], f"random: {rest}")
        status, out, _ = run(folder, "--shortest", "cube.csv", "--budget", "100")
        e2e.check(status == 0 and out.splitlines()[2].startswith("手数："), f"in Japanese: {out!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_a_damaged_or_impossible_cube_gets_one_line_and_status_1():
    folder = tempfile.mkdtemp(prefix="solarit-unsolvable-")
    try:
        start = scrambled(3, 30)
        twisted = list(start)
        twisted[2], twisted[17], twisted[18] = start[17], start[18], start[2]  # one corner's stickers turned
        flipped = list(start)
        flipped[1], flipped[16] = start[16], start[1]
        recoloured = list(start)
        recoloured[0] = start[4 if start[0] != start[4] else 13]
        cases = [
            ("a twisted corner", model.format_cube_file(twisted), "A corner is twisted"),
            ("a flipped edge", model.format_cube_file(flipped), "An edge is flipped"),
            ("wrong colour counts", model.format_cube_file(recoloured), "The colours do not add up"),
            ("five lines", "\n".join(model.format_cube_file(start).splitlines()[:5]) + "\n", "six lines of nine"),
            ("a word", model.format_cube_file(start).replace("1", "one", 1), "six lines of nine"),
            ("no file", None, "missing"),
        ]
        for name, text, reason in cases:
            path = os.path.join(folder, "cube.csv")
            if os.path.exists(path):
                os.remove(path)
            if text is not None:
                with open(path, "w", encoding="ascii") as f:
                    f.write(text)
            for option in ("--solve", "--shortest"):
                status, out, err = run(folder, option, "cube.csv", "--lang", "en")
                lines = err.splitlines()
                e2e.check(status == 1 and not out and len(lines) == 1 and lines[0].startswith("solarit: cube.csv: ")
                          and reason in lines[0], f"{name} {option}: {status} {out!r} {err!r}")
        status, _, err = run(folder, "--solve", "--budget", "10")
        e2e.check(status == 2 and "--budget goes with --shortest" in err, f"--budget alone: {status} {err!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    e2e.run_tests([test_solve_answers_in_notation_and_game_codes,
                   test_shortest_is_as_short_as_a_breadth_first_search_and_says_so,
                   test_a_damaged_or_impossible_cube_gets_one_line_and_status_1])
