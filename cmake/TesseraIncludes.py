#!/usr/bin/env python3
"""Names every file and include under the sources that the other checks could not follow.

    TesseraIncludes.py <src folder> <graph file>

The layer, fence and circle checks (cmake/TesseraLayers.cmake, TesseraCircles.py) hold the program's
headers `.h` and sources `.cpp` to their lists through the includes the compiler reads in them (the
graph file of cmake/TesseraIncludeGraph.py). Whatever the compiler or the build would reach round
that is a door, and each is named here, one line each ("src/<path>:<line>: <what>"), for
cmake/TesseraLayers.cmake to refuse:
  - a file of a C or C++ ending other than `.h` and `.cpp`, in either case (`.hpp`, `.HPP`, `.inl`,
    `.cc`, `.CPP` ...), which neither the build nor the checks read;
  - a symbolic link (the checks would take a header reached through it for the link's library);
  - an include of a project file whose name does not end in `.h` (`.HPP`, `.def`, `.cpp`, none);
  - an include whose name leaves the sources (`..`) or is absolute;
  - an include that the compiler reads but that is not written as one line `#include "folder/File.h"`
    (or `<folder/File.h>`, a comment after it at most): split over lines by a backslash (with a
    blank before the line's end too), with a comment before or inside it, a form feed or another
    blank but space and tab in it, opened by the digraph `%:`; and an include whose name a macro
    gives (`#include HEADER`), `#include_next` and `#import`;
  - what the compiler could not read (an include whose name no macro gives), a `#line` that names
    another file;
  - a project header that a forced file which is no project file reaches (the precompiled headers
    of cmake/pch/ hold only outside headers: a project header there would be forced into every file
    of every library, whatever its layer).
A line is a line as the compiler counts them (a lone CR ends one too).
"""
import bisect
import os
import re
import sys

# The endings of C and C++ files, compared in small letters; only `.h` and `.cpp` (so written) are
# the program's.
C_ENDINGS = {"c", "cc", "cp", "cpp", "cxx", "c++", "cppm", "ixx", "ipp", "tpp", "tcc", "txx", "inl",
             "inc", "h", "hh", "hpp", "hxx", "h++", "hm", "ii", "i", "ino", "def", "ipp", "icc"}
# An include written as one line: `#include`, its name, blanks and tabs only between and before.
ONE_LINE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(["<])([^">]*)[">]')
# An include of a macro's name.
MACRO_NAME = re.compile(r'^[ \t]*#[ \t]*include[ \t]+[A-Za-z_]')
# What a comment or a literal starts with (a raw string's prefix only after no letter or digit).
MARKS = re.compile(r'//|/\*|(?<![\w])(?:u8|[uUL])?R"|"|\'')
# The opening of a raw string literal (`R"(`, `u8R"x(`): its delimiter is group 1.
RAW_STRING = re.compile(r'(?:u8|[uUL])?R"([^ ()\\\t\n]{0,16})\(')


class Pieces:
    """A text made of pieces of another, each piece's place in both kept, so that a place in the
    made text is found in the other."""

    def __init__(self):
        self.chunks, self.made, self.taken, self.length = [], [], [], 0

    def add(self, chunk, taken_at):
        """`chunk` comes next, its first character from `taken_at` of the other text (a blank put
        for a comment is taken at the comment)."""
        if chunk:
            self.chunks.append(chunk)
            self.made.append(self.length)
            self.taken.append(taken_at)
            self.length += len(chunk)

    def text(self):
        return "".join(self.chunks)

    def taken_from(self, at):
        """The place in the other text of the made text's character at `at`."""
        k = bisect.bisect_right(self.made, at) - 1
        return self.taken[k] + min(at - self.made[k], len(self.chunks[k]) - 1)


def separates_digits(text, at):
    """Whether the quote at `at` is a digit separator (1'000, 0xFF'FF): a word stands right
    before it that is no literal's prefix (`L'x'`, `u8'x'` are character literals)."""
    start = at
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] == "_"):
        start -= 1
    return start < at and text[start:at] not in ("u8", "u", "U", "L")


