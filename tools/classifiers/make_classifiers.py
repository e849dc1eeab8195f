#!/usr/bin/env python3
"""Writes the two classifier sets of the main window from the registry's dictionaries.

Run by hand when the classifier content changes; the build only reads the files it writes:

    python3 tools/classifiers/make_classifiers.py [--registry DIR] [--check]

Output (UTF-8):
    src/model/resources/descriptions/classifiers_full.txt   the full set (generations 3 to 8)
    src/model/resources/descriptions/classifiers_small.txt  the short set (generation 2)

Resource format: every item is followed by one apostrophe; four items make an entry (classifier
name, code, text, extra). Each entry stands on a line of its own; the line break after its fourth
apostrophe is layout, not part of any item. A line beginning with "#" between entries is a
comment. No item contains an apostrophe.

Sources. The registry's dictionaries are read from their XSD files (enumeration values are the
codes, their xs:documentation the texts), not from the flattened TSV copies, because the TSV
copies collapse runs of blanks that some texts keep. The program's own lists and the lists whose
wording the program fixes are in fixed_lists.py; where a fixed list and a registry dictionary
cover the same classifier, the fixed list is written and the differences are printed as notes.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fixed_lists  # noqa: E402

XS = "{http://www.w3.org/2001/XMLSchema}"
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(REPO, "src", "model", "resources", "descriptions")
FULL_FILE = os.path.join(OUT_DIR, "classifiers_full.txt")
SHORT_FILE = os.path.join(OUT_DIR, "classifiers_small.txt")

# --------------------------------------------------------------------------------------------
# Reading the registry's dictionaries


def _clean(text):
    """A documentation text as one line: line breaks with their indentation become one blank."""
    if text is None:
        return ""
    return re.sub(r"[ \t]*[\r\n]+[ \t]*", " ", text).strip()


class Registry:
    def __init__(self, root):
        self.root = root
        self._cache = {}

    def dictionary(self, relpath):
        """The (code, text) pairs of the one enumerated type of a d*.xsd file, in file order."""
        if relpath not in self._cache:
            path = os.path.join(self.root, "schemas", relpath)
            tree = ET.parse(path)
            types = []
            for simple in tree.getroot().iter(XS + "simpleType"):
                entries = []
                for enum in simple.iter(XS + "enumeration"):
                    docs = [_clean(d.text) for d in enum.iter(XS + "documentation")]
                    entries.append((enum.get("value"), " ".join(d for d in docs if d)))
                if entries:
                    types.append(entries)
            if len(types) != 1:
                raise SystemExit(f"{relpath}: expected one enumerated type, found {len(types)}")
            self._cache[relpath] = types[0]
        return list(self._cache[relpath])


def find_registry(explicit):
    candidates = []
    if explicit:
        candidates.append(explicit)
    if os.environ.get("TESSERA_SHARED_DIR"):
        candidates.append(os.path.join(os.environ["TESSERA_SHARED_DIR"], "registry"))
    candidates += [os.path.join(REPO, "..", "shared", "registry"),
                   os.path.join(REPO, "..", "..", "shared", "registry")]
    for c in candidates:
        if os.path.isdir(os.path.join(c, "schemas")):
            return os.path.normpath(c)
    raise SystemExit("registry folder not found (give --registry DIR, the folder holding schemas/)")


# --------------------------------------------------------------------------------------------
# Region names as the address classifier spells them

# Names that the address classifier spells its own way.
ADDRESS_FORM_EXCEPTIONS = {
    "Москва": "Москва",
    "Республика Саха (Якутия)": "Саха /Якутия/ Респ",
    "Республика Северная Осетия-Алания": "Северная Осетия - Алания Респ",
    "Чувашская Республика-Чувашия": "Чувашская Республика - Чувашия",
    "Ханты-Мансийский автономный округ - Югра": "Ханты-Мансийский Автономный округ - Югра АО",
    # Not regions: the two service codes keep their texts.
    "Неопределено": "Неопределено",
    "Значение отсутствует": "Значение отсутствует",
}
FEDERAL_CITIES = {"Санкт-Петербург", "Севастополь"}


def address_form(official):
    """The region's name, a blank and the abbreviation of its kind ("Адыгея Респ")."""
    if official in ADDRESS_FORM_EXCEPTIONS:
        return ADDRESS_FORM_EXCEPTIONS[official]
    if official in FEDERAL_CITIES:
        return official + " г"
    m = re.fullmatch(r"Республика (.+?)(?: \(.+\))?", official)
    if m:
        return m.group(1) + " Респ"
    rules = [(r"(.+) Республика", "Респ"), (r"(.+) автономная область", "Аобл"),
             (r"(.+) автономный округ", "АО"), (r"(.+) область", "обл"), (r"(.+) край", "край")]
    for pattern, kind in rules:
        m = re.fullmatch(pattern, official)
        if m:
            return m.group(1) + " " + kind
    raise SystemExit(f"no address-classifier spelling for the region name {official!r}")


