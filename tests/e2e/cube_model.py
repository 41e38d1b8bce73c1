"""The game's cube in Python, for end-to-end tests that must find turns.

Facelets are numbered slot * 9 + index (slots 0..5 hold the faces with ids
1, 4, 2, 3, 5, 6: front, top, right, bottom, left, back; index row-major).
Every operation is built the way the game builds it: rows, columns and
faces copied around a band, slot 5 lying upside down in the vertical band,
slice turns as a column turn between two whole-cube turns. The result is a
permutation per operation code: after the operation, facelet i holds what
facelet PERMUTATIONS[code][i] held before.
"""
from collections import deque

# Layer turns in arrow order (arrow k turns CODES[k]); the inverse of k is k ^ 1.
CODES = ["４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓", "８↑",
         "８↓", "２↑", "２↓", "１→", "１←", "９→", "９←", "６→", "６←"]
ROTATIONS = ["Ａ→", "Ａ←", "Ｂ↑", "Ｂ↓", "Ｃ→", "Ｃ←"]
# The arrow the cursor shows after an operation: a rotation shows its middle layer's.
ARROW_OF = {code: k for k, code in enumerate(CODES)}
ARROW_OF.update({"Ａ→": 2, "Ａ←": 3, "Ｂ↑": 8, "Ｂ↓": 9, "Ｃ→": 14, "Ｃ←": 15})
INVERSE = {}
for _codes in (CODES, ROTATIONS):
    for _i, _code in enumerate(_codes):
        INVERSE[_code] = _codes[_i ^ 1]

