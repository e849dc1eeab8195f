#include <QStringEncoder>

#include "CoordinateImportFixture.h"

#include "coordimport/DxfReader.h"
#include "coordimport/MifReader.h"
#include "coordimport/ObjectFileReader.h"

namespace {
namespace skipped_lines_test {

// The command over every reader of plain files, each file written in Windows-1251 and in
// UTF-8, the points kept in the order read.
class SkippedLines : public CoordinateImport {
protected:
    SkippedLines() {
        ответыMIF() = {};
        m_options.изменить = [](ПараметрыВставки& options) {
            options.ИмпортНумерация = 0;
            options.ИмпортПрефиксН = 0;
            options.ИмпортОтСевероЗапада = false;
            options.ИмпортПоЧасовой = false;
        };
    }
    ~SkippedLines() override {
        ответыMIF() = {};
    }
    // "Windows-1251", "UTF-8", "UTF-16" (little-endian with its byte-order mark, as a
    // spreadsheet saves "Unicode text"), "UTF-16LE" or "UTF-16BE" (without the mark, as some
    // programs write it); the last `cut` bytes left out.
    QString файлВКодировке(const QString& name, const QStringList& lines, const QString& encoding, int cut = 0) {
        const QString path = ПапкаПрограммы() + "/Импорт/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QString text = lines.join("\r\n");
        QByteArray bytes;
        if (encoding.startsWith("UTF-16")) {
            QStringEncoder encoder(encoding == "UTF-16BE" ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
            bytes = (encoding == "UTF-16" ? QByteArray("\xFF\xFE") : QByteArray()) + QByteArray(encoder.encode(text));
        } else {
            bytes = encoding == "UTF-8" ? text.toUtf8() : *CodePage::encode(text);
        }
        bytes.chop(cut);
        file.write(bytes);
        return path;
    }
    QStringList точки() const {
        QStringList out;
        for (const ТочкаЧертежа& p : m_run->прогон().Точки())
            out << QString("%1 %2 %3").arg(p.Обозначение).arg(p.X, 0, 'f', 3).arg(p.Y, 0, 'f', 3);
        return out;
    }

};

struct Случай {
    QString файл;
    int фильтр;
    QStringList строки;
    QStringList точки;
    // The warning after the run (none when empty).
    QString предупреждение;
    // The points the warning names as far from the others (the readers of columns name them).
    int вдали = 0;
};

// The line of the warning that names the point of line `n` far from the others.
QString вдали(int n, const QString& file) {
    return QString("\nТочка в строке %1 лежит далеко от остальных точек файла (дальше 100 км): проверьте, из тех ли "
                   "столбцов прочитаны X и Y (файл \"%2\").")
        .arg(n)
        .arg(file);
}

QStringList dxf(const QStringList& pairs) {
    return QStringList{"  0", "SECTION", "  2", "ENTITIES"} + pairs + QStringList{"  0", "ENDSEC", "  0", "EOF"};
}

const Случай случаи[] = {
    {"a.csv", 5,
     {"Север;Восток", "100,5;200,25", "\"101.5\";\"201\"", "102;", "1O3;203", "104", "", "6 543 210,125;1 234 567,5",
      "1e308;5", ";;", " ; "},
     {" 100.500 200.250", " 101.500 201.000", " 6543210.125 1234567.500"},
     "Строки 1, 4, 5, 6, 9 пропущены: координаты не распознаны (файл \"a.csv\")." + вдали(8, "a.csv"), 1},
    // A line of Tabs alone in a file of ";": the file stays split at ";"; its header is no line
    // passed over.
    {"semicolon.csv", 5,
     {"X;Y", "100,5;200,25", "\t\t", " \t", "101,5;201"},
     {" 100.500 200.250", " 101.500 201.000"},
     {}},
    // A spreadsheet's empty row saved as text: separators only, a blank line.
    {"tab.csv", 5,
     {"X\tY", "100,5\t200,25", "\t", "\t\t ", "101,5\t201", "1O3\t203"},
     {" 100.500 200.250", " 101.500 201.000"},
     "Строка 6 пропущена: координаты не распознаны (файл \"tab.csv\")."},
    {"a.tob", 8,
     {"Пункт X Y", "н1 100,5 200,25", "н2 \"101.5\" \"201\"", "н3 102", "н4 1O3 203", "н5 104 ", "",
      "н6 6543210,125 1234567,5"},
     {"н1 100.500 200.250", "н2 101.500 201.000", "н6 6543210.125 1234567.500"},
     "Строки 1, 4, 5, 6 пропущены: координаты не распознаны (файл \"a.tob\")."},
    {"ta5.txt", 9,
     {"Ст Отс Пункт X Y", "1 2 н1 100,5 200,25", "1 2 н2 \"101.5\" \"201\"", "1 2 н3 102", "1 2 н4 1O3 203",
      "1 2 н5 104 "},
     {"н1 100.500 200.250", "н2 101.500 201.000"},
     "Строки 1, 4, 5, 6 пропущены: координаты не распознаны (файл \"ta5.txt\")."},
    // The contour title stays a title; the header of the columns read is no point line; any
    // other line with the separator is a point line or is named.
    {"text.txt", 4,
     {"Контур 1", "№;X;Y", "н1;100,5;200,25", "н2;\"101.5\";\"201\"", "н3;102;", "н4;103", "н5;1O3;203",
      "н6;6 543 210,125;1 234 567,5", ";;", "; ;"},
     {" 100.500 200.250", " 101.500 201.000", " 6543210.125 1234567.500"},
     "Строки 5, 6, 7 пропущены: координаты не распознаны (файл \"text.txt\")." + вдали(8, "text.txt"), 1},
    {"a.kzv", 1,
     {"ТЕССЕРА", "ОБРАТНАЯ", "\"УЧ\",1", "Участок", "\"ТЧ\",1,0,\"X\",\"Y\",0,\"№\"", "\"ТЧ\",1,0,100.5,200.25,0,н1",
      "\"ТЧ\",1,0,\"101.5\",\"201\",0,\"н2\"", "\"ТЧ\",1,0,1O3,203,0,н3", "\"ТЧ\",1,0,104,,0,н4", "\"ТЧ\",1,0,105",
      // Decimal commas split each coordinate in two; fields after the designation are not read.
      "\"ТЧ\",1,0,6543210,10,1234567,20,0,н5", "\"ТЧ\",1,0,-6543210,10,1234567,20,0,н6",
      "\"ТЧ\",1,0,106.5,206.25,0,н7,1", "\"ТЧ\",1,0,107,207,0,н8,1,2",
      // Decimal commas in a record of seven fields, of six, and in X alone; a leading zero.
      "\"ТЧ\",1,0,6543532,12,1234889,22", "\"ТЧ\",1,0,6543532,12,1234889", "\"ТЧ\",1,0,6543532,12,1234889,0,н9",
      "\"ТЧ\",1,0,5,05,300,0,н10",
      // Whole metres, a designation of digits and one field more: a point as written.
      "\"ТЧ\",1,0,6543532,1234889,0,22,1", "\"ТЧ\",1,0,6543533,1234890,0,23"},
     {"н1 100.500 200.250", "н2 101.500 201.000", "н7 106.500 206.250", "н8 107.000 207.000",
      "22 6543532.000 1234889.000", "23 6543533.000 1234890.000"},
     "Строки 5, 8, 9, 10, 11, 12, 15, 16, 17, 18 пропущены: координаты не распознаны (файл \"a.kzv\")."},
    {"a.mif", 7,
     {"Version 300", "Columns 1", "  Name Char(10)", "Data", "Pline 6", "200,25 100,5", "\"201\" \"101.5\"",
      "203 1O3", "204", "Восток Север", "206 106", "Line 1O 0 5 5", "Point 207 107"},
     {" 100.500 200.250", " 101.500 201.000", " 106.000 206.000", " 107.000 207.000"},
     "Строки 8, 9, 10, 12 пропущены: координаты не распознаны (файл \"a.mif\")."},
    // Node lines of digit groups: a decimal comma and a blank after it, groups of thousands set
    // apart by blanks; a point and a line with a number too many.
    {"groups.mif", 7,
     {"Version 300", "Columns 1", "  Name Char(10)", "Data", "Pline 4", "1234969, 22 6543532, 12", "1234969 22 6543532 12",
      "1 234 969,22 6 543 532,12", "1234970,5 6543533,5", "Point 1234971 10 6543534 10", "Point 1234972 6543535",
      "Line 1 2 3 4 5"},
     {" 6543533.500 1234970.500", " 6543535.000 1234972.000"},
     "Строки 6, 7, 8, 10, 12 пропущены: координаты не распознаны (файл \"groups.mif\")."},
    {"a.dxf", 6,
     dxf({"  0", "POINT", " 10", "200.25", " 20", "100.5", "  0", "POINT", " 10", "\"201\"", " 20", "\"101.5\"",
          "  0", "POINT", " 10", "203", " 20", "1O3", "  0", "POINT", " 10", "204", " 20", "", "  0", "POINT", " 10",
          "205,5", " 20", "105,5"}),
     {" 100.500 200.250", " 101.500 201.000", " 105.500 205.500"},
     "Строки 22, 28 пропущены: координаты не распознаны (файл \"a.dxf\")."},
};

}  // namespace skipped_lines_test

using skipped_lines_test::SkippedLines;

TEST_F(SkippedLines, EveryReaderPassesOverTheLinesWhoseCoordinatesDoNotReadAndNamesThem) {
    for (const auto& c : skipped_lines_test::случаи) {
        for (const QString encoding : {"Windows-1251", "UTF-8", "UTF-16", "UTF-16LE", "UTF-16BE"}) {
            // A drawing exchange file is read as bytes, never as UTF-16.
            if (encoding.startsWith("UTF-16") && c.файл.endsWith(".dxf"))
                continue;
            SCOPED_TRACE(c.файл.toStdString() + " " + encoding.toStdString());
            m_prompter.clear();
            EXPECT_TRUE(импорт(файлВКодировке(c.файл, c.строки, encoding), c.фильтр));
            EXPECT_EQ(точки(), c.точки);
            const size_t skipped = m_run->прогон().ПропущенныеСтроки.size();
            QString status = QString("Импортировано точек: %1").arg(c.точки.size());
            if (skipped > 0)
                status += QString(", пропущено строк: %1").arg(skipped);
            if (c.вдали > 0)
                status += QString(", точек далеко от остальных: %1").arg(c.вдали);
            EXPECT_EQ(статус(), status);
            if (c.предупреждение.isEmpty()) {
                EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join("|").toStdString();
                continue;
            }
            ASSERT_FALSE(m_prompter.shown().isEmpty());
            // After the run, after any question of the reader.
            EXPECT_EQ(m_prompter.shown().back().text, c.предупреждение);
            EXPECT_EQ(m_prompter.shown().back().icon, MessageIcon::Warning);
        }
    }
    EXPECT_TRUE(m_plan.ПланИзменен());
}

// A UTF-16 file cut inside its last character: the line cut short is named, not read without
// its last digit; a file cut between the halves of a pair of surrogates likewise.
TEST_F(SkippedLines, AUtf16FileCutInsideACharacterNamesItsLastLine) {
    const struct {
        QString кодировка;
        QStringList строки;
        int обрезать;
    } cases[] = {{"UTF-16", {"100,5;200,25", "101,5;201,25"}, 1},
                 {"UTF-16LE", {"100,5;200,25", "101,5;201,25"}, 1},
                 {"UTF-16BE", {"100,5;200,25", "101,5;201,25"}, 3},
                 {"UTF-16", {"100,5;200,25", "101,5;201,25" + QString::fromUtf8("\xF0\x9F\x98\x80")}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.кодировка.toStdString() + " " + std::to_string(c.обрезать));
        m_prompter.clear();
        EXPECT_TRUE(импорт(файлВКодировке("cut.csv", c.строки, c.кодировка, c.обрезать), 5));
        EXPECT_EQ(точки(), QStringList{" 100.500 200.250"});
        EXPECT_EQ(m_prompter.texts(),
                  QStringList{"Строка 2 пропущена: координаты не распознаны (файл \"cut.csv\")."});
    }
}

TEST_F(SkippedLines, AHeadingAndATypoLineAreNotPointsAtZero) {
    EXPECT_TRUE(импорт(файл("b.csv", {"X;Y", "6543210,10;1234567,20", "6543220,10;1234567,20", "65432l0;1234577,2",
                                        "6543220,10;1234577,20"})));
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    // The three good points and the closing row; nothing at (0, 0).
    EXPECT_EQ(столбец(grid, 2).mid(0, 4), (QStringList{"6543210.10", "6543220.10", "6543220.10", "6543210.10"}));
    EXPECT_FALSE(столбец(grid, 2).contains("0.00"));
    // The header names the columns: no point, and no line passed over.
    EXPECT_EQ(статус(), "Импортировано точек: 3, пропущено строк: 1");
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Строка 4 пропущена: координаты не распознаны (файл \"b.csv\")."});
}

TEST_F(SkippedLines, WhenEveryLineIsPassedOverNothingChanges) {
    EXPECT_FALSE(импорт(файл("h.csv", {"X;Y", "", "x;y", "н1;"})));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта, пропущено строк: 2.");
    // Which fields were read as X and Y, and why each line was refused (the header is none of them).
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Ни одна строка не прочитана как точка (файл \"h.csv\"): X читается из поля 1, Y — из поля 2, "
                          "поля разделены знаком «;».\nСтрока 3 \"x;y\": в поле 1 (X) «x» не читается как координата.\n"
                          "Строка 4 \"н1;\": в поле 1 (X) «н1» не читается как координата."});
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
}