def without_comments(text):
    """`text` (spliced) with each comment made one blank (a comment over several lines joins
    them, as the compiler reads it) and a raw string's text blanked but for its line ends, as
    pieces of `text`. A literal is passed over whole, so that a comment's mark in it, or a quote
    in a comment, is read as the compiler reads it."""
    pieces = Pieces()
    at, n = 0, len(text)
    while True:
        mark = MARKS.search(text, at)
        if not mark:
            pieces.add(text[at:], at)
            return pieces
        start, token = mark.start(), mark.group()
        if token == "'" and separates_digits(text, start):
            pieces.add(text[at:start + 1], at)
            at = start + 1
            continue
        pieces.add(text[at:start], at)
        if token == "//":
            end = text.find("\n", start)
            pieces.add(" ", start)
            at = n if end < 0 else end
        elif token == "/*":
            end = text.find("*/", start + 2)
            pieces.add(" ", start)
            at = n if end < 0 else end + 2
        elif token.endswith('R"'):
            raw = RAW_STRING.match(text, start)
            if not raw:
                pieces.add(token, start)
                at = mark.end()
                continue
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            stop = n if end < 0 else end + len(close)
            blanked = "".join("\n" if c == "\n" else "S" for c in text[start:stop])
            pieces.add(blanked, start)
            at = stop
        else:
            stop = start + 1
            while stop < n and text[stop] not in (token, "\n"):
                stop += 2 if text[stop] == "\\" else 1
            stop = min(stop + 1, n)
            pieces.add(text[start:stop], start)
            at = stop


def doors_of_graph(root, graph):
    """The doors of the includes the compiler read (the graph file), one line each."""
    found = []
    texts = {}

    def physical(relative, line):
        if relative not in texts:
            # Lines as the compiler counts them: a CR alone ends one as CR LF and LF do.
            with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as source:
                texts[relative] = source.read().split("\n")
        lines = texts[relative]
        return lines[line - 1] if 0 < line <= len(lines) else ""

    with open(graph, encoding="utf-8") as stream:
        facts = [line.rstrip("\n").split("\t") for line in stream if line.strip()]
    for fact in facts:
        kind = fact[0]
        if kind == "error":
            _, relative, line, message = fact
            where = f"src/{relative}:{line}" if line != "0" else f"src/{relative}"
            found.append(f"{where}: the compiler cannot read it so: {message}")
        elif kind == "reached":
            _, forced, header, way = fact
            found.append(f"{forced}: a forced file that is no project file (the precompiled header) reaches the project header "
                         f"\"{header}\" ({way}): it holds only outside headers")
        elif kind == "include":
            _, relative, line, directive, quote, name, target = fact
            where = f"src/{relative}:{line}"
            if directive != "include":
                found.append(f"{where}: #{directive}, which the checks do not follow (write #include \"folder/File.h\")")
                continue
            written = physical(relative, int(line))
            one_line = ONE_LINE.match(written)
            if not one_line and MACRO_NAME.match(written):
                found.append(f"{where}: an include whose name the checks cannot read (a macro's, or split): write #include \"folder/File.h\" on one line")
                continue
            if not one_line or (one_line.group(1), one_line.group(2)) != (quote, name):
                found.append(f"{where}: an include the checks do not read as the compiler does (split over lines, beside a comment, with a blank other than space and tab, or opened by %:): write #include \"{name}\" alone on its line")
                continue
            if name.startswith("/") or ".." in name.replace("\\", "/").split("/"):
                found.append(f"{where}: includes \"{name}\", a name that leaves the sources (name a project header from src/)")
                continue
            if target and not target.endswith(".h"):
                found.append(f"{where}: includes \"{target}\", which is no header .h: the checks do not read its includes (a project include names a header File.h)")
    return found


def main():
    root = sys.argv[1]
    found = []
    for folder, folders, names in os.walk(root):
        folders.sort()
        for name in sorted(names + [f for f in folders if os.path.islink(os.path.join(folder, f))]):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if os.path.islink(path):
                found.append(f"src/{relative}: a symbolic link, which the checks do not follow (keep what it names itself under src/)")
                continue
            stem, dot, ending = name.rpartition(".")
            if dot and stem and ending.lower() in C_ENDINGS and ending not in ("h", "cpp"):
                found.append(f"src/{relative}: a C/C++ file the checks and the build do not read (the program's files are .h and .cpp)")
    found.extend(doors_of_graph(root, sys.argv[2]))
    for line in sorted(found):
        print(line)


if __name__ == "__main__":
    main()
