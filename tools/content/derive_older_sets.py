#!/usr/bin/env python3
"""Derives the content tables of field and column sets 1 to 4 from set 5.

    tools/content/derive_older_sets.py [--check] [--shared DIR]

Sets 1 to 4 describe the same sections as set 5 for older generations: most of their keys
are set 5's keys, a few are their own. For every record of an older set this script writes
one row of fields_N.tsv / columns_N.tsv (the tables fill_descriptions.py reads):

- captions and hint lines: set 5's row of the same key; a key that only older sets have
  takes its texts from older_only.tsv, written from the older schema's documentation;
- highlight, mode, lengths, classifiers and import paths: set 5's, where the older record
  has the same kind; a classifier is carried only when the set's generation has it (the
  generation's own edition of a dictionary replaces the newer one), a linked field only when
  the set has it before the field;
- XML paths: set 4 (generation 6) and set 2 (generation 4) translate set 5's paths into
  their schema (registry/paths/MP_v06.tsv and STD_MP_V04.tsv) step by step, matching names
  without regard to case and underscores, with the few renamings listed in STEP_ALIASES; a
  path that does not exist in the generation's schema is left out; the columns of tables
  that only the older sets have take theirs from older_only.tsv (several paths of a column
  are alternatives, see tools/content/README.md). Sets 1 and 3
  (generations 2, 3 and 5) have no schema here and carry no XML paths. Maximum lengths stay
  within the generation's maxLength facet.

The note column says where a row's values came from. --check writes nothing and fails when
a table would change.
"""

import argparse
import csv
import io
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DESCRIPTIONS = os.path.join(ROOT, "src", "model", "resources", "descriptions")

sys.path.insert(0, os.path.dirname(HERE))
from description_format import C, COLUMN_WIDTH, F, FIELD_WIDTH, Fail, read_file, run  # noqa: E402

FIELD_COLUMNS = ["section", "key", "caption", "hint", "highlight", "mode", "xml", "xml_flag", "max_length",
                 "reference", "import_old", "import_new", "import_names", "note"]
COLUMN_COLUMNS = ["table", "key", "caption", "editor", "format", "max_length", "reference", "xml", "mandatory",
                  "note"]

# The schema of each older set's generation, by set; sets without one carry no XML paths.
SCHEMAS = {4: ("MP_v06", "MP"), 2: ("STD_MP_V04", "STD_MP")}
GENERATION = {1: "02 и 03", 2: "04", 3: "05", 4: "06"}

# Dictionaries whose editions differ between generations: set -> newer name -> the set's own.
CLASSIFIER_EDITIONS = {
    4: {"dAllDocuments08": "dAllDocuments05", "dAllowedUse02": "dAllowedUse", "dEncumbrances08": "dEncumbrances",
        "dOldNumber08": "dOldNumber"},
    3: {"dAllDocuments08": "dAllDocuments05", "dAllowedUse02": "dAllowedUse", "dEncumbrances08": "dEncumbrances",
        "dOldNumber08": "dOldNumber"},
    2: {"dAllDocuments08": "dAllDocuments", "dAllDocuments05": "dAllDocuments", "dAllowedUse02": "dAllowedUse",
        "dEncumbrances08": "dEncumbrances", "dOldNumber08": "dOldNumber"},
    1: {"dAllDocuments08": "dAllDocuments", "dAllDocuments05": "dAllDocuments", "dAllowedUse02": "dAllowedUse",
        "dEncumbrances08": "dEncumbrances", "dOldNumber08": "dOldNumber"},
}