// The tables keep two decimals as the registry takes them: a file's millimetres are rounded once,
// as the same text typed into the table is (its 15-digit form, half away from zero: the
// 26-digit 6543215,0049999999999999999 is 6543215,00500000 there); fewer decimals are kept exactly.
TEST_F(SkippedLines, TheTableRoundsTheFilesMillimetresOnceToCentimetres) {
    // Digits beyond the double's precision and fields longer than 64 characters too.
    const QString длинное = "1234567,00500000000000000000000000000000000000000000000000000000000000001";
    EXPECT_TRUE(импорт(файл("m.csv", {"6543210,125;1234567,135", "6543210,1;999999999,99", "1,005;-2,675",
                                      "6543215,0049999999999999999;" + длинное})));
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    EXPECT_EQ(столбец(grid, 2).mid(0, 4), (QStringList{"6543210.13", "6543210.10", "1.01", "6543215.01"}));
    EXPECT_EQ(столбец(grid, 3).mid(0, 4), (QStringList{"1234567.14", "999999999.99", "-2.68", "1234567.01"}));
    // Nothing is refused; the points whose X or Y lies thousands of kilometres from the others
    // are named.
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"Точки в строках 2, 3 лежат далеко от остальных точек файла (дальше 100 км): проверьте, из "
                          "тех ли столбцов прочитаны X и Y (файл \"m.csv\")."});
    // The drawing's points keep what the file gives.
    EXPECT_EQ(m_run->прогон().Точки().front().X, 6543210.125);
}

}  // namespace