# The arrow each key moves to, or None where the key turns the arrow's layer: ↓ ↑ → ← S D.
ARROWS = [
    (2, 4, None, 1, 6, 17), (3, 5, 0, None, 7, 16), (4, 0, None, 3, 8, 15), (5, 1, 2, None, 9, 14),
    (0, 2, None, 5, 10, 13), (1, 3, 4, None, 11, 12), (7, None, 8, 10, 17, 0), (None, 6, 9, 11, 16, 1),
    (9, None, 10, 6, 15, 2), (None, 8, 11, 7, 14, 3), (11, None, 6, 8, 13, 4), (None, 10, 7, 9, 12, 5),
    (14, 16, None, 13, 5, 11), (15, 17, 12, None, 4, 10), (16, 12, None, 15, 3, 9), (17, 13, 14, None, 2, 8),
    (12, 14, None, 17, 1, 7), (13, 15, 16, None, 0, 6),
]
KEYS = ["Down", "Up", "Right", "Left", "s", "d"]
# The whole-cube rotation the A key makes at each arrow: along the arrow's axis and direction.
ROTATION_AT = [ROTATIONS[2 * (k // 6) + (k % 2)] for k in range(18)]

FACE_ID = [1, 4, 2, 3, 5, 6]
OPPOSITE = [5, 3, 4, 1, 2, 0]
CLOCKWISE = [6, 3, 0, 7, 4, 1, 8, 5, 2]
COUNTER_CLOCKWISE = [2, 5, 8, 1, 4, 7, 0, 3, 6]


def _row(r):
    return [3 * (r - 1) + k for k in range(3)]


def _column(c):
    return [(c - 1) + 3 * k for k in range(3)]


class _Cube:
    """Facelet contents moved exactly as the game's turn operations move them."""

    def __init__(self, cells):
        self.f = list(cells)

    def get(self, s, i):
        return self.f[9 * s + i]

    def put(self, s, i, v):
        self.f[9 * s + i] = v

    def copy_row(self, src, dst, r):
        for i in _row(r):
            self.put(dst, i, self.get(src, i))

    def copy_column(self, src, dst, c):
        for i in _column(c):
            if dst == 5:
                self.put(5, 8 - i, self.get(src, i))
            elif src == 5:
                self.put(dst, i, self.get(5, 8 - i))
            else:
                self.put(dst, i, self.get(src, i))

    def copy_face(self, src, dst):
        for i in range(9):
            self.put(dst, i, self.get(src, i))

    def spin(self, s, table):
        old = [self.get(s, i) for i in range(9)]
        for i in range(9):
            self.put(s, i, old[table[i]])

    def row_turn(self, r, right):
        work = [self.get(0, i) for i in range(9)]
        order = (4, 5, 2) if right else (2, 5, 4)
        self.copy_row(order[0], 0, r)
        self.copy_row(order[1], order[0], r)
        self.copy_row(order[2], order[1], r)
        for i in _row(r):
            self.put(order[2], i, work[i])
        if r == 1:
            self.spin(1, COUNTER_CLOCKWISE if right else CLOCKWISE)
        if r == 3:
            self.spin(3, CLOCKWISE if right else COUNTER_CLOCKWISE)

    def column_turn(self, c, up):
        work = [self.get(0, i) for i in range(9)]
        order = (3, 5, 1) if up else (1, 5, 3)
        self.copy_column(order[0], 0, c)
        self.copy_column(order[1], order[0], c)
        self.copy_column(order[2], order[1], c)
        for i in _column(c):
            self.put(order[2], i, work[i])
        if c == 1:
            self.spin(4, COUNTER_CLOCKWISE if up else CLOCKWISE)
        if c == 3:
            self.spin(2, CLOCKWISE if up else COUNTER_CLOCKWISE)

    def rotate_sideways(self, right):
        work = [self.get(0, i) for i in range(9)]
        order = (4, 5, 2) if right else (2, 5, 4)
        self.copy_face(order[0], 0)
        self.copy_face(order[1], order[0])
        self.copy_face(order[2], order[1])
        for i in range(9):
            self.put(order[2], i, work[i])
        self.spin(1, COUNTER_CLOCKWISE if right else CLOCKWISE)
        self.spin(3, CLOCKWISE if right else COUNTER_CLOCKWISE)

    def rotate_vertically(self, up):
        # Faces entering or leaving slot 5 turn by half a turn.
        work = [self.get(0, i) for i in range(9)]
        near, far = (3, 1) if up else (1, 3)
        self.copy_face(near, 0)
        self.copy_face(5, near)
        self.spin(near, CLOCKWISE)
        self.spin(near, CLOCKWISE)
        self.copy_face(far, 5)
        self.spin(5, CLOCKWISE)
        self.spin(5, CLOCKWISE)
        for i in range(9):
            self.put(far, i, work[i])
        self.spin(4, COUNTER_CLOCKWISE if up else CLOCKWISE)
        self.spin(2, CLOCKWISE if up else COUNTER_CLOCKWISE)

    def slice_turn(self, d, right):
        self.rotate_sideways(True)
        self.column_turn(4 - d, not right)
        self.rotate_sideways(False)

    def roll(self, right):
        self.rotate_sideways(True)
        self.rotate_vertically(not right)
        self.rotate_sideways(False)

    def perform(self, code):
        if code in CODES:
            k = CODES.index(code)
            layer, forward = (k % 6) // 2 + 1, k % 2 == 0
            if k < 6:
                self.row_turn(layer, forward)
            elif k < 12:
                self.column_turn(layer, forward)
            else:
                self.slice_turn(layer, forward)
        else:
            k = ROTATIONS.index(code)
            forward = k % 2 == 0
            (self.rotate_sideways, self.rotate_vertically, self.roll)[k // 2](forward)


PERMUTATIONS = {}
for _code in CODES + ROTATIONS:
    _cube = _Cube(range(54))
    _cube.perform(_code)
    PERMUTATIONS[_code] = tuple(_cube.f)


def solved():
    """Colour ids of a solved cube, slot by slot."""
    return [FACE_ID[s] for s in range(6) for _ in range(9)]


def apply(cells, codes):
    """The cube after the operations; unknown codes change nothing, as in the game."""
    cells = list(cells)
    for code in codes:
        permutation = PERMUTATIONS.get(code)
        if permutation:
            cells = [cells[j] for j in permutation]
    return cells


def parse_cube_file(text):
    """The saved cube file (one line of nine colour ids per slot) as 54 ids."""
    cells = [int(v) for line in text.splitlines() if line and not line.startswith("#") for v in line.split(",")]
    if len(cells) != 54:
        raise ValueError(f"a cube file holds 54 facelets, not {len(cells)}")
    return cells


def format_cube_file(cells):
    return "".join(",".join(str(v) for v in cells[9 * s:9 * s + 9]) + "\n" for s in range(6))


# ---- goals -------------------------------------------------------------------
# Which side of a face touches the base face, by base id and face id; None for the
# base itself and its opposite. The edge facelet of a side: row 1 -> 1, row 3 -> 7,
# column 1 -> 3, column 3 -> 5.
_EDGE = {"row1": 1, "row3": 7, "col1": 3, "col3": 5}
_TOUCHING = {
    1: {4: "row3", 2: "col1", 3: "row1", 5: "col3"},
    2: {1: "col3", 3: "col3", 4: "col3", 6: "col1"},
    3: {1: "row3", 2: "row3", 5: "row3", 6: "row3"},
    4: {1: "row1", 2: "row1", 5: "row1", 6: "row1"},
    5: {1: "col1", 3: "col1", 4: "col1", 6: "col3"},
    6: {4: "row1", 2: "col3", 3: "row3", 5: "col1"},
}


def cross_face(cells):
    """The first slot holding a cross whose side edges match their centres, or None."""
    for s in range(6):
        centre = cells[9 * s + 4]
        if any(cells[9 * s + i] != centre for i in (1, 3, 5, 7)):
            continue
        touching = _TOUCHING[FACE_ID[s]]
        if all(cells[9 * t + _EDGE[touching[FACE_ID[t]]]] == cells[9 * t + 4]
               for t in range(6) if FACE_ID[t] in touching):
            return s
    return None


def all_faces_uniform(cells):
    return all(len(set(cells[9 * s:9 * s + 9])) == 1 for s in range(6))


# ---- finding turns --------------------------------------------------------------
OUTER = ["４→", "４←", "３→", "３←", "５↑", "５↓", "２↑", "２↓", "１→", "１←", "６→", "６←"]
_EDGE_FACELETS = [9 * s + i for s in range(6) for i in (1, 3, 5, 7)]


def _destinations(code):
    """Where the content of each facelet goes under the operation."""
    moved_to = [0] * 54
    for i, j in enumerate(PERMUTATIONS[code]):
        moved_to[j] = i
    return moved_to


def _edge_partners():
    """The other facelet of each edge piece: the one moved by the same outer turns."""
    signature = {e: frozenset(c for c in OUTER if PERMUTATIONS[c][e] != e) for e in _EDGE_FACELETS}
    partners = {}
    for e in _EDGE_FACELETS:
        others = [o for o in _EDGE_FACELETS if o != e and signature[o] == signature[e]]
        if len(others) != 1:
            raise ValueError(f"facelet {e} has {len(others)} partners")
        partners[e] = others[0]
    return partners


class CrossSolver:
    """Shortest outer-layer quarter turns to a cross on the front face (slot 0)
    whose side edges match their centres. Outer turns keep the centres in place,
    so the cross is four edge pieces to bring to fixed places. An
    iterative-deepening search, pruned by the exact distance of every three of
    the four pieces (small tables built once), finds it."""

    TARGETS = (1, 3, 5, 7)  # facelets of slot 0
    TRIPLES = ((0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3))

    def __init__(self):
        self.partners = _edge_partners()
        self.moves = [(code, _destinations(code)) for code in OUTER]
        self.tables = [self._table(tuple(self.TARGETS[i] for i in triple)) for triple in self.TRIPLES]

    def _table(self, goal):
        distance = {goal: 0}
        frontier = [goal]
        depth = 0
        while frontier:
            depth += 1
            following = []
            for state in frontier:
                for _, to in self.moves:
                    nxt = tuple(to[p] for p in state)
                    if nxt not in distance:
                        distance[nxt] = depth
                        following.append(nxt)
            frontier = following
        return distance

    def placement(self, cells):
        """Where the four front-cross pieces are: the facelet holding each one's front colour."""
        front = cells[4]
        places = []
        for target in self.TARGETS:
            side = self.partners[target]
            side_colour = cells[9 * (side // 9) + 4]
            found = [e for e in _EDGE_FACELETS
                     if cells[e] == front and cells[self.partners[e]] == side_colour]
            if len(found) != 1:
                raise ValueError(f"no single edge piece of colours {front} and {side_colour}")
            places.append(found[0])
        return tuple(places)

    def _bound(self, state):
        return max(table[tuple(state[i] for i in triple)] for table, triple in zip(self.tables, self.TRIPLES))

    def solve(self, cells):
        start = self.placement(cells)
        path = []

        def search(state, depth, last):
            h = self._bound(state)
            if h == 0:
                return True
            if h > depth:
                return False
            for code, to in self.moves:
                if last is not None and code == INVERSE[last]:
                    continue
                path.append(code)
                if search(tuple(to[p] for p in state), depth - 1, code):
                    return True
                path.pop()
            return False

        depth = self._bound(start)
        while not search(start, depth, None):
            depth += 1
        return path


def keys_to_turn(start, code):
    """Key presses that move the arrow from start to the code's arrow and turn it."""
    target = CODES.index(code)
    paths = {start: []}
    queue = deque([start])
    while queue:
        arrow = queue.popleft()
        for key, nxt in zip(KEYS, ARROWS[arrow]):
            if nxt is not None and nxt not in paths:
                paths[nxt] = paths[arrow] + [key]
                queue.append(nxt)
    turn_key = KEYS[ARROWS[target].index(None)]
    return paths[target] + [turn_key]
