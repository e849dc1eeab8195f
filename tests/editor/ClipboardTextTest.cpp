#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "editor/ClipboardText.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "support/TableCopies.h"
#include "support/WriterTableCopy.h"

namespace {

TextGrid sample() {
    TextGrid g(4, 4);
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < 4; ++c)
            g.setText(r, c, QString::number(r) + QString::number(c));
    return g;  // row 3 empty
}

void select(TextGrid& g, int r1, int c1, int r2, int c2) {
    g.row = r1;
    g.col = c1;
    g.rowSel = r2;
    g.colSel = c2;
}

}  // namespace

TEST(BlockCopy, BackwardsSelectionGivesTheSameText) {
    const TextGrid g = sample();
    EXPECT_EQ(ТекстБлока(g, 1, 1, 2, 3), "11\t12\t13\r\n21\t22\t23");
    EXPECT_EQ(ТекстБлока(g, 2, 3, 1, 1), ТекстБлока(g, 1, 1, 2, 3));
    EXPECT_EQ(ТекстБлока(g, 1, 1, 1, 3), "11\t12\t13");  // one row: no line break
    EXPECT_EQ(ТекстБлока(g, 1, 2, 2, 2), "12\r\n22");    // one column: a cell a line
    EXPECT_EQ(ТекстБлока(g, 3, 1, 3, 3), "\t\t");        // an empty row of three cells
}

TEST(BlockCopy, TheQuestionAndItsNo) {
    ScriptedPrompter prompter;
    TextGrid g = sample();
    select(g, 2, 3, 1, 1);
    prompter.answer(Answer::Yes);
    EXPECT_EQ(CopyClipboard(g, std::nullopt), "11\t12\t13\r\n21\t22\t23");
    EXPECT_EQ(prompter.texts(), QStringList{"Скопировать все выделенные ячейки - нажмите \"Да\", скопировать только "
                                            "содержимое одной ячейки - нажмите \"Нет\"?"});
    // No: the current cell, where the selection started.
    prompter.answer(Answer::No);
    EXPECT_EQ(CopyClipboard(g, std::nullopt), "23");
    // One cell: the editor's selection, or the cell when the grid itself has the focus.
    select(g, 1, 2, 1, 2);
    EXPECT_EQ(CopyClipboard(g, QStringLiteral("2")), "2");
    EXPECT_EQ(CopyClipboard(g, std::nullopt), "12");
}

// A copy of a block while the grid's events are silenced by an outer loading (a plan being
// filled) leaves the silence to that loading: the flag stays raised until the outer guard ends,
// and is down after a copy made outside any.
TEST(BlockCopy, InsideALoadingLeavesItsSilenceToIt) {
    ScriptedPrompter prompter;
    TextGrid g = sample();
    select(g, 1, 1, 2, 2);
    ASSERT_FALSE(ИдетЗагрузка);
    {
        const ИдетЗагрузкаНаВремя outer;
        prompter.answer(Answer::Yes);
        EXPECT_EQ(CopyClipboard(g, std::nullopt), "11\t12\r\n21\t22");
        EXPECT_TRUE(ИдетЗагрузка) << "the copy ended the outer loading's silence";
        prompter.answer(Answer::No);
        EXPECT_EQ(CopyClipboard(g, std::nullopt), "11");
        EXPECT_TRUE(ИдетЗагрузка);
    }
    EXPECT_FALSE(ИдетЗагрузка);
    prompter.answer(Answer::Yes);
    EXPECT_EQ(CopyClipboard(g, std::nullopt), "11\t12\r\n21\t22");
    EXPECT_FALSE(ИдетЗагрузка);
}

TEST(CaretInsertion, ReplacesTheSelectionAndPutsTheCaretAfter) {
    RecordingStatusSink status;
    struct Case {
        const char* text;
        int start, length;
        const char* value;
        const char* result;
        int caret;
    };
    const Case cases[] = {
        {"abcdef", 1, 3, "XY", "aXYef", 3},   // characters 2 to 4 selected
        {"abc", 3, 0, "d", "abcd", 4},        // at the end
        {"", 0, 0, "new", "new", 3},          // an empty control
        {"abc", 9, 5, "z", "abcz", 4},        // a caret beyond the text
    };
    for (const Case& c : cases) {
        ТекстСКурсором control{c.text, c.start, c.length};
        ВставитьУКурсора(control, c.value);
        EXPECT_EQ(control.текст, c.result) << c.text;
        EXPECT_EQ(control.начало, c.caret) << c.text;
        EXPECT_EQ(control.длина, 0);
    }
    EXPECT_EQ(status.currentStatus(), "Вставка успешно выполнена.");
}

