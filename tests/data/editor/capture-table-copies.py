# Makes tables in LibreOffice Writer and Calc, copies them as the user does, and saves what the
# copy put on the clipboard: its "text/plain;charset=utf-16" as UTF-8 (<name>-plain.txt) and its
# "text/html" bytes as they are (<name>.html), read through UNO
# (com.sun.star.datatransfer.clipboard.SystemClipboard).
# Run with LibreOffice listening for UNO on port 2138 (see README.md beside this file):
#   python3 capture-table-copies.py            -> every case below
#   python3 capture-table-copies.py <name>...  -> the cases named
import sys
import time

import uno
from com.sun.star.lang import Locale

PARAGRAPH_BREAK = 0
LINE_BREAK = 1

local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
ctx = resolver.resolve("uno:socket,host=localhost,port=2138;urp;StarOffice.ComponentContext")
desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
dispatcher = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)

# Three points: designation, X, Y, Mt, fixing. In a cell text "\n" is a paragraph (Enter),
# "\v" a line break (Shift+Enter), "\t" a Tab (Ctrl+Tab in a cell).
POINTS = [["н1", "465123,45", "1234567,89", "0,10", "Металлический штырь"],
          ["н2", "465133,45", "1234567,89", "0,10", "Металлический штырь"],
          ["н3", "465133,45", "1234577,89", "0,10", "Штырь"]]


def with_fixing(fixing, row=1):
    rows = [list(r) for r in POINTS]
    rows[row][4] = fixing
    return rows


def save(name, contents=None):
    # What the copy put on the clipboard, or the transferable given (the selection's own).
    if contents is None:
        time.sleep(1.5)
        system = ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.datatransfer.clipboard.SystemClipboard", ctx)
        contents = system.getContents()
    flavors = {f.MimeType: f for f in contents.getTransferDataFlavors()}
    plain = contents.getTransferData(flavors["text/plain;charset=utf-16"])
    with open(name + "-plain.txt", "wb") as f:
        f.write(plain.encode("utf-8"))
    html = contents.getTransferData(flavors["text/html"])
    with open(name + ".html", "wb") as f:
        f.write(html.value if hasattr(html, "value") else bytes(html))


def fill_cell(cell, value):
    # The text split at "\n" (a paragraph) and "\v" (a line break), each typed after the other.
    cursor = cell.createTextCursor()
    part = ""
    for ch in value + "\0":
        if ch in "\n\v\0":
            cell.insertString(cursor, part, False)
            part = ""
            if ch != "\0":
                cell.insertControlCharacter(cursor, PARAGRAPH_BREAK if ch == "\n" else LINE_BREAK, False)
        else:
            part += ch


def writer_table(doc, rows, at):
    table = doc.createInstance("com.sun.star.text.TextTable")
    table.initialize(len(rows), max(len(r) for r in rows))
    doc.Text.insertTextContent(at, table, False)
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            fill_cell(table.getCellByName("%s%d" % ("ABCDEFGH"[c], r + 1)), value)
    return table


def writer(name, parts, merges=()):
    # parts: paragraphs (str) and tables (lists of rows), top to bottom. The whole document is
    # selected (Edit > Select All, twice when it begins with a table) and copied; a document of
    # one table and nothing else is selected as Table > Select > Table.
    doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
    text = doc.Text
    cursor = text.createTextCursor()
    tables = []
    for i, part in enumerate(parts):
        if isinstance(part, str):
            text.insertString(cursor, part, False)
        else:
            tables.append(writer_table(doc, part, cursor))
        if i + 1 < len(parts):
            text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
    for first, last in merges:
        table_cursor = tables[0].createCursorByCellName(first)
        table_cursor.gotoCellByName(last, True)
        table_cursor.mergeRange()
    frame = doc.CurrentController.Frame
    doc.CurrentController.ViewCursor.gotoStart(False)
    if len(parts) == 1:
        dispatcher.executeDispatch(frame, ".uno:SelectTable", "", 0, ())
    else:
        dispatcher.executeDispatch(frame, ".uno:SelectAll", "", 0, ())
        dispatcher.executeDispatch(frame, ".uno:SelectAll", "", 0, ())
    dispatcher.executeDispatch(frame, ".uno:Copy", "", 0, ())
    save(name)
    doc.close(True)


def calc(name, rows, grouped_columns):
    # The document hidden: Calc of the build without a GUI stops when its new window is shown.
    hidden = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    hidden.Name, hidden.Value = "Hidden", True
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
    sheet = doc.Sheets.getByIndex(0)
    russian = Locale("ru", "RU", "")
    key = doc.NumberFormats.queryKey("# ##0,00", russian, False)
    if key == -1:
        key = doc.NumberFormats.addNew("# ##0,00", russian)
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            cell = sheet.getCellByPosition(c, r)
            if isinstance(value, float):
                cell.setValue(value)
                if c in grouped_columns:
                    cell.NumberFormat = key
            else:
                cell.setString(value)
    doc.CurrentController.select(sheet.getCellRangeByPosition(0, 0, len(rows[0]) - 1, len(rows) - 1))
    # Calc of the build without a GUI stops on .uno:Copy in a hidden frame: the selection's
    # transferable is what that copy puts on the clipboard.
    save(name, doc.CurrentController.getTransferable())
    doc.close(True)


CASES = {
    # A line break (Shift+Enter) in н2's fixing.
    "writer-points-br": lambda n: writer(n, [with_fixing("Металлический\vштырь")]),
    # A Tab and, after it, a line break in н2's fixing.
    "writer-points-tab-br": lambda n: writer(n, [with_fixing("Металлический\tштырь\vв бетоне")]),
    # A contour's title row, one cell merged over all five columns; н1's fixing merged down over
    # н2's row, and the Mt of the three points one cell merged down over their rows.
    "writer-points-merged": lambda n: writer(
        n,
        [[[":ЗУ1(1)", "", "", "", ""],
          ["н1", "465123,45", "1234567,89", "0,10", "Металлический штырь"],
          ["н2", "465133,45", "1234567,89", "", ""],
          ["н3", "465133,45", "1234577,89", "", "Штырь"]]],
        merges=[("A1", "E1"), ("E2", "E3"), ("D2", "D4")]),
    # The Mt of н1 and н2 merged into one cell over their two rows: Writer keeps both cells'
    # «0,10», one paragraph each.
    "writer-points-mt-merged": lambda n: writer(n, [POINTS], merges=[("D1", "D2")]),
    # A paragraph before the table and one after it.
    "writer-points-text": lambda n: writer(
        n, ["Каталог координат участка :ЗУ1", POINTS, "Система координат МСК-50, зона 2"]),
    # Two tables, an empty paragraph before, between and after them (the empty first one lets
    # Select All take the whole document, not the first table alone).
    "writer-two-tables": lambda n: writer(
        n, ["", POINTS[:2], "", [["н7", "465200,00", "1234600,00", "0,10", "Деревянный столб"]], ""]),
    # X and Y in the Russian format "# ##0,00" (groups set apart, a decimal comma), Mt as typed.
    "calc-grouped-html": lambda n: calc(
        n, [["н1", 465143.45, 1234567.89, 0.1], ["н2", 465153.45, 1234577.89, 0.1]], {1, 2}),
}

for name in sys.argv[1:] or CASES:
    CASES[name](name)
