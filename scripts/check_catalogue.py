#!/usr/bin/env python3
"""The message catalogue is complete: every text a player can see goes
through it, and every language has it translated.

  1. Every Japanese literal in src/ (outside the platform layer) is marked for
     the catalogue (Tr, TrContext, TrFormat, TrCount, N_), unless it is one the
     player never reads: an error report, a file path or header, a key of a
     settings file, a line of the partner offer's result file (NOT_SHOWN); or
     one shown alike in every language, a language's own name.
  2. po/solarit.pot holds exactly the texts extracted from the code and the
     data files (tools/catalogue.py), so it is extracted, not kept by hand.
  3. Every po/<language>.po translates every text of the template: no entry
     missing, empty or fuzzy; format conversions match (msgfmt --check); the
     award macros' names read the same in the speed hints as in the macro list.

Usage: check_catalogue.py REPOSITORY
Each failure names the text and where it comes from.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402

# Literals of these calls are never shown: reports, files, settings keys.
NOT_SHOWN_CALLS = {
    "REPORT_ERROR", "ReportError",                       # the report channel
    "Open", "GetText", "GetInt", "GetHex", "GetIntPair",  # settings keys
    "GetHexPair", "GetValue", "GetPair", "ReadPair", "ReadHex", "ReadInt", "ReadText", "ReadFont",
    "AddResultLine",                                     # the offer's result file
    "LoadPicture", "LoadSound",
}
# Literals held by these names are never shown (files, file contents, keys).
NOT_SHOWN_NAMES = {
    "kHeader",            # a save file's first line
    "kAnswers",           # the shell's answers, written to the offer's result file
    "slots",              # the sound settings' keys
    "SupportedVersionLine", "ShellResultLine",  # the offer's result file
    "Damaged",            # the settings reader's report line
    "kOpenReports",       # what a reader reports of a file it cannot read
}
# Literals held by these names are shown as they are in every language: a
# language's own name in the language menu.
NEVER_TRANSLATED_NAMES = {"kOwnNames"}
# Files whose texts are never shown: the report channel's vocabulary.
NOT_SHOWN_FILES = {"src/base/ReportError.h"}
# Texts the player never reads whatever surrounds them.
NOT_SHOWN_PREFIXES = ("data/", "バンドルソフト/", "# ")

JAPANESE = re.compile("[\u3040-\u30ff\u3400-\u9fff\uff66-\uff9f《》「」『』、。]")
MARKS = {"Tr", "TrContext", "TrFormat", "TrCount", "N_", "NC_"}


def strip_comments(code):
    """The code with comments and character literals blanked (same length, line breaks kept)."""
    out, i, n = [], 0, len(code)
    while i < n:
        if code.startswith("//", i):
            j = code.find("\n", i)
            j = n if j == -1 else j
            out.append(" " * (j - i))
            i = j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            j = n if j == -1 else j + 2
            out.append("".join(c if c == "\n" else " " for c in code[i:j]))
            i = j
        elif code[i] == '"':
            j = i + 1
            while j < n and code[j] != '"':
                j += 2 if code[j] == "\\" else 1
            out.append(code[i:j + 1])
            i = j + 1
        elif code[i] == "'":
            j = i + 1
            while j < n and code[j] != "'":
                j += 2 if code[j] == "\\" else 1
            out.append(" " * (j + 1 - i))
            i = j + 1
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def enclosing_names(code, position):
    """Names around a literal, innermost first: the calls, tables and function
    bodies whose brackets hold it, then the variable its statement sets."""
    names, depth = [], {")": 0, "]": 0, "}": 0}
    statement_start = None
    i = position - 1
    while i >= 0:
        c = code[i]
        if c == '"':  # skip over an earlier literal
            i -= 1
            while i > 0 and not (code[i] == '"' and code[i - 1] != "\\"):
                i -= 1
        elif c in ")]}":
            if c == "}" and not any(depth.values()) and statement_start is None:
                statement_start = i + 1
            depth[c] += 1
        elif c in "([{":
            closing = {"(": ")", "[": "]", "{": "}"}[c]
            if depth[closing]:
                depth[closing] -= 1
            else:
                if c == "{" and statement_start is None:
                    statement_start = i + 1
                before = code[:i].rstrip()
                function = re.search(r"([\w\u0080-\uffff:]+)\s*\([^()]*\)\s*(const)?\s*(override)?\s*$", before)
                variable = re.search(r"([A-Za-z_\u0080-\uffff][\w\u0080-\uffff]*)\s*(\[[^\]]*\])?\s*=?\s*$", before)
                if c == "{" and function:
                    names.append(function.group(1).split("::")[-1])  # a function's body
                elif variable:
                    names.append(variable.group(1))
        elif c == ";" and not any(depth.values()) and statement_start is None:
            statement_start = i + 1
        i -= 1
    statement = code[statement_start or 0:position]
    match = re.match(r"\s*(?:static\s+)?(?:const\s+)?[\w:<>\s\*&]*?\b(\w+)\s*(\[[^\]]*\])?\s*=", statement)
    if match:
        names.append(match.group(1))
    return names


def unmarked_literals(root, marked=None):
    """(file, line, text) of every Japanese literal no one marked and no rule excuses; the marked
    ones are added to marked, when given, as (file, line, text)."""
    found = []
    for relative in catalogue.code_files(root):
        if relative in NOT_SHOWN_FILES:
            continue
        with open(os.path.join(root, relative), encoding="utf-8") as f:
            code = strip_comments(f.read())
        for match in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', code):
            text = match.group(1)
            if not JAPANESE.search(text) or text.startswith(NOT_SHOWN_PREFIXES):
                continue
            line_start = code.rfind("\n", 0, match.start()) + 1
            if code[line_start:match.start()].lstrip().startswith("#include"):
                continue
            names = enclosing_names(code, match.start())
            if names and names[0] in MARKS:
                if marked is not None:
                    marked.append((relative, code.count("\n", 0, match.start()) + 1, text))
                continue
            if any(name in NOT_SHOWN_CALLS or name in NOT_SHOWN_NAMES or name in NEVER_TRANSLATED_NAMES
                   for name in names):
                continue
            if any(re.fullmatch(r"k\w*(File|Folder|Path|Paths|Pictures|Key|Keys|Values)", name) for name in names):
                continue
            found.append((relative, code.count("\n", 0, match.start()) + 1, text))
    return found


def template_keys(path):
    return {e.key: e for e in catalogue.read_po(path) if e.msgid and not e.obsolete}


def where(entry):
    return " ".join(entry.references) or "?"


def show(key):
    context, text = key
    return (f"[{context}] " if context else "") + "\"" + text.replace("\n", "\\n") + "\""


def check_hints(po_path, entries):
    """An award macro's name reads the same in every text that names it."""
    problems = []
    names = {e.msgid: e.msgstr for e in entries.values() if e.context == catalogue.AWARD_CONTEXT and e.msgstr}
    by_code = {name.split(" ", 1)[0]: (name, shown) for name, shown in names.items()}
    for entry in entries.values():
        if entry.context == catalogue.AWARD_CONTEXT or not entry.msgstr:
            continue
        for line in entry.msgid.split("\n"):
            code = line.split(" ", 1)[0]
            if code in by_code and line == by_code[code][0]:
                shown = by_code[code][1]
                if shown not in entry.msgstr.split("\n"):
                    problems.append(f"{po_path}: the translation of {show(entry.key)} ({where(entry)}) should name "
                                    f"the macro {code} as the macro list does: {shown!r}")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    problems = []

    marked = []
    for relative, line, text in unmarked_literals(root, marked):
        problems.append(f"{relative}:{line}: a text the player sees is not marked for the catalogue "
                        f"(Tr/TrFormat/N_): {show((None, text))}")

    template = os.path.join(root, "po", "solarit.pot")
    with tempfile.TemporaryDirectory() as work:
        fresh = os.path.join(work, "solarit.pot")
        catalogue.make_template(root, fresh)
        extracted = template_keys(fresh)
    # A mark xgettext cannot read (a literal inside a condition: Tr(c ? "a" : "b")) extracts nothing.
    msgids = [msgid for _, msgid in extracted]
    for relative, line, text in marked:
        shown = text.replace("\\n", "\n").replace('\\"', '"')
        if not any(shown in msgid for msgid in msgids):
            problems.append(f"{relative}:{line}: {show((None, shown))} is marked but not extracted: give each "
                            f"text its own Tr or N_")
    kept = template_keys(template) if os.path.exists(template) else {}
    for key, entry in extracted.items():
        if key not in kept:
            problems.append(f"po/solarit.pot lacks {show(key)} from {where(entry)} "
                            f"(run: python3 tools/catalogue.py --merge, then translate it)")
    for key, entry in kept.items():
        if key not in extracted:
            problems.append(f"po/solarit.pot holds {show(key)}, which the game no longer has "
                            f"(run: python3 tools/catalogue.py --merge)")

    languages = sorted(glob.glob(os.path.join(root, "po", "*.po")))
    if not languages:
        problems.append("po/ holds no translation")
    for po in languages:
        name = os.path.relpath(po, root)
        entries = template_keys(po)
        for key, entry in extracted.items():
            translated = entries.get(key)
            if translated is None:
                problems.append(f"{name} lacks {show(key)} from {where(entry)}")
            elif not translated.msgstr:
                problems.append(f"{name} has no translation of {show(key)} from {where(entry)}")
            elif "fuzzy" in translated.flags:
                problems.append(f"{name}: the translation of {show(key)} from {where(entry)} is marked fuzzy")
        problems += check_hints(name, entries)
        result = subprocess.run(["msgfmt", "--check", "--output-file=/dev/null", po], capture_output=True, text=True)
        if result.returncode != 0:
            problems.append(f"{name}: msgfmt --check fails:\n{result.stderr}")

    for problem in problems:
        print(problem)
    print(f"{len(problems)} problem(s)" if problems else "the catalogue is complete")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