# --------------------------------------------------------------------------------------------
# The classifiers, in table order

OWN, SHARED, SHORT_ONLY = fixed_lists.OWN, fixed_lists.SHARED, fixed_lists.SHORT_ONLY

# Where a registry dictionary feeds a classifier: (XSD path under schemas/, code prefix or None).
DICTIONARIES = {
    "dUtilizations": ("MP_v08/dUtilizations_v01.xsd", None),
    "dGeopoint_Zacrepf": ("V03_STD_Region_Cadastr_KV/dGeopoint_Zacrep.xsd", None),
    "dAllDocuments": ("STD_MP_V04/dAllDocuments.xsd", None),
    "dAllDocuments05": ("MP_v06/dAllDocuments_v02.xsd", None),
    "dAllDocuments08": ("MP_v08/dAllDocuments_v05.xsd", None),
    "dRequest_Type": ("STD_MP_V04/dAllDocuments.xsd", "558101"),
    "dAllowedUse": ("MP_v06/dAllowedUse_v01.xsd", None),
    "dAllowedUse02": ("MP_v08/dAllowedUse_v02.xsd", None),
    "dForestCategoryProtective": ("MP_v08/dForestCategoryProtective_v01.xsd", None),
    "dForestEncumbrances": ("MP_v08/dForestEncumbrances_v01.xsd", None),
    "dRegionsRF": ("MP_v06/dRegionsRF_v01.xsd", None),
}
SHORT_DICTIONARIES = {
    "dUtilizations": ("V03_STD_Region_Cadastr_KV/dUtilizations.xsd", None),
    "dRegionsRF": ("STD_MP_V04/dRegionsRF.xsd", None),
}

# Fixed lists compared with the registry dictionary of the same content (notes only).
CROSS_CHECKS = {
    "dCategories": "MP_v08/dCategories_v01.xsd",
    "dEncumbrances": "STD_MP_V04/dEncumbrances.xsd",
    "dEncumbrances08": "MP_v08/dEncumbrances_v04.xsd",
    "dOPF": "V04_STD_Region_Cadastr_KV/dOPF.xsd",
    "dCurrentChanges": "V04_STD_Region_Cadastr_KV/dCurrentChanges.xsd",
    "dUnit": "STD_MP_V04/dUnit.xsd",
    "dOldNumber": "MP_v06/dOldNumber_v01.xsd",
    "dOldNumber08": "MP_v08/dOldNumber_v02.xsd",
    "dApplied_file_kind": "MP_v08/dAppliedFiles_v01.xsd",
    "dMethod": "STD_MP_V04/dMethod.xsd",
    "dMethodSix": "MP_v08/dMethod_v02.xsd",
    "dNatural_Objects": "MP_v08/dNaturalObjects_v01.xsd",
    "dForest_Use": "MP_v08/dForestUse_v01.xsd",
    "dGeopoint_Zacrep": "V04_STD_Region_Cadastr_KV/dGeopoint_Zacrep.xsd",
    "dGeopointOpred": "MP_v08/dGeopointOpred_v01.xsd",
}
SHORT_CROSS_CHECKS = {
    "dCategories": "STD_MP_V04/dCategories.xsd",
    "dNatural_Objects": "V03_STD_Region_Cadastr_KV/dNatural_Objects.xsd",
    "dForest_Use": "V03_STD_Region_Cadastr_KV/dForest_Use.xsd",
}

