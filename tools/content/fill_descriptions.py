#!/usr/bin/env python3
"""Writes the description content of the field and column sets into the record files.

    tools/content/fill_descriptions.py [--check] [--descriptions DIR]

The content lives in key-indexed tables beside this script, two per set (sets 1 to 4 are
derived from set 5 by derive_older_sets.py; set 5's are written by hand):

  fields_N.tsv   one row per field record of set N: section, key (a keyless record is
                 "#n", the n-th record without key of its section), caption, hint,
                 highlight, mode, xml, xml_flag, max_length, reference, import_old,
                 import_new, import_names, note
  columns_N.tsv  one row per column record of set N: table, key, caption, editor, format,
                 max_length, reference, xml, mandatory, note

The records themselves (their places, sections, keys, kinds, sizes, widths and the items
the program's own texts fix) belong to src/model/resources/descriptions/fields_N.txt and
columns_N.txt. This script fills only items that are empty there; an item that already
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

sys.path.insert(0, os.path.dirname(HERE))
from description_format import C, COLUMN_WIDTH, F, FIELD_WIDTH, Fail, read_file, render, run  # noqa: E402

# Table column -> item of the record.
FIELD_ITEMS = {"caption": F["caption"], "hint": F["hint"], "highlight": F["highlight"], "mode": F["mode"],
               "xml": F["xml"], "xml_flag": F["xmlflag"], "max_length": F["maxlen"], "reference": F["ref"],
               "import_old": F["oldimport"], "import_new": F["newimport"], "import_names": F["importnames"]}
COLUMN_ITEMS = {"caption": C["caption"], "editor": C["editor"], "format": C["format"], "max_length": C["maxlen"],
                "reference": C["ref"], "xml": C["xml"], "mandatory": C["mandatory"]}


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
        section, key = r[F["section"]], r[F["key"]]
        if key:
            index[(section, key)] = i
        else:
            keyless[section] = keyless.get(section, 0) + 1
            index[(section, f"#{keyless[section]}")] = i
    return index


def column_index(records):
    return {(r[C["table"]], r[C["key"]]): i for i, r in enumerate(records)}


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

    jobs = []
    for n in (1, 2, 3, 4, 5):
        jobs.append((f"fields_{n}.txt", FIELD_WIDTH, f"fields_{n}.tsv", ("section", "key"), FIELD_ITEMS, field_index))
        jobs.append((f"columns_{n}.txt", COLUMN_WIDTH, f"columns_{n}.tsv", ("table", "key"), COLUMN_ITEMS,
                     column_index))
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
    run(main)
