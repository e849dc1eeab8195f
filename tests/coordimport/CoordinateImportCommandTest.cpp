#include <map>
#include <typeinfo>

#include "CoordinateImportFixture.h"
#include "support/DecimalReadings.h"

#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/DxfReader.h"
#include "coordimport/MifReader.h"
#include "coordimport/ObjectFileReader.h"
#include "coordimport/OfficeTableReaders.h"

namespace {

// Every kind of file the import knows is read by a reader of the import's own table, with no
// window open; a file of no known kind has none.
TEST(CoordinateReaders, EveryKindHasTheImportsOwnReader) {
    struct Case {
        const char* расширение;
        int фильтр;
        const std::type_info& чтение;
    };
    const Case cases[] = {
        {".kzv", 1, typeid(ЧтениеФайлаОбъектов)}, {".xls", 2, typeid(ЧтениеТаблицыExcel)},
        {"xlsx", 2, typeid(ЧтениеТаблицыExcel)},  {".ods", 10, typeid(ЧтениеТаблицыExcel)},
        {".doc", 3, typeid(ЧтениеТаблицыWord)},   {"docx", 3, typeid(ЧтениеТаблицыWord)},
        {".odt", 11, typeid(ЧтениеТаблицыWord)},  {".txt", 4, typeid(ЧтениеТекста)},
        {".csv", 5, typeid(ЧтениеCSV)},           {".dxf", 6, typeid(ЧтениеDXF)},
        {".mif", 7, typeid(ЧтениеMIF)},           {".tob", 8, typeid(ЧтениеТахеометра)},
        {".txt", 9, typeid(ЧтениеТахеометра)},
    };
    for (const Case& c : cases) {
        ЧтениеФайлаКоординат* чтение = ЧтениеПоРасширению(QString::fromUtf8(c.расширение), c.фильтр);
        ASSERT_NE(чтение, nullptr) << c.расширение;
        EXPECT_TRUE(typeid(*чтение) == c.чтение) << c.расширение;
    }
    EXPECT_EQ(ЧтениеПоРасширению(".doc", 3), ЧтениеПоРасширению("docx", 3));
    EXPECT_EQ(ЧтениеПоРасширению(".abc", 11), nullptr);
}

TEST_F(CoordinateImport, TheFilterIndexIsRememberedEvenWhenTheOptionsAreCancelled) {
    m_options.подтвердить = false;
    EXPECT_FALSE(импорт(файл("a.mif", {"x"}), 7));
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].filterIndex, 1);
    EXPECT_EQ(m_chooser.requests()[0].title, "Импорт");
    EXPECT_EQ(m_chooser.requests()[0].folder, ПапкаПрограммы() + "/Импорт");
    EXPECT_EQ(m_chooser.requests()[0].filter, filterFromWindowsForm(ФильтрИмпорта));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "7");
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests()[1].filterIndex, 7);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_EQ(m_options.показан, 1);
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(CoordinateImport, AMissingFolderFallsBackToTheImportFolderThenToTheProgramFolder) {
    папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Съемка";
    const QString current = QDir::currentPath();
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests().back().folder, ПапкаПрограммы() + "/Импорт");
    QDir(ПапкаПрограммы() + "/Импорт").removeRecursively();
    папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Съемка";
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests().back().folder, ПапкаПрограммы());
    EXPECT_EQ(папкиПользователя().ПапкаИмпорта, ПапкаПрограммы());
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(CoordinateImport, TheFilterChoosesTheReaderOfATextFile) {
    const QString path = файл("ТОЧКИ.TXT", {"1 2 17 100.5 200.5"});
    EXPECT_TRUE(импорт(path, 9));
    EXPECT_EQ(m_text.показан, 0);
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    EXPECT_EQ(grid.text(1, 1), "17");
    EXPECT_EQ(grid.text(1, 2), "100.50");
    EXPECT_EQ(grid.text(1, 3), "200.50");
    // Read as delimited text: its five numbers at blanks cannot tell a designation from an X, which
    // is asked; the columns confirmed at ";" then find no point in the line.
    EXPECT_FALSE(импорт(path, 4));
    ASSERT_EQ(m_columns.вопросы.size(), 1u);
    EXPECT_EQ(m_columns.вопросы[0].образцы.size(), 1u);
    EXPECT_EQ(m_text.показан, 1);
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_EQ(grid.text(1, 1), "17");
}

