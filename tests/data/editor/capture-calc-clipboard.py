# Puts cells on the clipboard with LibreOffice Calc and saves what the clipboard holds.
# Run under Xvfb with Calc listening for UNO (see README.md beside this file):
#   python3 capture-calc-clipboard.py points   -> calc-points-plain.txt, calc-points-quoted.txt
#   python3 capture-calc-clipboard.py one      -> calc-one-cell-quoted.txt
#   python3 capture-calc-clipboard.py grouped  -> calc-grouped-ru.txt
import os, subprocess, sys, time

import uno
from com.sun.star.lang import Locale

DISPLAY = os.environ.get("DISPLAY", ":117")
PLAIN = "text/plain;charset=utf-8"
QUOTED = "application/x-libreoffice-tsvc"  # Calc's "Text - TSV-Calc": cells in quotes where needed

local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
ctx = resolver.resolve("uno:socket,host=localhost,port=2117;urp;StarOffice.ComponentContext")
desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
dispatcher = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)


def clipboard(target):
    return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                          capture_output=True, env={"DISPLAY": DISPLAY}, check=True).stdout


def copy(rows, grouped_columns, saves):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, ())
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
    dispatcher.executeDispatch(doc.CurrentController.Frame, ".uno:Copy", "", 0, ())
    time.sleep(1.5)
    for target, name in saves:
        with open(name, "wb") as f:
            f.write(clipboard(target))
    doc.close(True)


mode = sys.argv[1]
if mode == "points":
    copy([["н1", 465123.45, 1234567.89, 0.1, "Металлический штырь"],
          ["н2", 465133.45, 1234567.89, 0.1, "Металлический\nштырь"],
          ["н3", 465133.45, 1234577.89, 0.1, "Штырь\tс табуляцией"],
          ["н4", 465123.45, 1234577.89, 0.1, 'Штырь "М12"'],
          ["н5", 465123.45, 1234567.89, 0.1, '"М12"\nшуруп'],
          ["н6", 465113.45, 1234567.89, 0.1, "Металлический штырь"]],
         set(), [(PLAIN, "calc-points-plain.txt"), (QUOTED, "calc-points-quoted.txt")])
elif mode == "one":
    copy([["Металлический\nштырь"]], set(), [(QUOTED, "calc-one-cell-quoted.txt")])
elif mode == "grouped":
    copy([["н1", 465143.45, 1234567.89], ["н2", 465153.45, 1234577.89]], {1, 2},
         [(PLAIN, "calc-grouped-ru.txt")])
