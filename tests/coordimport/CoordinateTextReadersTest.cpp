#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CoordinateImportWindowFake.h"

#include "coordimport/CoordinateTextFile.h"
#include "coordimport/CoordinateTextReaders.h"
#include "geometry/InsertOptions.h"
#include "geometry/PointNumbering.h"
#include "platform/CodePage.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

namespace {

struct Точка {
    QString обозначение;
    double x;
    double y;
    QString контур = {};
    bool operator==(const Точка&) const = default;
};

void PrintTo(const Точка& p, std::ostream* os) {
    *os << p.обозначение.toStdString() << " (" << p.x << ", " << p.y << ") [" << p.контур.toStdString() << "]";
}

std::vector<Точка> Точки(const ПрогонИмпортаТочек& run) {
    std::vector<Точка> points;
    for (const ТочкаЧертежа& p : run.Точки())
        points.push_back({p.Обозначение, p.X, p.Y, p.КлючКонтура});
    return points;
}

// The three line ends a file may use.
const QStringList КонцыСтрок = {"\r\n", "\n", "\r"};

// A delimited text dialog that confirms the settings it was given and remembers its showing.
class ЗаданныйДиалогТекста final : public ДиалогИмпортаТекста {
public:
    explicit ЗаданныйДиалогТекста(std::optional<НастройкиИмпортаТекста> answer)
        : m_answer(std::move(answer)) {}
    std::optional<НастройкиИмпортаТекста> Показать(int n, bool безОбозначений) override {
        набор = n;
        безОбозначенийПоказан = безОбозначений;
        return m_answer;
    }
    int набор = -1;
    bool безОбозначенийПоказан = false;

private:
    std::optional<НастройкиИмпортаТекста> m_answer;
};

class TextReaders : public ::testing::Test {
protected:
    // Writes the lines joined by the line end into a file of the folder.
    QString файл(const QString& name, const QStringList& lines, const QString& end) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*CodePage::encode(lines.join(end)));
        return path;
    }
    // Reads the file under every line end; every one must give the same points, which it returns.
    std::vector<Точка> прочитать(ЧтениеФайлаКоординат& reader, const QStringList& lines,
                                 ПараметрыВставки options = {}) {
        std::vector<Точка> first;
        for (const QString& end : КонцыСтрок) {
            SCOPED_TRACE(end == "\r\n" ? "CR LF" : end == "\n" ? "LF" : "CR");
            ПрогонИмпортаТочек run(options, m_window);
            EXPECT_EQ(reader.Прочитать(файл("points.txt", lines, end), run), ИтогЧтения::Продолжить);
            if (end == КонцыСтрок.front()) {
                first = Точки(run);
                m_пропущены = run.ПропущенныеСтроки;
            } else {
                EXPECT_EQ(Точки(run), first);
                EXPECT_EQ(run.ПропущенныеСтроки, m_пропущены);
            }
        }
        return first;
    }

    QTemporaryDir m_folder;
    // The lines the last прочитать passed over.
    std::vector<int> m_пропущены;
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    // The window the runs' dialogs come from.
    ТестовоеОкноИмпортаТочек m_window;
};

