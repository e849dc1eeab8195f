#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QComboBox>
#include <QSet>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include "ImportInWindow.h"
#include "coordimport/widgets/TableImportDialog.h"
#include "platform/SettingsStore.h"
#include "coordimport/widgets/TextImportDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "platform/OfficeConverter.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/KeyTyping.h"
#include "support/QtPrinters.h"
#include "support/Skips.h"
#include "support/WidgetDriving.h"

namespace {
namespace office_merges_test {

// A cell of a fixture's table: its text (a number where it reads as one) and the rows it is
// merged over (0: a cell covered by the merged cell above it).
struct Ячейка {
    Ячейка(const char* text, int rows = 1) : Ячейка(QString::fromUtf8(text), rows) {}
    Ячейка(QString text, int rows = 1) : текст(std::move(text)), строк(rows) {}
    QString текст;
    int строк;
};
using Строки = std::vector<std::vector<Ячейка>>;

// The table as a flat spreadsheet of LibreOffice (one sheet "Каталог", numbers as values, its
// columns described by `columns` when given), which LibreOffice then saves in the format asked for.
QByteArray листFods(const Строки& rows, const QString& columns = {}) {
    QString body = columns;
    for (const auto& row : rows) {
        body += "<table:table-row>";
        for (const Ячейка& cell : row) {
            if (cell.строк == 0) {
                body += "<table:covered-table-cell/>";
                continue;
            }
            const QString span = cell.строк > 1 ? QString(" table:number-rows-spanned=\"%1\"").arg(cell.строк) : "";
            bool number = false;
            cell.текст.toDouble(&number);
            if (cell.текст.isEmpty())
                body += "<table:table-cell" + span + "/>";
            else if (number)
                body += QString("<table:table-cell%1 office:value-type=\"float\" office:value=\"%2\"/>").arg(span, cell.текст);
            else
                body += QString("<table:table-cell%1 office:value-type=\"string\"><text:p>%2</text:p></table:table-cell>")
                            .arg(span, cell.текст);
        }
        body += "</table:table-row>";
    }
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
                   "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                   "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body>"
                   "<office:spreadsheet><table:table table:name=\"Каталог\">%1</table:table></office:spreadsheet>"
                   "</office:body></office:document>")
        .arg(body)
        .toUtf8();
}

// The table as a web page with a heading, which LibreOffice's word processor saves as .docx.
QByteArray таблицаHtml(const Строки& rows) {
    QString body = "<html><head><meta charset=\"utf-8\"></head><body><p>Каталог координат</p><table border=\"1\">";
    for (const auto& row : rows) {
        body += "<tr>";
        for (const Ячейка& cell : row)
            if (cell.строк > 0)
                body += (cell.строк > 1 ? QString("<td rowspan=\"%1\">").arg(cell.строк) : QString("<td>")) + cell.текст +
                        "</td>";
        body += "</tr>";
    }
    return (body + "</table></body></html>").toUtf8();
}

// The file LibreOffice makes of the table in `format`, put as `name` into the folder "Импорт".
QString файлLibreOffice(const Строки& rows, const QString& format, const QString& name, const QString& columns = {}) {
    QTemporaryDir folder;
    const bool sheet = !format.startsWith("docx");
    const QString source = folder.filePath(sheet ? "каталог.fods" : "каталог.html");
    EXPECT_TRUE(TextFile::writeBytes(source, sheet ? листFods(rows, columns) : таблицаHtml(rows)));
    const OfficeConverter::Result made = OfficeConverter::convert({source}, format, folder.path(), 600000);
    EXPECT_TRUE(made.succeeded()) << made.error.toStdString();
    const QString path = ИмпортВОкне::путь(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(made.outputs.value(0), path));
    return path;
}

// "Импорт координат..." of the file: "Параметры вставки" with "Один номер для всех совпадающих
// точек" set as asked, a table's dialog given row 2 as its first; the warnings the import showed
// (the program's real message boxes, each closed with "ОК").
QStringList импорт(ИмпортВОкне& import, const QString& path, bool oneNumber, bool refused = false) {
    if (!import.встатьВТочки(path, 2))
        return {"no focus"};
    DialogPrompter prompter(QStringLiteral("Тессера: Межевой план"));
    const Service<Prompter>::Scope installed{prompter};
    QStringList said;
    modal::Driver driver;
    driver.on<QMessageBox>([&](QMessageBox& box) {
        said << box.text();
        Снимок(&box, "office-table-warning-" + QFileInfo(path).fileName() + u'-' + QString::number(said.size()));
        modal::click(&box, "ОК");
        return false;
    });
    driver.on<ImportOptionsDialog>([&](ImportOptionsDialog& options) {
        if (options.oneNumberBox()->isChecked() != oneNumber)
            Щелкнуть(options.oneNumberBox());
        modal::click(options.okButton());
        return false;
    });
    driver.on<TableImportDialog>([&](TableImportDialog& table) {
        набратьВПоле(table.rowBox(0), "2");
        modal::click(table.okButton());
        return false;
    });
    import.импортировать();
    // The options, for a table its dialog (none for a file refused as it is converted, before
    // the dialog), then the warnings: each answered and closed.
    const bool table = !refused && (path.endsWith("x") || path.endsWith(".ods") || path.endsWith(".xls"));
    const QStringList dialogs = table ? QStringList{"ImportOptionsDialog", "TableImportDialog"}
                                      : QStringList{"ImportOptionsDialog"};
    EXPECT_EQ(driver.kinds().mid(0, dialogs.size()), dialogs);
    EXPECT_TRUE(driver.closed());
    return said;
}

// The designations the formed plot's rows give each place.
QMap<QString, QSet<QString>> поМестам() {
    QMap<QString, QSet<QString>> byPlace;
    for (const QString& row : ИмпортВОкне::точки({1, 2, 3}))
        if (const QStringList cells = row.split(u' '); !cells[1].isEmpty())
            byPlace[cells[1] + u' ' + cells[2]].insert(cells[0]);
    return byPlace;
}

const Строки заголовок{{"Обозначение", "X", "Y"}};

// A catalogue kept in tests/data/coordimport (made there by LibreOffice), put into the folder
// "Импорт".
QString файлКаталога(const QString& name) {
    const QString path = ИмпортВОкне::путь(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(TESSERA_TEST_DATA_DIR "/coordimport/" + name, path));
    return path;
}

}  // namespace office_merges_test