# Steps of the generation-8 schema that the older schemas name otherwise (after the
# comparison without case and underscores fails): schema -> step -> replacement steps.
STEP_ALIASES = {
    "STD_MP_V04": {
        "GeneralCadastralWorks": ["Title"],
        "FamilyName": ["FIO", "Surname"],
        "FirstName": ["FIO", "First"],
        "Patronymic": ["FIO", "Patronymic"],
        "CadastralEngineerRegistryNumber": ["N_Certificate"],
        "NCertificate": ["N_Certificate"],
        "Email": ["E_mail"],
        "Contours": ["Entity_Spatial"],
        "Clients": ["Client"],
        "CoordSystems": ["Coord_Systems"],
        "Address": ["Location"],
        "DocLandPermittedUses": ["Utilization", "DocUtilization"],
    },
    "MP_v06": {
        "CadastralEngineerRegistryNumber": ["NCertificate"],
        "@Name": ["@EntSys"],
        "CodeProtectiveForest": ["ProtectiveForest"],
    },
}
# Paths of set-5 keys that no step-by-step translation finds (the older schema keeps the value
# elsewhere or the newer record is of another kind): set -> key -> path.
OWN_PATHS = {
    2: {
        "ОУЛесВид": "/Package/FormParcels/NewParcel/NaturalObject/Name",
        "ОУЛесКатегория": "/Package/FormParcels/NewParcel/NaturalObject/Type_ProtectiveForest",
        "ОУАдресДокументXML": "/Package/FormParcels/NewParcel/Location/Document",
        # The parts formed sit in the package itself.
        "ОбразЧастиКН": "/Package/NewSubParcel/CadastralNumber_Parcel",
        "ОбразЧастиОЧ": "/Package/NewSubParcel/@Definition",
        "ОбразЧастиА": "/Package/NewSubParcel/Contours",
        "ОбразЧастиПлощадь": "/Package/NewSubParcel/Area",
        "ОбразЧастиСведенияОбОгрНев": "/Package/NewSubParcel/Encumbrance",
    },
}
# Whole steps that exist only in the newer schema and are skipped in the older one.
SKIPPED_STEPS = {"MP_v06": {"LandPermittedUses"}, "STD_MP_V04": {"LandPermittedUses"}}


# The generations below 06 speak of the state cadastre (ГКН), not of the unified register.
STATE_CADASTRE_SETS = {1, 2, 3}


def state_cadastre(text):
    return text.replace("ЕГРН", "ГКН")


def norm(step):
    return step.replace("_", "").lower()


class Schema:
    """One flattened schema: the children of every path and the maxLength facets."""

    def __init__(self, shared, name, root):
        self.name, self.root = name, root
        self.children, self.max_length, self.paths = {}, {}, set()
        with open(os.path.join(shared, "registry", "paths", name + ".tsv"), encoding="utf-8") as fh:
            for line in fh:
                cols = line.rstrip("\n").split("\t")
                path = cols[0]
                if not path.startswith("/" + root + "/"):
                    continue
                tail = path[len(root) + 1:]
                self.paths.add(tail)
                parent, _, step = tail.rpartition("/")
                self.children.setdefault(parent, []).append(step)
                m = re.search(r"maxLength=(\d+)", cols[6] if len(cols) > 6 else "")
                if m:
                    self.max_length[tail] = int(m.group(1))

    def child(self, parent, step):
        for name in self.children.get(parent, []):
            if name == step:
                return name
        for name in self.children.get(parent, []):
            if norm(name) == norm(step):
                return name
        return None

    def translate(self, path, start=""):
        """The path of this schema that corresponds to a generation-8 path, or None."""
        current = start
        aliases = STEP_ALIASES.get(self.name, {})
        for step in [s for s in path.split("/") if s]:
            if step in SKIPPED_STEPS.get(self.name, set()):
                continue
            found = self.child(current, step)
            if found is None and step in aliases:
                trial = current
                for alias in aliases[step]:
                    nxt = self.child(trial, alias)
                    if nxt is None:
                        # A renamed attribute may sit one level up (Contractor/@Date).
                        trial = None
                        break
                    trial = trial + "/" + nxt
                if trial is not None:
                    current = trial
                    continue
                if step.startswith("@") and current.rpartition("/")[0]:
                    up = current.rpartition("/")[0]
                    for alias in aliases[step]:
                        if self.child(up, alias):
                            current = up + "/" + alias
                            break
                    else:
                        return None
                    continue
                return None
            if found is None:
                return None
            current = current + "/" + found
        return current if current in self.paths else None

    def below_table(self, table_paths, path):
        """Whether a column path lies below a row of one of the table's paths, or below the
        table element itself where that element is the repeated row."""
        for table in table_paths.split():
            if table + path in self.paths:
                return True
            if any(table + "/" + row + path in self.paths for row in self.rows_below(table)):
                return True
        return False

    def rows_below(self, table):
        """Row elements directly below a table element."""
        return [c for c in self.children.get(table, []) if not c.startswith("@")]


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as fh:
        return list(csv.DictReader(fh, delimiter="\t", quoting=csv.QUOTE_NONE))


