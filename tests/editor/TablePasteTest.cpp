#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "editor/TablePaste.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/EventLoopTurns.h"
#include "support/QtPrinters.h"
#include "support/ThreadClock.h"

using namespace ВставкаВТаблицу;

namespace {

const QString кРазмер = QStringLiteral(
    "Выделенная Вами область меньше вставляемой. Расширить выделенную область? \"Да\" - расширить, \"Нет\" - "
    "вставить только в выделенную область, \"Отмена\" - не вставлять.");
const QString кОбласть = QStringLiteral("Вставить данные в выделенную область?");
const QString кСтолбцы = QStringLiteral("Не хватает столбцов для вставки. Все равно вставить?");

class TablePaste : public testing::Test {
protected:
    void SetUp() override {
        plan.createValue(0);
        grid = plan.createGrid(0, 4, 6);  // 3 data rows, 5 data columns
        plan.УстановитьПланИзменен(false);
    }
    void select(int r1, int c1, int r2, int c2) {
        grid->row = r1;
        grid->col = c1;
        grid->rowSel = r2;
        grid->colSel = c2;
    }
    Итог paste(const QString& text, const QString& key = QStringLiteral("СДПрочее"), int version = 8) {
        Параметры п;
        п.ключТаблицы = key;
        п.версияXML = version;
        п.перенумеровать = [this] { ++renumbered; };
        return PasteClipboard(*grid, text, п);
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 1; c < grid->cols(); ++c)
            cells << grid->text(r, c);
        return cells;
    }

    PlanDocument plan;
    TextGrid* grid = nullptr;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    int renumbered = 0;
};

}  // namespace

TEST(TablesWithTitleRows, FifteenTablesByFourGroups) {
    EXPECT_EQ(ТаблицыСНазваниямиКонтуров(8).size(), 15u);
    EXPECT_EQ(ТаблицыСНазваниямиКонтуров(6).size(), 15u);
    EXPECT_EQ(ТаблицыСНазваниямиКонтуров(5).size(), 12u);
    EXPECT_EQ(ТаблицыСНазваниямиКонтуров(4).size(), 12u);
    EXPECT_EQ(ТаблицыСНазваниямиКонтуров(3).size(), 12u);
    EXPECT_EQ(ТаблицыСНазваниямиКонтуров(2).size(), 12u);
    EXPECT_TRUE(ТаблицыСНазваниямиКонтуров(7).empty());
    EXPECT_TRUE(ТаблицыСНазваниямиКонтуров(1).empty());
    struct Known {
        int version;
        const char* key;
        ВидТаблицы kind;
        int ps, pe, cs, ce;
    };
    const Known known[] = {
        {8, "ОУТочкиЗемУч", ВидТаблицы::Точки, 4, 5, 2, 3},   {2, "ОУТочкиЗемУч", ВидТаблицы::Точки, 4, 6, 2, 3},
        {4, "ИУГраницыЧастей", ВидТаблицы::Точки, 6, 8, 2, 5}, {3, "УУТочки", ВидТаблицы::Точки, 7, 9, 3, 6},
        {5, "УУТочки", ВидТаблицы::Точки, 7, 8, 3, 6},          {6, "ОЧГраницыЧасти", ВидТаблицы::Точки, 7, 8, 3, 6},
        {8, "УУГраницы", ВидТаблицы::Границы, 4, 5, 1, 2},
    };
    for (const Known& k : known) {
        bool found = false;
        for (const ТаблицаСНазваниями& t : ТаблицыСНазваниямиКонтуров(k.version))
            if (t.ключ == QString::fromUtf8(k.key)) {
                found = true;
                EXPECT_EQ(t.вид, k.kind) << k.key;
                EXPECT_EQ(std::tuple(t.вставкаС, t.вставкаПо, t.проверкаС, t.проверкаПо),
                          std::tuple(k.ps, k.pe, k.cs, k.ce))
                    << k.key << " " << k.version;
            }
        EXPECT_TRUE(found) << k.key << " " << k.version;
    }
    for (const ТаблицаСНазваниями& t : ТаблицыСНазваниямиКонтуров(5))
        EXPECT_NE(t.ключ, QStringLiteral("ОЧГраницыЧасти"));
}