TEST(PasteText, EmptyNonTextAndRecordSeparators) {
    MemoryClipboard clip;
    EXPECT_FALSE(ТекстДляВставки(clip.text()));
    clip.setText("");
    EXPECT_FALSE(ТекстДляВставки(clip.text()));
    clip.setText(QStringLiteral("a") + QChar(30) + "b");
    EXPECT_EQ(ТекстДляВставки(clip.text()), QStringLiteral("ab"));
    clip.setNonText();
    EXPECT_FALSE(ТекстДляВставки(clip.text()));
    EXPECT_EQ(ВОднуСтроку("a\r\nb\nc"), "a b c");
}

// The table a clipboard gives: the HTML's table where the text is not that table tab for tab and
// line for line (a word processor's text, one cell a line; a browser's, its heading spans lost),
// each cell's paragraphs and line breaks one blank, the text around it and the tables after it
// left out and said; the text itself where it is the table (a spreadsheet's), or where the HTML
// holds none.
TEST(PasteText, TheClipboardsTableTakenOnce) {
    const QByteArray html = QByteArrayLiteral("<p>Каталог</p><table><tr><td><p>н1</p></td><td><p>465123,45</p></td></tr>"
                                        "<tr><td><p>н2</p></td><td><p>Металлический</p><p>штырь<br>в бетоне</p></td>"
                                        "</tr></table><table><tr><td>н7</td></tr></table>");
    const QString table = QStringLiteral("н1\t465123,45\r\nн2\tМеталлический штырь в бетоне");
    const QString around = QStringLiteral(" Текст перед таблицей не вставлен: «Каталог». Таблиц в буфере обмена: 2, "
                                          "вставлена первая, остальные не вставлены.");
    struct Case {
        const char* text;
        const char* html;  // nullptr: the one above
        bool fromHtml;
    };
    const Case cases[] = {
        {"Каталог\nн1\n465123,45\nн2\nМеталлический\nштырь\nв бетоне\n\nн7\n", nullptr, true},
        {"", nullptr, true},  // HTML alone
        // The table itself in a spreadsheet's quotes: the same table, kept.
        {"н1\t465123,45\r\nн2\t\"Металлический штырь\nв бетоне\"\r\n", nullptr, false},
        // A spreadsheet's text is its table: kept (blanks, a no-break space among them, and empty
        // cells at a row's end aside).
        {"н1\t465123,45\nн2\tМеталлический штырь\n",
         "<table><tr><td>н1</td><td>465123,45</td><td></td></tr><tr><td>н2</td><td>Металлический&nbsp;штырь</td>"
         "</tr></table>",
         false},
        {"н1\t465123,45", "<p>н1 465123,45</p>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const ТаблицаБуфера taken = ТаблицаБуфераДляВставки(text, c.html ? QByteArray(c.html) : html);
        EXPECT_EQ(taken.текст, c.fromHtml ? table : text);
        EXPECT_EQ(taken.примечание, c.fromHtml && !c.html ? around : QString());
    }
    // HTML alone in a field: its table, or its paragraphs one a line.
    EXPECT_EQ(ТекстHtmlБуфера(html), table);
    EXPECT_EQ(ТекстHtmlБуфера("<html><head><title>Заголовок</title></head><body><p>н1  465123,45</p><p></p>"
                              "<div>н2</div></body></html>"),
              "н1 465123,45\r\nн2");
}

// The cells of a word processor's table merged over rows, named by their place in the text the
// paste lays: the Mt of н1 and н2 one cell (its two paragraphs «0,10» one blank apart) at line 0,
// cell 3, over two lines; the title merged across the five columns of its row is none.
TEST(PasteText, TheCellsMergedOverRowsAreNamedByTheirPlaceInTheText) {
    const auto read = [](const char* name) {
        QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/editor/") + QString::fromLatin1(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    };
    const ТаблицаБуфера mt = ТаблицаБуфераДляВставки(QString::fromUtf8(read("writer-points-mt-merged-plain.txt")),
                                                       read("writer-points-mt-merged.html"));
    EXPECT_EQ(mt.текст.split(QStringLiteral("\r\n")).value(0).split(u'\t').value(3), "0,10 0,10");
    ASSERT_EQ(mt.объединения.size(), 1u);
    EXPECT_EQ(std::tuple(mt.объединения[0].строка, mt.объединения[0].ячейка, mt.объединения[0].строк,
                         mt.объединения[0].ячеек),
              std::tuple(0, 3, 2, 1));
    const ТаблицаБуфера titled = ТаблицаБуфераДляВставки(QString::fromUtf8(read("writer-points-merged-plain.txt")),
                                                           read("writer-points-merged.html"));
    ASSERT_EQ(titled.объединения.size(), 2u);
    EXPECT_EQ(std::tuple(titled.объединения[0].строка, titled.объединения[0].ячейка, titled.объединения[0].строк),
              std::tuple(1, 3, 3));
    EXPECT_EQ(std::tuple(titled.объединения[1].строка, titled.объединения[1].ячейка, titled.объединения[1].строк),
              std::tuple(1, 4, 2));
}

namespace {

// The cells of the widest line of a block.
int ширинаБлока(const QString& text) {
    int width = 0;
    for (const QStringList& line : ВставкаВТаблицу::ЯчейкиБуфера(text).строки)
        width = std::max(width, static_cast<int>(line.size()));
    return width;
}

}  // namespace

// The size of a copied table, told from its HTML's tags before the table is read, is the size of
// the block its reading gives: the rows the copy is of, by five columns, for tables copied in
// Writer (merged cells among them), Calc and a browser, and for Writer's copy of 2,000 points;
// a cell merged over rows at a row's end, a table inside a cell and the tables after the first
// do not change it; HTML without a table gives none.
TEST(PasteText, TheSizeOfACopiedTableIsToldBeforeItIsRead) {
    for (const КопияТаблицы& copy : копииТаблиц()) {
        SCOPED_TRACE(copy.файл);
        const QByteArray html = байтыКопии(QString::fromLatin1(copy.файл) + QStringLiteral(".html")).toUtf8();
        const std::optional<ВставкаВТаблицу::РазмерБлока> size = РазмерТаблицыHtml(html);
        ASSERT_TRUE(size);
        const QString text = байтыКопии(QString::fromLatin1(copy.файл) + QStringLiteral("-plain.txt"));
        EXPECT_EQ(std::pair(size->строк, size->граф),
                  std::pair(static_cast<int>(copy.строки.size()), ширинаБлока(ТаблицаБуфераДляВставки(text, html).текст)));
    }
    const КопияТаблицыWriter large = копияТаблицыWriter(2000);
    const std::optional<ВставкаВТаблицу::РазмерБлока> size = РазмерТаблицыHtml(large.html.toUtf8());
    ASSERT_TRUE(size);
    EXPECT_EQ(std::pair(size->строк, size->граф),
              std::pair(2000, ширинаБлока(ТаблицаБуфераДляВставки(large.текст, large.html.toUtf8()).текст)));

    struct Case {
        const char* html;
        int rows;
        int columns;
    };
    const Case cases[] = {
        // The last cell of the first row merged over three rows: the rows under it are as wide.
        {"<TABLE><TR><TD>a<TD ROWSPAN=\"3\">b</TR><TR><TD>c</TR><TR><TD>d</TR></TABLE>", 3, 2},
        // A cell merged over two columns and two rows, the next row's cell after it.
        {"<table><tr><td colspan='2' rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr></table>", 2, 3},
        // A table in a cell, and a second table after the first.
        {"<table><tr><td><table><tr><td>1</td><td>2</td><td>3</td></tr></table></td></tr><tr><td>x</td></tr>"
         "</table><table><tr><td>1</td><td>2</td><td>3</td><td>4</td></tr></table>",
         2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const std::optional<ВставкаВТаблицу::РазмерБлока> told = РазмерТаблицыHtml(c.html);
        ASSERT_TRUE(told);
        EXPECT_EQ(std::pair(told->строк, told->граф), std::pair(c.rows, c.columns));
        const ВставкаВТаблицу::ЯчейкиТекста cells =
            ВставкаВТаблицу::ЯчейкиБуфера(ТаблицаБуфераДляВставки(QString(), c.html).текст);
        EXPECT_EQ(cells.строки.size(), c.rows);
    }
    EXPECT_FALSE(РазмерТаблицыHtml("<p>н1 465123,45</p>"));
    EXPECT_FALSE(РазмерТаблицыHtml("<table></table>"));
}
