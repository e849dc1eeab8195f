#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "ImportInWindow.h"
#include "OfficePackage.h"
#include "coordimport/widgets/TableImportDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/KeyTyping.h"
#include "support/QtPrinters.h"
#include "support/Skips.h"

namespace {
namespace merged_tables_test {

// "Импорт координат..." of a table file: "Параметры вставки" confirmed as it stands, the table
// dialog given the first row to read and confirmed; the status bar's text after it.
QString импортСоСтроки(ИмпортВОкне& import, const QString& firstRow) {
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>().on<TableImportDialog>([&](TableImportDialog& table) {
        набратьВПоле(table.rowBox(0), firstRow);
        modal::click(table.okButton());
        return true;
    });
    import.импортировать();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "frmEx"}));
    return import.window->statusPanel().currentStatus();
}

// A worksheet written as Excel writes it: the rows' cells from column A (numbers as values, other
// texts inline) and the merged ranges ("A2:A3").
QByteArray книга(const std::vector<QStringList>& rows, const QStringList& merged) {
    const QString ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QString rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QString body;
    for (size_t r = 0; r < rows.size(); ++r) {
        body += QString("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& value = rows[r][c];
            if (value.isEmpty())
                continue;
            const QString ref = QString(QChar(u'A' + c)) + QString::number(r + 1);
            bool number = false;
            value.toDouble(&number);
            body += number ? QString("<c r=\"%1\"><v>%2</v></c>").arg(ref, value)
                           : QString("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, value);
        }
        body += "</row>";
    }
    QString merges;
    for (const QString& range : merged)
        merges += QString("<mergeCell ref=\"%1\"/>").arg(range);
    return пакетOffice(
        {{"xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
          QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook %1 xmlns:r=\"%2\"><sheets><sheet "
                  "name=\"Каталог\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
              .arg(ns, rels)
              .toUtf8()},
         {"xl/_rels/workbook.xml.rels", "",
          QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                  "Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>")
              .arg(rels)
              .toUtf8()},
         {"xl/worksheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml",
          QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet %1><sheetData>%2</sheetData><mergeCells "
                  "count=\"%3\">%4</mergeCells></worksheet>")
              .arg(ns, body)
              .arg(merged.size())
              .arg(merges)
              .toUtf8()}});
}

// A cell of a Word table: its text, the grid columns it spans and its merge over rows ("restart"
// where it begins, "continue" in the rows it covers).
struct ЯчейкаWord {
    ЯчейкаWord(const char* text, int columns = 1, const char* merge = "")
        : текст(text), столбцов(columns), слияние(merge) {}
    QString текст;
    int столбцов;
    QString слияние;
};

// A document written as Word writes it: a heading paragraph and one table of four grid columns.
QByteArray документ(const std::vector<std::vector<ЯчейкаWord>>& rows) {
    QString table = "<w:tbl><w:tblPr><w:tblW w:w=\"8000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid>";
    for (int c = 0; c < 4; ++c)
        table += "<w:gridCol w:w=\"2000\"/>";
    table += "</w:tblGrid>";
    for (const auto& row : rows) {
        table += "<w:tr>";
        for (const ЯчейкаWord& cell : row) {
            QString properties = QString("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(2000 * cell.столбцов);
            if (cell.столбцов > 1)
                properties += QString("<w:gridSpan w:val=\"%1\"/>").arg(cell.столбцов);
            if (cell.слияние == "restart")
                properties += "<w:vMerge w:val=\"restart\"/>";
            else if (cell.слияние == "continue")
                properties += "<w:vMerge/>";
            const QString text = cell.текст.isEmpty() ? QString() : "<w:r><w:t>" + cell.текст + "</w:t></w:r>";
            table += "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p>" + text + "</w:p></w:tc>";
        }
        table += "</w:tr>";
    }
    table += "</w:tbl>";
    return пакетOffice(
        {{"word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
          QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                  "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>"
                  "Каталог координат</w:t></w:r></w:p>%1<w:p/></w:body></w:document>")
              .arg(table)
              .toUtf8()}});
}

