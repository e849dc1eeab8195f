# Copies a table in LibreOffice Writer and saves what Writer put on the clipboard.
# Run with Writer listening for UNO (see README.md beside this file):
#   python3 capture-writer-clipboard.py               -> writer-points-plain.txt, writer-points.html
#   python3 capture-writer-clipboard.py tab           -> writer-points-tab-plain.txt, writer-points-tab.html
#   python3 capture-writer-clipboard.py persons-tab   -> writer-persons-tab-plain.txt, writer-persons-tab.html
# The clipboard is read through UNO (com.sun.star.datatransfer.clipboard.SystemClipboard), as
# Writer's copy left it: its "text/plain;charset=utf-16" saved as UTF-8, its "text/html" bytes
# as they are.
import sys
import time

import uno

local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
ctx = resolver.resolve("uno:socket,host=localhost,port=2118;urp;StarOffice.ComponentContext")
desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
dispatcher = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)

# Five columns (designation, X, Y, Mt, fixing), three points; н2's fixing is two paragraphs.
# The variant "tab": н2's fixing holds a Tab (typed in the cell as Ctrl+Tab types it) in place
# of the second paragraph. The variant "persons-tab": three columns (surname, name,
# patronymic), two persons, the second one's name holding a Tab.
variant = sys.argv[1] if len(sys.argv) > 1 else ""
fixing = "Металлический\tштырь" if variant == "tab" else "Металлический\nштырь"
rows = [["н1", "465123,45", "1234567,89", "0,10", "Металлический штырь"],
        ["н2", "465133,45", "1234567,89", "0,10", fixing],
        ["н3", "465133,45", "1234577,89", "0,10", "Штырь"]]
name = "writer-points-tab" if variant == "tab" else "writer-points"
if variant == "persons-tab":
    rows = [["Иванов", "Иван", "Иванович"],
            ["Петров", "Петр\tАлександр", "Сергеевич"]]
    name = "writer-persons-tab"
doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
text = doc.Text
table = doc.createInstance("com.sun.star.text.TextTable")
table.initialize(len(rows), len(rows[0]))
text.insertTextContent(text.createTextCursor(), table, False)
letters = "ABCDE"
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        cell = table.getCellByName("%s%d" % (letters[c], r + 1))
        parts = value.split("\n")
        cell.setString(parts[0])
        for part in parts[1:]:
            # A second paragraph in the cell, as Enter makes it.
            cursor = cell.createTextCursor()
            cursor.gotoEnd(False)
            cell.insertControlCharacter(cursor, 0, False)  # PARAGRAPH_BREAK
            cell.insertString(cursor, part, False)
# The whole table selected as the user does it: the cursor in its first cell, Table > Select >
# Table, then Edit > Copy.
doc.CurrentController.ViewCursor.gotoStart(False)
dispatcher.executeDispatch(doc.CurrentController.Frame, ".uno:SelectTable", "", 0, ())
dispatcher.executeDispatch(doc.CurrentController.Frame, ".uno:Copy", "", 0, ())
time.sleep(1.5)
system = ctx.ServiceManager.createInstanceWithContext("com.sun.star.datatransfer.clipboard.SystemClipboard", ctx)
contents = system.getContents()
flavors = {f.MimeType: f for f in contents.getTransferDataFlavors()}
plain = contents.getTransferData(flavors["text/plain;charset=utf-16"])
with open(name + "-plain.txt", "wb") as f:
    f.write(plain.encode("utf-8"))
html = contents.getTransferData(flavors["text/html"])
with open(name + ".html", "wb") as f:
    f.write(html.value if hasattr(html, "value") else bytes(html))
doc.close(True)
