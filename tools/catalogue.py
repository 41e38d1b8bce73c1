#!/usr/bin/env python3
"""The game's message catalogue: extracts every text a player sees into the
template po/solarit.pot, and reads and writes PO files for the checks.

Texts come from two places:

  - the code (src/): literals marked by Tr, TrContext, TrFormat, TrCount (a
    count's plural forms), N_ or NC_, extracted by xgettext from the UTF-8
    sources;
  - the data files the game shows texts from (read as Shift-JIS): every menu
    line of data/*.ini (keys CMD_nnn, the text after the command number), the
    title screen's items, the title names, the award macros' names (in the
    context "award macro": a player's own macro may have any name) and the
    partner offer's label, body and button captions.

Japanese is the source language; msgids are the texts as the game holds them,
in UTF-8. Run from anywhere:

    python3 tools/catalogue.py            writes po/solarit.pot
    python3 tools/catalogue.py --merge    also brings every po/*.po up to it (msgmerge)
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AWARD_CONTEXT = "award macro"

# TrCount's text is its own plural: Japanese has one form for every count.
KEYWORDS = ["Tr", "TrContext:1c,2", "TrFormat", "TrCount:1,1", "N_", "NC_:1c,2"]
FLAGS = ["TrFormat:1:c-format", "TrCount:1:c-format"]


# ---- PO files ----------------------------------------------------------------

class Entry:
    def __init__(self):
        self.context = None
        self.msgid = ""
        self.msgstr = ""
        self.plural_forms = []  # msgstr[0], msgstr[1] ... of a text with plural forms
        self.flags = set()
        self.references = []
        self.comments = []
        self.obsolete = False

    @property
    def key(self):
        return (self.context, self.msgid)


def quote(text):
    """A PO string: one line, or one line per line of the text after an empty first one."""
    def escape(part):
        return '"' + part.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\n", "\\n") + '"'
    lines = text.split("\n")
    if len(lines) == 1 or (len(lines) == 2 and lines[1] == ""):
        return escape(text)
    parts = [line + "\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(escape(part) for part in parts)


def unquote(literal):
    body = literal.strip()
    if not (body.startswith('"') and body.endswith('"')):
        raise ValueError(f"not a PO string: {literal!r}")
    body = body[1:-1]
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(n, "\\" + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file (the header included, as the entry with msgid "")."""
    entries, entry, field = [], None, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")

    def finish():
        if entry is not None and entry.plural_forms:
            # Translated only when every plural form is.
            entry.msgstr = entry.plural_forms[0] if all(entry.plural_forms) else ""
        if entry is not None and (entry.msgid or entry.msgstr or entry.context is not None):
            entries.append(entry)

    for raw in lines + [""]:
        line = raw.rstrip("\r")
        obsolete = line.startswith("#~")
        if obsolete:
            line = line[2:].lstrip()
        if not line.strip():
            finish()
            entry, field = None, None
            continue
        if entry is None:
            entry = Entry()
        if obsolete:
            entry.obsolete = True
        if line.startswith("#,"):
            entry.flags.update(flag.strip() for flag in line[2:].split(","))
        elif line.startswith("#:"):
            entry.references.extend(line[2:].split())
        elif line.startswith("#"):
            entry.comments.append(line)
        elif line.startswith("msgctxt "):
            field = "context"
            entry.context = unquote(line[8:])
        elif line.startswith("msgid_plural "):
            field = None
        elif line.startswith("msgid "):
            field = "msgid"
            entry.msgid = unquote(line[6:])
        elif line.startswith("msgstr["):
            field = "plural_forms"
            entry.plural_forms.append(unquote(line[line.index(" ") + 1:]))
        elif line.startswith("msgstr"):
            field = "msgstr"
            entry.msgstr = unquote(line[line.index(" ") + 1:])
        elif line.startswith('"') and field == "plural_forms":
            entry.plural_forms[-1] += unquote(line)
        elif line.startswith('"') and field:
            setattr(entry, field, getattr(entry, field) + unquote(line))
    return entries


def format_entry(entry):
    out = list(entry.comments)
    if entry.references:
        out.append("#: " + " ".join(entry.references))
    if entry.flags:
        out.append("#, " + ", ".join(sorted(entry.flags)))
    if entry.context is not None:
        out.append("msgctxt " + quote(entry.context))
    out.append("msgid " + quote(entry.msgid))
    out.append("msgstr " + quote(entry.msgstr))
    return "\n".join(out) + "\n"


