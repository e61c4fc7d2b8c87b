#!/usr/bin/env python3
"""Checks that the references name everything the program offers.

docs/cli.md must name every command of whorlan-cli (nested ones too) and
every long option any command's --help lists; docs/python.md every name in
whorlan.__all__ when the module is given (--python). A name that is missing
is printed with the command that offers it, and the check fails.

Usage: check_reference.py WHORLAN_CLI DOCS_FOLDER [--python]
"""

import re
import subprocess
import sys
from pathlib import Path

OPTION = re.compile(r"--[A-Za-z][A-Za-z0-9-]*")


def help_text(cli, path):
    result = subprocess.run([cli, *path, "--help"], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise SystemExit(f"{' '.join([cli, *path, '--help'])} exited with {result.returncode}: {result.stderr}")
    return result.stdout


def sections(text):
    """The lines of each section of CLI11's help ("Options:", "Subcommands:")."""
    found = {}
    current = None
    for line in text.splitlines():
        if line and not line[0].isspace():
            current = line.rstrip(":") if line.endswith(":") else None
            if current:
                found.setdefault(current, [])
        elif current and line.strip():
            found[current].append(line)
    return found


def offered(cli):
    """(command path, name) for every command and every long option."""
    names = []
    queue = [[]]
    while queue:
        path = queue.pop(0)
        parts = sections(help_text(cli, path))
        for line in parts.get("Options", []):
            # The option's own names come before its description; an option
            # line begins with "-" once indented.
            stripped = line.strip()
            if not stripped.startswith("-"):
                continue
            head = re.split(r"\s{2,}", stripped, maxsplit=1)[0]
            for option in OPTION.findall(head):
                names.append((path, option))
        for line in parts.get("Subcommands", []):
            command = line.split()[0]
            names.append((path, command))
            queue.append(path + [command])
    return names


# The options every command has, which the reference describes once.
GENERIC = {"--help", "--version"}


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, docs = argv[1], Path(argv[2])
    problems = []

    reference = (docs / "cli.md").read_text(encoding="utf-8")
    checked = 0
    for path, name in offered(cli):
        checked += 1
        if name in GENERIC:
            continue
        if name.startswith("--"):
            present = re.search(re.escape(name) + r"(?![A-Za-z0-9-])", reference) is not None
        else:
            present = re.search(r"`" + re.escape(name) + r"[` ]", reference) is not None
        if not present:
            where = "whorlan-cli " + " ".join(path) if path else "whorlan-cli"
            problems.append(f"docs/cli.md does not name {name} ({where})")
    if checked < 20:
        problems.append(f"only {checked} names were read from --help: its layout is not the one expected")

    if "--python" in argv[3:]:
        import whorlan

        python = (docs / "python.md").read_text(encoding="utf-8")
        for name in whorlan.__all__:
            if re.search(r"(?<![A-Za-z0-9_])" + re.escape(name) + r"(?![A-Za-z0-9_])", python) is None:
                problems.append(f"docs/python.md does not name whorlan.{name}")

    for problem in dict.fromkeys(problems):
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
