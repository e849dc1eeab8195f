#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "coordimport/CoordinateImportRun.h"
#include "officetable/OfficeTable.h"
#include "coordimport/OfficeTableReaders.h"
#include "geometry/InsertOptions.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "support/MacroDocument.h"
#include "support/QtPrinters.h"
#include "support/Skips.h"

namespace {
namespace office_tables_test {

// Conversions take a while on a busy machine: the tests give them room.
constexpr int ПределТеста = 600000;

// The fixtures LibreOffice makes from the tests' own CSV and HTML, once per test program: the
// name of a source and a format give the converted file.
class Образцы {
public:
    static QString Файл(const QString& source, const QByteArray& text, const QString& format) {
        static QTemporaryDir folder;
        static std::map<QString, QString> made;
        const QString key = source + u'>' + format;
        if (const auto found = made.find(key); found != made.end())
            return found->second;
        const QString input = folder.filePath(source);
        if (!QFile::exists(input))
            TextFile::writeBytes(input, text);
        const QString out = folder.filePath(format.section(u':', 0, 0));
        QDir().mkpath(out);
        const OfficeConverter::Result result = OfficeConverter::convert({input}, format, out, ПределТеста);
        EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
        made[key] = result.outputs.value(0);
        return made[key];
    }
};

QByteArray таблицаHtml(int rows) {
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><p>Ведомость координат</p>"
                      "<table border=\"1\">";
    for (int r = 1; r <= rows; ++r)
        html += QStringLiteral("<tr><td>н%1</td><td>1\u00a0234\u00a0%2,89</td><td>%3.5</td></tr>")
                    .arg(r)
                    .arg(500 + r)
                    .arg(200 + r)
                    .toUtf8();
    return html + "</table></body></html>";
}

// ASCII only: LibreOffice reads a CSV it is given in its own default code page.
const QByteArray листCsv = "N,X,Y\r\np1,100.25,200.125\r\np2,101.5,201\r\n,102,\r\np4,103,203\r\n";

QStringList точки(const ПрогонИмпортаТочек& run) {
    QStringList out;
    for (const ТочкаЧертежа& p : run.Набор.ТочкиЧертежа)
        out << QString("%1 %2 %3").arg(p.Обозначение).arg(p.X, 0, 'f', 3).arg(p.Y, 0, 'f', 3);
    return out;
}

// The table window that confirms what it shows, keeping it.
class ТаблицаКакПоказана final : public ДиалогТаблицы {
public:
    bool ПоказатьСтолбцы(РежимТаблицы, НастройкиИмпортаТаблиц& settings) override {
        показано.push_back(settings);
        return true;
    }
    std::optional<qint64> ВыбратьУчасток(const std::vector<УчастокОбъектов>&) override { return std::nullopt; }
    std::vector<НастройкиИмпортаТаблиц> показано;
};

class ОкноСТаблицей final : public ОкноИмпортаТочек {
public:
    ДиалогТаблицы& диалогТаблицы() override { return таблица; }
    ТаблицаКакПоказана таблица;
};

// A sheet's points as the engineer types them: a header in row 1, four points in rows 2 to 5
// (ASCII: LibreOffice reads the CSV in its own code page).
const QByteArray заголовокВПервойСтроке = "N,X,Y\r\np1,465143.45,2201234.12\r\np2,465150.1,2201240.55\r\n"
                                          "p3,465160,2201230\r\np4,465155.25,2201220.4\r\n";
const QStringList точкиЛиста{"p1 465143.450 2201234.120", "p2 465150.100 2201240.550", "p3 465160.000 2201230.000",
                             "p4 465155.250 2201220.400"};

}  // namespace office_tables_test

TEST(OfficeTables, AWordTableOfTenRowsFromRowFour) {
    using namespace office_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    const QString doc = Образцы::Файл("rows.html", таблицаHtml(10), "doc:MS Word 97");
    ASSERT_FALSE(doc.isEmpty());
    const ИтогТаблицыОфиса converted = ЧтениеТаблицыОфиса::Документ(doc, ПределТеста);
    ASSERT_TRUE(converted.Удалось()) << converted.Ошибка.toStdString();
    ASSERT_TRUE(converted.Таблица);
    EXPECT_EQ(converted.Таблица->ЧислоСтрок(), 10);
    EXPECT_EQ(converted.Таблица->ЧислоСтолбцов(), 3);
    ScriptedPrompter prompter;
    НастройкиИмпортаТаблиц settings;
    settings.ИмпортWordСтолбцы = {2, 3, 1};
    ПараметрыВставки options;
    ОкноИмпортаТочек window;  // no dialog: the settings are given
    ПрогонИмпортаТочек run(options, window);
    ЧтениеТаблицыWord::ПрочитатьТаблицу(converted.Таблица, settings, run);
    const QStringList points = точки(run);
    ASSERT_EQ(points.size(), 7);
    // No-break spaces between the digit groups and a decimal comma.
    EXPECT_EQ(points.first(), "н4 1234504.890 204.500");
    EXPECT_EQ(points.last(), "н10 1234510.890 210.500");
    EXPECT_EQ(settings.ИмпортТаблицыСтроки[1], 10);
}

// The document's load event would write a file: its table is read and the file never appears.
TEST(OfficeTables, ADocumentWhoseLoadEventWritesAFileIsReadWithoutRunningIt) {
    using namespace office_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    QTemporaryDir folder;
    const QString marker = folder.filePath("macro-ran.txt");
    const QString odt = folder.filePath("каталог с макросом.odt");
    QByteArray table = "<table:table table:name=\"T\"><table:table-column table:number-columns-repeated=\"3\"/>";
    for (int r = 1; r <= 2; ++r)
        table += QStringLiteral("<table:table-row><table:table-cell><text:p>н%1</text:p></table:table-cell>"
                                "<table:table-cell><text:p>10%1.5</text:p></table:table-cell>"
                                "<table:table-cell><text:p>20%1.25</text:p></table:table-cell></table:table-row>")
                     .arg(r)
                     .toUtf8();
    table += "</table:table>";
    ASSERT_TRUE(writeMacroDocument(odt, marker, table));
    const ИтогТаблицыОфиса converted = ЧтениеТаблицыОфиса::Документ(odt, ПределТеста);
    ASSERT_TRUE(converted.Удалось()) << converted.Ошибка.toStdString();
    ASSERT_TRUE(converted.Таблица);
    EXPECT_EQ(converted.Таблица->Строки,
              (std::vector<QStringList>{{"н1", "101.5", "201.25"}, {"н2", "102.5", "202.25"}}));
    EXPECT_FALSE(QFile::exists(marker)) << "the document's macro ran";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"каталог с макросом.odt"});
}