// The document written into the folder "Импорт" as "каталог.docx" and chosen, the window showing
// the formed plot's points; false when the platform gives the window no focus.
bool выбратьДокумент(ИмпортВОкне& import, const std::vector<std::vector<ЯчейкаWord>>& rows) {
    const QString path = ИмпортВОкне::путь("каталог.docx");
    EXPECT_TRUE(TextFile::writeBytes(path, документ(rows)));
    return import.встатьВТочки(path, 3);
}

}  // namespace merged_tables_test

// "Импорт координат..." from workbooks whose points are merged over two rows, read "до пустой
// строки" from row 2: a catalogue of two-row points with the side's length in the lower row, one
// with a single such point in the middle whose lower row holds a note, and the same whose lower
// row holds nothing at all, which ends the reading and says that points stand below.
TEST(MergedTableImportInWindow, SpreadsheetPointsMergedOverTwoRowsAreAllRead) {
    using namespace merged_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    const QStringList square{"6543210.5 1234567.5", "6543220.5 1234567.5", "6543220.5 1234577.5",
                             "6543210.5 1234577.5"};
    const auto point = [&](int k) {
        return QStringList{QString("н%1").arg(k + 1), square[k].section(' ', 0, 0), square[k].section(' ', 1, 1), ""};
    };
    const QStringList heading{"Обозначение", "X", "Y", "Длина, м"};
    std::vector<QStringList> twoRows{heading};
    QStringList twoRowMerges;
    for (int k = 0; k < 4; ++k) {
        twoRows.push_back(point(k));
        twoRows.push_back({"", "", "", "10"});
        for (const QChar column : {u'A', u'B', u'C'})
            twoRowMerges << QString("%1%2:%1%3").arg(column).arg(2 * k + 2).arg(2 * k + 3);
    }
    const auto middle = [&](const QString& note) {
        return std::vector<QStringList>{heading, point(0), point(1), {"", "", "", note}, point(2), point(3)};
    };
    const QStringList middleMerges{"A3:A4", "B3:B4", "C3:C4"};
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        QStringList merges;
        int points;
        QStringList warnings;
        // What the status names as left unread after the count.
        QString unread;
    };
    const Case cases[] = {
        {"two rows a point", twoRows, twoRowMerges, 4, {}, ", не прочитан столбец D «Длина, м»"},
        {"one point over two rows in the middle", middle("знак восстановлен"), middleMerges, 4, {},
         ", не прочитан столбец D «Длина, м»"},
        {"a lower row empty in every column",
         middle(""),
         middleMerges,
         2,
         {"Чтение остановлено на пустой строке 4; ниже есть данные."},
         ", не прочитано строк с координатами: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        ИмпортВОкне import;
        const QString path = ИмпортВОкне::путь("каталог.xlsx");
        ASSERT_TRUE(TextFile::writeBytes(path, книга(c.rows, c.merges)));
        if (!import.встатьВТочки(path, 2))
            GTEST_SKIP() << "the platform gives the window no focus";
        const QString status = импортСоСтроки(import, "2");
        EXPECT_EQ(status, QString("Импортировано точек: %1%2 (лист \"Каталог\")").arg(c.points).arg(c.unread));
        EXPECT_EQ(prompter.texts(), c.warnings);
        const QStringList rows = ИмпортВОкне::точки({1, 2, 3});
        for (int k = 0; k < 4; ++k) {
            const QStringList p = point(k);
            const QString row = QString("%1 %2.50 %3.50").arg(p[0], p[1].section('.', 0, 0), p[2].section('.', 0, 0));
            EXPECT_EQ(rows.contains(row), k < c.points) << row.toStdString() << " in " << rows.join("|").toStdString();
        }
    }
}