TEST_F(CoordinateImport, AnUnknownKindIsRefused) {
    EXPECT_FALSE(импорт(файл("x.abc", {"1;2"})));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Импорт из файла такого формата не предусмотрен."});
    EXPECT_EQ(статус(), "Импорт не был выполнен.");
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(CoordinateImport, RepeatedPointsOfACsvFileCloseTwoContours) {
    EXPECT_TRUE(импорт(файл("a.csv", {"0;0", "0;10", "10;10", "0;0", "20;20", "20;30", "30;30", "20;20"})));
    EXPECT_EQ(m_run->прогон().Набор.НачалаКонтуров, (МассивНачал{0, 4}));
    EXPECT_EQ(статус(), "Импортировано точек: 8");
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    // Two closed contours of four rows each, with the empty row between them.
    EXPECT_EQ(столбец(grid, 1), (QStringList{"н1", "н2", "н3", "н1", "", "н4", "н5", "н6", "н4"}));
}

TEST_F(CoordinateImport, NoPointAndAnUnreadableFileLeaveThePlanAlone) {
    EXPECT_FALSE(импорт(файл("empty.tob", {})));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    const QString binary = ПапкаПрограммы() + "/Импорт/b.csv";
    {
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("1;2\0", 4));
    }
    EXPECT_FALSE(импорт(binary));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_TRUE(m_prompter.shown()[0].text.contains("b.csv"));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
}

TEST_F(CoordinateImport, AFileGoneAfterTheChoiceIsNotFound) {
    EXPECT_FALSE(импорт(ПапкаПрограммы() + "/Импорт/gone.tob", 8));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Файл не был найден."});
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "8");
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(CoordinateImport, TwentyFivePointsAreWrittenThroughThePlan) {
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QString("%1 %2 %3").arg(i).arg(100 + i).arg(200 + i * i);
    m_options.изменить = [](ПараметрыВставки& options) { options.ИмпортНумерация = 0; };
    EXPECT_TRUE(импорт(файл("a.tob", lines)));
    EXPECT_EQ(статус(), "Импортировано точек: 25");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_EQ(m_env.скрытий, 1);
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    EXPECT_GE(grid.rows(), 26);
    EXPECT_EQ(grid.text(1, 0), "1");
    EXPECT_EQ(m_styles.показан, 0);
    EXPECT_FALSE(m_options.последний.УточняемыеГрафы);
}

