#!/usr/bin/env python3
"""The command line is documented alike everywhere: `solarit --help`, the
manual page (share/solarit.6) and the README's tables name the same options
(with the same value names) and the same exit statuses.

Usage: check_command_line.py GAME REPOSITORY
Each difference is named with where it is missing.
"""
import os
import re
import subprocess
import sys


def between(text, start, end):
    """The part of text after start, up to the next end."""
    return text.split(start, 1)[1].split(end, 1)[0]


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def from_help(game):
    text = subprocess.run([game, "--help"], capture_output=True, text=True, check=True).stdout
    options = set(re.findall(r"^  (--[a-z-]+(?: \[?[A-Z]+\]?)?)  ", text, re.M))
    section = between(text, "\nExit status:\n", "\n\n")
    statuses = set(re.findall(r"^  (\d+) ", section, re.M))
    return options, statuses


def from_manual(path):
    text = read_text(path)
    options_part = between(text, ".SH OPTIONS", "\n.SH ")
    options = set()
    for bold, value in re.findall(r"^\.BI? (\\-\\-[a-z\\-]+)(?: \"? ?([A-Z]+)\"?)?", options_part, re.M):
        name = bold.replace("\\-", "-")
        options.add(f"{name} {value}" if value else name)
    # A value that may be left out: .BR \-\-solve " [\fIFILE\fR]"
    for bold, value in re.findall(r'^\.BR (\\-\\-[a-z\\-]+) " \[\\fI([A-Z]+)\\fR\]"$', options_part, re.M):
        options.add(f"{bold.replace(chr(92) + '-', '-')} [{value}]")
    statuses_part = between(text, ".SH EXIT STATUS", "\n.SH ")
    statuses = set(re.findall(r"^\.TP\n\.B (\d+)$", statuses_part, re.M))
    return options, statuses


def from_readme(path):
    part = between(read_text(path), "\n## Command line\n", "\n## ")
    options, statuses = set(), set()
    for row in re.findall(r"^\| (.+?) \| .* \|$", part, re.M):
        for option in re.findall(r"`(--[a-z-]+(?: \[?[A-Z]+\]?)?)`", row):
            options.add(option)
        if re.fullmatch(r"\d+", row.strip()):
            statuses.add(row.strip())
    return options, statuses


def main():
    game, root = sys.argv[1], os.path.abspath(sys.argv[2])
    sources = {
        "solarit --help": from_help(game),
        "share/solarit.6": from_manual(os.path.join(root, "share", "solarit.6")),
        "README.md": from_readme(os.path.join(root, "README.md")),
    }
    problems = []
    every_option = set().union(*(options for options, _ in sources.values()))
    every_status = set().union(*(statuses for _, statuses in sources.values()))
    for where, (options, statuses) in sources.items():
        for option in sorted(every_option - options):
            problems.append(f"{where} does not name the option {option}")
        for status in sorted(every_status - statuses, key=int):
            problems.append(f"{where} does not name the exit status {status}")
        if not options or not statuses:
            problems.append(f"{where}: no options or no exit statuses found (has its layout changed?)")
    for problem in problems:
        print(problem)
    help_options, help_statuses = sources["solarit --help"]
    print(f"{len(problems)} problem(s)" if problems else
          f"the command line is documented alike: {len(help_options)} options, exit statuses "
          f"{', '.join(sorted(help_statuses, key=int))}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