# Sizes the program's tables are known to have, for the summary.
FULL_SIZES = [
    ("psTipPict", 4), ("dParcels", 6), ("dMethod", 6), ("dCategories", 8),
    ("dNatural_Objects", 1), ("dForest_Use", 3), ("dPaket", 2), ("dRegions", 82),
    ("dGeopoint_Zacrep", 3), ("dUtilizations", 189), ("dGeopoint_Zacrepf", 15),
    ("dParcelsUU", 2), ("dFXMLVibrat", 2), ("dVersion", 6), ("psTipZakaz", 4),
    ("dApplied_file_kind", 2), ("dVibrat", 1), ("dEncumVThree", 14), ("dEncumVV", 11),
    ("dEncumVThreeText", 14), ("dEncumVVText", 11), ("dUU", 4), ("dZIPFile", 2),
    ("dRegionsRF", 174), ("dOldNumber", 4), ("dVidUU", 4), ("dGeopointOpred", 6),
    ("dChast", 3), ("dAllDocuments", 298), ("dEncumbrances", 14), ("sFamilyStatus", 2),
    ("sIsUnderAge", 2), ("sSex", 2), ("dOPF", 40), ("dApplied_file_kindReq", 4),
    ("dCurrentChanges", 37), ("Sdostavka", 3), ("sRecipient", 2), ("dMethodAccordance", 2),
    ("dUnit", 32), ("dTypeReq", 9), ("dGovernance_Code", 4), ("dRealtyGRP", 4),
    ("dDelivery", 5), ("dLocation", 2), ("dAgentKind", 6), ("dAllDocuments05", 422),
    ("dServ", 3), ("dClient", 3), ("tCategory", 8), ("dTypeGKN", 4), ("dBasic", 5),
    ("dTypeDelivery", 5), ("dTypeCopy", 4), ("dDeclarantKind", 32), ("dGovernanceCode", 19),
    ("dRequest_Type", 15), ("dMethodSix", 7), ("dTypeAddr", 2), ("dAllowedUse", 94),
    ("dFormingMethods", 3), ("ddGeodesSprav", 3), ("dPermittedType", 3),
    ("dUtilizationDop", 2), ("dForestCategoryProtective", 20), ("dOldNumber08", 6),
    ("dForestEncumbrances", 17), ("dEncumbrances08", 23), ("dVidUU2017", 3),
    ("dChastNotInvariable", 2), ("dAllDocuments08", 546), ("dAllowedUse02", 114),
]
SHORT_SIZES = [
    ("psTipPict", 4), ("dParcels", 6), ("dMethod", 6), ("dCategories", 8), ("dForest_Use", 3),
    ("dNatural_Objects", 1), ("dPaket", 2), ("dRegions", 82), ("dGeopoint_Zacrepf", 15),
    ("dUtilizations", 35), ("dGeopoint_Zacrep", 3), ("dParcelsUU", 2), ("dFXMLVibrat", 2),
    ("dVersion", 4), ("psTipZakaz", 4), ("dApplied_file_kind", 2), ("dVibrat", 1),
    ("dEncumVThree", 14), ("dEncumVV", 11), ("dEncumVThreeText", 14), ("dEncumVVText", 11),
    ("dUU", 4), ("dZIPFile", 2), ("dRegionsRF", 87),
]


class Builder:
    """Assembles one set as runs of entries, each run one classifier with a source comment."""

    def __init__(self, registry, short):
        self.registry = registry
        self.short = short
        self.runs = []   # (name, entries, source)
        self.notes = []

    def fixed(self, name, entries=None):
        if entries is None:
            table = SHORT_ONLY if self.short and name in SHORT_ONLY else None
            table = table or (OWN if name in OWN else SHARED)
            entries = table[name]
        return list(entries)

    def from_dictionary(self, name):
        table = SHORT_DICTIONARIES if self.short and name in SHORT_DICTIONARIES else DICTIONARIES
        relpath, prefix = table[name]
        entries = self.registry.dictionary(relpath)
        if prefix:
            entries = [e for e in entries if e[0].startswith(prefix)]
        for code, text in entries:
            if not text:
                raise SystemExit(f"{relpath}: code {code} has no text")
        source = f"registry dictionary {relpath}" + (f", codes {prefix}..." if prefix else "")
        return entries, source

    def cross_check(self, name, entries):
        """Compares a fixed list with its registry dictionary; says how they compare."""
        checks = SHORT_CROSS_CHECKS if self.short and name in SHORT_CROSS_CHECKS else CROSS_CHECKS
        relpath = checks.get(name)
        if not relpath:
            return ""
        reg = dict(self.registry.dictionary(relpath))
        differing = 0
        for code, text in entries:
            if code not in reg:
                differing += 1
                self.notes.append(f"{name} {code}: not in {relpath}")
            elif reg[code] != text:
                differing += 1
                self.notes.append(f"{name} {code}: {relpath} has {reg[code]!r}, kept {text!r}")
        if differing:
            entries_word = "entry" if differing == 1 else "entries"
            return f"; registry dictionary {relpath} differs in {differing} {entries_word}"
        return f"; they agree with registry dictionary {relpath}"

    def add(self, name, entries, source):
        source += self.cross_check(name, entries)
        self.runs.append((name, entries, source))

    def add_fixed(self, name, source):
        self.add(name, self.fixed(name), source)

    # Classifiers whose entries are the list positions of another list's codes (text = code).
    def positions(self, of):
        return [(str(i), code) for i, (code, _) in enumerate(self.fixed(of))]


