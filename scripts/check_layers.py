#!/usr/bin/env python3
"""Fails when a room of src/ includes a room above it.

The rooms are layered from the bottom up; a file may include headers of its
own room and of the rooms below it, never above, whether it names them as
"room/file.h" or as <room/file.h>. Each offending include is
named with its file and line. docs/architecture.md says what each room holds.
"""
import pathlib
import re
import sys

ROOMS = ["platform", "base", "data", "ui", "cube", "solver", "progress", "offer", "macro", "screens", "play", "app"]
RANK = {room: rank for rank, room in enumerate(ROOMS)}

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
# "room/file.h", and <room/file.h> where the first folder is a room (not <sys/stat.h>).
quoted = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
angled = re.compile(r'^\s*#\s*include\s+<([^>/]+)/')
bad = []
for source in sorted((root / "src").rglob("*")):
    if source.suffix not in (".h", ".cpp"):
        continue
    room = source.relative_to(root / "src").parts[0]
    if room not in RANK:
        bad.append(f"{source.relative_to(root)}: the room '{room}' is not in the list of rooms")
        continue
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        match = quoted.match(line)
        if not match:
            match = angled.match(line)
            if not match or match.group(1) not in RANK:
                continue
        target = match.group(1)
        if target not in RANK:
            bad.append(f"{source.relative_to(root)}:{number}: includes an unknown room '{target}'")
        elif RANK[target] > RANK[room]:
            bad.append(f"{source.relative_to(root)}:{number}: '{room}' includes '{target}', a room above it")
if bad:
    print("Includes must point down the rooms (" + " < ".join(ROOMS) + "):")
    print("\n".join(bad))
    sys.exit(1)
print(f"layers: every include of {len(ROOMS)} rooms points down")