// The table tells its window of an import once, when it is written, numbered and normalised: a
// window showing a table of a million points lays out its grid and row headers once, not once a
// cell. Files of compact records (a tachymeter file, a CSV) and of drawing points (an object file).
TEST_F(CoordinateImport, TheTableTellsOfTheImportOnce) {
    class Changes final : public PlanObserver {
    public:
        Changes(PlanDocument& plan, const TextGrid& grid) : m_plan(plan), m_grid(grid) {}
        void gridChanged(int n, int row, int col) override {
            if (m_plan.grid(n) == &m_grid)
                heard.push_back({row, col});
        }
        std::vector<std::pair<int, int>> heard;

    private:
        PlanDocument& m_plan;
        const TextGrid& m_grid;
    };
    const struct {
        QString файл;
        QStringList строки;
    } cases[] = {{"a.tob", {"1 10 20", "2 11 21", "3 12 20"}},
                 {"a.csv", {"10;20", "11;21", "12;20", "10;20"}},
                 {"a.kzv", {"ТЕССЕРА", "ОБРАТНАЯ", "\"УЧ\",1", "Участок", "\"ТЧ\",1,0,10,20,0,н1",
                            "\"ТЧ\",1,0,11,21,0,н2", "\"ТЧ\",1,0,12,20,0,н3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.файл.toStdString());
        TextGrid& grid = таблица("ОУТочкиЗемУч");
        grid.setRows(2);
        grid.clearData();
        Changes changes(m_plan, grid);
        m_plan.addObserver(&changes);
        EXPECT_TRUE(импорт(файл(c.файл, c.строки)));
        m_plan.removeObserver(&changes);
        EXPECT_EQ(changes.heard, (std::vector<std::pair<int, int>>{{-1, -1}}));
        EXPECT_GE(grid.rows(), 4);
        EXPECT_TRUE(grid.redraw());
    }
}

TEST_F(CoordinateImport, RefinedColumnsAndDefaultStylesOfADrawingSection) {
    m_options.изменить = [](ПараметрыВставки& options) {
        options.ИмпортУточненные = true;
        options.ИмпортОтСевероЗапада = false;
    };
    EXPECT_TRUE(импорт(файл("a.tob", {"1 10 20", "2 11 21"}), 0, "УточняемыеУчастки", "УУТочки"));
    EXPECT_TRUE(m_options.последний.УточняемыеГрафы);
    const TextGrid& refined = таблица("УУТочки");
    EXPECT_EQ(refined.text(1, 2), "1");
    EXPECT_EQ(refined.text(1, 5), "10.00");
    EXPECT_EQ(refined.text(1, 1), "");

    m_options.изменить = nullptr;
    m_pointStyles.ЦветТочкиПоУмолчанию = "красный";
    EXPECT_TRUE(импорт(файл("b.tob", {"1 10 20", "2 11 21", "3 12 20"}), 0, "ЧертежУчастков", "ЧУТочки"));
    EXPECT_EQ(m_styles.показан, 1);
    const TextGrid& drawing = таблица("ЧУТочки");
    EXPECT_EQ(drawing.text(1, 6), "красный");
    EXPECT_EQ(drawing.text(1, 5), "окружн.");
    m_styles.подтвердить = false;
    TextGrid& abris = таблица("АбрисАТочки");
    EXPECT_TRUE(импорт(файл("c.tob", {"1 10 20"}), 0, "АбрисыТочек", "АбрисАТочки"));
    // "Отмена" in "Импорт сведений" imports all the same, and the status says so.
    EXPECT_EQ(статус(), "Импортировано точек: 1, без стилей по умолчанию");
    EXPECT_EQ(abris.text(1, 6), "");
    EXPECT_EQ(abris.text(1, 3), "10.00");
    m_pointStyles = {};
}

// "Один номер для всех совпадающих точек" compares places as the tables store them: a point of
// the file that the table writes at the plan's н1 is н1, whatever digits the file gives after the
// centimetres; one a centimetre away is a new point.
TEST_F(CoordinateImport, OneNumberForPointsThatAreStoredAtOnePlace) {
    строки("ЧУТочки", {{"", "н1", "465123.45", "1234567.89"}});
    m_options.изменить = [](ПараметрыВставки& o) {
        o.ИмпортОдинНомер = true;
        o.ИмпортНумерация = 2;
        o.ИмпортПрефиксН = 2;
        o.ИмпортНачальныйНомер = 2;
    };
    EXPECT_TRUE(импорт(файл("н1.txt", {";465123.454;1234567.89", ";465200.00;1234600.00",
                                       ";465123.4500000000001;1234567.8899999999999", ";465300.00;1234700.00",
                                       ";465123.45;1234567.89", ";465123.46;1234567.89"}),
                       4));
    // Each place with the designations its rows got: the three of the file at н1's place, and
    // the closing row where the contour repeats its first point, are all н1.
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    std::map<QString, QStringList> byPlace;
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.text(r, 1).isEmpty())
            byPlace[grid.text(r, 2) + u' ' + grid.text(r, 3)] << grid.text(r, 1);
    const QStringList atН1 = byPlace["465123.45 1234567.89"];
    EXPECT_GE(atН1.size(), 3) << atН1.join('|').toStdString();
    EXPECT_EQ(atН1.count("н1"), atН1.size()) << atН1.join('|').toStdString();
    ASSERT_EQ(byPlace["465123.46 1234567.89"].size(), 1);
    EXPECT_NE(byPlace["465123.46 1234567.89"].front(), "н1");
}

// A number of a coordinate file is stored as the same text typed into the table would be.
TEST_F(CoordinateImport, AFileNumberIsStoredAsTheTypedTextWouldBe) {
    const std::vector<DecimalReading> readings = decimalReadings();
    QStringList lines;
    for (size_t i = 0; i < readings.size(); ++i)
        lines << QString("%1;%2;%3").arg(i + 1).arg(readings[i].text).arg(1000 + i);
    EXPECT_TRUE(импорт(файл("числа.txt", lines), 4));
    // The rows by their Y, which tells the points apart (the import orders the points).
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    std::map<QString, QString> xByY;
    for (int r = 1; r < grid.rows(); ++r)
        xByY[grid.text(r, 3)] = grid.text(r, 2);
    for (size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE(readings[i].text.toStdString());
        EXPECT_EQ(xByY[QString::number(1000 + i) + ".00"], readings[i].stored);
    }
}

// Text, CSV and tachymeter files through the whole command: the rows written, the points the
// run keeps, its contour starts and the contours reversed, for files of several contours.
struct СлучайКонтуров {
    const char* имя;
    QString файл;
    int фильтр;
    QStringList строки;
    std::function<void(ПараметрыВставки&)> параметры;
    QString раздел;
    QString таблица;
    // Rows 1.. of the table, cells from column 0 joined with "|", trailing empty cells dropped.
    QStringList ряды;
    // The run's points after the command: designation, X, Y, contour key.
    QStringList точки;
    МассивНачал начала;
    QString обработаны;  // per contour: "+" reversed, "-" kept, "." not tested
};

QStringList РядыТаблицы(const TextGrid& grid) {
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.text(r, c);
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows << cells.join('|');
    }
    return rows;
}