// Tables LibreOffice saved — a Word table made from a page, spreadsheets as .xlsx and .ods —
// whose designation "н1" is merged over three rows: the covered row at the merged row's place
// takes "н1" (in the Word table 4 mm off, which the points table stores at the same
// centimetres), the covered row at another place gets a number of its own, and the warning
// names both, with the number given.
TEST(OfficeMergesInWindow, AMergedDesignationReachesTheRowsAtItsPlace) {
    using namespace office_merges_test;
    SKIP_WITHOUT_LIBREOFFICE();
    const auto таблица = [](const char* x2, const char* y2, bool commas) {
        const auto c = [commas](const char* text) {
            return Ячейка(commas ? QString::fromUtf8(text).replace(u'.', u',') : QString::fromUtf8(text));
        };
        Строки rows = заголовок;
        rows.push_back({{"н1", 3}, c("6543210.50"), c("1234567.50")});
        rows.push_back({{"", 0}, c(x2), c(y2)});
        rows.push_back({{"", 0}, c("6543230.50"), c("1234597.50")});
        rows.push_back({"н2", c("6543220.50"), c("1234580.50")});
        return rows;
    };
    struct Случай {
        QString format;
        QString name;
        Строки rows;
        QString where;   // of the warning
        QString status;  // after the count
    };
    const Случай cases[] = {
        {"docx:MS Word 2007 XML", "каталог.docx", таблица("6543210.504", "1234567.496", true), "первая таблица", ""},
        {"xlsx:Calc MS Excel 2007 XML", "каталог.xlsx", таблица("6543210.5", "1234567.5", false), "лист \"Каталог\"",
         " (лист \"Каталог\")"},
        {"ods", "каталог.ods", таблица("6543210.5", "1234567.5", false), "лист \"Каталог\"", " (лист \"Каталог\")"},
    };
    for (const Случай& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ИмпортВОкне import;
        const QStringList said = импорт(import, файлLibreOffice(c.rows, c.format, c.name), false);
        if (said == QStringList{"no focus"})
            GTEST_SKIP() << "the platform gives the window no focus";
        EXPECT_EQ(said, (QStringList{"Файл \"" + c.name + "\", " + c.where +
                                     ": обозначение точки в строке 3 закрыто объединенной ячейкой и взято из нее; "
                                     "обозначение точки в строке 4 закрыто объединенной ячейкой над точкой в другом "
                                     "месте и не взято из нее: точке в строке 4 дан номер н3."}));
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 4" + c.status);
        EXPECT_EQ(поМестам(), (QMap<QString, QSet<QString>>{{"6543210.50 1234567.50", {"н1"}},
                                                             {"6543220.50 1234580.50", {"н2"}},
                                                             {"6543230.50 1234597.50", {"н3"}}}));
    }
}

