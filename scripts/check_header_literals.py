#!/usr/bin/env python3
"""Fails when a header under src/ holds a string literal with non-ASCII text.

The game is compiled with Shift-JIS literals and the unit tests with UTF-8
literals. An inline function, inline variable or template in a header that
holds Japanese text is compiled both ways, and the linker keeps only one of the
copies: the game could end up showing UTF-8 bytes. Keep such texts in .cpp files.
A namespace-scope "constexpr const char* kName = ..." line is allowed: it has
internal linkage, so every file keeps its own copy.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
bad = []
for header in sorted((root / "src").rglob("*.h")):
    for number, line in enumerate(header.read_text(encoding="utf-8").splitlines(), 1):
        code = line.split("//", 1)[0]
        stripped = code.strip()
        if stripped.startswith("#include") or re.match(r'^constexpr const char\* k\w+ = "', code):
            continue
        for text in literal.findall(code):
            if any(ord(ch) > 127 for ch in text):
                bad.append(f"{header.relative_to(root)}:{number}: {text}")
if bad:
    print("Japanese string literals in headers (move them into the .cpp file):")
    print("\n".join(bad))
    sys.exit(1)
print("headers hold no non-ASCII string literals")
