#!/usr/bin/env python3
"""Lists the includes between the top-level folders and fails on one that goes
against the layer order:

    platform -> data -> forms/base -> services -> procedures -> editors
    -> reports -> main -> app

A folder includes only its own and lower layers: among the screen folders a
screen opens the screens below it (the main window opens editors, reports
and templates; the editors open change requests), never one above, so no
two screen folders include each other; nothing includes app/.
The tests, benchmarks and the database scripts' tool sit outside the order.
"""
import collections
import pathlib
import re
import sys

LAYERS = {
    "platform": 0,
    "db": 1,
    "data": 1,
    "forms/base": 2,
    "services": 3,
    "procedures": 4,
    "editors": 5,
    "reports": 6,
    "main": 7,
    "app": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The layer folder a repository path belongs to, or None."""
    for name in sorted(LAYERS, key=len, reverse=True):
        if path == name or path.startswith(name + "/"):
            return name
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    counts = collections.Counter()
    wrong = []
    for name in LAYERS:
        base = root / name
        if not base.is_dir():
            continue
        for source in sorted(base.rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            relative = source.relative_to(root).as_posix()
            here = folder_of(relative)
            text = source.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = folder_of(match.group(1))
                if target is None or target == here:
                    continue
                counts[(here, target)] += 1
                if LAYERS[target] > LAYERS[here] or target == "app":
                    line = text.count("\n", 0, match.start()) + 1
                    wrong.append(f"{relative}:{line}: {here}/ includes {match.group(1)}")
    print("Includes between folders:")
    for (here, target), n in sorted(counts.items()):
        print(f"  {here:<11} -> {target:<11} {n}")
    if wrong:
        print("Includes against the layer order:")
        for line in wrong:
            print("  " + line)
        return 1
    print("The layer order holds.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