// "Один номер для всех совпадающих точек" ticked: a point without a designation ("0" in a
// tachymeter file, an empty cell in a spreadsheet LibreOffice saved) that comes before a
// designated point at its place takes that point's designation, so one place has one name.
TEST(OfficeMergesInWindow, OneNumberForCoincidingPointsLooksForwardToo) {
    using namespace office_merges_test;
    // The point without a designation is the north-west one, where the contour starts.
    Строки rows = заголовок;
    rows.push_back({"", "6543230.5", "1234567.5"});
    rows.push_back({"н7", "6543220.5", "1234577.5"});
    rows.push_back({"н8", "6543210.5", "1234577.5"});
    rows.push_back({"н3", "6543230.5", "1234567.5"});
    rows.push_back({"н9", "6543210.5", "1234567.5"});
    const QMap<QString, QSet<QString>> expected{{"6543230.50 1234567.50", {"н3"}},
                                                {"6543220.50 1234577.50", {"н7"}},
                                                {"6543210.50 1234577.50", {"н8"}},
                                                {"6543210.50 1234567.50", {"н9"}}};
    struct Случай {
        const char* format;  // "" for the tachymeter file
        const char* name;
    };
    for (const Случай& c : {Случай{"", "съемка.tob"}, Случай{"xlsx:Calc MS Excel 2007 XML", "съемка.xlsx"}}) {
        SCOPED_TRACE(c.name);
        if (*c.format && !OfficeConverter::program())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ИмпортВОкне import;
        QString path = ИмпортВОкне::путь(c.name);
        if (*c.format) {
            path = файлLibreOffice(rows, c.format, c.name);
        } else {
            QByteArray text;
            for (size_t r = 1; r < rows.size(); ++r)
                text += (rows[r][0].текст.isEmpty() ? QString("0") : rows[r][0].текст).toUtf8() + ' ' +
                        rows[r][1].текст.toUtf8() + ' ' + rows[r][2].текст.toUtf8() + "\r\n";
            ASSERT_TRUE(TextFile::writeBytes(path, text));
        }
        const QStringList said = импорт(import, path, true);
        if (said == QStringList{"no focus"})
            GTEST_SKIP() << "the platform gives the window no focus";
        EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
        EXPECT_EQ(поМестам(), expected);
    }
}

// A Word catalogue LibreOffice saved whose row 4 has its designation cell spanning the
// designation and X columns, its edge a few twips off the X column's: only that row is passed
// over and named, the other rows arrive from their columns (before, the narrow column the
// conversion put there pushed every other row's Y one column on and no row read).
TEST(OfficeMergesInWindow, AWordRowSpanningColumnsIsTheOnlyRowPassedOver) {
    using namespace office_merges_test;
    SKIP_WITHOUT_LIBREOFFICE();
    ИмпортВОкне import;
    const QStringList said = импорт(import, файлКаталога("catalogue-spanning-row.docx"), false);
    if (said == QStringList{"no focus"})
        GTEST_SKIP() << "the platform gives the window no focus";
    EXPECT_EQ(said, QStringList{"Строка 4 пропущена: координаты не распознаны (файл \"catalogue-spanning-row.docx\", "
                                "первая таблица)."});
    EXPECT_EQ(import.window->statusPanel().currentStatus(),
              "Импортировано точек: 4, пропущено строк: 1, не прочитан столбец 4 «Mt»");
    EXPECT_EQ(поМестам(), (QMap<QString, QSet<QString>>{{"6543210.50 1234567.50", {"н1"}},
                                                         {"6543220.50 1234567.50", {"н2"}},
                                                         {"6543210.50 1234577.50", {"н4"}},
                                                         {"6543215.50 1234572.50", {"н5"}}}));
}