QString ОбработкаКонтуров(const МассивОбработки& processed) {
    QString text;
    for (const auto& p : processed)
        text += !p ? u'.' : *p ? u'+' : u'-';
    return text;
}

// Two parcels out of the order of their numbers, three points before the first contour line,
// an empty contour (a blank line before a contour line), a vertex shared by both parcels and
// the first parcel given anticlockwise and left open.
const QStringList ТекстДвухУчастков = {"9;100;100", "10;101;100", "11;101;101", "Участок 2", ";10;10",
                                       ";10;20",    ";20;20",     ";20;10",     ";10;10",    "",
                                       "Участок 1", ";0;0",       ";0;10",      ";10;10",    "н7;10;0"};
// Two rings sharing a vertex, the second anticlockwise.
const QStringList ДваКольцаCSV = {"0;0",   "0;10",  "10;10", "10;0",  "0;0",
                                  "10;10", "20;10", "20;20", "10;20", "10;10"};

const std::vector<СлучайКонтуров>& СлучаиКонтуров() {
    static const std::vector<СлучайКонтуров> cases = {
        {"text, one number for coinciding points", "участки.txt", 4, ТекстДвухУчастков,
         [](ПараметрыВставки& o) { o.ИмпортОдинНомер = true; }, "ОбразуемыеУчастки", "ОУТочкиЗемУч",
         // One place, one designation: (10, 10) is н1 in both parcels; the numbers pass over н7,
         // which the file gives (10, 0).
         {"1|10|101.00|100.00", "2|11|101.00|101.00", "3|9|100.00|100.00", "4|10|101.00|100.00", "5|Участок 1",
          "6|н7|10.00|0", "7|н1|10.00|10.00", "8|н2|0|10.00", "9|н3|0|0", "10|н7|10.00|0", "11|Участок 2",
          "12|н4|20.00|10.00", "13|н5|20.00|20.00", "14|н6|10.00|20.00", "15|н1|10.00|10.00", "16|н4|20.00|10.00"},
         {"10 101 100 ", "11 101 101 ", "9 100 100 ", "н7 10 0 Участок 1", "н1 10 10 Участок 1",
          "н2 0 10 Участок 1", "н3 0 0 Участок 1", "н4 20 10 Участок 2", "н5 20 20 Участок 2", "н6 10 20 Участок 2",
          "н1 10 10 Участок 2", "н4 20 10 Участок 2"},
         {0, 3, 7, 7}, "-+.+"},
        {"text, numbered through, no empty rows", "участки.txt", 4, ТекстДвухУчастков,
         [](ПараметрыВставки& o) {
             o.ИмпортПустаяСтрока = false;
             o.ИмпортНумерация = 2;
             o.ИмпортНачальныйНомер = 20;
         },
         "ОбразуемыеУчастки", "ОУТочкиЗемУч",
         {"1|н20|101.00|100.00", "2|н21|101.00|101.00", "3|н22|100.00|100.00", "4|н20|101.00|100.00", "5|Участок 1",
          "6|н23|10.00|0", "7|н24|10.00|10.00", "8|н25|0|10.00", "9|н26|0|0", "10|н23|10.00|0", "11|Участок 2",
          "12|н27|20.00|10.00", "13|н28|20.00|20.00", "14|н29|10.00|20.00", "15|н30|10.00|10.00",
          "16|н27|20.00|10.00"},
         {"н20 101 100 ", "н21 101 101 ", "н22 100 100 ", "н23 10 0 Участок 1", "н24 10 10 Участок 1",
          "н25 0 10 Участок 1", "н26 0 0 Участок 1", "н27 20 10 Участок 2", "н28 20 20 Участок 2",
          "н29 10 20 Участок 2", "н30 10 10 Участок 2", "н27 20 10 Участок 2"},
         {0, 3, 7, 7}, "-+.+"},
        {"CSV rings, X and Y exchanged, one number", "кольца.csv", 5, ДваКольцаCSV,
         [](ПараметрыВставки& o) {
             o.ИмпортПоменятьXY = true;
             o.ИмпортОдинНомер = true;
         },
         "ОбразуемыеУчастки", "ОУТочкиЗемУч",
         {"1|н1|10.00|0", "2|н2|10.00|10.00", "3|н3|0|10.00", "4|н4|0|0", "5|н1|10.00|0", "6", "7|н5|20.00|10.00",
          "8|н6|20.00|20.00", "9|н7|10.00|20.00", "10|н2|10.00|10.00", "11|н5|20.00|10.00"},
         {"н1 10 0 ", "н2 10 10 ", "н3 0 10 ", "н4 0 0 ", "н1 10 0 ", "н5 20 10 ", "н6 20 20 ", "н7 10 20 ",
          "н2 10 10 ", "н5 20 10 "},
         {0, 5}, "-+"},
        {"tachymeter rings into a drawing section", "кольца.tob", 8,
         {"1 0 0", "2 0 10", "3 10 10", "1 0 0", "4 30 30", "5 40 30", "6 40 40", "7 30 40"},
         [](ПараметрыВставки& o) { o.ИмпортПоЧасовой = false; }, "ЧертежУчастков", "ЧУТочки",
         {"1||5|40.00|30.00|окружн.|красный|сплошная|черный", "2||6|40.00|40.00|окружн.|красный|сплошная|черный",
          "3||7|30.00|40.00|окружн.|красный|сплошная|черный", "4||1|0|0|окружн.|красный|сплошная|черный",
          "5||2|0|10.00|окружн.|красный|сплошная|черный", "6||3|10.00|10.00|окружн.|красный|сплошная|черный",
          "7||1|0|0|окружн.|красный|сплошная|черный", "8||4|30.00|30.00|окружн.|красный|сплошная|черный",
          "9||5|40.00|30.00|окружн.|красный|сплошная|черный"},
         {"5 40 30 ", "6 40 40 ", "7 30 40 ", "1 0 0 ", "2 0 10 ", "3 10 10 ", "1 0 0 ", "4 30 30 "},
         {0}, "."},
        {"text parcels into a drawing section's contour column", "участки.txt", 4, ТекстДвухУчастков, nullptr,
         "ЧертежУчастков", "ЧУТочки",
         {"1||10|101.00|100.00|окружн.|красный|сплошная|черный",
          "2||11|101.00|101.00|окружн.|красный|сплошная|черный",
          "3||9|100.00|100.00|окружн.|красный|сплошная|черный",
          "4||10|101.00|100.00|окружн.|красный|сплошная|черный",
          "5|Участок 1|н7|10.00|0|окружн.|красный|сплошная|черный",
          "6|Участок 1|н1|10.00|10.00|окружн.|красный|сплошная|черный",
          "7|Участок 1|н2|0|10.00|окружн.|красный|сплошная|черный",
          "8|Участок 1|н3|0|0|окружн.|красный|сплошная|черный",
          "9|Участок 1|н7|10.00|0|окружн.|красный|сплошная|черный",
          "10|Участок 2|н4|20.00|10.00|окружн.|красный|сплошная|черный",
          "11|Участок 2|н5|20.00|20.00|окружн.|красный|сплошная|черный",
          "12|Участок 2|н6|10.00|20.00|окружн.|красный|сплошная|черный",
          "13|Участок 2|н8|10.00|10.00|окружн.|красный|сплошная|черный",
          "14|Участок 2|н4|20.00|10.00|окружн.|красный|сплошная|черный"},
         {"10 101 100 ", "11 101 101 ", "9 100 100 ", "н7 10 0 Участок 1", "н1 10 10 Участок 1",
          "н2 0 10 Участок 1", "н3 0 0 Участок 1", "н4 20 10 Участок 2", "н5 20 20 Участок 2", "н6 10 20 Участок 2",
          "н8 10 10 Участок 2", "н4 20 10 Участок 2"},
         {0, 3, 7, 7}, "-+.+"},
    };
    return cases;
}

