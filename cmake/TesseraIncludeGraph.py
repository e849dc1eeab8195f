#!/usr/bin/env python3
"""The includes of the program's files as the compiler reads them: the graph the layer, circle and
fence checks hold to their lists.

    TesseraIncludeGraph.py <src folder> <graph file> [<compile_commands.json>]

The compiler preprocesses every header `.h` and source `.cpp` under the sources once, in one
translation unit that includes each of them (with `-dI`, so that it reports each include directive
it takes, in the file and at the line it takes it, with the name it includes after its macros are
expanded, and where it enters a file, the file it found). So a line the compiler ends where a text
reader would not (a lone CR), a directive spliced over a backslash with a blank before the line end,
a form feed or a comment between `#` and `include`, a digraph, a macro's name: each include is the
one the compiler takes. A file's include names a project file when the compiler's search (beside
the including file first for quotes, then the folders of the compile commands in their order,
`-iquote`, `-I`, `-isystem`) finds one of the sources first; where the compiler entered the file,
its own answer is held to that and a difference fails.

With the compile commands of a configured build folder (`compile_commands.json`, which a configure
writes, no build needed), the unit takes the flags of the program's libraries (their include
folders and definitions), and each library's forced includes (`-include`, `-imacros`: what a CMake
file adds to a library's compile options, and the precompiled header CMake forces into every file
of a library) are read too: the graph holds, for each library, the project headers its compile
command forces in, and for each forced file that is no project file (the precompiled header), the
project headers it reaches. Without them (the checks' own small projects) the unit includes the
sources' folder alone, and an outside header that is missing there is given to the compiler empty.

The graph file holds one line a fact, its fields apart by tabs:
    include  <file>  <line>  <directive>  <quote>  <name>  <found>
        an include directive of a project file (a path under the sources); `found` is the project
        file it names (a path under the sources), or empty for an outside header
    forced  <library>  <how>  <file>  <found>
        a file the compile command of the library forces in (`how`: `-include` or `-imacros`,
        `file` as the command names it); `found` the project file it is, empty for one that is no
        project file
    reached  <forced file>  <found>  <way>
        a project file that a forced file which is no project file reaches through the includes
        (`way`: the files from it, apart by " > ")
    error  <file>  <line>  <message>
        what the compiler could not read in a project file (an include whose name no macro gives,
        a name that leaves the sources and names no file), or a `#line` that names another file
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from TesseraIncludes import without_comments  # noqa: E402

# A line marker of the compiler's output: the line and file that the next line of output comes from,
# then its flags (1 a file entered, 2 a file returned to, 3 a system header, 4 extern "C").
MARKER = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"((?: [1-4])*)$')
# An include directive as -dI reports it: the directive's name, the name's delimiter and the name.
REPORTED = re.compile(r'^#(include|include_next|import) ([<"])(.*)[">]$')
# A fatal error of the compiler that names a missing file: the place and the name.
MISSING = re.compile(r'^(.*?):(\d+):(\d+): fatal error: (.*): No such file or directory$', re.M)
# Any other error in a file: the place and the message.
ERROR = re.compile(r'^(.*?):(\d+):(\d+): (?:fatal )?error: (.*)$', re.M)
# The folders of the stubs, deep enough that a name climbing up (`../../x.h`) stays inside.
STUB_DEPTH = 12


def unescape(name):
    """A file name as a line marker writes it (backslash escapes) as it is."""
    return re.sub(r'\\(.)', r'\1', name)


def sources_of(root):
    """The headers and sources under `root` as the build reads them (`.h`, `.cpp`; no symbolic
    link followed), as absolute paths, sorted."""
    found = []
    for folder, folders, names in os.walk(root):
        folders.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            if name.endswith((".h", ".cpp")) and not os.path.islink(path) and os.path.isfile(path):
                found.append(path)
    return found


class Commands:
    """What the compile commands of the program's libraries give the reading: the include folders
    in the compiler's order, the definitions, and each library's forced files."""

    def __init__(self, root, path):
        self.quote, self.angled, self.system, self.defines = [], [], [], []
        self.forced = {}  # library -> [(how, file as written, absolute file)]
        if not path:
            self.angled = [root]
            return
        with open(path, encoding="utf-8") as stream:
            entries = json.load(stream)
        for entry in entries:
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            directory = entry.get("directory", "")
            library = self.library_of(arguments)
            if library is None:
                continue
            self.read(arguments, directory, library)
        if not self.angled and not self.quote:
            # Commands of no library under the sources: the sources' folder, as without any.
            self.angled = [root]

    @staticmethod
    def library_of(arguments):
        """The library (CMake target) a command compiles for, from its object's path
        (`src/<folder>/CMakeFiles/<target>.dir/...`, `src/CMakeFiles/tessera.dir/...`); None for a
        command of no library under src/ (tests, tools, benchmarks, the precompiled headers' own)."""
        if "-o" not in arguments:
            return None
        output = arguments[arguments.index("-o") + 1].replace(os.sep, "/")
        match = re.match(r'^(?:.*/)?src/(?:[^/]+/)?CMakeFiles/([^/]+)\.dir/', output)
        return match.group(1) if match else None

    def read(self, arguments, directory, library):
        def absolute(value):
            return os.path.normpath(os.path.join(directory, value))

        def add(folders, value):
            value = absolute(value)
            if value not in folders:
                folders.append(value)

        i = 1
        while i < len(arguments):
            argument = arguments[i]
            value = None
            for flag in ("-iquote", "-isystem", "-idirafter", "-include", "-imacros", "--include", "-I", "-D", "-U"):
                if argument == flag and i + 1 < len(arguments):
                    value, i = arguments[i + 1], i + 1
                elif argument.startswith(flag + "=") and flag.startswith("--"):
                    value = argument[len(flag) + 1:]
                elif argument.startswith(flag) and len(argument) > len(flag) and flag in ("-I", "-D", "-U", "-iquote", "-isystem"):
                    value = argument[len(flag):]
                else:
                    continue
                if flag == "-iquote":
                    add(self.quote, value)
                elif flag == "-I":
                    add(self.angled, value)
                elif flag == "-isystem":
                    add(self.system, value)
                elif flag in ("-D", "-U"):
                    if (flag, value) not in self.defines:
                        self.defines.append((flag, value))
                elif flag in ("-include", "--include", "-imacros"):
                    how = "-imacros" if flag == "-imacros" else "-include"
                    item = (how, value, absolute(value))
                    self.forced.setdefault(library, [])
                    if item not in self.forced[library]:
                        self.forced[library].append(item)
                break
            i += 1

    def flags(self):
        flags = []
        for folder in self.quote:
            flags += ["-iquote", folder]
        for folder in self.angled:
            flags.append("-I" + folder)
        for folder in self.system:
            flags += ["-isystem", folder]
        for flag, value in self.defines:
            flags.append(flag + value)
        return flags

    def forced_files(self):
        files = []
        for items in self.forced.values():
            for _, _, path in items:
                if path not in files:
                    files.append(path)
        return files


class Search:
    """The compiler's search for an included name: beside the including file first (quotes only),
    then the -iquote folders (quotes only), the -I folders, the -isystem folders."""

    def __init__(self, commands):
        self.commands = commands
        self.seen = {}

    def exists(self, path):
        if path not in self.seen:
            self.seen[path] = os.path.isfile(path)
        return self.seen[path]

    def find(self, including, quote, name):
        if os.path.isabs(name):
            return os.path.normpath(name) if self.exists(name) else None
        folders = []
        if quote == '"':
            folders.append(os.path.dirname(including))
            folders += self.commands.quote
        folders += self.commands.angled + self.commands.system
        for folder in folders:
            candidate = os.path.normpath(os.path.join(folder, name))
            if self.exists(candidate):
                return candidate
        return None


def preprocess(unit, flags, stubs, scratch):
    """The compiler's -E -dI output of `unit` (a path), the missing headers given empty from
    `stubs` (searched last) as they come: (the output's path, the errors' text); no path where a
    missing name is one no stub can stand for (an absolute name, one that climbs out of every
    folder), which the errors then name."""
    output = os.path.join(scratch, "unit.i")
    compiler = os.environ.get("CXX") or "c++"
    inside = os.path.join(scratch, "stubs") + os.sep
    for _ in range(1000):
        run = subprocess.run([compiler, "-std=c++20", *flags, "-idirafter", stubs, "-E", "-dI", "-x", "c++", unit,
                              "-o", output], capture_output=True, text=True, errors="replace")
        missing = MISSING.search(run.stderr)
        if not missing:
            return output, run.stderr
        name = missing.group(4)
        stub = os.path.normpath(os.path.join(stubs, name))
        if os.path.isabs(name) or not stub.startswith(inside):
            return None, run.stderr
        os.makedirs(os.path.dirname(stub), exist_ok=True)
        open(stub, "w").close()
    raise SystemExit("TesseraIncludeGraph: more than a thousand headers missing")


def reported(output, wanted):
    """The include directives the compiler reports in the files `wanted(path)` accepts, from its
    -dI output: [(file, line, directive, quote, name, entered)], `entered` the file it entered for
    it (None where it entered none: a header already included); and the files it entered; and the
    files a `#line` named in place of another."""
    directives, entered, renamed = [], set(), set()
    current, line, keep = None, 0, False
    segment = None  # [file, first line, lines] of the wanted file being read
    segments = []
    last = None  # the last directive, until the next line says whether a file was entered for it
    with open(output, encoding="utf-8", errors="replace") as stream:
        for text in stream:
            text = text.rstrip("\n")
            if text.startswith("# "):
                marker = MARKER.match(text)
                if marker:
                    path, flags = unescape(marker.group(2)), marker.group(3).split()
                    if "1" in flags:
                        entered.add(path)
                        if last is not None:
                            last[5] = path
                    elif not flags and current is not None and path != current and keep:
                        renamed.add(current)
                    last = None
                    current, line = path, int(marker.group(1))
                    keep = wanted(current)
                    segment = None
                    continue
            last = None
            if keep:
                if segment is None:
                    segment = [current, line, []]
                    segments.append(segment)
                segment[2].append(text)
                if text.startswith("#"):
                    # A directive (unless a raw string's line, which the segment's reading below
                    # tells apart): the next line says which file it entered.
                    found = REPORTED.match(text)
                    if found:
                        last = [current, line, found.group(1), found.group(2), found.group(3), None]
                        directives.append(last)
            line += 1
    # The lines of a raw string over several lines are text, not directives.
    text_lines = set()
    for path, first, lines in segments:
        joined = "\n".join(lines)
        if 'R"' not in joined:
            continue
        clean = without_comments(joined).text().split("\n")
        for k, (was, now) in enumerate(zip(lines, clean)):
            if was.startswith("#") and not now.startswith("#"):
                text_lines.add((path, first + k))
    directives = [d for d in directives if (d[0], d[1]) not in text_lines]
    return directives, entered, renamed


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    root = os.path.realpath(sys.argv[1])
    graph = sys.argv[2]
    commands = Commands(root, sys.argv[3] if len(sys.argv) > 3 else None)
    search = Search(commands)
    files = sources_of(root)
    forced = commands.forced_files()
    # The files whose directives are read: the project's own (under the folder that holds the
    # sources: the precompiled headers' lists in cmake/, a build folder's generated files), not the
    # outside headers.
    top = os.path.dirname(root) + os.sep
    in_sources = lambda path: path.startswith(root + os.sep)
    wanted = lambda path: path.startswith(top) or path in forced
    facts, errors = [], []

    def relative(path):
        return os.path.relpath(path, root).replace(os.sep, "/")

    def named(path):
        return relative(path) if in_sources(path) else path

    with tempfile.TemporaryDirectory(prefix="tessera-includes-") as scratch:
        stubs = os.path.join(scratch, "stubs", *(["up"] * STUB_DEPTH))
        os.makedirs(stubs)
        directives, entered, renamed = [], set(), set()
        # One unit of every file, the forced ones first (the outside headers of the precompiled
        # header are read once); then each file that the unit did not enter (one whose text
        # another's `#pragma once` took for its own) alone.
        units = [forced + files]
        while units:
            members = units.pop(0)
            unit = os.path.join(scratch, "unit.cpp")
            with open(unit, "w", encoding="utf-8") as stream:
                for path in members:
                    stream.write('#include "%s"\n' % path.replace("\\", "\\\\").replace('"', '\\"'))
            output, stderr = preprocess(unit, commands.flags(), stubs, scratch)
            for error in ERROR.finditer(stderr):
                path = os.path.abspath(error.group(1))
                if in_sources(path):
                    errors.append((relative(path), int(error.group(2)), error.group(4)))
            if output is None:
                # The compiler stops at a name nothing can stand for: that error is the answer.
                if not errors:
                    raise SystemExit("TesseraIncludeGraph: the compiler failed:\n" + stderr)
                facts.clear()
                break
            found, was_entered, was_renamed = reported(output, wanted)
            directives += found
            entered |= was_entered
            renamed |= was_renamed
            if len(members) > 1:
                units.extend([p] for p in members if p not in was_entered)

        seen = set()
        edges = {}
        for path, line, directive, quote, name, entered_file in directives:
            key = (path, line, directive, quote, name)
            if key in seen:
                continue
            seen.add(key)
            found = search.find(path, quote, name)
            if entered_file is not None and not entered_file.startswith(scratch + os.sep):
                if (found is None and in_sources(entered_file)) or (
                        found is not None and os.path.realpath(entered_file) != os.path.realpath(found)):
                    raise SystemExit(f"TesseraIncludeGraph: {path}:{line}: the compiler found {entered_file} for "
                                     f"{quote}{name}, the checks' search {found}")
                found = entered_file
            if found is not None:
                # A file reached through a linked folder is the file it is.
                found = os.path.realpath(found)
            edges.setdefault(path, []).append(found)
            if in_sources(path):
                target = relative(found) if found and in_sources(found) else ""
                facts.append(f"include\t{relative(path)}\t{line}\t{directive}\t{quote}\t{name}\t{target}")
        for path in sorted(renamed):
            if in_sources(path):
                errors.append((relative(path), 0, "a #line names another file, so the compiler's account of its includes would be false"))

        # The forced files of each library, and the project files each forced file that is no
        # project file reaches.
        for library in sorted(commands.forced):
            for how, written, path in commands.forced[library]:
                target = relative(path) if in_sources(path) else ""
                facts.append(f"forced\t{library}\t{how}\t{written}\t{target}")
        for path in forced:
            if in_sources(path):
                continue
            ways = {path: [path]}
            queue = [path]
            while queue:
                node = queue.pop(0)
                for found in edges.get(node, []):
                    if found is None or found in ways:
                        continue
                    ways[found] = ways[node] + [found]
                    if in_sources(found):
                        facts.append(f"reached\t{path}\t{relative(found)}\t{' > '.join(named(p) for p in ways[found])}")
                    else:
                        queue.append(found)
    for path, line, message in sorted(set(errors)):
        facts.append(f"error\t{path}\t{line}\t{message}")
    with open(graph, "w", encoding="utf-8") as stream:
        stream.write("\n".join(facts) + ("\n" if facts else ""))
    write_cmake(graph + ".cmake", facts)


def cmake_text(text):
    """`text` as a quoted CMake argument, an item of a list."""
    return text.replace("\\", "\\\\").replace('"', '\\"').replace("$", "\\$").replace(";", "\\;")


def write_cmake(path, facts):
    """The graph for cmake/TesseraLayers.cmake: TESSERA_INCLUDES_<file> (each a path under the
    sources) the includes of that file that name a project file, "written|found" each;
    TESSERA_FORCED the forced project files, "library|how|written|found" each."""
    includes, forced = {}, []
    for fact in facts:
        fields = fact.split("\t")
        if fields[0] == "include" and fields[6]:
            includes.setdefault(fields[1], []).append(f"{fields[5]}|{fields[6]}")
        elif fields[0] == "forced" and fields[4]:
            forced.append("|".join(fields[1:5]))
    with open(path, "w", encoding="utf-8") as stream:
        for file, items in includes.items():
            stream.write(f'set("TESSERA_INCLUDES_{cmake_text(file)}" "{";".join(cmake_text(i) for i in items)}")\n')
        stream.write(f'set(TESSERA_FORCED "{";".join(cmake_text(i) for i in forced)}")\n')


if __name__ == "__main__":
    main()