// A catalogue LibreOffice saved as .xlsx, .xls and .ods whose designation "н1" is merged over
// rows 2 to 4 and whose rows 6 and 8 are hidden: the merge is read from the .xls too (the covered
// row at the merged row's place takes "н1", the other a number of its own), and the hidden rows'
// points are imported and named.
TEST(OfficeMergesInWindow, SheetMergesAndHiddenRowsInEveryFormat) {
    using namespace office_merges_test;
    SKIP_WITHOUT_LIBREOFFICE();
    for (const QString name : {"catalogue-merged-hidden.xlsx", "catalogue-merged-hidden.xls", "catalogue-merged-hidden.ods"}) {
        SCOPED_TRACE(name.toStdString());
        ИмпортВОкне import;
        const QStringList said = импорт(import, файлКаталога(name), false);
        if (said == QStringList{"no focus"})
            GTEST_SKIP() << "the platform gives the window no focus";
        EXPECT_EQ(said, QStringList{"Файл \"" + name +
                                    "\", лист \"Каталог\": скрытые строки: 6, 8 импортированы наравне с остальными; "
                                    "обозначение точки в строке 3 закрыто объединенной ячейкой и взято из нее; "
                                    "обозначение точки в строке 4 закрыто объединенной ячейкой над точкой в другом "
                                    "месте и не взято из нее: точке в строке 4 дан номер н3."});
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 8 (лист \"Каталог\")");
        EXPECT_EQ(поМестам(), (QMap<QString, QSet<QString>>{{"6543210.50 1234567.50", {"н1"}},
                                                             {"6543230.50 1234597.50", {"н3"}},
                                                             {"6543220.50 1234580.50", {"н2"}},
                                                             {"6543290.50 1234590.50", {"с1"}},
                                                             {"6543240.50 1234560.50", {"н4"}},
                                                             {"6543295.50 1234595.50", {"с2"}},
                                                             {"6543200.50 1234550.50", {"н5"}}}));
    }
}

// A catalogue whose column B, between the designations and the coordinates, is hidden (a value
// 999 the engineer keeps out of sight), saved by LibreOffice as .xlsx and as .ods: the window
// proposes the columns the engineer sees (X in C, Y in D) and the points come from them; B typed
// as X is read as asked, and the warning names it. The next import proposes the columns as the
// settings hold them.
TEST(OfficeMergesInWindow, AHiddenColumnIsNeverTakenByDefaultAndNamedWhenRead) {
    using namespace office_merges_test;
    SKIP_WITHOUT_LIBREOFFICE();
    const Строки rows{{"Обозначение", "Проверка", "X", "Y"},
                      {"н1", "999", "6543210.5", "1234567.5"},
                      {"н2", "999", "6543220.5", "1234580.5"}};
    const QString hiddenB = "<table:table-column/><table:table-column table:visibility=\"collapse\"/>"
                            "<table:table-column table:number-columns-repeated=\"2\"/>";
    for (const auto& [format, name] : {std::pair<QString, QString>{"xlsx:Calc MS Excel 2007 XML", "скрытый.xlsx"},
                                       std::pair<QString, QString>{"ods", "скрытый.ods"}}) {
        for (const QString& typedX : {QString(), QStringLiteral("B")}) {
            SCOPED_TRACE((name + " X " + typedX).toStdString());
            ИмпортВОкне import;
            const QString path = файлLibreOffice(rows, format, name, hiddenB);
            if (!import.встатьВТочки(path, 2))
                GTEST_SKIP() << "the platform gives the window no focus";
            DialogPrompter prompter(QStringLiteral("Тессера: Межевой план"));
            const Service<Prompter>::Scope installed{prompter};
            QStringList said, proposed;
            modal::Driver driver;
            driver.on<QMessageBox>([&](QMessageBox& box) {
                said << box.text();
                modal::click(&box, "ОК");
                return false;
            });
            driver.on<ImportOptionsDialog>([&](ImportOptionsDialog& options) {
                modal::click(options.okButton());
                return false;
            });
            driver.on<TableImportDialog>([&](TableImportDialog& table) {
                for (int k = 0; k < 3; ++k)
                    proposed << table.letterBox(k)->currentText();
                Снимок(&table, "office-table-hidden-column");
                набратьВПоле(table.rowBox(0), "2");
                if (!typedX.isEmpty())
                    набратьВПоле(table.letterBox(0), typedX);
                modal::click(table.okButton());
                return false;
            });
            import.импортировать();
            EXPECT_TRUE(driver.closed());
            EXPECT_EQ(proposed, (QStringList{"C", "D", "A"}));
            if (typedX.isEmpty()) {
                EXPECT_EQ(said, QStringList{"Файл \"" + name + "\", лист \"Каталог\": скрытый столбец B не прочитан."});
                EXPECT_EQ(поМестам(), (QMap<QString, QSet<QString>>{{"6543210.50 1234567.50", {"н1"}},
                                                                     {"6543220.50 1234580.50", {"н2"}}}));
            } else {
                EXPECT_EQ(said, QStringList{"Файл \"" + name + "\", лист \"Каталог\": скрытый столбец B прочитан как X."});
                EXPECT_EQ(поМестам(), (QMap<QString, QSet<QString>>{{"999.00 1234567.50", {"н1"}},
                                                                     {"999.00 1234580.50", {"н2"}}}));
            }
        }
    }
}