TEST_F(CoordinateImport, FilesOfSeveralContoursAreWrittenContourByContour) {
    m_pointStyles.ЦветТочкиПоУмолчанию = "красный";
    for (const СлучайКонтуров& c : СлучаиКонтуров()) {
        SCOPED_TRACE(c.имя);
        m_options.изменить = c.параметры;
        m_insertOptions = {};
        TextGrid& grid = таблица(c.таблица);
        grid.setRows(2);
        grid.clearData();
        ASSERT_TRUE(импорт(файл(c.файл, c.строки), c.фильтр, c.раздел, c.таблица));
        const ПрогонИмпортаТочек& run = m_run->прогон();
        QStringList points;
        for (const ТочкаЧертежа& p : run.Точки())
            points << QString("%1 %2 %3 %4").arg(p.Обозначение).arg(p.X).arg(p.Y).arg(p.КлючКонтура);
        EXPECT_EQ(РядыТаблицы(таблица(c.таблица)), c.ряды);
        EXPECT_EQ(points, c.точки);
        EXPECT_EQ(run.Набор.НачалаКонтуров, c.начала);
        EXPECT_EQ(ОбработкаКонтуров(run.Набор.КонтурОбработан), c.обработаны);
    }
    m_pointStyles = {};
}

}  // namespace