TEST_F(TextReaders, TachymeterLinesGiveDesignationAndCoordinates) {
    auto tob = ЧтениеТахеометра::TOB();
    EXPECT_EQ(прочитать(tob, {"12 5,5 7,25", "13 1", "", " 12 5,5 7,25", "14  2   3 extra", "15 5,5 "}),
              (std::vector<Точка>{{"12", 5.5, 7.25}, {"", 12, 5.5}, {"14", 2, 3}}));
    // A line of two fields, and one whose Y is empty, are named.
    EXPECT_EQ(m_пропущены, (std::vector<int>{2, 6}));
    auto ta5 = ЧтениеТахеометра::ТА5();
    EXPECT_EQ(прочитать(ta5, {"1 2 17 100.5 200.5", "1 2 18 100.5"}), (std::vector<Точка>{{"17", 100.5, 200.5}}));
    EXPECT_EQ(m_пропущены, (std::vector<int>{2}));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(TextReaders, CsvSplitsAtTabWhenThereIsOneElseAtSemicolon) {
    ЧтениеCSV csv;
    // The header names the columns: it is no point at (0, 0), and no line passed over.
    EXPECT_EQ(прочитать(csv, {"X;Y", "10,5;20,5", "", "1;2;3"}),
              (std::vector<Точка>{{"", 10.5, 20.5}, {"", 1, 2}}));
    EXPECT_TRUE(m_пропущены.empty());
    // Split at Tabs, a line of ";" holds one field: named, not dropped unseen.
    EXPECT_EQ(прочитать(csv, {"1\t2", "3;4", "5\t6"}), (std::vector<Точка>{{"", 1, 2}, {"", 5, 6}}));
    EXPECT_EQ(m_пропущены, (std::vector<int>{2}));
    // Quoted fields, a separator inside the quotes kept in its field.
    EXPECT_EQ(прочитать(csv, {"\"10,5\";\"20,5\"", "\"1;2\";3"}), (std::vector<Точка>{{"", 10.5, 20.5}}));
    EXPECT_EQ(m_пропущены, (std::vector<int>{2}));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    EXPECT_TRUE(прочитать(csv, {"1 2", "3 4"}).empty());
    ASSERT_EQ(m_prompter.shown().size(), 3);
    EXPECT_EQ(m_prompter.shown()[0].text, ЧтениеCSV::НетРазделителя);
}

TEST_F(TextReaders, DelimitedTextKeysPointsByTheirContourLines) {
    НастройкиИмпортаТекста settings;
    settings.Разделитель = u';';
    settings.Столбцы = {1, 2, 3};
    ЗаданныйДиалогТекста dialog(settings);
    m_window.текст = &dialog;
    ЧтениеТекста text;
    const auto points = прочитать(text, {"Участок 1", "5;10,5;20,5", "", "Участок 2", "н12;1;2", ";3;4", "\"7\";5;6", "\";7;8"});
    EXPECT_EQ(points, (std::vector<Точка>{{"5", 10.5, 20.5, "Участок 1"},
                                          {"н12", 1, 2, "Участок 2"},
                                          {"", 3, 4, "Участок 2"},
                                          {"7", 5, 6, "Участок 2"},
                                          {"\"", 7, 8, "Участок 2"}}));
    EXPECT_EQ(dialog.набор, 0);
    EXPECT_FALSE(dialog.безОбозначенийПоказан);
}

// The reader takes the file's designations (under "Нумеровать, если нет обозначения" only) and
// gives no number and no prefix: those are the numbering step's, which knows the start number
// and the numbers the plan and the file already use.
TEST_F(TextReaders, DesignationRulesLeaveTheNumbersToTheNumberingStep) {
    НастройкиИмпортаТекста settings;
    settings.Разделитель = u';';
    settings.Столбцы = {1, 2, 3};
    struct Case {
        int numbering;
        int prefix;
        std::vector<QString> read;
        std::vector<QString> numbered;
    };
    const QStringList lines = {"12;1;1", "н12;2;2", "Н5;3;3", ";4;4"};
    for (const Case& c : {Case{1, 2, {"12", "н12", "Н5", ""}, {"н12", "н12", "Н5", "н7"}},
                          Case{1, 0, {"12", "н12", "Н5", ""}, {"12", "н12", "Н5", "7"}},
                          Case{0, 1, {"", "", "", ""}, {"", "", "", ""}},
                          Case{2, 1, {"", "", "", ""}, {"н7", "н8", "н9", "н10"}}}) {
        SCOPED_TRACE(std::to_string(c.numbering) + "/" + std::to_string(c.prefix));
        ПараметрыВставки options;
        options.ИмпортНумерация = c.numbering;
        options.ИмпортПрефиксН = c.prefix;
        options.ИмпортНачальныйНомер = 7;
        ПрогонИмпортаТочек run(options, m_window);
        ЧтениеТекста::ПрочитатьСтроки(lines, settings, run);
        МассивТочек points = run.Точки();
        std::vector<QString> got;
        for (const ТочкаЧертежа& p : points)
            got.push_back(p.Обозначение);
        EXPECT_EQ(got, c.read);
        РеестрТочек registry;
        ПронумероватьТочки(points, МассивНачал{0}, options, registry);
        got.clear();
        for (const ТочкаЧертежа& p : points)
            got.push_back(p.Обозначение);
        EXPECT_EQ(got, c.numbered);
    }
}

TEST_F(TextReaders, BlankSwitchesAndContourStarts) {
    НастройкиИмпортаТекста settings;  // blank separator, columns 0, 1, 2
    ПараметрыВставки options;
    options.ИмпортНумерация = 0;
    ПрогонИмпортаТочек run(options, m_window);
    ЧтениеТекста::ПрочитатьСтроки({"   1    2", "", "Контур", "3 4"}, settings, run);
    EXPECT_EQ(Точки(run), (std::vector<Точка>{{"", 1, 2}, {"", 3, 4, "Контур"}}));
    EXPECT_EQ(run.Набор.НачалаКонтуров, (МассивНачал{1, 1}));

    // Without the switches the leading blanks make an empty first field.
    settings.ПробелыКакОдин = false;
    settings.БезНачальныхПробелов = false;
    // The empty X field does not read: the line is passed over, not a point at X 0.
    ПрогонИмпортаТочек raw(options, m_window);
    ЧтениеТекста::ПрочитатьСтроки({" 1 2", "3 4"}, settings, raw);
    EXPECT_EQ(Точки(raw), (std::vector<Точка>{{"", 3, 4}}));
    EXPECT_EQ(raw.ПропущенныеСтроки, (std::vector<int>{1}));

    // Columns beyond every line's fields: lines with the separator are short point lines, named,
    // and no contour line.
    settings.Столбцы = {5, 1, 2};
    ПрогонИмпортаТочек wide(options, m_window);
    ЧтениеТекста::ПрочитатьСтроки({"1 2 3", "4 5 6"}, settings, wide);
    EXPECT_TRUE(wide.Точки().empty());
    EXPECT_TRUE(wide.Набор.НачалаКонтуров.empty());
    EXPECT_EQ(wide.ПропущенныеСтроки, (std::vector<int>{1, 2}));
}

// The columns a delimited text has, proposed in «Параметры импорта»: those its header names, else
// those its data rows give (asked where they cannot tell: the reading they favour proposed until
// the engineer answers); the columns the engineer confirmed before stand where the rows of a file
// without a header give the same X and Y.
TEST(TextColumns, TheHeaderOrTheDataOfTheFileAreProposed) {
    const auto settings = [](QChar separator, std::array<int, 3> columns) {
        НастройкиИмпортаТекста s;
        s.Разделитель = separator;
        s.Столбцы = columns;
        return s;
    };
    using Столбцы = std::optional<std::array<int, 3>>;
    using Итог = СтолбцыФайла::Итог;
    const std::array<int, 3> defaults{0, 1, 2};
    const struct {
        const char* name;
        QStringList lines;
        НастройкиИмпортаТекста settings;
        bool confirmed;
        Итог found;
        Столбцы proposed;
    } cases[] = {
        {"the header N;X;Y", {"N;X;Y", "н1;10;20"}, settings(u';', defaults), false, Итог::Заголовок,
         std::array<int, 3>{1, 2, 3}},
        {"a header in another order, after a contour line", {"Участок 1", "X;Y;Имя", "10;20;н1"},
         settings(u';', defaults), true, Итог::Заголовок, std::array<int, 3>{3, 1, 2}},
        {"a header with units and a designation's word", {"№ точки\tX, м\tY, м", "1\t10\t20"},
         settings(u'\t', defaults), true, Итог::Заголовок, std::array<int, 3>{1, 2, 3}},
        {"a header of X and Y alone", {"X Y", "10 20"}, settings(u' ', {1, 2, 3}), true, Итог::Заголовок,
         std::array<int, 3>{0, 1, 2}},
        {"a title line of blanks before the header", {"Каталог координат", "N X Y Mt", "1 465143.45 2201234.12 0.10"},
         settings(u' ', {1, 2, 3}), false, Итог::Заголовок, std::array<int, 3>{1, 2, 3}},
        {"no header: the designation's words and two numbers", {"н1;10;20", "н2;11;20;5"}, settings(u';', defaults),
         false, Итог::Данные, std::array<int, 3>{1, 2, 3}},
        {"no header: X;Y;H of the registry's coordinates",
         {"465143.45;2201234.12;152.30", "465150.10;2201240.55;152.80"}, settings(u';', {1, 2, 3}), true, Итог::Данные,
         std::array<int, 3>{0, 1, 2}},
        {"no header, small numbers alone: asked, X and Y in the first two proposed", {"1;10;20", "2;11;20"},
         settings(u';', defaults), false, Итог::Вопрос, std::array<int, 3>{0, 1, 2}},
        {"lines of two fields: X and Y", {"10 20", "11 20"}, settings(u' ', {1, 2, 3}), false, Итог::Данные,
         std::array<int, 3>{0, 1, 2}},
        {"the defaults confirmed read none of the file's lines", {"н1;10;20"}, settings(u';', defaults), true,
         Итог::Данные, std::array<int, 3>{1, 2, 3}},
        {"columns confirmed that read the same X and Y stand", {"к;н1;10;20", "к;н2;11;20"}, settings(u';', {2, 3, 4}),
         true, Итог::Данные, std::nullopt},
        {"the columns proposed already stored", {"н1;10;20"}, settings(u';', {1, 2, 3}), true, Итог::Данные,
         std::nullopt},
        {"no point line", {"Участок", ""}, settings(u';', defaults), false, Итог::Нет, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ТекстФайлаКоординат::Виды lines(c.lines.begin(), c.lines.end());
        const СтолбцыФайла found = РазобратьТекст(lines, c.settings);
        EXPECT_EQ(found.итог, c.found);
        const Столбцы proposed = ПредложитьСтолбцыТекста(found, c.settings, c.confirmed);
        EXPECT_EQ(proposed.has_value(), c.proposed.has_value());
        if (proposed && c.proposed) {
            EXPECT_EQ(*proposed, *c.proposed);
        }
    }
}

// The header the columns were chosen by is no point line and no line passed over; a line that is
// passed over says why, by the field that does not read.
TEST_F(TextReaders, TheHeaderIsNoPointAndAPassedLineSaysWhy) {
    НастройкиИмпортаТекста settings;
    settings.Разделитель = u';';
    settings.Столбцы = {1, 2, 3};
    ПараметрыВставки options;
    ПрогонИмпортаТочек run(options, m_window);
    ЧтениеТекста::ПрочитатьСтроки({"N;X;Y", "н1;10;20", "н2;11", "н3;;5", "н4;1e308;5", "X;Y;N"}, settings, run);
    EXPECT_EQ(Точки(run), (std::vector<Точка>{{"н1", 10, 20}}));
    EXPECT_EQ(run.ПропущенныеСтроки, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(run.ПричиныПропуска,
              (std::vector<std::pair<int, QString>>{
                  {3, "\"н2;11\": поля 3 (Y) в строке нет, в ней полей: 2"},
                  {4, "\"н3;;5\": поле 2 (X) пустое"},
                  {5, "\"н4;1e308;5\": в поле 2 (X) «1e308» не читается как координата"},
                  {6, "\"X;Y;N\": в поле 2 (X) «Y» не читается как координата"}}));
    EXPECT_EQ(run.ПоляКоординат, "X читается из поля 2, Y — из поля 3, поля разделены знаком «;»");
}

TEST_F(TextReaders, ACancelledDialogEndsTheImport) {
    ЗаданныйДиалогТекста dialog(std::nullopt);
    m_window.текст = &dialog;
    ЧтениеТекста text;
    ПараметрыВставки options;
    options.ИмпортНумерация = 2;
    ПрогонИмпортаТочек run(options, m_window);
    EXPECT_EQ(text.Прочитать(файл("a.txt", {"1 465143.45 2201234.12"}, "\r\n"), run), ИтогЧтения::Завершено);
    EXPECT_TRUE(dialog.безОбозначенийПоказан);
    EXPECT_EQ(m_status.texts(), QStringList{"Импорт не выполнен."});
}

TEST_F(TextReaders, UnreadableFilesAreNamedWithTheReason) {
    const QString binary = m_folder.filePath("points.tob");
    {
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("12 1 2\r\n\0\0\0", 11));
    }
    auto tob = ЧтениеТахеометра::TOB();
    for (const QString& path : {binary, m_folder.filePath("missing.tob")}) {
        SCOPED_TRACE(path.toStdString());
        const bool isBinary = path == binary;
        m_prompter.clear();
        ПараметрыВставки options;
        ПрогонИмпортаТочек run(options, m_window);
        EXPECT_EQ(tob.Прочитать(path, run), ИтогЧтения::Завершено);
        EXPECT_TRUE(run.Точки().empty());
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_TRUE(m_prompter.shown()[0].text.startsWith("Не удалось прочитать файл \"" + QFileInfo(path).fileName()));
        EXPECT_EQ(m_prompter.shown()[0].text.endsWith(": " + ТекстФайлаКоординат::НеТекст), isBinary);
        EXPECT_EQ(m_status.currentStatus(), "Импорт не выполнен.");
    }
}

TEST(CoordinateTextFile, LinesEndAtCrLfCrOrLfAndUtf8IsRecognised) {
    EXPECT_EQ(ТекстФайлаКоординат::РазбитьНаСтроки("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(ТекстФайлаКоординат::РазбитьНаСтроки("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b", ""}));
    QTemporaryDir folder;
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBFн1 2 3"), QByteArray("н1 2 3"),
                                    QByteArray("\xED\x31\x20\x32\x20\x33")}) {
        QFile file(folder.filePath("u.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QString error;
        EXPECT_EQ(ТекстФайлаКоординат::Строки(file.fileName(), &error), QStringList{"н1 2 3"});
    }
}

}  // namespace