OWN_LIST = "own list of the program"
FIXED_LIST = "fixed list"


def add_first_lists(b):
    """The first four lists, the same in both sets."""
    b.add_fixed("psTipPict", OWN_LIST)
    b.add_fixed("dParcels", FIXED_LIST)
    b.add_fixed("dMethod", OWN_LIST)
    b.add_fixed("dCategories", FIXED_LIST)


def add_window_lists(b, last_version):
    """The run from dParcelsUU to dZIPFile, the same in both sets but for the versions offered."""
    b.add_fixed("dParcelsUU", OWN_LIST)
    b.add_fixed("dFXMLVibrat", OWN_LIST)
    b.add("dVersion", [e for e in b.fixed("dVersion") if e[0] <= last_version], OWN_LIST)
    b.add_fixed("psTipZakaz", OWN_LIST)
    b.add_fixed("dApplied_file_kind", FIXED_LIST)
    b.add_fixed("dVibrat", OWN_LIST)
    b.add("dEncumVThree", b.positions("dEncumbrances"),
          "list positions of the dEncumbrances codes")
    b.add("dEncumVV", b.positions("dEncumVVText"),
          "list positions of the dEncumVVText codes")
    b.add("dEncumVThreeText", b.fixed("dEncumbrances"), "the entries of dEncumbrances")
    b.add_fixed("dEncumVVText", FIXED_LIST)
    b.add_fixed("dUU", OWN_LIST)
    b.add_fixed("dZIPFile", OWN_LIST)


def build_full(registry):
    b = Builder(registry, short=False)
    reg = b.from_dictionary
    official, official_src = reg("dRegionsRF")
    address = [(code, address_form(text)) for code, text in official]

    add_first_lists(b)
    b.add_fixed("dNatural_Objects", FIXED_LIST)
    b.add_fixed("dForest_Use", FIXED_LIST)
    b.add_fixed("dPaket", OWN_LIST)
    b.add_fixed("dRegions", FIXED_LIST + "; the other offices have no source")
    b.add_fixed("dGeopoint_Zacrep", FIXED_LIST)
    b.add("dUtilizations", *reg("dUtilizations"))
    b.add("dGeopoint_Zacrepf", *reg("dGeopoint_Zacrepf"))
    add_window_lists(b, "08")
    b.add("dRegionsRF", address,
          "address-classifier spelling of the names of " + official_src)
    b.add_fixed("dOldNumber", FIXED_LIST)
    b.add_fixed("dVidUU", OWN_LIST)
    b.add_fixed("dGeopointOpred", FIXED_LIST)
    b.add_fixed("dChast", OWN_LIST)
    b.add("dAllDocuments", *reg("dAllDocuments"))
    # From here on the lists of the sub-document editor follow, in its order.
    b.add_fixed("dEncumbrances", FIXED_LIST)
    for name in ("sFamilyStatus", "sIsUnderAge", "sSex", "dOPF", "dApplied_file_kindReq",
                 "dCurrentChanges", "Sdostavka", "sRecipient", "dMethodAccordance", "dUnit",
                 "dTypeReq", "dGovernance_Code", "dRealtyGRP", "dDelivery", "dLocation",
                 "dAgentKind"):
        b.add_fixed(name, FIXED_LIST)
    # The second run of dRegionsRF: the registry's official names.
    b.add("dRegionsRF", official, official_src)
    b.add("dAllDocuments05", *reg("dAllDocuments05"))
    for name in ("dServ", "dClient", "tCategory", "dTypeGKN", "dBasic", "dTypeDelivery",
                 "dTypeCopy", "dDeclarantKind", "dGovernanceCode"):
        b.add_fixed(name, FIXED_LIST)
    b.add("dRequest_Type", *reg("dRequest_Type"))
    b.add("dMethodSix", b.fixed("dMethod") + [("7", "Перераспределение с землями")], OWN_LIST)
    b.add_fixed("dTypeAddr", FIXED_LIST)
    b.add("dAllowedUse", *reg("dAllowedUse"))
    for name in ("dFormingMethods", "ddGeodesSprav", "dPermittedType", "dUtilizationDop"):
        b.add_fixed(name, OWN_LIST if name != "ddGeodesSprav" else FIXED_LIST)
    b.add("dForestCategoryProtective", *reg("dForestCategoryProtective"))
    b.add_fixed("dOldNumber08", FIXED_LIST)
    b.add("dForestEncumbrances", *reg("dForestEncumbrances"))
    b.add_fixed("dEncumbrances08", FIXED_LIST)
    b.add("dVidUU2017", b.fixed("dVidUU")[:3], "the first three entries of dVidUU")
    b.add("dChastNotInvariable", b.fixed("dChast")[:2], "the first two entries of dChast")
    b.add("dAllDocuments08", *reg("dAllDocuments08"))
    b.add("dAllowedUse02", *reg("dAllowedUse02"))
    return b