def tsv_text(columns, rows):
    out = io.StringIO()
    out.write("\t".join(columns) + "\n")
    for row in rows:
        out.write("\t".join(row.get(c, "") for c in columns) + "\n")
    return out.getvalue()


def classifiers(file_name):
    names = set()
    with open(os.path.join(DESCRIPTIONS, file_name), encoding="utf-8") as fh:
        for line in fh:
            if line and not line.startswith("#"):
                names.add(line.split("'", 1)[0])
    return names


def keyed(records, key_item, section_item):
    index, keyless = {}, {}
    for r in records:
        section, key = r[section_item], r[key_item]
        if not key:
            keyless[section] = keyless.get(section, 0) + 1
            key = f"#{keyless[section]}"
        index[(section, key)] = r
    return index


FIELD_ITEMS = {"caption": "caption", "hint": "hint", "highlight": "highlight", "mode": "mode", "xml": "xml",
               "xml_flag": "xmlflag", "max_length": "maxlen", "reference": "ref", "import_old": "oldimport",
               "import_new": "newimport", "import_names": "importnames"}
COLUMN_ITEMS = {"caption": "caption", "editor": "editor", "format": "format", "max_length": "maxlen",
                "reference": "ref", "xml": "xml", "mandatory": "mandatory"}

OLDER_PREFIX = ("/Package/Federal/Cadastral_Regions/Cadastral_Region/Cadastral_Districts/Cadastral_District/"
                "Cadastral_Blocks/Cadastral_Block/Parcels/Parcel")
# Import paths and names whose generations differ from set 5's: (set, key) -> items. An empty
# text takes set 5's value away; keys not named keep set 5's values where the kind agrees.
IMPORTS = {}
for n in (1,):
    for key in ("ОУВидИспользованияВид", "ОУВидИспользованияВидДок", "УУПлощадьКадастрЗемУ"):
        IMPORTS[(n, key)] = {"import_old": ""}
IMPORTS[(1, "ОУНаименованиеУ")] = {"import_old": OLDER_PREFIX}
IMPORTS[(1, "ОУВидИспользования")] = {"import_old": OLDER_PREFIX + "/Utilization"}
IMPORTS[(1, "ОУВидИспользованияXML")] = {"import_old": OLDER_PREFIX + "/Utilization"}
# The keys the older attribute import has rules for take their older paths in every set that has
# them (set 5 keeps none for these).
for n in (2, 3, 4):
    IMPORTS[(n, "ОУВидИспользования")] = {"import_old": OLDER_PREFIX + "/Utilization"}
IMPORTS[(2, "ОУНаименованиеУ")] = {"import_old": OLDER_PREFIX}
IMPORTS[(4, "ОбразЧастиПлощадь")] = {"import_old": OLDER_PREFIX + "/SubParcels/SubParcel/Areas"}
for n in (1, 2):
    IMPORTS[(n, "ОУДопНаименованиеУ")] = {"import_old": OLDER_PREFIX + "/@AdditionalName"}
for n in (1, 2, 3):
    IMPORTS[(n, "ОбразЧастиПлощадь")] = {"import_old": OLDER_PREFIX + "/SubParcels/SubParcel/Areas"}