// A catalogue Calc saved as text with ";" between the fields (its «Текст CSV» with the field
// separator ";"), named .txt and read while «Пробел» is the separator chosen last: «Параметры
// импорта» opens with «Символ: ;», and its OK as it opens reads every row. Named .csv, the same
// file is read without the window, as before.
TEST(OfficeMergesInWindow, ATextOfSemicolonsOpensTheTextWindowWithItsSeparator) {
    using namespace office_merges_test;
    SKIP_WITHOUT_LIBREOFFICE();
    const Строки rows{{"6543210.5", "1234567.5"}, {"6543220.5", "1234580.5"}, {"6543230.5", "1234590.5"}};
    for (const auto& [name, filter] : {std::pair<QString, int>{"каталог-calc.txt", 4}, std::pair<QString, int>{"каталог-calc.csv", 5}}) {
        SCOPED_TRACE(name.toStdString());
        ИмпортВОкне import;
        const QString path = файлLibreOffice(rows, "csv:Text - txt - csv (StarCalc):59,34,76,1", name);
        ASSERT_TRUE(TextFile::readBytes(path).value_or(QByteArray()).startsWith("6543210.5;1234567.5"))
            << TextFile::readBytes(path).value_or(QByteArray()).left(80).toStdString();
        SettingsStore::setValue("User", "sImT0", " ");
        if (!import.встатьВТочки(path, filter))
            GTEST_SKIP() << "the platform gives the window no focus";
        DialogPrompter prompter(QStringLiteral("Тессера: Межевой план"));
        const Service<Prompter>::Scope installed{prompter};
        QStringList said;
        int separator = -1;
        QString symbol;
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            said << box.text();
            modal::click(&box, "ОК");
            return false;
        });
        driver.on<ImportOptionsDialog>([&](ImportOptionsDialog& options) {
            modal::click(options.okButton());
            return false;
        });
        driver.on<TextImportDialog>([&](TextImportDialog& text) {
            for (int k = 0; k < 3; ++k)
                if (text.separatorButton(k)->isChecked())
                    separator = k;
            symbol = text.symbolBox()->text();
            Снимок(&text, "frmImTxt-file-separator");
            modal::click(text.okButton());
            return false;
        });
        import.импортировать();
        EXPECT_TRUE(driver.closed());
        EXPECT_EQ(driver.names(), filter == 4 ? (QStringList{"frmImKoor", "frmImTxt"}) : QStringList{"frmImKoor"});
        if (filter == 4) {
            EXPECT_EQ(separator, 2);
            EXPECT_EQ(symbol, ";");
        }
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 3");
    }
}

// Sheets whose file holds counts near 2^31 (LibreOffice's own files changed so: empty rows or
// cells repeated 2147483600 times in an .ods, a merge at row 2147483647 of an .xlsx): the file is
// refused with the reason, and no point is imported.
TEST(OfficeMergesInWindow, CountsBeyondTheLargestSheetRefuseTheFile) {
    using namespace office_merges_test;
    SKIP_WITHOUT_LIBREOFFICE();
    for (const QString name : {"catalogue-row-repeats.ods", "catalogue-column-repeats.ods", "catalogue-far-merge.xlsx"}) {
        SCOPED_TRACE(name.toStdString());
        ИмпортВОкне import;
        const QStringList said = импорт(import, файлКаталога(name), false, true);
        if (said == QStringList{"no focus"})
            GTEST_SKIP() << "the platform gives the window no focus";
        EXPECT_EQ(said, QStringList{"Первый лист файла \"" + name + "\" не прочитан: номера его строк и столбцов, их "
                                    "повторы или объединенные ячейки выходят за пределы листа (16\u00a0777\u00a0216 строк, "
                                    "16\u00a0384 столбца)."});
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импорт не выполнен.");
        EXPECT_TRUE(поМестам().isEmpty());
    }
}

}  // namespace