def build_short(registry):
    b = Builder(registry, short=True)
    reg = b.from_dictionary
    add_first_lists(b)
    b.add_fixed("dForest_Use", FIXED_LIST + " (older codes)")
    b.add_fixed("dNatural_Objects", FIXED_LIST + " (older code)")
    b.add_fixed("dPaket", OWN_LIST)
    b.add_fixed("dRegions", FIXED_LIST + "; the other offices have no source")
    b.add("dGeopoint_Zacrepf", *reg("dGeopoint_Zacrepf"))
    b.add("dUtilizations", *reg("dUtilizations"))
    b.add_fixed("dGeopoint_Zacrep", FIXED_LIST)
    add_window_lists(b, "05")
    b.add("dRegionsRF", *reg("dRegionsRF"))
    return b


# --------------------------------------------------------------------------------------------
# Checks and output


def check_relations():
    """Lists written out in full that also follow from others must agree with them."""
    if not set(SHARED["dGovernance_Code"]) <= set(SHARED["dGovernanceCode"]):
        raise SystemExit("dGovernance_Code entries are not dGovernanceCode entries")


def safe_item(item, notes, where):
    if "'" in item:
        notes.append(f"{where}: apostrophe replaced by U+2019 in {item!r}")
        item = item.replace("'", "\u2019")
    if "\n" in item or "\r" in item:
        raise SystemExit(f"{where}: line break inside an item")
    return item


def render(builder, title):
    """The set's text: entries one per line, a comment line before every run but the first
    (so that the text begins with the first entry), and a closing comment."""
    lines = []
    total = 0
    for index, (name, entries, source) in enumerate(builder.runs):
        total += len(entries)
        if index:
            count = "1 entry" if len(entries) == 1 else f"{len(entries)} entries"
            lines.append(f"# {name}: {count}, {source}")
        codes = set()
        for code, text in entries:
            if code in codes:
                raise SystemExit(f"{name}: code {code} twice in one run")
            codes.add(code)
            items = [safe_item(x, builder.notes, f"{name} {code}") for x in (name, code, text, "")]
            lines.append("".join(x + "'" for x in items))
    first = builder.runs[0]
    lines += [f"# {title}: {total} entries; the first run is {first[0]}, {first[2]}.",
              "# Written by tools/classifiers/make_classifiers.py; edit the generator, not this file.",
              "# Entry: classifier name, code, text, extra, each item followed by an apostrophe."]
    return "\n".join(lines) + "\n"


def summary(builder, sizes, label):
    counts = {}
    for name, entries, _ in builder.runs:
        counts[name] = counts.get(name, 0) + len(entries)
    names = [n for n, _ in sizes]
    seen = list(dict.fromkeys(n for n, _, _ in builder.runs))
    if seen != names:
        raise SystemExit(f"{label}: classifier order differs from the table's")
    total = sum(counts.values())
    expected = sum(n for _, n in sizes)
    print(f"{label}: {len(seen)} classifiers, {total} entries (table size {expected})")
    for name, size in sizes:
        if counts[name] != size:
            print(f"    {name}: {counts[name]} entries, {counts[name] - size:+d} against {size}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--registry", help="folder of the registry material (holds schemas/)")
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    args = parser.parse_args()
    registry = Registry(find_registry(args.registry))
    check_relations()

    full = build_full(registry)
    short = build_short(registry)
    outputs = [(FULL_FILE, render(full, "Classifiers, full set (schema generations 3 to 8)")),
               (SHORT_FILE, render(short, "Classifiers, short set (schema generation 2)"))]
    summary(full, FULL_SIZES, "full set")
    summary(short, SHORT_SIZES, "short set")
    for label, b in (("full set", full), ("short set", short)):
        for note in b.notes:
            print(f"note, {label}: {note}")

    stale = []
    for path, text in outputs:
        if args.check:
            current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if current != text:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(os.path.relpath(p, REPO) for p in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