IMPORTS[(2, "ИДСистемаКоординат")] = {"import_old": "/Coord_Systems"}
IMPORTS[(2, "ОУДопНаименованиеУ")]["import_names"] = "@AdditionalName"
for n in (2, 3):
    IMPORTS[(n, "ОбразЧастиПлощадь")]["import_names"] = "Areas,Area"
for key in ("ОУКадастрНомерЗдания", "ИУКадастрНомерЗдания", "УУКадастрНомерЗдания"):
    IMPORTS[(2, key)] = {"import_names": "InnerCadastralNumbers"}
for n in (3, 4):
    for key in ("ОУКадНомОКС", "ИУКадНомОКС", "УУКадНомОКС"):
        IMPORTS[(n, key)] = {"import_names": "InnerCadastralNumbers"}
IMPORTS[(3, "ИДСистемыКоординат")] = {"import_names": "Coord_System,Coord_Systems,CoordSystems"}
IMPORTS[(2, "ИДСистемыКоординат")] = {"import_names": ""}
SECOND_PREFIX = "/Package/Cadastral_Blocks/Cadastral_Block/Parcels/Parcel"
# The second-generation paths (item 16) of the keys the second-generation attribute import has
# a handler for, where a set reads the key from the older extracts but set 5's record gives it
# no such path (another kind, or a key set 5 does not have). The paths are those of the
# second-generation plan of territory (registry/paths/V08_STD_KPT.tsv): the parcel's area, the
# parcel itself for its kind, its permitted use.
for n in (1, 2, 3):
    IMPORTS[(n, "ОбразЧастиПлощадь")]["import_new"] = SECOND_PREFIX + "/Area"
IMPORTS[(1, "ОУНаименованиеУ")]["import_new"] = SECOND_PREFIX
IMPORTS[(1, "ОУВидИспользования")]["import_new"] = SECOND_PREFIX + "/Utilization"
IMPORTS[(1, "ОУВидИспользованияXML")]["import_new"] = SECOND_PREFIX + "/Utilization"
IMPORTS[(4, "ОбразЧастиПлощадь")]["import_new"] = SECOND_PREFIX + "/Area"
for n in (2, 3, 4):
    IMPORTS[(n, "ОУВидИспользования")]["import_new"] = SECOND_PREFIX + "/Utilization"
IMPORTS[(2, "ОУНаименованиеУ")]["import_new"] = SECOND_PREFIX
# The 2015-generation extracts serve generations 04 and later only.
NO_IMPORT_NAMES = {1}


def as_row(record, items, names):
    return {column: record[items[name]] for column, name in names.items()}


