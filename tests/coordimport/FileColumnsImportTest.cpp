#include "CoordinateImportFixture.h"

namespace {
namespace columns_of_files_test {

// The coordinates the files below are written from: a plot of the registry's coordinate system
// (X north, six digits; Y east, seven), each point with its height and its mean square error.
struct Точка {
    QString обозначение;
    QString x;
    QString y;
    QString h;
    QString mt;
};
const Точка точки[] = {{"н1", "465143.45", "2201234.12", "152.30", "0.10"},
                       {"н2", "465150.10", "2201240.55", "152.80", "0.10"},
                       {"н3", "465160.00", "2201230.00", "153.10", "0.05"},
                       {"н4", "465155.25", "2201220.40", "152.95", "0.10"},
                       {"н5", "465147.80", "2201222.15", "152.60", "0.10"}};

// The lines of a file: `row` writes one point (k from 0), after the lines `before`.
QStringList файлТочек(const QStringList& before, const std::function<QString(const Точка&, int)>& row) {
    QStringList lines = before;
    int k = 0;
    for (const Точка& p : точки)
        lines << row(p, k++);
    return lines;
}

// The point the file holds as the import must leave it: its designation (the number the
// import gives it where the file has none), X and Y.
QString точка(const QString& designation, const Точка& p) { return designation + u' ' + p.x + u' ' + p.y; }

// The files engineers bring, each read against the points it holds.
struct Файл {
    const char* имя;
    int фильтр;
    QStringList строки;
    QStringList точки;
    QString статус;
    // The question «Столбцы файла» asked (and answered by the reading the rows favour).
    bool вопрос = false;
};

std::vector<Файл> файлы() {
    // The points as the import leaves them: the file's designation, or the number it is given.
    const auto points = [](const std::function<QString(const Точка&, int)>& designation) {
        QStringList out;
        int k = 0;
        for (const Точка& p : точки)
            out << точка(designation(p, k++), p);
        return out;
    };
    const auto numbered = points([](const Точка&, int k) { return QString::number(k + 1); });
    const auto named = points([](const Точка& p, int) { return p.обозначение; });
    const auto numbers = points([](const Точка&, int k) { return QString::number(k + 11); });
    return {
        // A total station's or a GNSS receiver's export: X;Y;H, no header.
        {"xyh.txt", 4, файлТочек({}, [](const Точка& p, int) { return p.x + ';' + p.y + ';' + p.h; }), numbered,
         "Импортировано точек: 5, не прочитан столбец 3"},
        {"xyh.csv", 5, файлТочек({}, [](const Точка& p, int) { return p.x + ';' + p.y + ';' + p.h; }), numbered,
         "Импортировано точек: 5, не прочитан столбец 3"},
        // N;X;Y with numeric designations, no header.
        {"nxy.txt", 4, файлТочек({}, [](const Точка& p, int k) { return QString::number(k + 11) + ';' + p.x + ';' + p.y; }),
         numbers, "Импортировано точек: 5"},
        {"nxy.csv", 5, файлТочек({}, [](const Точка& p, int k) { return QString::number(k + 11) + ';' + p.x + ';' + p.y; }),
         numbers, "Импортировано точек: 5"},
        // X;Y alone.
        {"xy.txt", 4, файлТочек({}, [](const Точка& p, int) { return p.x + ';' + p.y; }), numbered,
         "Импортировано точек: 5"},
        {"xy.csv", 5, файлТочек({}, [](const Точка& p, int) { return p.x + ';' + p.y; }), numbered,
         "Импортировано точек: 5"},
        // A header Y;X;N: the columns in the order it names them.
        {"yxn.txt", 4, файлТочек({"Y;X;N"}, [](const Точка& p, int) { return p.y + ';' + p.x + ';' + p.обозначение; }),
         named, "Импортировано точек: 5"},
        {"yxn.csv", 5, файлТочек({"Y;X;N"}, [](const Точка& p, int) { return p.y + ';' + p.x + ';' + p.обозначение; }),
         named, "Импортировано точек: 5"},
        // A title line before the header, in a file of ";" and in one of Tabs.
        {"title.csv", 5,
         файлТочек({"Ведомость координат участка", "Y;X;N"},
                   [](const Точка& p, int) { return p.y + ';' + p.x + ';' + p.обозначение; }),
         named, "Импортировано точек: 5"},
        {"title tab.txt", 4,
         файлТочек({"Каталог координат\tучастка", "N\tX\tY\tH"},
                   [](const Точка& p, int) { return p.обозначение + '\t' + p.x + '\t' + p.y + '\t' + p.h; }),
         named, "Импортировано точек: 5, не прочитан столбец 4 «H»"},
        // After those files of ";" and Tabs, blank-separated files: with a title of blanks before
        // the header, and without a header.
        {"title blanks.txt", 4,
         файлТочек({"Каталог координат участка 50:12:0101", "N X Y Mt"},
                   [](const Точка& p, int) { return p.обозначение + ' ' + p.x + ' ' + p.y + ' ' + p.mt; }),
         named, "Импортировано точек: 5, не прочитан столбец 4 «Mt»"},
        {"nxymt.txt", 4,
         файлТочек({}, [](const Точка& p, int k) { return QString::number(k + 11) + "  " + p.x + ' ' + p.y + ' ' + p.mt; }),
         numbers, "Импортировано точек: 5, не прочитан столбец 4"},
        // A local system's small numbers: N X Y and X Y H read alike; asked, the rows favouring
        // the designation in the first field (whole numbers) or X (fractions).
        {"local nxy.txt", 4,
         файлТочек({}, [](const Точка& p, int k) { return QString::number(k + 11) + ';' + p.x.mid(3) + ';' + p.y.mid(4); }),
         points([](const Точка&, int k) { return QString::number(k + 11); }), "Импортировано точек: 5", true},
        {"local nxy.csv", 5,
         файлТочек({}, [](const Точка& p, int k) { return QString::number(k + 11) + ';' + p.x.mid(3) + ';' + p.y.mid(4); }),
         points([](const Точка&, int k) { return QString::number(k + 11); }), "Импортировано точек: 5", true},
    };
}

// Whether a point's text is the point of the file it was read from, at the file's digits.
QStringList прочитанные(const ПрогонИмпортаТочек& run) {
    QStringList out;
    for (const ТочкаЧертежа& p : run.Точки())
        out << QString("%1 %2 %3").arg(p.Обозначение).arg(p.X, 0, 'f', 2).arg(p.Y, 0, 'f', 2);
    return out;
}

class ColumnsOfFiles : public CoordinateImport {
protected:
    ColumnsOfFiles() {
        m_text.какПредложено = true;
        m_options.изменить = [](ПараметрыВставки& options) {
            options.ИмпортПрефиксН = 0;
            options.ИмпортНачальныйНомер = 1;
            options.ИмпортОтСевероЗапада = false;
            options.ИмпортПоЧасовой = false;
        };
    }
};

}  // namespace columns_of_files_test

using columns_of_files_test::ColumnsOfFiles;

// Every file read in turn as one engineer brings them (the text settings stored by each confirmed
// «Параметры импорта» stand for the next), every window confirmed as it comes up: each file gives
// the points it holds, value by value, and the status names what was left unread.
TEST_F(ColumnsOfFiles, EachFileGivesThePointsItHolds) {
    for (const auto& f : columns_of_files_test::файлы()) {
        SCOPED_TRACE(f.имя);
        m_prompter.clear();
        m_columns.вопросы.clear();
        таблица("ОУТочкиЗемУч").clearData();
        // The local system's coordinates are the registry's without their leading digits.
        QStringList expected = f.точки;
        if (QString(f.имя).startsWith("local"))
            for (QString& p : expected) {
                QStringList parts = p.split(u' ');
                parts[1] = parts[1].mid(3);
                parts[2] = parts[2].mid(4);
                p = parts.join(u' ');
            }
        EXPECT_TRUE(импорт(файл(QString::fromUtf8(f.имя), f.строки), f.фильтр));
        EXPECT_EQ(columns_of_files_test::прочитанные(m_run->прогон()), expected);
        EXPECT_EQ(статус(), f.статус);
        EXPECT_EQ(m_columns.вопросы.size(), f.вопрос ? 1u : 0u);
        EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join("|").toStdString();
    }
}

// The question of a local system's file: the first rows read both ways, the reading the rows
// favour proposed; answered "X, Y", the file reads as X, Y and a height, the designations
// numbered; cancelled, the import ends and the table stays as it was.
TEST_F(ColumnsOfFiles, TheQuestionShowsBothReadingsAndItsAnswerIsRead) {
    const QString path = файл("local.txt", {"11;143.45;234.12", "12;150.10;240.55", "13;160.00;230.00"});
    m_columns.ответ = 1;
    EXPECT_TRUE(импорт(path, 4));
    ASSERT_EQ(m_columns.вопросы.size(), 1u);
    const ВопросСтолбцов& q = m_columns.вопросы[0];
    EXPECT_EQ(q.файл, "local.txt");
    EXPECT_EQ(q.предложено, 0);
    ASSERT_EQ(q.образцы.size(), 3u);
    EXPECT_EQ(q.прочтение(0, q.образцы[0]), (std::array<QString, 4>{"11", "143.45", "234.12", ""}));
    EXPECT_EQ(q.прочтение(1, q.образцы[0]), (std::array<QString, 4>{"", "11", "143.45", "234.12"}));
    EXPECT_EQ(columns_of_files_test::прочитанные(m_run->прогон()),
              (QStringList{"1 11.00 143.45", "2 12.00 150.10", "3 13.00 160.00"}));
    EXPECT_EQ(статус(), "Импортировано точек: 3, не прочитан столбец 3");

    m_columns.ответ.reset();
    m_columns.вопросы.clear();
    struct Отказ final : ДиалогСтолбцов {
        std::optional<int> Спросить(const ВопросСтолбцов&) override { return std::nullopt; }
    } cancel;
    m_window.столбцы = &cancel;
    const QStringList before = столбец(таблица("ОУТочкиЗемУч"), 2);
    const int shown = m_text.показан;
    EXPECT_FALSE(импорт(path, 4));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    // «Параметры импорта» never came, and nothing was written.
    EXPECT_EQ(m_text.показан, shown);
    EXPECT_EQ(столбец(таблица("ОУТочкиЗемУч"), 2), before);
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

// A row whose X was left out, its fields slid by one: its Y read as X and its height as Y lie
// thousands of kilometres from the others, and the row is named; nothing else is said.
TEST_F(ColumnsOfFiles, APointFarFromTheRestIsNamedByItsRow) {
    QStringList lines = columns_of_files_test::файлТочек(
        {}, [](const columns_of_files_test::Точка& p, int) { return p.x + ';' + p.y + ';' + p.h; });
    lines[2] = "2201230.00;153.10";
    EXPECT_TRUE(импорт(файл("slid.csv", lines), 5));
    EXPECT_EQ(статус(), "Импортировано точек: 5, не прочитан столбец 3, точек далеко от остальных: 1");
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Точка в строке 3 лежит далеко от остальных точек файла (дальше 100 км): проверьте, из тех ли "
                          "столбцов прочитаны X и Y (файл \"slid.csv\")."});
}

// A file of blanks read after a file of ";" whose lines hold no separator the engineer then
// confirms: nothing is read, and the warning says every line was taken for a contour's name.
TEST_F(ColumnsOfFiles, LinesWithoutTheSeparatorAreSaidToBeContourNames) {
    m_text.какПредложено = false;  // ";" confirmed whatever the file holds
    EXPECT_FALSE(импорт(файл("blanks.txt", {"1 465143.45 2201234.12", "2 465150.10 2201240.55"}), 4));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Ни одна строка не прочитана как точка (файл \"blanks.txt\"): ни в одной строке нет "
                          "разделителя «;», и каждая строка взята как название контура. Разделитель и столбцы X и Y "
                          "выбираются в окне «Параметры импорта»."});
}

}  // namespace