TEST(ClipboardLines, OneFinalLineBreakIsDropped) {
    EXPECT_EQ(СтрокиБуфера("a\r\n"), QStringList{"a"});
    EXPECT_EQ(СтрокиБуфера("a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(СтрокиБуфера("a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(СтрокиБуфера("a"), QStringList{"a"});
    // LF and CR alone end a line too.
    EXPECT_EQ(СтрокиБуфера("a\nb\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(СтрокиБуфера("a\rb\r"), (QStringList{"a", "b"}));
    EXPECT_EQ(СтрокиБуфера("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(СтрокиБуфера("a\n\n"), (QStringList{"a", ""}));
}

TEST_F(TablePaste, OneCellAndABlockOfThreeByTwo) {
    // Yes: 3 x 2 from the current cell, adding a row at the end.
    select(2, 1, 2, 1);
    prompter.answer(Answer::Yes);
    paste("a\tb\r\nc\td\r\ne\tf\r\n");
    EXPECT_EQ(prompter.texts(), QStringList{кРазмер});
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(row(2), (QStringList{"a", "b", "", "", ""}));
    EXPECT_EQ(row(4), (QStringList{"e", "f", "", "", ""}));
    EXPECT_EQ(renumbered, 1);
    EXPECT_EQ(status.currentStatus(), "Вставка выполнена.");
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_EQ(std::tuple(grid->row, grid->col, grid->rowSel, grid->colSel), std::tuple(2, 1, 4, 2));
}

TEST_F(TablePaste, NoToTheSizeQuestionWritesTheFirstItem) {
    select(1, 1, 1, 1);
    prompter.answer(Answer::No);
    paste("a\tb\r\nc\td\r\ne\tf");
    EXPECT_EQ(row(1), (QStringList{"a", "", "", "", ""}));
    EXPECT_EQ(row(2), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(grid->rows(), 4);
}

TEST_F(TablePaste, CancelChangesNothing) {
    select(1, 1, 1, 1);
    prompter.answer(Answer::Cancel);
    paste("a\tb\r\nc\td");
    EXPECT_EQ(row(1), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(status.currentStatus(), "Вставка не выполнена.");
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(grid->redraw());
}

TEST_F(TablePaste, OneLineIntoFiveRowsByTwo) {
    grid->setRows(6);
    select(1, 2, 5, 3);
    prompter.answer(Answer::Yes);
    paste("x\ty");
    EXPECT_EQ(prompter.texts(), QStringList{кОбласть});
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(row(r), (QStringList{"", "x", "y", "", ""})) << r;
}

TEST_F(TablePaste, TwoByTwoLaidTwiceEachWay) {
    for (int size : {4, 5}) {
        grid->resize(6, 6);
        grid->clearData();
        select(size, size, 1, 1);  // selected backwards
        prompter.answer(Answer::Yes);
        paste("a\tb\r\nc\td");
        EXPECT_EQ(row(1), (QStringList{"a", "b", "a", "b", ""})) << size;
        EXPECT_EQ(row(4), (QStringList{"c", "d", "c", "d", ""})) << size;
        EXPECT_EQ(row(5), (QStringList{"", "", "", "", ""})) << size;
    }
}

TEST_F(TablePaste, TwoByTwoOverFourRowsBySixColumnsThreeTimesAcross) {
    grid->resize(6, 8);
    grid->setText(1, 7, "seven");
    select(1, 1, 4, 6);
    prompter.answer(Answer::Yes);
    paste("a\tb\r\nc\td");
    EXPECT_EQ(row(1), (QStringList{"a", "b", "a", "b", "a", "b", "seven"}));
    EXPECT_EQ(row(4), (QStringList{"c", "d", "c", "d", "c", "d", ""}));
    EXPECT_EQ(row(5), (QStringList{"", "", "", "", "", "", ""}));
}

TEST_F(TablePaste, TooFewColumnsAsksAndWritesWhatFits) {
    select(1, 4, 1, 4);
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::Yes);
    paste("1\t2\t3");
    EXPECT_EQ(prompter.texts(), (QStringList{кРазмер, кСтолбцы}));
    EXPECT_EQ(row(1), (QStringList{"", "", "", "1", "2"}));
    // No to the second question pastes nothing.
    grid->clearData();
    select(1, 4, 1, 4);
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::No);
    paste("1\t2\t3");
    EXPECT_EQ(row(1), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(status.currentStatus(), "Вставка не выполнена.");
}

TEST_F(TablePaste, ASpreadsheetCellWithItsLineBreakIsOneCell) {
    select(3, 2, 3, 2);
    paste("42\r\n");
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->text(3, 2), "42");
}

TEST_F(TablePaste, SingleValueIntoSelectedCellsOrTheCurrentOne) {
    select(1, 1, 2, 2);
    prompter.answer(Answer::Yes);
    paste("v");
    EXPECT_EQ(prompter.texts(), QStringList{"Вставить текст во все выделенные ячейки?"});
    EXPECT_EQ(row(1), (QStringList{"v", "v", "", "", ""}));
    EXPECT_EQ(row(2), (QStringList{"v", "v", "", "", ""}));
    EXPECT_EQ(status.currentStatus(), "Вставка успешно выполнена.");
    // No: the current cell alone (the grid as the target).
    grid->clearData();
    select(1, 1, 2, 2);
    prompter.answer(Answer::No);
    paste("w");
    EXPECT_EQ(row(1), (QStringList{"w", "", "", "", ""}));
    EXPECT_EQ(row(2), (QStringList{"", "", "", "", ""}));
    // No with a cell editor: the value goes in at its caret.
    select(1, 1, 2, 2);
    prompter.answer(Answer::No);
    Параметры п;
    п.цель = Цель::РедакторЯчейки;
    EXPECT_EQ(PasteClipboard(*grid, "z", п), Итог::ВставитьУКурсора);
}

TEST_F(TablePaste, AttachmentsOfOlderGenerationsTakeNothing) {
    select(1, 1, 1, 1);
    paste("a\tb", "СДПриложения", 3);
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(row(1), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(status.currentStatus(), "Вставка не выполнена.");
}

// A lone CR or LF ends a row as CR LF does (texts of Linux programs, of older Mac programs).
TEST_F(TablePaste, ALoneCrOrLfEndsARowAsCrLfDoes) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QString(end).toLatin1().toHex().toStdString());
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c)
                grid->setText(r, c, QString());
        select(1, 1, 1, 1);
        prompter.answer(Answer::Yes);
        const QString e = QString::fromLatin1(end);
        paste("a\tb" + e + "c\td" + e + "e\tf" + e);
        EXPECT_EQ(row(1).mid(0, 2), (QStringList{"a", "b"}));
        EXPECT_EQ(row(2).mid(0, 2), (QStringList{"c", "d"}));
        EXPECT_EQ(row(3).mid(0, 2), (QStringList{"e", "f"}));
        EXPECT_EQ(grid->rows(), 4);
    }
}

TEST_F(TablePaste, AHundredThousandLinesAreLaidWithoutTrouble) {
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << QString::number(i) + "\t" + QString::number(i * 2);
    select(1, 1, 1, 1);
    prompter.answer(Answer::Yes);
    paste(lines.join("\r\n"));
    EXPECT_EQ(grid->rows(), 100001);
    EXPECT_EQ(grid->text(100000, 2), "199998");
}

// Generation 8 point table: columns 1 name, 2 X, 3 Y, 4 error, 5 fixing; rows 1 and 6 name
// contours.
class TitleRows : public TablePaste {
protected:
    void SetUp() override {
        TablePaste::SetUp();
        grid->resize(11, 6);
        for (int r = 1; r <= 10; ++r) {
            if (r == 1 || r == 6) {
                grid->setText(r, 1, "Контур " + QString::number(r));
                continue;
            }
            grid->setText(r, 1, "н" + QString::number(r));
            grid->setText(r, 2, "100.00");
            grid->setText(r, 3, "200.00");
        }
        plan.УстановитьПланИзменен(false);
        select(1, 4, 10, 5);
    }
    const QString question = QStringLiteral(
        "Вставить во все строки - \"Да\", вставить только в строки с заполненными координатами точек, т.е. не "
        "вставлять в строки с названиями контуров, частей и участков - \"Нет\", не вставлять - \"Отмена\".");
};

TEST_F(TitleRows, NoSkipsTheTitleRows) {
    grid->setText(6, 4, "old");
    plan.УстановитьПланИзменен(false);
    prompter.answer(Answer::No);
    paste("0.10\tДеревянный столб", "ОУТочкиЗемУч");
    EXPECT_EQ(prompter.texts(), QStringList{question});
    int filled = 0;
    for (int r = 1; r <= 10; ++r)
        if (grid->text(r, 4) == "0.10" && grid->text(r, 5) == "Деревянный столб")
            ++filled;
    EXPECT_EQ(filled, 8);
    EXPECT_EQ(grid->text(1, 4), "");
    EXPECT_EQ(grid->text(6, 4), "");
    EXPECT_TRUE(plan.ПланИзменен());
}

TEST_F(TitleRows, YesFillsEveryRowCancelNone) {
    prompter.answer(Answer::Yes);
    paste("0.10\tСтолб", "ОУТочкиЗемУч");
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(grid->text(r, 4), "0.10") << r;
    grid->clearData();
    select(1, 4, 10, 5);
    prompter.answer(Answer::Cancel);
    paste("0.10\tСтолб", "ОУТочкиЗемУч");
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(grid->text(r, 4), "") << r;
}

TEST_F(TitleRows, ASingleValueInTheFirstPasteColumnAsksTheTitleQuestion) {
    select(1, 4, 10, 4);
    prompter.answer(Answer::No);
    paste("0.05", "ОУТочкиЗемУч");
    EXPECT_EQ(prompter.texts(), QStringList{question});
    EXPECT_EQ(grid->text(2, 4), "0.05");
    EXPECT_EQ(grid->text(6, 4), "");
}

TEST_F(TitleRows, NoTitleQuestionOutsideThePasteColumnsOrWithoutTitleRows) {
    select(1, 3, 10, 4);
    prompter.answer(Answer::No);
    paste("a\tb", "ОУТочкиЗемУч");
    EXPECT_EQ(prompter.texts(), QStringList{кОбласть});
    prompter.clear();
    select(2, 4, 5, 5);
    prompter.answer(Answer::No);
    paste("a\tb", "ОУТочкиЗемУч");
    EXPECT_EQ(prompter.texts(), QStringList{кОбласть});
}

TEST_F(TitleRows, ABoundaryRowWithOnlyItsStartIsDataYetSkipped) {
    // Boundary table: 1 start, 2 end, 4-5 paste columns.
    grid->clearData();
    grid->setText(1, 1, "н1");
    grid->setText(1, 2, "н2");
    grid->setText(2, 1, "н2");  // only the start
    // row 3: title
    select(1, 4, 3, 5);
    prompter.answer(Answer::No);
    paste("по забору\t:12", "УУГраницы");
    EXPECT_TRUE(prompter.texts().value(0).contains("заполненными границами"));
    EXPECT_EQ(grid->text(1, 4), "по забору");
    EXPECT_EQ(grid->text(2, 4), "");
    EXPECT_EQ(grid->text(3, 4), "");
}

// Clipboard texts read as spreadsheets write them: a cell in quotes keeps its Tabs and line ends
// and loses its quotes; a text whose quotes do not pair is split at every Tab and line end.
TEST(ClipboardCells, CellsInQuotesAsSpreadsheetsWriteThem) {
    struct Case {
        const char* text;
        QList<QStringList> rows;
        bool block;
    };
    const Case cases[] = {
        {"a\t\"b\nc\"\r\nd\te\r\n", {{"a", "b\nc"}, {"d", "e"}}, true},
        {"a\t\"b\r\nc\"\nd\te\n", {{"a", "b\r\nc"}, {"d", "e"}}, true},
        {"\"x\ty\"\tz", {{"x\ty", "z"}}, true},
        {"\"\"\"М12\"\"\nшуруп\"\r\n", {{"\"М12\"\nшуруп"}}, true},
        {"\"Металлический\nштырь\"", {{"Металлический\nштырь"}}, false},
        // Quotes around a cell that needs none stay (a name copied from a document).
        {"\"Рога и копыта\"\t1\r\n", {{"\"Рога и копыта\"", "1"}}, true},
        {"Штырь \"М12\"\tb", {{"Штырь \"М12\"", "b"}}, true},
        // Unpaired: split as a text without quotes.
        {"\"М12\" шуруп\tb\nc", {{"\"М12\" шуруп", "b"}, {"c"}}, true},
        {"\"a\tb\nc", {{"\"a", "b"}, {"c"}}, true},
        {"a\r\n\r\n", {{"a"}, {""}}, true},
        {"", {{""}}, false},
        {"v", {{"v"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.text).toStdString());
        const ЯчейкиТекста cells = ЯчейкиБуфера(QString::fromUtf8(c.text));
        EXPECT_EQ(cells.строки, c.rows);
        EXPECT_EQ(cells.блок, c.block);
    }
}

// A block takes its width from its widest line, not from its first: a contour's marker alone
// on the first line leaves the points' columns in the block.
TEST_F(TablePaste, ABlockIsAsWideAsItsWidestLine) {
    select(1, 1, 1, 1);
    prompter.answer(Answer::Yes);
    paste(":ЗУ1(2)\nн1\t10.00\t20.00\nн2\t11.00\t21.00\n");
    EXPECT_EQ(prompter.texts(), QStringList{кРазмер});
    EXPECT_EQ(row(1), (QStringList{":ЗУ1(2)", "", "", "", ""}));
    EXPECT_EQ(row(2), (QStringList{"н1", "10.00", "20.00", "", ""}));
    EXPECT_EQ(row(3), (QStringList{"н2", "11.00", "21.00", "", ""}));
    EXPECT_EQ(std::tuple(grid->row, grid->col, grid->rowSel, grid->colSel), std::tuple(1, 1, 3, 3));
    // Wider than the table: the columns question still comes.
    grid->clearData();
    select(1, 4, 1, 4);
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::Yes);
    paste("a\nb\tc\td\n");
    EXPECT_EQ(prompter.texts(), (QStringList{кРазмер, кРазмер, кСтолбцы}));
    EXPECT_EQ(row(2), (QStringList{"", "", "", "b", "c"}));
}

// A text a number column refuses is not written, and the status names it. In a row the block
// writes other cells of (a new point over an old one), the refused cell is left empty, never with
// the old point's value beside the new point's; a column of values alone leaves it as it was.
TEST_F(TablePaste, ANumberColumnRefusesANonNumber) {
    struct Case {
        const char* text;
        int c1;
        QStringList row2;
        const char* status;
    };
    const Case cases[] = {
        {"н1\t1.00\nн2\t465abc\n", 1, {"н2", "", "8.00"},
         "Вставка выполнена. Не вставлено, так как не является числом: строка 2, графа «X, м»: «465abc» (ячейка "
         "оставлена пустой)."},
        {"1.00\n465abc\n", 2, {"с2", "7.00", "8.00"},
         "Вставка выполнена. Не вставлено, так как не является числом: строка 2, графа «X, м»: «465abc». В тексте "
         "буфера обмена нет знаков табуляции: он вставлен в один столбец, строка текста в строку таблицы."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid->clearData();
        grid->setText(0, 2, "X, м");
        grid->setText(2, 1, "с2");
        grid->setText(2, 2, "7.00");
        grid->setText(2, 3, "8.00");
        select(1, c.c1, 1, c.c1);
        prompter.clear();
        prompter.answer(Answer::Yes);
        Параметры п;
        п.допустимо = [](int col, const QString& text) { return col != 2 || text != u"465abc"; };
        PasteClipboard(*grid, QString::fromUtf8(c.text), п);
        EXPECT_EQ(row(1).mid(1, 1), QStringList{"1.00"});
        EXPECT_EQ(row(2).mid(0, 3), c.row2);
        EXPECT_EQ(status.currentStatus(), QString::fromUtf8(c.status));
    }
}

// Points pasted over older ones from a word processor's table whose Mt is one cell merged over the
// first two rows: the merged cell's value goes into its first row and the row it covers gets Mt
// empty; where the merged cell holds what the column refuses (its two cells' «0,10» joined),
// the first row's Mt is left empty too. No row keeps an older point's Mt beside a new point, and
// the status names the rows.
TEST_F(TablePaste, AMergedCellGoesIntoItsFirstRowAndEmptiesTheRowsItCovers) {
    struct Case {
        const char* mt;
        QStringList mts;
        const char* refused;
    };
    const Case cases[] = {
        {"0.10", {"0.10", "", "0.30"}, ""},
        {"0,10 0,10", {"", "", "0.30"},
         " Не вставлено, так как не является числом: строка 1, графа «Mt, м»: «0,10 0,10» (ячейка оставлена пустой)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mt);
        grid->clearData();
        grid->setText(0, 4, "Mt, м");
        for (int r = 1; r <= 3; ++r) {
            grid->setText(r, 1, QStringLiteral("с%1").arg(r));
            grid->setText(r, 4, "0.50");
        }
        select(1, 1, 1, 1);
        prompter.clear();
        prompter.answer(Answer::Yes);
        Параметры п;
        п.допустимо = [](int col, const QString& text) { return col != 4 || !text.contains(u' '); };
        п.объединения = {{0, 3, 2, 1}};
        PasteClipboard(*grid,
                       QStringLiteral("н1\t1.00\t2.00\t%1\tШтырь\r\nн2\t3.00\t4.00\t\tШтырь\r\nн3\t5.00\t6.00\t0.30\tШтырь")
                           .arg(QString::fromUtf8(c.mt)),
                       п);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(row(r), (QStringList{QStringLiteral("н%1").arg(r), QStringLiteral("%1.00").arg(2 * r - 1),
                                           QStringLiteral("%1.00").arg(2 * r), c.mts[r - 1], "Штырь"}))
                << "row " << r;
        EXPECT_EQ(status.currentStatus(), "Вставка выполнена." + QString::fromUtf8(c.refused) +
                                              " Ячейка, объединенная в нескольких строках, вставлена в первую из них, "
                                              "в остальных ее графа оставлена пустой: графа «Mt, м», строки 1–2.");
    }
}

// A block known by its size before it is read (a large table another program put on the
// clipboard): the questions come first, of that size, and the block is read only after «Да»;
// «Отмена» leaves it unread and the grid as it was; a reading that gives nothing (cancelled) writes
// nothing; a block read wider than told asks only what its width newly asks (the columns), not
// the size question again. The block read brings its own remark and merged cells for the status.
TEST_F(TablePaste, ABlockToldByItsSizeIsReadAfterTheQuestions) {
    struct Case {
        const char* name;
        РазмерБлока told;
        std::optional<QString> read;  // nothing: the reading gave nothing
        QList<Answer> answers;
        QStringList asked;
        bool readAsked;
        QStringList row1;
        QString status;
    };
    const QStringList empty{"", "", "", "", ""};
    const Case cases[] = {
        {"yes", {2, 2}, "a\tb\r\n\td", {Answer::Yes}, {кРазмер}, true, {"a", "b", "", "", ""},
         "Вставка выполнена. Ячейка, объединенная в нескольких строках, вставлена в первую из них, в остальных ее "
         "графа оставлена пустой: графа «», строки 1–2. Примечание."},
        {"cancel", {2, 2}, "a\tb\r\nc\td", {Answer::Cancel}, {кРазмер}, false, empty, "Вставка не выполнена."},
        {"nothing read", {2, 2}, std::nullopt, {Answer::Yes}, {кРазмер}, true, empty, ""},
        {"wider than told", {2, 2}, "a\tb\tc\td\r\n\tf\tg\th", {Answer::Yes, Answer::Yes}, {кРазмер, кСтолбцы},
         true, {"", "", "a", "b", "c"},
         "Вставка выполнена. Ячейка, объединенная в нескольких строках, вставлена в первую из них, в остальных ее "
         "графа оставлена пустой: графа «», строки 1–2. Примечание."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->clearData();
        grid->setRows(4);
        status.showStatus(QString());
        const int column = QString::fromLatin1(c.name) == u"wider than told" ? 3 : 1;
        select(1, column, 1, column);
        for (const Answer a : c.answers)
            prompter.answer(a);
        std::optional<QStringList> askedBeforeReading;
        Параметры п;
        п.ключТаблицы = QStringLiteral("СДПрочее");
        п.размер = c.told;
        п.дочитать = [&]() -> std::optional<БлокБуфера> {
            askedBeforeReading = prompter.texts();
            if (!c.read)
                return std::nullopt;
            // The first cell merged over both lines in the table copied.
            return БлокБуфера{*c.read, QStringLiteral(" Примечание."), {ОбъединениеСтрок{0, 0, 2, 1}}, {}};
        };
        PasteClipboard(*grid, QString(), п);
        EXPECT_EQ(prompter.texts(), c.asked);
        EXPECT_EQ(askedBeforeReading.has_value(), c.readAsked);
        if (askedBeforeReading) {
            EXPECT_EQ(*askedBeforeReading, QStringList{кРазмер});
        }
        EXPECT_EQ(row(1), c.row1);
        EXPECT_EQ(status.currentStatus(), c.status);
        EXPECT_TRUE(grid->redraw());
        prompter.clear();
    }
}

// A block pasted while an outer loading silences the grid's events (the window's paste raises one
// around it, ИдетЗагрузкаНаВремя): every cell written and the colours of a style column painted
// see the flag raised, and the paste leaves it raised until the outer guard ends.
TEST_F(TablePaste, InsideALoadingLeavesItsSilenceToIt) {
    grid->setText(0, 2, "Цвет точки");
    select(1, 1, 1, 1);
    prompter.answer(Answer::Yes);
    std::vector<bool> seen;
    grid->setChangeHandler([&](int, int) { seen.push_back(ИдетЗагрузка); });
    ASSERT_FALSE(ИдетЗагрузка);
    {
        const ИдетЗагрузкаНаВремя outer;
        paste("a\tкрасный\r\nb\tсиний");
        EXPECT_TRUE(ИдетЗагрузка) << "the paste ended the outer loading's silence";
    }
    EXPECT_FALSE(ИдетЗагрузка);
    EXPECT_EQ(row(1).mid(0, 2), (QStringList{"a", "красный"}));
    EXPECT_EQ(row(2).mid(0, 2), (QStringList{"b", "синий"}));
    EXPECT_NE(grid->backColor(1, 2), -1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "a cell was written with the grid's events heard";
}

// A block of 20,000 rows pasted into one cell where the caller lets the window's events run
// between slices: the paste pauses between slices of its writing and between the steps of its end,
// none of them long on the thread's own clock; at each pause the grid's redraw is off and nothing
// was reported of it; the rows are numbered before the one report of the whole grid, which then
// holds every cell of the block.
TEST_F(TablePaste, ALongBlockIsWrittenASliceAtATime) {
    constexpr int kRows = 20000;
    QString text;
    for (int r = 1; r <= kRows; ++r)
        text += QStringLiteral("н%1\t%2.45\t1234577.89\t0.10\tШтырь\r\n").arg(r).arg(465000 + r);
    select(1, 1, 1, 1);
    prompter.answer(Answer::Yes);
    int reports = 0;
    bool numberedWhenReported = false;
    grid->setChangeHandler([&](int, int) {
        ++reports;
        numberedWhenReported = grid->text(kRows, 0) == QString::number(kRows);
    });
    Параметры п;
    п.ключТаблицы = QStringLiteral("СДПрочее");
    п.перенумеровать = [this] {
        for (int r = 1; r < grid->rows(); ++r)
            grid->setText(r, 0, QString::number(r));
    };
    int pauses = 0, loudPauses = 0;
    qint64 longestNs = 0, last = threadProcessorNs();
    п.пауза = [&] {
        longestNs = std::max(longestNs, threadProcessorNs() - last);
        ++pauses;
        if (grid->redraw() || reports > 0)
            ++loudPauses;
        last = threadProcessorNs();
    };
    EXPECT_EQ(PasteClipboard(*grid, text, п), Итог::Готово);
    longestNs = std::max(longestNs, threadProcessorNs() - last);

    EXPECT_EQ(prompter.texts(), QStringList{кРазмер});
    EXPECT_GE(pauses, 3) << "the paste never let the window's events run";
    EXPECT_EQ(loudPauses, 0) << "the grid was shown or reported half-written";
    EXPECT_LT(longestNs / 1000000, EventLoopTurns::kAnsweringMs) << "a slice of the paste held the window";
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(numberedWhenReported) << "the grid was shown before its rows were numbered";
    ASSERT_EQ(grid->rows(), kRows + 1);
    int wrong = 0;
    for (int r = 1; r <= kRows; ++r) {
        const QStringList expected{QStringLiteral("н%1").arg(r), QStringLiteral("%1.45").arg(465000 + r),
                                   QStringLiteral("1234577.89"), QStringLiteral("0.10"), QStringLiteral("Штырь")};
        if (row(r) != expected && wrong++ < 3)
            ADD_FAILURE() << "row " << r << ": " << row(r).join(u'|').toStdString();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(status.currentStatus(), "Вставка выполнена.");
}
