"""The record format of the field and column description files.

src/model/resources/descriptions/fields_N.txt and columns_N.txt (see the README.md in that
folder): comment lines beginning with "#" before the records, then one record a line, every
item followed by an apostrophe. A field record has 19 items, a column record 14. No item holds
an apostrophe. The files are UTF-8 with LF line ends.

Shared by tools/make_description_records.py, which writes the records, and
tools/content/fill_descriptions.py, which fills their content.
"""

FIELD_WIDTH = 19
COLUMN_WIDTH = 14

# Field items by name (index in the record).
F = dict(section=0, key=1, caption=2, hint=3, kind=4, size=5, highlight=6, mode=7, xml=8,
         xmlflag=9, subdocs=10, maxlen=11, ref=12, oldimport=13, numkind=14, format=15,
         newimport=16, reserve=17, importnames=18)
# Column items by name.
C = dict(section=0, table=1, key=2, caption=3, width=4, editor=5, format=6, maxlen=7, ref=8,
         numkind=9, xml=10, mandatory=11, filter=12)


class Fail(Exception):
    pass


def read_file(path, width):
    """Header lines (comments before the first record) and the records of a record file."""
    with open(path, encoding="utf-8") as fh:
        text = fh.read().replace("\r\n", "\n")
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


def record_line(record):
    """One record as its line: every item followed by an apostrophe, then a line end."""
    for item in record:
        if "'" in item:
            raise Fail(f"an apostrophe in {item!r}")
    return "".join(item + "'" for item in record) + "\n"


def render(header, records):
    """The text of a record file: its header lines, then a line per record."""
    return "".join(line + "\n" for line in header) + "".join(record_line(r) for r in records)


def run(main):
    """Runs a tool's main(); a Fail ends it with the message and exit status 2."""
    import sys
    try:
        sys.exit(main())
    except Fail as fail:
        print("error:", fail, file=sys.stderr)
        sys.exit(2)
