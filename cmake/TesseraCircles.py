#!/usr/bin/env python3
"""Names every include circle inside a library: one line "units<TAB>path" each.

    TesseraCircles.py <src folder> <graph file>

cmake/TesseraLayers.cmake compares the lines with the ```include-circles block. A unit is a
header and its source of one name (`Window.h` and `Window.cpp`), or a file alone. A unit uses
another of its library when its header or its source includes the other's header, as the compiler
reads and finds the include (the graph file of cmake/TesseraIncludeGraph.py). A circle is a set of units of one library
each of which, by such uses, reaches every other: an interface whose own file includes what
uses it makes one. The units of a circle are written as paths under src/ without the extension,
in order, apart by a blank; the path is one way round it ("A.cpp includes B.h, B.cpp includes
A.h"). Between libraries the layer order already refuses a circle.
"""
import os
import sys


def library(relative):
    """The library a file under src/ belongs to (as cmake/TesseraLayers.cmake tells it)."""
    parts = relative.split("/")
    if len(parts) == 1:
        return "tessera"
    if len(parts) > 2 and parts[1] == "widgets":
        return parts[0] + "_widgets"
    return parts[0]


def sources(root):
    """The paths of the headers and sources under `root`, relative to it, sorted."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def read_graph(path):
    """The project files each file includes, in the graph file's order: {file: [header, ...]}."""
    found = {}
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "include" and fields[6]:
                found.setdefault(fields[1], []).append(fields[6])
    return found


def unit(relative):
    return os.path.splitext(relative)[0]


def graph(root, included):
    """Each unit's uses of other units of its library: {unit: {used unit: (file, header)}}."""
    uses = {}
    for relative in sources(root):
        own = unit(relative)
        uses.setdefault(own, {})
        for header in included.get(relative, []):
            used = unit(header)
            if used != own and library(header) == library(relative):
                uses[own].setdefault(used, (relative, header))
    return uses


def circles(uses):
    """The strongly connected sets of more than one unit (Tarjan's reading, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(uses):
        if start in index:
            continue
        work = [(start, iter(sorted(uses[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in uses:
                    continue
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(uses[successor]))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return sorted(found)


def way_round(uses, members):
    """One way round the circle from its first unit back to it, as the includes that make it."""
    inside = set(members)
    start = members[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for used in sorted(uses[node]):
            if used not in inside:
                continue
            if used == start:
                steps = [uses[node][used]]
                while previous[node] is not None:
                    steps.append(uses[previous[node]][node])
                    node = previous[node]
                steps.reverse()
                return ", ".join(f"{os.path.basename(f)} includes {os.path.basename(h)}" for f, h in steps)
            if used not in previous:
                previous[used] = node
                queue.append(used)
    return ""


def main():
    root = sys.argv[1]
    uses = graph(root, read_graph(sys.argv[2]))
    for members in circles(uses):
        print(f"{' '.join(members)}\t{library(members[0] + '.h')}\t{way_round(uses, members)}")


if __name__ == "__main__":
    main()
