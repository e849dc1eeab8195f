#!/usr/bin/env python3
"""Names every line that a list which may only shrink gained since the merge base.

    TesseraShrinking.py <the list's file now> <the same file at the merge base>

The lists are the blocks of docs/CONVENTIONS.md that name what is kept today and only shrinks:
```include-circles (a circle a line, its units apart by blanks), ```logic-accessor-uses and
```logic-mutables (a "file name" pair a line). A line the base does not hold is printed, one a line
("<file>: <block>: "<line>" is new since the merge base; the list only shrinks"); a circle's line
whose units all stood on one line of the base (a circle that lost units) is none. Blanks count as
one; an empty output is a list that did not grow.
"""
import re
import sys

SHRINKING = ("include-circles", "logic-accessor-uses", "logic-mutables")


def block(text, name):
    """The lines of the block that starts with ```name, blanks made one, empty lines left out."""
    match = re.search(r"```" + re.escape(name) + r"\n([^`]*)```", text)
    if not match:
        return []
    lines = (" ".join(line.split()) for line in match.group(1).splitlines())
    return [line for line in lines if line]


def grown(now, base, name):
    """The lines of block `name` that `now` holds and `base` does not."""
    before = block(base, name)
    added = []
    for line in block(now, name):
        if line in before:
            continue
        if name == "include-circles" and any(set(line.split()) <= set(old.split()) for old in before):
            continue
        added.append(line)
    return added


def main():
    path, base_path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as now_file, open(base_path, encoding="utf-8") as base_file:
        now, base = now_file.read(), base_file.read()
    shown = path.replace("\\", "/").split("/")[-1]
    for name in SHRINKING:
        for line in grown(now, base, name):
            print(f'{shown}: {name}: "{line}" is new since the merge base (the list only shrinks)')


if __name__ == "__main__":
    main()
