#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

#include "coordimport/FileColumns.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

// Columns as a failed check prints them (found by their type's namespace).
static void PrintTo(const СтолбцыТочек& c, std::ostream* os) {
    *os << "{designation " << c.обозначение << ", X " << c.x << ", Y " << c.y << "}";
}

namespace {

// The rows of a file as its reader splits them: each line at ";" (a blank stands for the
// blank-separated files, whose reader splits at blanks).
std::vector<СтрокаФайла> строки(const QStringList& lines) {
    std::vector<СтрокаФайла> rows;
    for (int i = 0; i < lines.size(); ++i)
        rows.push_back({i + 1, lines[i].contains(u';') ? lines[i].split(u';') : lines[i].split(u' ', Qt::SkipEmptyParts)});
    return rows;
}

using Итог = СтолбцыФайла::Итог;

// The columns a file's own rows give, file by file as engineers bring them: the oracle is what
// each column of the file holds (the designation, X and Y it was written from).
TEST(FileColumns, TheHeaderOrTheDataTellTheColumnsAndTheRestIsAsked) {
    const struct Случай {
        const char* name;
        QStringList lines;
        Итог found;
        СтолбцыТочек columns;  // the columns, or for a question the reading proposed
        int header;
        int first;
        QStringList unread;
    } cases[] = {
        {"a header N;X;Y", {"N;X;Y", "н1;465143.45;2201234.12", "н2;465150.10;2201240.55"}, Итог::Заголовок, {1, 2, 3}, 1, 2,
         {}},
        {"a header Y;X;N", {"Y;X;N", "2201234.12;465143.45;н1", "2201240.55;465150.10;н2"}, Итог::Заголовок, {3, 2, 1}, 1, 2,
         {}},
        {"a title line with blanks before the header «N X Y Mt»",
         {"Каталог координат участка", "N X Y Mt", "1 465143.45 2201234.12 0.10", "2 465150.10 2201240.55 0.10"},
         Итог::Заголовок, {1, 2, 3}, 2, 3, {"4 «Mt»"}},
        {"a header with the columns numbered under it", {"№;X, м;Y, м", "1;2;3", "н1;465143.45;2201234.12",
                                                          "н2;465150.10;2201240.55", "н3;465160.00;2201230.00"},
         Итог::Заголовок, {1, 2, 3}, 1, 3, {}},
        {"no header: X;Y;H", {"465143.45;2201234.12;152.30", "465150.10;2201240.55;152.80", "465160.00;2201230.00;153.10"},
         Итог::Данные, {0, 1, 2}, 0, 1, {"3"}},
        {"no header: N;X;Y with numeric N", {"1;465143.45;2201234.12", "2;465150.10;2201240.55", "3;465160.00;2201230.00"},
         Итог::Данные, {1, 2, 3}, 0, 1, {}},
        {"no header: N X Y Mt", {"1 465143.45 2201234.12 0.10", "2 465150.10 2201240.55 0.05"}, Итог::Данные, {1, 2, 3}, 0,
         1, {"4"}},
        {"no header: X;Y", {"465143.45;2201234.12", "465150.10;2201240.55"}, Итог::Данные, {0, 1, 2}, 0, 1, {}},
        {"no header: designations of words", {"н1;465143,45;2201234,12", "н2;465150,10;2201240,55"}, Итог::Данные,
         {1, 2, 3}, 0, 1, {}},
        {"no header: X;Y;Имя", {"465143.45;2201234.12;н1", "465150.10;2201240.55;н2"}, Итог::Данные, {3, 1, 2}, 0, 1, {}},
        {"no header: point numbers of five digits", {"10001;465143.45;2201234.12", "10002;465150.10;2201240.55"},
         Итог::Данные, {1, 2, 3}, 0, 1, {}},
        {"no header: a typo in one X of five", {"465143.45;2201234.12", "4651O0.00;2201240.55", "465160.00;2201230.00",
                                                  "465155.25;2201220.40", "465140.00;2201225.00"},
         Итог::Данные, {0, 1, 2}, 0, 1, {}},
        {"small numbers: N X Y or X Y H, whole numbers first", {"1;100.50;200.50", "2;110.25;200.50", "3;110.00;210.75"},
         Итог::Вопрос, {1, 2, 3}, 0, 1, {}},
        {"small numbers: N X Y or X Y H, fractions first", {"100.50;200.50;15.2", "110.25;200.50;15.4"}, Итог::Вопрос,
         {0, 1, 2}, 0, 1, {"3"}},
        {"three coordinate-sized columns all with fractions", {"465143.45;2201234.12;465100.50", "465150.10;2201240.55;465101.50"},
         Итог::Вопрос, {0, 1, 2}, 0, 1, {"3"}},
        {"no data row at all", {"Каталог", "пусто"}, Итог::Нет, {}, 0, 0, {}},
    };
    for (const Случай& c : cases) {
        SCOPED_TRACE(c.name);
        const СтолбцыФайла found = прочитатьСтолбцыФайла(строки(c.lines));
        EXPECT_EQ(found.итог, c.found);
        EXPECT_EQ(found.столбцы, c.columns);
        EXPECT_EQ(found.строкаЗаголовка, c.header);
        EXPECT_EQ(found.перваяСтрока, c.first);
        EXPECT_EQ(found.непрочитанные(found.столбцы, false), c.unread);
    }
}

// A question's two readings: the first numeric column a designation, or X; the choice gives the
// columns and the words the window shows.
TEST(FileColumns, AQuestionOffersBothReadingsOfTheFirstRows) {
    СтолбцыФайла found = прочитатьСтолбцыФайла(строки({"1;100.50;200.50;0.10", "2;110.25;200.50;0.10"}));
    ASSERT_EQ(found.итог, Итог::Вопрос);
    EXPECT_EQ(found.прочтения[0], (СтолбцыТочек{1, 2, 3}));
    EXPECT_EQ(found.прочтения[1], (СтолбцыТочек{0, 1, 2}));
    ScriptedPrompter prompter;
    struct Ответ final : ДиалогСтолбцов {
        std::optional<int> Спросить(const ВопросСтолбцов& q) override {
            вопрос = q;
            return ответ;
        }
        std::optional<int> ответ;
        ВопросСтолбцов вопрос;
    } dialog;
    dialog.ответ = 1;
    ASSERT_TRUE(спроситьСтолбцы(found, dialog, "a.txt", {}, false));
    EXPECT_EQ(found.столбцы, (СтолбцыТочек{0, 1, 2}));
    const ВопросСтолбцов& q = dialog.вопрос;
    EXPECT_EQ(q.файл, "a.txt");
    ASSERT_EQ(q.образцы.size(), 2u);
    EXPECT_EQ(q.кнопка(0), "Поле 1 — обозначение");
    EXPECT_EQ(q.кнопка(1), "Поле 1 — X");
    EXPECT_EQ(q.описание(0), "Поле 1 — обозначение, поле 2 — X, поле 3 — Y");
    EXPECT_EQ(q.описание(1), "Поле 1 — X, поле 2 — Y; поле 3 не читается (высота, Mt или другое)");
    EXPECT_EQ(q.прочтение(0, q.образцы[1]), (std::array<QString, 4>{"2", "110.25", "200.50", "0.10"}));
    EXPECT_EQ(q.прочтение(1, q.образцы[1]), (std::array<QString, 4>{"", "2", "110.25", "200.50 0.10"}));
    // A sheet names its columns by letters.
    ВопросСтолбцов sheet = q;
    sheet.буквами = true;
    EXPECT_EQ(sheet.кнопка(0), "Столбец A — обозначение");
    // Cancelled: the import ends; the columns stay as proposed.
    СтолбцыФайла again = прочитатьСтолбцыФайла(строки({"1;100.50;200.50", "2;110.25;200.50"}));
    dialog.ответ = std::nullopt;
    EXPECT_FALSE(спроситьСтолбцы(again, dialog, "a.txt", {}, false));
    // A window without the question says so and never answers.
    НедоступныйДиалогСтолбцов none;
    EXPECT_FALSE(спроситьСтолбцы(again, none, "a.txt", {}, false));
    EXPECT_EQ(prompter.shown().size(), 1);
}

// The range of a file's points: a height read as a Y, a row whose X and Y swapped, lie outside; a
// point a few kilometres off does not; fewer than three points have no range.
TEST(FileColumns, APointFarFromTheOthersLiesOutsideTheRange) {
    const std::vector<std::array<double, 2>> points{{465143.45, 2201234.12}, {465150.10, 2201240.55},
                                                     {465160.00, 2201230.00}, {465155.25, 2201220.40}};
    const ОбластьТочек range(points.size(), [&points](std::size_t i) { return points[i]; });
    ASSERT_TRUE(range.известна());
    EXPECT_TRUE(range.внутри(465143.45, 2201234.12));
    EXPECT_TRUE(range.внутри(468000.00, 2205000.00));
    EXPECT_FALSE(range.внутри(2201234.12, 152.30));
    EXPECT_FALSE(range.внутри(465143.45, 152.30));
    EXPECT_FALSE(range.внутри(2201234.12, 465143.45));
    const ОбластьТочек two(2, [&points](std::size_t i) { return points[i]; });
    EXPECT_FALSE(two.известна());
    EXPECT_TRUE(two.внутри(0, 0));
}

}  // namespace