# ---- extraction ----------------------------------------------------------------

def code_files(root):
    files = []
    for pattern in ("src/**/*.cpp", "src/**/*.h"):
        files += glob.glob(os.path.join(root, pattern), recursive=True)
    return sorted(os.path.relpath(f, root) for f in files if "/platform/" not in f.replace(os.sep, "/"))


def extract_code(root, output):
    """xgettext over the game's sources into output (a .pot)."""
    command = ["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword"]
    command += ["--keyword=" + k for k in KEYWORDS] + ["--flag=" + f for f in FLAGS]
    command += ["--add-comments=TRANSLATORS:", "--add-location=file", "--package-name=solarit",
                "--msgid-bugs-address=README.md", "--output=" + output]
    command += code_files(root)
    subprocess.run(command, cwd=root, check=True)


def read_sjis_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp932").replace("\r\n", "\n").replace("\r", "\n").split("\n")


def ini_entries(path):
    """(key, value) of an INI file, comments left out."""
    for line in read_sjis_lines(path):
        if not line or line.startswith("#") or "=" not in line:
            continue
        key, value = line.split("=", 1)
        yield key, value


def csv_cells(path):
    for line in read_sjis_lines(path):
        if line and not line.startswith("#"):
            yield line.split(",")


# (file pattern, how its texts are found). Each finder yields (context, text).
def menu_texts(path):
    for key, value in ini_entries(path):
        if key.startswith("CMD_") and key[4:].isdigit() and "," in value:
            yield None, value.split(",", 1)[1]


def keys_of(*keys):
    def finder(path):
        for key, value in ini_entries(path):
            if key in keys:
                yield None, value
    return finder


def csv_column(column, context=None):
    def finder(path):
        for cells in csv_cells(path):
            if len(cells) > column and cells[column]:
                yield context, cells[column]
    return finder


DATA_TEXTS = [
    ("data/*.ini", menu_texts),
    ("data/タイトル.ini", keys_of("スタート", "コンティニュー")),
    ("data/称号リスト.csv", csv_column(1)),
    ("data/獲得操作マクロ.csv", csv_column(3, AWARD_CONTEXT)),
    ("バンドルソフト/バンドルソフト.ini", keys_of("ラベル", "本文", "OKボタン名", "キャンセルボタン名")),
]


def extract_data(root):
    """(context, text) -> the data files it comes from, in file order."""
    found = {}
    for pattern, finder in DATA_TEXTS:
        for path in sorted(glob.glob(os.path.join(root, pattern))):
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            for key in finder(path):
                found.setdefault(key, [])
                if relative not in found[key]:
                    found[key].append(relative)
    return found


def write_data_pot(root, output):
    with open(output, "w", encoding="utf-8") as f:
        f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        for (context, text), files in extract_data(root).items():
            entry = Entry()
            entry.context, entry.msgid, entry.references = context, text, files
            f.write(format_entry(entry) + "\n")


def make_template(root, output):
    """The whole template: the code's texts, then the data files'."""
    with tempfile.TemporaryDirectory() as work:
        code = os.path.join(work, "code.pot")
        data = os.path.join(work, "data.pot")
        extract_code(root, code)
        write_data_pot(root, data)
        subprocess.run(["msgcat", "--use-first", "--add-location=file", "--output-file=" + output, code, data],
                       check=True)
    with open(output, encoding="utf-8") as f:
        text = f.read()
    text = text.replace('"Content-Type: text/plain; charset=CHARSET\\n"', '"Content-Type: text/plain; charset=UTF-8\\n"')
    text = text.replace(
        "# SOME DESCRIPTIVE TITLE.\n# Copyright (C) YEAR THE PACKAGE'S COPYRIGHT HOLDER\n"
        "# This file is distributed under the same license as the solarit package.\n"
        "# FIRST AUTHOR <EMAIL@ADDRESS>, YEAR.\n",
        "# The message catalogue's template: every text a player of ソラリット sees.\n"
        "# Extracted from the code and the data files by tools/catalogue.py; not edited by hand.\n")
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output", default=os.path.join(ROOT, "po", "solarit.pot"))
    parser.add_argument("--merge", action="store_true", help="bring every po/*.po up to the new template")
    args = parser.parse_args()
    make_template(ROOT, args.output)
    if args.merge:
        for po in sorted(glob.glob(os.path.join(ROOT, "po", "*.po"))):
            subprocess.run(["msgmerge", "--quiet", "--update", "--backup=off", "--add-location=file", po,
                            args.output], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
