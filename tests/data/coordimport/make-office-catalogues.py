# Makes the office catalogues of the coordinate import tests with LibreOffice itself.
# Run from this folder (see README.md beside this file):
#   /usr/bin/python3 make-office-catalogues.py
# It starts LibreOffice headless with a throwaway profile (macros off), builds each document
# through UNO, saves it in the format its name says and ends LibreOffice.
import os, re, shutil, subprocess, sys, tempfile, time, zipfile

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellRangeAddress

HERE = os.path.dirname(os.path.abspath(__file__))
PIPE = "tessera_fixtures_%d" % os.getpid()


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def start():
    profile = tempfile.mkdtemp(prefix="tessera-lo-profile-")
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore", "--nologo",
                               "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                               "--accept=pipe,name=%s;urp;" % PIPE])
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(120):
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % PIPE)
            return office, profile, ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except Exception:
            time.sleep(0.5)
    sys.exit("LibreOffice did not answer")


def new(desktop, kind):
    # Macros never run in the documents made here.
    return desktop.loadComponentFromURL("private:factory/" + kind, "_blank", 0,
                                        (prop("Hidden", True), prop("MacroExecutionMode", 0)))


def save(doc, name, filter_name):
    doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, name)), (prop("FilterName", filter_name),))
    doc.close(True)


# A Word catalogue (№, X, Y, Mt) whose row 4 has its designation cell spanning the designation
# and X columns ("w:gridSpan"): the cell holds "н3", the Y and Mt cells are plain.
WORD_ROWS = [["№", "X", "Y", "Mt"],
             ["н1", "6543210.50", "1234567.50", "0.10"],
             ["н2", "6543220.50", "1234567.50", "0.10"],
             ["н3", None, "1234577.50", "0.10"],
             ["н4", "6543210.50", "1234577.50", "0.10"],
             ["н5", "6543215.50", "1234572.50", "0.10"]]


def word_catalogue(desktop):
    doc = new(desktop, "swriter")
    text = doc.Text
    text.insertString(text.createTextCursor(), "Каталог координат", False)
    table = doc.createInstance("com.sun.star.text.TextTable")
    table.initialize(len(WORD_ROWS), 4)
    text.insertTextContent(text.getEnd(), table, False)
    for r, row in enumerate(WORD_ROWS):
        for c, value in enumerate(row):
            if value is not None:
                table.getCellByName("ABCD"[c] + str(r + 1)).setString(value)
    spanning = WORD_ROWS.index(next(row for row in WORD_ROWS if row[1] is None)) + 1
    separators = table.TableColumnSeparators
    for separator, position in zip(separators, (1500, 5000, 8000)):
        separator.Position = position
    table.TableColumnSeparators = separators
    cursor = table.createCursorByCellName("A%d" % spanning)
    cursor.goRight(1, True)
    cursor.mergeRange()
    # The merged cell's right edge a few twips left of the X column's, as a border dragged in
    # one row leaves it: the document's grid gets a column 3 twips wide there.
    row = table.Rows.getByIndex(spanning - 1)
    separators = row.TableColumnSeparators
    separators[0].Position -= 2
    row.TableColumnSeparators = separators
    save(doc, "catalogue-spanning-row.docx", "MS Word 2007 XML")


# A sheet (designation, X, Y) whose designation "н1" is merged over rows 2 to 4 (row 3 at the
# merged row's place, row 4 elsewhere), and whose rows 6 and 8 (an old point, a point taken
# again) are hidden.
SHEET_ROWS = [["Обозначение", "X", "Y"],
              ["н1", 6543210.5, 1234567.5],
              ["", 6543210.5, 1234567.5],
              ["", 6543230.5, 1234597.5],
              ["н2", 6543220.5, 1234580.5],
              ["с1", 6543290.5, 1234590.5],
              ["н4", 6543240.5, 1234560.5],
              ["с2", 6543295.5, 1234595.5],
              ["н5", 6543200.5, 1234550.5]]
HIDDEN_ROWS = [6, 8]


def sheet_catalogue(desktop, names):
    doc = new(desktop, "scalc")
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = "Каталог"
    for r, row in enumerate(SHEET_ROWS):
        for c, value in enumerate(row):
            cell = sheet.getCellByPosition(c, r)
            if isinstance(value, float):
                cell.setValue(value)
            elif value:
                cell.setString(value)
    sheet.getCellRangeByName("A2:A4").merge(True)
    for r in HIDDEN_ROWS:
        sheet.Rows.getByIndex(r - 1).IsVisible = False
    for name, filter_name in names:
        doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, name)), (prop("FilterName", filter_name),))
    doc.close(True)


# Copies of the sheets LibreOffice saved, one part of each changed as a crafted file would have
# it: counts near 2^31 that no sheet holds.
def crafted(source, name, part, change):
    with zipfile.ZipFile(os.path.join(HERE, source)) as original:
        items = [(info, original.read(info.filename)) for info in original.infolist()]
    with zipfile.ZipFile(os.path.join(HERE, name), "w") as copy:
        for info, data in items:
            if info.filename == part:
                data = change(data.decode("utf-8")).encode("utf-8")
            copy.writestr(info, data)


def after_last_row(text, row):
    at = text.rindex("</table:table-row>") + len("</table:table-row>")
    return text[:at] + row + text[at:]


def crafted_sheets():
    # 2147483600 empty rows after the catalogue.
    crafted("catalogue-merged-hidden.ods", "catalogue-row-repeats.ods", "content.xml",
            lambda text: after_last_row(text, '<table:table-row table:number-rows-repeated="2147483600">'
                                              '<table:table-cell/></table:table-row>'))
    # A row of the catalogue with 2147483600 empty cells after its three.
    crafted("catalogue-merged-hidden.ods", "catalogue-column-repeats.ods", "content.xml",
            lambda text: text.replace("</table:table-row>",
                                      '<table:table-cell table:number-columns-repeated="2147483600"/>'
                                      "</table:table-row>", 1))
    # Cells D2147483647:E2147483647 merged.
    crafted("catalogue-merged-hidden.xlsx", "catalogue-far-merge.xlsx", "xl/worksheets/sheet1.xml",
            lambda text: re.sub(r'<mergeCells count="1">', '<mergeCells count="2"><mergeCell ref="D2147483647:E2147483647"/>',
                                text))


def main():
    office, profile, desktop = start()
    try:
        word_catalogue(desktop)
        sheet_catalogue(desktop, [("catalogue-merged-hidden.xlsx", "Calc MS Excel 2007 XML"),
                                  ("catalogue-merged-hidden.xls", "MS Excel 97"),
                                  ("catalogue-merged-hidden.ods", "calc8")])
        crafted_sheets()
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        office.wait(60)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
