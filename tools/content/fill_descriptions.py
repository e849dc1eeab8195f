#!/usr/bin/env python3
"""Writes the description content of field and column set 5 into the record files.

    tools/content/fill_descriptions.py [--check] [--descriptions DIR]

The content lives in two key-indexed tables beside this script:

  fields_5.tsv   one row per field record of set 5: section, key (a keyless record is
                 "#n", the n-th record without key of its section), caption, hint,
                 highlight, mode, xml, xml_flag, max_length, reference, import_old,
                 import_new, import_names, note
  columns_5.tsv  one row per column record of set 5: table, key, caption, editor, format,
                 max_length, reference, xml, mandatory, note

The records themselves (their places, sections, keys, kinds, sizes, widths and the items
the program's own texts fix) belong to src/model/resources/descriptions/fields_5.txt and
columns_5.txt. This script fills only items that are empty there; an item that already
holds another value is left alone and reported. The note column is for review and is
never written. Run it by hand after changing a table; the program never runs it.

--check writes nothing and fails when a file would change or a row finds no record.
"""

import argparse
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_DIR = os.path.join(ROOT, "src", "model", "resources", "descriptions")

FIELD_WIDTH = 19
COLUMN_WIDTH = 14

# Table column -> item of the record.
FIELD_ITEMS = {"caption": 2, "hint": 3, "highlight": 6, "mode": 7, "xml": 8, "xml_flag": 9,
               "max_length": 11, "reference": 12, "import_old": 13, "import_new": 16,
               "import_names": 18}
COLUMN_ITEMS = {"caption": 3, "editor": 5, "format": 6, "max_length": 7, "reference": 8,
                "xml": 10, "mandatory": 11}


class Fail(Exception):
    pass


def read_file(path, width):
    """Header lines (comments before the first record) and the records of a record file."""
    text = open(path, encoding="utf-8").read().replace("\r\n", "\n")
    header, records, pending = [], [], ""
    for line in text.split("\n"):
        if not pending:
            if line.startswith("#") or line == "":
                if not records:
                    header.append(line)
                continue
        pending += line
        items = pending.split("'")
        if len(items) - 1 >= width:
            if (len(items) - 1) % width:
                raise Fail(f"{path}: a record line does not hold {width} items: {pending[:80]}")
            for i in range(0, len(items) - 1, width):
                records.append(items[i:i + width])
            pending = ""
        else:
            pending += "\n"
    if pending.strip():
        raise Fail(f"{path}: the file ends inside a record")
    while header and header[-1] == "":
        header.pop()
    return header, records


def render(header, records):
    out = [line + "\n" for line in header]
    for r in records:
        out.append("".join(item + "'" for item in r) + "\n")
    return "".join(out)


def read_table(path, key_columns):
    with open(path, encoding="utf-8", newline="") as fh:
        rows = list(csv.DictReader(fh, delimiter="\t", quoting=csv.QUOTE_NONE))
    seen = set()
    for n, row in enumerate(rows, start=2):
        for name, value in row.items():
            if value is None or name is None:
                raise Fail(f"{path}:{n}: wrong number of columns")
            if "'" in value or "\n" in value:
                raise Fail(f"{path}:{n}: an apostrophe or line break in {name}")
        key = tuple(row[c] for c in key_columns)
        if key in seen:
            raise Fail(f"{path}:{n}: {key} appears twice")
        seen.add(key)
    return rows


def field_index(records):
    index, keyless = {}, {}
    for i, r in enumerate(records):
        if r[1]:
            index[(r[0], r[1])] = i
        else:
            keyless[r[0]] = keyless.get(r[0], 0) + 1
            index[(r[0], f"#{keyless[r[0]]}")] = i
    return index


def column_index(records):
    return {(r[1], r[2]): i for i, r in enumerate(records)}


def fill(records, index, rows, key_columns, items, what):
    problems, conflicts, filled = [], [], 0
    covered = set()
    for row in rows:
        key = tuple(row[c] for c in key_columns)
        i = index.get(key)
        if i is None:
            problems.append(f"{what}: no record for {'/'.join(key)}")
            continue
        covered.add(i)
        record = records[i]
        for name, item in items.items():
            value = row[name]
            if not value:
                continue
            if not record[item]:
                record[item] = value
                filled += 1
            elif record[item] != value:
                conflicts.append(f"{what}: {'/'.join(key)} item {item} holds {record[item]!r}, "
                                 f"the table says {value!r}; kept")
    missing = [i for i in range(len(records)) if i not in covered]
    return problems, conflicts, missing, filled


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--descriptions", default=DEFAULT_DIR)
    args = parser.parse_args()

    jobs = (
        ("fields_5.txt", FIELD_WIDTH, "fields_5.tsv", ("section", "key"), FIELD_ITEMS, field_index),
        ("columns_5.txt", COLUMN_WIDTH, "columns_5.tsv", ("table", "key"), COLUMN_ITEMS, column_index),
    )
    failed = False
    for file_name, width, table, key_columns, items, make_index in jobs:
        path = os.path.join(args.descriptions, file_name)
        if not os.path.exists(path):
            raise Fail(f"{path} does not exist yet")
        header, records = read_file(path, width)
        rows = read_table(os.path.join(HERE, table), key_columns)
        problems, conflicts, missing, filled = fill(records, make_index(records), rows,
                                                    key_columns, items, file_name)
        for line in problems + conflicts:
            print(line, file=sys.stderr)
        for i in missing:
            print(f"{file_name}: record {i} ({records[i][1]} {records[i][2]}) has no row in {table}",
                  file=sys.stderr)
        failed = failed or bool(problems)
        old = open(path, encoding="utf-8").read()
        new = render(header, records)
        if old != new:
            if args.check:
                print(f"would change {os.path.relpath(path, ROOT)} ({filled} items)")
                failed = True
            else:
                with open(path, "w", encoding="utf-8", newline="\n") as fh:
                    fh.write(new)
                print(f"wrote {os.path.relpath(path, ROOT)} ({filled} items)")
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Fail as fail:
        print("error:", fail, file=sys.stderr)
        sys.exit(2)
