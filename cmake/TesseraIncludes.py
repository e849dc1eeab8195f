#!/usr/bin/env python3
"""Names every file and include under the sources that the other checks could not follow.

    TesseraIncludes.py <src folder>

The layer, fence and circle checks (cmake/TesseraLayers.cmake, TesseraCircles.py,
TesseraMutables.py) read the program's headers `.h` and sources `.cpp`, and the includes in them
written as one line `#include "folder/File.h"` or `#include <folder/File.h>`. Whatever the compiler
would reach round that reading is a door, and each is named here, one line each
("src/<path>:<line>: <what>"), for cmake/TesseraLayers.cmake to refuse:
  - a file of a C or C++ ending other than `.h` and `.cpp`, in either case (`.hpp`, `.HPP`, `.inl`,
    `.cc`, `.CPP` ...), which neither the build nor the checks read;
  - a symbolic link (the checks would take a header reached through it for the link's library);
  - an include of a project file whose name does not end in `.h` (`.HPP`, `.def`, `.cpp`, none):
    the checks read no such file, so its own includes would go unseen;
  - an include whose name leaves the sources (`..`) or is absolute;
  - an include the one-line reading does not see as the compiler does: split over lines by `\\`,
    with a comment before or inside it, after a comment that began on an earlier line, or opened
    by the digraph `%:`;
  - an include whose name a macro gives (`#include HEADER`), `#include_next` and `#import`.
A directive is found as the compiler finds it: lines spliced at a `\\` before their end, comments
(and string, character and raw string literals, whose text is no directive) taken out.
"""
import bisect
import os
import posixpath
import re
import sys

# The endings of C and C++ files, compared in small letters; only `.h` and `.cpp` (so written) are
# the program's.
C_ENDINGS = {"c", "cc", "cp", "cpp", "cxx", "c++", "cppm", "ixx", "ipp", "tpp", "tcc", "txx", "inl",
             "inc", "h", "hh", "hpp", "hxx", "h++", "hm", "ii", "i", "ino", "def", "ipp", "icc"}
# The one-line reading of the other checks (cmake/TesseraLayers.cmake, TesseraCircles.py).
ONE_LINE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(["<])([^">]*)[">]')
# A directive of the spliced text without its comments: `#` (or its digraph `%:`), the name, the
# rest.
DIRECTIVE = re.compile(r'^[ \t]*(?P<mark>#|%:)[ \t]*(?P<name>[A-Za-z_]\w*)(?P<rest>.*)$', re.M)
HEADER_NAME = re.compile(r'^[ \t]*(["<])([^">]*)[">][ \t]*$')
INCLUDING = ("include", "include_next", "import")
# The opening of a raw string literal (`R"(`, `u8R"x(`): its delimiter is group 1.
# A line splice, and what a comment or a literal starts with (a raw string's prefix only after no
# letter or digit).
SPLICE = re.compile(r"\\\r?\n")
MARKS = re.compile(r'//|/\*|(?<![\w])(?:u8|[uUL])?R"|"|\'')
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


def spliced(text):
    """`text` with each `\\` before a line's end taken out with that end (the compiler's first
    step), as pieces of `text`."""
    pieces = Pieces()
    at = 0
    for splice in SPLICE.finditer(text):
        pieces.add(text[at:splice.start()], at)
        at = splice.end()
    pieces.add(text[at:], at)
    return pieces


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


def resolve(files, relative, quote, name):
    """The project file an include names, as the compiler finds it (a quoted one beside the
    including file first, then under the sources; one in angle brackets under the sources), as a
    path under the sources (one of `files`); None when it names none (Qt, the standard library...)."""
    folder = posixpath.dirname(relative)
    candidates = [name]
    if quote == '"' and folder:
        candidates = [f"{folder}/{name}", name]
    for candidate in candidates:
        candidate = posixpath.normpath(candidate)
        if candidate in files:
            return candidate
    return None


def doors_of(root, files, relative):
    """The doors of one header or source (a path under `root`, among `files`), one line each."""
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as source:
        text = source.read().replace("\r\n", "\n")
    physical = text.split("\n")
    joined = spliced(text)
    plain = without_comments(joined.text())
    clean = plain.text()
    found = []
    for directive in DIRECTIVE.finditer(clean):
        if directive.group("name") not in INCLUDING:
            continue
        at = joined.taken_from(plain.taken_from(directive.start("mark")))
        line = text.count("\n", 0, at) + 1
        where = f"src/{relative}:{line}"
        name = directive.group("name")
        if name != "include":
            found.append(f"{where}: #{name}, which the checks do not follow (write #include \"folder/File.h\")")
            continue
        written = physical[line - 1] if line - 1 < len(physical) else ""
        one_line = ONE_LINE.match(written)
        header = HEADER_NAME.match(directive.group("rest"))
        if not header:
            found.append(f"{where}: an include whose name the checks cannot read (a macro's, or split): write #include \"folder/File.h\" on one line")
            continue
        quote, header_name = header.group(1), header.group(2)
        if not one_line or (one_line.group(1), one_line.group(2)) != (quote, header_name):
            found.append(f"{where}: an include the checks do not read as the compiler does (split over lines, beside a comment or opened by %:): write #include \"{header_name}\" alone on its line")
            continue
        if header_name.startswith("/") or ".." in header_name.replace("\\", "/").split("/"):
            found.append(f"{where}: includes \"{header_name}\", a name that leaves the sources (name a project header from src/)")
            continue
        target = resolve(files, relative, quote, header_name)
        if target is not None and not target.endswith(".h"):
            found.append(f"{where}: includes \"{target}\", which is no header .h: the checks do not read its includes (a project include names a header File.h)")
    return found


def main():
    root = sys.argv[1]
    found = []
    files = set()
    read = []
    for folder, folders, names in os.walk(root):
        folders.sort()
        for name in sorted(names + [f for f in folders if os.path.islink(os.path.join(folder, f))]):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if os.path.islink(path):
                found.append(f"src/{relative}: a symbolic link, which the checks do not follow (keep what it names itself under src/)")
                continue
            files.add(relative)
            stem, dot, ending = name.rpartition(".")
            if dot and stem and ending.lower() in C_ENDINGS and ending not in ("h", "cpp"):
                found.append(f"src/{relative}: a C/C++ file the checks and the build do not read (the program's files are .h and .cpp)")
                continue
            if name.endswith((".h", ".cpp")):
                read.append(relative)
    for relative in read:
        found.extend(doors_of(root, files, relative))
    for line in sorted(found):
        print(line)


if __name__ == "__main__":
    main()