def derive_fields(n, records, five_records, own_rows, schema, known_classifiers):
    five_by_key, five_keyless, counts = {}, {}, {}
    for r in five_records:
        row = as_row(r, F, FIELD_ITEMS)
        if r[F["key"]]:
            five_by_key[r[F["key"]]] = row
        else:
            counts[r[F["section"]]] = counts.get(r[F["section"]], 0) + 1
            five_keyless[(r[F["section"]], f"#{counts[r[F['section']]]}")] = row
    five_kind = {r[F["key"]]: r[F["kind"]] for r in five_records if r[F["key"]]}
    own = {(r["section"], r["key"]): r for r in own_rows if r["set"] in ("", str(n)) and r["kind"] == "field"}
    keys_before, rows, keyless = set(), [], {}
    for r in records:
        section, key, kind = r[F["section"]], r[F["key"]], r[F["kind"]]
        if not key:
            keyless[section] = keyless.get(section, 0) + 1
            row_key = f"#{keyless[section]}"
            src = five_keyless.get((section, row_key))
            row = {"section": section, "key": row_key}
            if (src and r[F["caption"]] in ("", src["caption"]) and (src["caption"] or src["hint"])
                    and kind in ("Разделитель", "Надпись")):
                row["caption"], row["hint"] = src["caption"], src["hint"]
                row["note"] = "как в наборе 5"
            rows.append(row)
            continue
        row = {"section": section, "key": key}
        if (section, key) in own:
            o = own[(section, key)]
            for c in ("caption", "hint", "reference", "max_length"):
                row[c] = o[c]
            xml = o.get("xml_" + str(n), "")
            if xml and schema:
                row["xml"] = xml
            row["note"] = o["note"]
            if schema and row.get("xml") and row["xml"] not in schema.paths:
                raise Fail(f"set {n}: {key}: {row['xml']} is not in {schema.name}")
        elif key in five_by_key:
            src = five_by_key[key]
            row["caption"], row["hint"] = src["caption"], src["hint"]
            notes = ["тексты набора 5"]
            if n in STATE_CADASTRE_SETS:
                row["caption"], row["hint"] = state_cadastre(row["caption"]), state_cadastre(row["hint"])
            same_kind = five_kind.get(key) == kind
            if same_kind:
                for c in ("highlight", "mode", "import_old", "import_new", "import_names"):
                    row[c] = src[c]
                ref = src["reference"]
                if ref:
                    ref = CLASSIFIER_EDITIONS.get(n, {}).get(ref, ref)
                    if kind == "Комбо":
                        if ref in known_classifiers:
                            row["reference"] = ref
                    elif kind in ("Текст", "ТекстН"):
                        if ref in keys_before:
                            row["reference"] = ref
                    else:
                        row["reference"] = ref
                row["max_length"] = src["max_length"]
            else:
                notes.append(f"вид {kind} (в наборе 5 {five_kind.get(key)}): только надписи")
            if schema and src["xml"] and same_kind:
                found = [schema.translate(p) for p in src["xml"].split()]
                found = [p for p in found if p]
                if found:
                    row["xml"] = " ".join(dict.fromkeys(found))
                    row["xml_flag"] = src["xml_flag"]
                    notes.append(f"путь по {schema.name}")
                else:
                    notes.append(f"пути нет в {schema.name}")
            own_path = OWN_PATHS.get(n, {}).get(key)
            if schema and own_path:
                if own_path not in schema.paths:
                    raise Fail(f"set {n}: {key}: {own_path} is not in {schema.name}")
                row["xml"] = own_path
                notes = [t for t in notes if not t.startswith("пути нет")] + [f"путь по {schema.name} (задан)"]
            row["note"] = "; ".join(notes)
        elif r[F["caption"]]:
            row["note"] = "дана полностью"
        else:
            raise Fail(f"set {n}: {section}/{key} has neither a set-5 record nor a row in older_only.tsv")
        if n in NO_IMPORT_NAMES:
            row.pop("import_names", None)
        for column, value in IMPORTS.get((n, key), {}).items():
            row[column] = value
        if schema and row.get("max_length") and row.get("xml") and len(row["xml"].split()) == 1:
            facet = schema.max_length.get(row["xml"])
            if facet and int(row["max_length"]) > facet:
                row["max_length"] = str(facet)
        if not row.get("xml"):
            row.pop("xml_flag", None)
        for column, item in FIELD_ITEMS.items():
            if r[F[item]] and r[F[item]] != row.get(column, r[F[item]]):
                row.pop(column, None)
        keys_before.add(key)
        rows.append(row)
    return rows