// "Импорт координат..." from a .docx whose designation cell "н1" is merged over two rows, whose
// data cell spans the designation and X columns, and whose last row has no designation, under
// "Нумеровать, если нет обозначения" into an empty plan: the covered row, at another place than
// the merged cell's point, does not take its "н1" and is named, the merged data row is named
// unreadable instead of a point made of Y and the accuracy, and the covered row and the row
// without a designation get numbers no point of the file has; the warning says the covered row's.
TEST(MergedTableImportInWindow, AWordTableWithMergedCellsKeepsEveryValueInItsColumn) {
    using namespace merged_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    ScriptedPrompter prompter;
    ИмпортВОкне import;
    if (!выбратьДокумент(import, {{{"Обозначение"}, {"X"}, {"Y"}, {"Mt"}},
                                 {{"н1", 1, "restart"}, {"6543210,50"}, {"1234567,50"}, {"0,20"}},
                                 {{"", 1, "continue"}, {"6543216,50"}, {"1234573,50"}, {"0,20"}},
                                 {{"н2"}, {"6543220,50"}, {"1234580,50"}, {"0,20"}},
                                 {{"н3 6543219,22", 2}, {"1234619,22"}, {"0,30"}},
                                 {{""}, {"6543200,50"}, {"1234590,50"}, {"0,20"}}}))
        GTEST_SKIP() << "the platform gives the window no focus";

    EXPECT_EQ(импортСоСтроки(import, "2"), "Импортировано точек: 4, пропущено строк: 1, не прочитан столбец 4 «Mt»");
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Файл \"каталог.docx\", первая таблица: обозначение точки в строке 3 закрыто "
                           "объединенной ячейкой над точкой в другом месте и не взято из нее: точке в строке 3 дан "
                           "номер н3.",
                           "Строка 5 пропущена: координаты не распознаны (файл \"каталог.docx\", первая таблица)."}));
    const QStringList rows = ИмпортВОкне::точки({1, 2, 3});
    const QString all = rows.join("|");
    for (const char* row : {"н1 6543210.50 1234567.50", "н3 6543216.50 1234573.50", "н2 6543220.50 1234580.50",
                            "н4 6543200.50 1234590.50"})
        EXPECT_TRUE(rows.contains(row)) << row << " in " << all.toStdString();
    EXPECT_FALSE(all.contains("0.30")) << all.toStdString();
    EXPECT_FALSE(all.contains("6543219")) << all.toStdString();
}

// A designation merged over three rows of a Word table names one place: the row below the merged
// row that repeats its place (written otherwise) takes "н1", the row at another place does not
// and gets a number no point of the file uses, and both are named, with the number given.
TEST(MergedTableImportInWindow, AMergedDesignationGoesOnlyToTheRowsAtItsPlace) {
    using namespace merged_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    ScriptedPrompter prompter;
    ИмпортВОкне import;
    if (!выбратьДокумент(import, {{{"Обозначение"}, {"X"}, {"Y"}, {"Mt"}},
                                 {{"н1", 1, "restart"}, {"6543210,50"}, {"1234567,50"}, {"0,20"}},
                                 {{"", 1, "continue"}, {"6543210,5"}, {"1234567,500"}, {"0,20"}},
                                 {{"", 1, "continue"}, {"6543230,50"}, {"1234597,50"}, {"0,20"}},
                                 {{"н2"}, {"6543220,50"}, {"1234580,50"}, {"0,20"}}}))
        GTEST_SKIP() << "the platform gives the window no focus";

    EXPECT_EQ(импортСоСтроки(import, "2"), "Импортировано точек: 4, не прочитан столбец 4 «Mt»");
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Файл \"каталог.docx\", первая таблица: обозначение точки в строке 3 закрыто "
                           "объединенной ячейкой и взято из нее; обозначение точки в строке 4 закрыто объединенной "
                           "ячейкой над точкой в другом месте и не взято из нее: точке в строке 4 дан номер н3."}));
    QStringList rows = ИмпортВОкне::точки({1, 2, 3});
    rows.removeAll("  ");
    rows.sort();
    // (The contour is closed by a repetition of its first point.)
    EXPECT_EQ(rows, (QStringList{"н1 6543210.50 1234567.50", "н1 6543210.50 1234567.50", "н2 6543220.50 1234580.50",
                                 "н2 6543220.50 1234580.50", "н3 6543230.50 1234597.50"}));
}

}  // namespace
