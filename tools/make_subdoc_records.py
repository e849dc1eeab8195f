#!/usr/bin/env python3
"""Writes the description texts of the sub-document editor.

    tools/make_subdoc_records.py [--registry DIR] [--check]

Reads tools/subdoc/kinds.txt (the catalogue of kinds with their field and column records)
and the classifier lists (the program's fixed lists shared with the main window, two lists of
its own below, and four registry dictionaries through tools/classifiers), and writes into
src/subdoc/resources/:

    catalogue.txt    code, tab caption, title, "1" for a tab of the settings dialog   (4 items)
    roots.txt        kind code, code of its XML root after loading                    (2 items)
    elements.txt     field records                                                    (17 items)
    columns.txt      column records                                                   (11 items)
    classifiers.txt  classifier name, code, text, display flag                        (4 items)

Every item is followed by an apostrophe; a record stands on a line of its own (see
tools/description_format.py). The program never runs this script; the files are committed.

Before writing, the data are checked: the counts of every kind, every classifier and nested
kind that a record names exists, every nested-document column is followed by the hidden
column that keeps its XML, and every display field names an editing field of its kind.

--check writes nothing and fails when a file would change or a check fails.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "classifiers"))
from description_format import Fail, render, run  # noqa: E402
import fixed_lists  # noqa: E402
import make_classifiers  # noqa: E402

ROOT = os.path.dirname(HERE)
SOURCE = os.path.join(HERE, "subdoc", "kinds.txt")
OUT = os.path.join(ROOT, "src", "subdoc", "resources")

ELEMENT_WIDTH = 17
COLUMN_WIDTH = 11

# Kinds whose root comes from the table below; "DocumentD03" and "Declarant03" are renamed by
# the loader itself.
ROOTS = [
    ("dEncumbrance", "Encumbrance"), ("Applied_DocumentD", "Applied_Document"),
    ("DocumentOwner", "Document"), ("DocumentD", "Document"), ("pDocument", "Document"),
    ("DocumentAdress", "Document"), ("pDocuments", "Documents"),
    ("dParcelNeighbours", "ParcelNeighbours"), ("dOwnerNeighbours", "OwnerNeighbours"),
    ("DocumentsAdress", "Documents"), ("dOwnerNeighbours2017", "OwnerNeighbours"),
    ("ObjectRealty2017", "ObjectRealty"),
    ("InputData/Documents/Document08", "InputData/Documents/Document"),
    ("ObjectRealtyInput0804", "ObjectRealty"), ("DocumentAdress08", "Document"),
    ("DocumentsAdress08", "Documents"), ("ObjectRealty08", "ObjectRealty"),
    ("pDocuments08", "Documents"), ("pDocument08", "Document"), ("GroupSnils08", "GroupSnils"),
    ("dEncumbrance08", "Encumbrance"), ("ObjectRealtyI08", "ObjectRealty"),
    ("dOwnerNeighbours08", "OwnerNeighbours"),
]
RENAMED_BY_LOADER = {"DocumentD03": "Document", "Declarant03": "Declarant"}

ADDRESS_KINDS = {"Адрес", "Адрес01", "Адрес05", "Адрес06"}

# The classifiers in text order with their sizes. Source: "shared" the fixed list the main
# window's classifiers hold too, "own" a list below, "registry" a registry dictionary.
CLASSIFIERS = [
    ("dApplied_file_kind", 2, "shared"), ("dVibrat", 1, "shared"),
    ("dAllDocuments", 298, "registry"), ("dEncumbrances", 14, "shared"),
    ("sFamilyStatus", 2, "shared"), ("sIsUnderAge", 2, "shared"), ("sSex", 2, "shared"),
    ("dOPF", 40, "shared"), ("dApplied_file_kindReq", 4, "shared"),
    ("dCurrentChanges", 37, "shared"), ("Sdostavka", 3, "shared"), ("sRecipient", 2, "shared"),
    ("dMethodAccordance", 2, "shared"), ("dUnit", 32, "shared"), ("dTypeReq", 9, "shared"),
    ("dGovernance_Code", 4, "shared"), ("dCategories", 8, "shared"),
    ("dRealtyGRP", 4, "shared"), ("dDelivery", 5, "shared"), ("dLocation", 2, "shared"),
    ("dAgentKind", 6, "shared"), ("dRegionsRF", 87, "registry"),
    ("dAllDocuments05", 422, "registry"), ("dEncumbrances05", 15, "own"),
    ("dServ", 3, "shared"), ("dClient", 3, "shared"), ("dOldNumber", 4, "shared"),
    ("tCategory", 8, "shared"), ("dTypeGKN", 4, "shared"), ("dBasic", 5, "shared"),
    ("dTypeDelivery", 5, "shared"), ("dTypeCopy", 4, "shared"),
    ("dDeclarantKind", 32, "shared"), ("dGovernanceCode", 19, "shared"),
    ("dTypeAddr", 2, "shared"), ("dOldNumber08", 6, "shared"),
    ("ObjectRealtyAdditional", 2, "own"), ("dEncumbrances08", 23, "shared"),
    # The registry's edition holds 555 entries, among them 558245000000 and 558246000000.
    ("dAllDocuments08", 555, "registry"),
]
FULL_LIST_ROWS = 316

OWN = {
    "dEncumbrances05": [
        ("022001000000", "Сервитут"),
        ("022001001000", "Публичный сервитут"),
        ("022001002000", "Частный сервитут"),
        ("022002000000", "Арест"),
        ("022003000000", "Запрещение"),
        ("022004000000", "Ограничения прав на земельный участок, предусмотренные статьями 56, "
                         "56.1 Земельного кодекса Российской Федерации"),
        ("022005000000", "Решение об изъятии земельного участка, жилого помещения"),
        ("022006000000", "Аренда (в том числе, субаренда)"),
        ("022007000000", "Ипотека"),
        ("022008000000", "Ипотека в силу закона"),
        ("022009000000", "Безвозмездное (срочное) пользование земельным/лесным участком"),
        ("022010000000", "Доверительное управление"),
        ("022011000000", "Рента"),
        ("022012000000", "Запрет на совершение действий в сфере ГКУ в отношении ОН"),
        ("022099000000", "Иные ограничения (обременения) прав"),
    ],
    "ObjectRealtyAdditional": [
        ("1", "(многоквартирный дом)"),
        ("2", "(предприятие как имущественный комплекс)"),
    ],
}

# --------------------------------------------------------------------------------------------
# Reading kinds.txt

QUOTED = r'"((?:[^"]|"")*)"'
HEADING = re.compile(r"^== (settings )?" + " ".join([QUOTED] * 4) + r" (\d+) (\d+)$")
FIELD = re.compile(r"^" + " ".join([QUOTED] * 4) + r"(?:  (.+))?$")
COLUMN = re.compile(r"^" + " ".join([QUOTED] * 3) + r" (\d+) " + QUOTED + r"(?:  (.+))?$")

# Further items of a field record: name → (item, value or None for the word's own value).
FIELD_ITEMS = {
    "height": 5, "computed": (6, "1"), "read-only": (7, "1"), "browse": 7,
    "required": (9, "1"), "numbered rows": (10, "1"), "length": 11, "classifier": 12,
    "nested": 12, "address": 12, "shows": 12, "number check": 14, "filter": 15, "format": 16,
}
COLUMN_ITEMS = {
    "length": 7, "classifier": 8, "nested": 8, "address": 8, "keeps the XML of": 8,
    "required": (9, "1"), "number check": 10,
}


def unquote(text):
    return text.replace('""', '"')


def apply_items(record, text, table, where):
    """Puts the further items of a source line into the record; returns their names."""
    names = {}
    for part in (text or "").split("; "):
        if not part:
            continue
        for name, target in sorted(table.items(), key=lambda kv: -len(kv[0])):
            if part == name and isinstance(target, tuple):
                record[target[0]] = target[1]
                break
            if part.startswith(name + " ") and not isinstance(target, tuple):
                value = part[len(name) + 1:]
                record[target] = "" if (name == "height" and value == "empty") else value
                break
        else:
            raise Fail(f"{where}: unknown item {part!r}")
        names[name] = record[target[0] if isinstance(target, tuple) else target]
    return names


class Kind:
    def __init__(self, code, tab, title, root, elements, columns, settings):
        self.code, self.tab, self.title, self.root = code, tab, title, root
        self.expected = (elements, columns)
        self.settings = settings
        self.elements = []   # (record, further item names)
        self.columns = []


def read_source(path):
    kinds = []
    in_columns = False
    with open(path, encoding="utf-8") as fh:
        for number, line in enumerate(fh, 1):
            line = line.rstrip("\n")
            where = f"{os.path.relpath(path, ROOT)}:{number}"
            if not line or line.startswith("#"):
                continue
            m = HEADING.match(line)
            if m:
                settings, code, tab, title, root, ne, nc = m.groups()
                kinds.append(Kind(unquote(code), unquote(tab), unquote(title), unquote(root),
                                  int(ne), int(nc), bool(settings)))
                in_columns = False
                continue
            if not kinds:
                raise Fail(f"{where}: a record before the first kind")
            kind = kinds[-1]
            if line == "-- columns":
                in_columns = True
                continue
            if in_columns:
                m = COLUMN.match(line)
                if not m:
                    raise Fail(f"{where}: not a column record")
                table, key, caption, width, editor, rest = m.groups()
                record = [kind.code, unquote(table), unquote(key), unquote(caption), width,
                          unquote(editor)] + [""] * 5
                names = apply_items(record, rest, COLUMN_ITEMS, where)
                kind.columns.append((record, names))
            else:
                m = FIELD.match(line)
                if not m:
                    raise Fail(f"{where}: not a field record")
                key, caption, hint, editor, rest = m.groups()
                record = [kind.code, unquote(key), unquote(caption), unquote(hint),
                          unquote(editor), "1"] + [""] * 11
                names = apply_items(record, rest, FIELD_ITEMS, where)
                kind.elements.append((record, names))
    return kinds


# --------------------------------------------------------------------------------------------
# Checks


def check_links(where, names, classifier_names, codes):
    """The classifier, nested kind and address kind a record names exist."""
    if "classifier" in names and names["classifier"] not in classifier_names:
        raise Fail(f"{where}: no classifier {names['classifier']}")
    if "nested" in names and names["nested"] not in codes:
        raise Fail(f"{where}: no kind {names['nested']}")
    if "address" in names and names["address"] not in ADDRESS_KINDS:
        raise Fail(f"{where}: no address kind {names['address']}")


def check_kinds(kinds, classifier_names):
    catalogue = [k for k in kinds if not k.settings]
    settings = [k for k in kinds if k.settings]
    codes = {k.code for k in catalogue}
    if len(catalogue) != 48 or len(codes) != 48:
        raise Fail(f"{len(catalogue)} kinds ({len(codes)} codes), 48 expected")
    if [(k.code, len(k.elements)) for k in settings] != [("Настройки", 11), ("Отправка", 15)]:
        raise Fail("the settings dialog needs the tabs Настройки (11 fields) and Отправка (15)")
    for kind in kinds:
        got = (len(kind.elements), len(kind.columns))
        if got != kind.expected:
            raise Fail(f"{kind.code}: {got[0]} fields and {got[1]} columns, "
                       f"{kind.expected[0]} and {kind.expected[1]} expected")
    totals = (sum(len(k.elements) for k in catalogue), sum(len(k.columns) for k in catalogue))
    if totals != (587, 99):
        raise Fail(f"{totals[0]} field and {totals[1]} column records, 587 and 99 expected")

    roots = {k.code: k.root for k in catalogue if k.root}
    table = dict(ROOTS)
    for code, root in roots.items():
        if table.get(code, RENAMED_BY_LOADER.get(code)) != root:
            raise Fail(f"{code}: the catalogue's root {root!r} is not the root table's")
    if set(table) | set(RENAMED_BY_LOADER) != set(roots) or len(table) != 23:
        raise Fail("the root table and the catalogue's roots name different kinds")

    for kind in kinds:
        ids = {r[1] for r, _ in kind.elements}
        editing = {r[1] for r, _ in kind.elements if r[4] == "Исправить"}
        for record, names in kind.elements:
            where = f"{kind.code} field {record[1] or record[2]!r}"
            check_links(where, names, classifier_names, codes)
            if "shows" in names and names["shows"] not in editing:
                raise Fail(f"{where}: shows {names['shows']}, which is no editing field")
            if record[4] == "Таблица":
                if not any(c[1] == record[1] for c, _ in kind.columns):
                    raise Fail(f"{where}: a table without columns")
        rows = kind.columns
        for index, (record, names) in enumerate(rows):
            where = f"{kind.code} column {record[2]!r}"
            if record[1] not in ids:
                raise Fail(f"{where}: no table field {record[1]}")
            check_links(where, names, classifier_names, codes)
            if record[5] == "20":
                holder = rows[index + 1][0] if index + 1 < len(rows) else None
                if not holder or holder[4] != "0" or holder[8] != record[2]:
                    raise Fail(f"{where}: not followed by the hidden column that keeps its XML")
    return catalogue, settings


# --------------------------------------------------------------------------------------------
# Classifiers


def build_classifiers(registry):
    runs = []
    for name, size, source in CLASSIFIERS:
        if source == "shared":
            entries = list(fixed_lists.SHARED[name])
        elif source == "own":
            entries = list(OWN[name])
        else:
            entries, _ = make_classifiers.Builder(registry, short=False).from_dictionary(name)
        if len(entries) != size:
            raise Fail(f"classifier {name}: {len(entries)} entries, {size} expected")
        runs.append((name, entries))
    full = sum(size for _, size, source in CLASSIFIERS if source != "registry")
    if full != FULL_LIST_ROWS:
        raise Fail(f"{full} entries in the lists given in full, {FULL_LIST_ROWS} expected")
    codes08 = [code for code, _ in dict(runs)["dAllDocuments08"]]
    for code in ("558245000000", "558246000000"):
        if codes08.count(code) != 1:
            raise Fail(f"dAllDocuments08: {code} is not one entry")
    return runs


# --------------------------------------------------------------------------------------------
# Output


HEADER = "# {what}. Written by tools/make_subdoc_records.py from {source}; do not edit."


def outputs(kinds, runs):
    catalogue, settings = kinds
    source = "tools/subdoc/kinds.txt"
    files = {
        "catalogue.txt": (
            [HEADER.format(what="Catalogue of sub-document kinds and settings tabs", source=source)],
            [[k.code, k.tab, k.title, ""] for k in catalogue]
            + [[k.code, k.tab, k.title, "1"] for k in settings]),
        "roots.txt": (
            [HEADER.format(what="XML roots of the variant kinds", source="the root table")],
            [[a, b] for a, b in ROOTS]),
        "elements.txt": (
            [HEADER.format(what="Field records of the sub-document kinds", source=source)],
            [r for k in catalogue + settings for r, _ in k.elements]),
        "columns.txt": (
            [HEADER.format(what="Column records of the sub-document kinds", source=source)],
            [r for k in catalogue for r, _ in k.columns]),
        "classifiers.txt": (
            [HEADER.format(what="Classifiers of the sub-document editor",
                           source="the fixed lists and the registry dictionaries")],
            [[name, code, text, ""] for name, entries in runs for code, text in entries]),
    }
    return {name: render(header, records) for name, (header, records) in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--registry", help="folder of the registry material (holds schemas/)")
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    args = parser.parse_args()
    registry = make_classifiers.Registry(make_classifiers.find_registry(args.registry))
    runs = build_classifiers(registry)
    kinds = check_kinds(read_source(SOURCE), {name for name, _, _ in CLASSIFIERS})
    stale = []
    for name, text in outputs(kinds, runs).items():
        path = os.path.join(OUT, name)
        if args.check:
            current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if current != text:
                stale.append(name)
        else:
            os.makedirs(OUT, exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as fh:
                fh.write(text)
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    print("sub-document descriptions: 48 kinds, 587 field and 99 column records, settings 11 + 15, "
          f"{len(CLASSIFIERS)} classifiers, {sum(len(e) for _, e in runs)} entries")
    return 0


if __name__ == "__main__":
    run(main)