def derive_columns(n, records, field_rows, five_records, own_rows, schema, known_classifiers):
    five, five_by_key = {}, {}
    for r in five_records:
        row = as_row(r, C, COLUMN_ITEMS)
        five[(r[C["table"]], r[C["key"]])] = row
        five_by_key.setdefault(r[C["key"]], row)
    own = {(r["section"], r["key"]): r for r in own_rows if r["set"] in ("", str(n)) and r["kind"] == "column"}
    table_paths = {r["key"]: r.get("xml", "") for r in field_rows}
    rows = []
    for r in records:
        table, key = r[C["table"]], r[C["key"]]
        row = {"table": table, "key": key}
        if (table, key) in own:
            o = own[(table, key)]
            row["caption"], row["reference"], row["note"] = o["caption"], o["reference"], o["note"]
            row["max_length"] = o["max_length"]
            xml = o.get("xml_" + str(n), "")
            if xml and schema:
                for path in xml.split():
                    if not schema.below_table(table_paths.get(table, ""), path):
                        raise Fail(f"set {n}: column {table}/{key}: {path} is not below its table in {schema.name}")
                row["xml"] = xml
            rows.append(row)
            continue
        src = five.get((table, key)) or five_by_key.get(key)
        if src is None and r[C["caption"]]:
            row["note"] = "дана полностью"
            rows.append(row)
            continue
        if src is None:
            raise Fail(f"set {n}: column {table}/{key} has neither a set-5 row nor a row in older_only.tsv")
        notes = ["тексты набора 5"]
        row["caption"] = src["caption"]
        # The cell editor, and the key lists of link columns, belong to the record generator.
        if r[C["editor"]] == src["editor"]:
            for c in ("format", "max_length", "mandatory"):
                row[c] = src[c]
            ref = CLASSIFIER_EDITIONS.get(n, {}).get(src["reference"], src["reference"])
            if ref and r[C["editor"]] and (src["editor"] != "10" or ref in known_classifiers):
                row["reference"] = ref
        if schema and src["xml"]:
            # Each of the column's alternatives below the first row that has it.
            found = []
            for alternative in src["xml"].split():
                for table_path in table_paths.get(table, "").split():
                    rows_found = [r for r in schema.rows_below(table_path)
                                  if schema.translate(alternative, table_path + "/" + r)]
                    if rows_found:
                        start = table_path + "/" + rows_found[0]
                        found.append(schema.translate(alternative, start)[len(start):])
                        break
            path = " ".join(dict.fromkeys(found))
            if path:
                row["xml"] = path
                notes.append(f"путь по {schema.name}")
            else:
                row.pop("mandatory", None)
                notes.append(f"пути нет в {schema.name}")
        else:
            row.pop("mandatory", None)
        row["note"] = "; ".join(notes)
        for column, item in COLUMN_ITEMS.items():
            if r[C[item]] and r[C[item]] != row.get(column, r[C[item]]):
                row.pop(column, None)
        rows.append(row)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--shared", default=os.path.join(ROOT, "..", "shared"))
    args = parser.parse_args()

    full, short = classifiers("classifiers_full.txt"), classifiers("classifiers_small.txt")
    own_rows = read_tsv(os.path.join(HERE, "older_only.tsv"))
    _, five_records = read_file(os.path.join(DESCRIPTIONS, "fields_5.txt"), FIELD_WIDTH)
    _, five_column_records = read_file(os.path.join(DESCRIPTIONS, "columns_5.txt"), COLUMN_WIDTH)
    failed = False
    for n in (1, 2, 3, 4):
        schema = Schema(args.shared, *SCHEMAS[n]) if n in SCHEMAS else None
        # Set 1 also serves generation 02, which reads the short classifier set.
        known = full & short if n == 1 else full
        _, records = read_file(os.path.join(DESCRIPTIONS, f"fields_{n}.txt"), FIELD_WIDTH)
        _, column_records = read_file(os.path.join(DESCRIPTIONS, f"columns_{n}.txt"), COLUMN_WIDTH)
        field_rows = derive_fields(n, records, five_records, own_rows, schema, known)
        column_rows = derive_columns(n, column_records, field_rows, five_column_records, own_rows, schema, known)
        for name, columns, rows in ((f"fields_{n}.tsv", FIELD_COLUMNS, field_rows),
                                    (f"columns_{n}.tsv", COLUMN_COLUMNS, column_rows)):
            path = os.path.join(HERE, name)
            new = tsv_text(columns, rows)
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
            if old != new:
                if args.check:
                    print(f"would change tools/content/{name}")
                    failed = True
                else:
                    with open(path, "w", encoding="utf-8", newline="\n") as fh:
                        fh.write(new)
                    print(f"wrote tools/content/{name} ({len(rows)} rows)")
    return 1 if failed else 0


if __name__ == "__main__":
    run(main)