TEST(OfficeTables, ADocumentWithoutTablesSaysSo) {
    using namespace office_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    const QString odt = Образцы::Файл("none.html", "<html><body><p>Без таблиц</p></body></html>", "odt");
    ASSERT_FALSE(odt.isEmpty());
    const ИтогТаблицыОфиса converted = ЧтениеТаблицыОфиса::Документ(odt, ПределТеста);
    ASSERT_TRUE(converted.Удалось()) << converted.Ошибка.toStdString();
    EXPECT_FALSE(converted.Таблица);
}

TEST(OfficeTables, TheThreeSheetFormatsGiveTheSamePoints) {
    using namespace office_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    НастройкиИмпортаТаблиц settings;
    settings.ИмпортТаблицыСтроки = {2, 100};
    QStringList first;
    for (const QString format : {"xls:MS Excel 97", "xlsx:Calc MS Excel 2007 XML", "ods"}) {
        SCOPED_TRACE(format.toStdString());
        const QString sheet = Образцы::Файл("points.csv", листCsv, format);
        ASSERT_FALSE(sheet.isEmpty());
        const ИтогТаблицыОфиса converted = ЧтениеТаблицыОфиса::Лист(sheet, ПределТеста);
        ASSERT_TRUE(converted.Удалось()) << converted.Ошибка.toStdString();
        ASSERT_TRUE(converted.Таблица);
        // The sheet is named after the CSV it was made from.
        EXPECT_EQ(converted.Лист, "points");
        ПараметрыВставки options;
        ОкноИмпортаТочек window;  // no dialog: the settings are given
        ПрогонИмпортаТочек run(options, window);
        ЧтениеТаблицыExcel::ПрочитатьЛист(*converted.Таблица, settings, run);
        // The row with an X only is no end of the data and no point: it is named, and the
        // reading goes on to the empty row after the last point.
        EXPECT_EQ(точки(run), (QStringList{"p1 100.250 200.125", "p2 101.500 201.000", "p4 103.000 203.000"}));
        EXPECT_EQ(run.ПропущенныеСтроки, (std::vector<int>{4}));
    }
}

}  // namespace

// A sheet with its header in row 1 and its four points in rows 2 to 5, made by LibreOffice in
// each of its formats, and the same table in a text document: the window proposes the columns
// the header names and row 2 to start from (it proposed row 4, and two of the four points came in);
// confirmed as shown, the four points are read.
TEST(OfficeTables, AHeaderInRowOneProposesTheColumnsAndRowTwo) {
    using namespace office_tables_test;
    SKIP_WITHOUT_LIBREOFFICE();
    ЧтениеТаблицыОфиса::УстановитьПределВремени(ПределТеста);
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">";
    for (const QByteArray& line : заголовокВПервойСтроке.trimmed().split('\n'))
        html += "<tr><td>" + line.trimmed().replace(",", "</td><td>") + "</td></tr>";
    html += "</table></body></html>";
    const struct {
        QString format;
        bool word;
    } cases[] = {{"xls:MS Excel 97", false}, {"xlsx:Calc MS Excel 2007 XML", false}, {"ods", false},
                 {"doc:MS Word 97", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        const QString file = c.word ? Образцы::Файл("header1.html", html, c.format)
                                    : Образцы::Файл("header1.csv", заголовокВПервойСтроке, c.format);
        ASSERT_FALSE(file.isEmpty());
        настройкиИмпортаТаблиц() = {};
        ScriptedPrompter prompter;
        ПараметрыВставки options;
        ОкноСТаблицей window;
        ПрогонИмпортаТочек run(options, window);
        ЧтениеТаблицыWord word;
        ЧтениеТаблицыExcel sheet;
        ЧтениеФайлаКоординат& reader = c.word ? static_cast<ЧтениеФайлаКоординат&>(word) : sheet;
        EXPECT_EQ(reader.Прочитать(file, run), ИтогЧтения::Продолжить);
        ASSERT_EQ(window.таблица.показано.size(), 1u);
        const НастройкиИмпортаТаблиц& shown = window.таблица.показано[0];
        if (c.word)
            EXPECT_EQ(shown.ИмпортWordСтолбцы, (std::array<int, 3>{2, 3, 1}));
        else
            EXPECT_EQ(shown.ИмпортExcelСтолбцы, (std::array<QString, 3>{"B", "C", "A"}));
        EXPECT_EQ(shown.ИмпортТаблицыСтроки[0], 2);
        EXPECT_EQ(точки(run), точкиЛиста);
        EXPECT_TRUE(run.ПропущенныеСтроки.empty());
        EXPECT_TRUE(run.непрочитанныеСтроки.empty());
        EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    }
    настройкиИмпортаТаблиц() = {};
    ЧтениеТаблицыОфиса::УстановитьПределВремени(0);
}
