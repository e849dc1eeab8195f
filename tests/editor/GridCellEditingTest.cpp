/*
 * Checks how one cell of a TextGrid is edited: which editor opens on it, what is written back on
 * leaving, where keys lead next, and how document and list columns react. The fixture describes a
 * seven-column table with differing editor codes and a one-column attachments table, and enter()
 * places the cursor before asking for the editor. Row 0 holds captions and column 0 lies outside
 * the data, so grid column c belongs to description record c - 1. Other tests mostly build a small
 * grid of their own and pass it to free functions. ИдетЗагрузка is global and has to be cleared
 * again once set.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "editor/GridCellEditing.h"
#include "model/SectionTable.h"
#include "plan/DrawingStyles.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

using namespace ЯчейкиТаблицы;

namespace {

// Keeps the order of ЭлементыСтиля, so an index returned by ЗагрузитьСтиль can be used directly on
// this list.
QStringList texts(ВидСтиля kind) {
    QStringList items;
    for (const ЭлементСтиля& item : ЭлементыСтиля(kind))
        items << item.текст;
    return items;
}

class GridCellEditing : public testing::Test {
protected:
    void SetUp() override {
        table = f.addField(РазделЧертежУчастков, "ЧУТочки", "Таблица", {}, "5");
        f.addColumns("ЧУТочки", {{.key = "А", .caption = "Текст", .maxLength = "20"},
                                 {.key = "Б", .caption = "Скрытая", .width = "0"},
                                 {.key = "В", .caption = "Тип точки", .editor = "1"},
                                 {.key = "Г", .caption = "Документ", .editor = "20", .classifier = "dLink"},
                                 {.key = "Д", .caption = "Связанная", .classifier = "Г"},
                                 {.key = "Е", .caption = "Список", .editor = "10"},
                                 {.key = "Ж", .caption = "Код", .editor = "77"}});
        attachments = f.addField(РазделСодержание, "СДПриложения", "Таблица");
        f.addColumns("СДПриложения", {{.key = "СДПИмя", .caption = "Приложение"}});
        // One caption row plus two data rows, and the leading column plus the seven described
        // ones. Column 2 gets width 0 below to agree with the width "0" in its description.
        grid = TextGrid(3, 8);
        for (int c = 1; c < 8; ++c)
            grid.setColWidth(c, c == 2 ? 0 : 1000);
    }
    // Collapses the selection to a single cell first. The grid is passed on and may come back with
    // another current column, which the zero-width case below relies on. A negative n stands for
    // the fixture's main table.
    Вход enter(int row, int col, int n = -1) {
        grid.row = grid.rowSel = row;
        grid.col = grid.colSel = col;
        return ВойтиВЯчейку(grid, n < 0 ? table : n, f);
    }

    FixtureDescriptions f;
    TextGrid grid;
    int table = -1;
    int attachments = -1;
};

}  // namespace

TEST_F(GridCellEditing, CellsClampsToTheDataCells) {
    TextGrid g(5, 4);
    // With 5 x 4 cells the data area is rows 1..4 and columns 1..3, so 0, 0 is pulled up to 1, 1
    // and 999, 999 down to 4, 3. The selection end follows the cursor.
    Cells(g, 0, 0);
    EXPECT_EQ(std::make_pair(g.row, g.col), std::make_pair(1, 1));
    Cells(g, 999, 999);
    EXPECT_EQ(std::make_pair(g.row, g.col), std::make_pair(4, 3));
    EXPECT_EQ(std::make_pair(g.rowSel, g.colSel), std::make_pair(4, 3));
}

TEST_F(GridCellEditing, TheEditorByTheColumnsCode) {
    struct Case {
        int col;
        ЯчейкиТаблицы::Редактор editor;
        bool enabled;
        bool readOnly;
        int maxLength;
    };
    // Column 2 is absent because its width is 0; it is tried separately below. Code 20 opens a
    // text editor that is read-only, the linked column without a code is plain editable text, and
    // the code 77 ends in Прочий. A column without maxLength reports 0.
    const Case cases[] = {
        {1, ЯчейкиТаблицы::Редактор::Текст, true, false, 20},
        {3, ЯчейкиТаблицы::Редактор::СимволТочки, true, false, 0},
        {4, ЯчейкиТаблицы::Редактор::Текст, true, true, 0},
        {5, ЯчейкиТаблицы::Редактор::Текст, true, false, 0},
        {6, ЯчейкиТаблицы::Редактор::Список, true, false, 0},
        {7, ЯчейкиТаблицы::Редактор::Прочий, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        const Вход e = enter(1, c.col);
        ASSERT_TRUE(e.открыть);
        EXPECT_EQ(e.редактор, c.editor);
        EXPECT_EQ(e.доступен, c.enabled);
        EXPECT_EQ(e.толькоЧтение, c.readOnly);
        EXPECT_EQ(e.максДлина, c.maxLength);
        EXPECT_EQ(e.запись, c.col - 1);
    }
    // A zero-width column opens the one to its left.
    const Вход hidden = enter(2, 2);
    // The cursor itself has moved, not just the answer: entering column 2 leaves grid.col at 1,
    // which matches record 0.
    EXPECT_EQ(grid.col, 1);
    EXPECT_EQ(hidden.запись, 0);
    // The caption row, a loading plan and the attachments of generations 2 and 3 open nothing.
    EXPECT_FALSE(enter(0, 1).открыть);
    // This flag outlives the test. Left at true it would also refuse the cells entered further
    // down, and those of tests run later in the same process.
    ИдетЗагрузка = true;
    EXPECT_FALSE(enter(1, 1).открыть);
    ИдетЗагрузка = false;
    for (int v : {2, 3}) {
        f.setVersion(v);
        EXPECT_FALSE(enter(1, 1, attachments).открыть) << v;
    }
    // The same cell opens under version 8, so the refusals above come from the version and not
    // from the attachments table as such.
    f.setVersion(8);
    EXPECT_TRUE(enter(1, 1, attachments).открыть);
}

TEST_F(GridCellEditing, ThePointReferencesOfThePairedTable) {
    // The ending "Линии" is exchanged for "Точки" and the prefix stays. A name without that ending
    // has no paired table and gives an empty string.
    EXPECT_EQ(ПарнаяТаблицаТочек("ЧУЛинии"), "ЧУТочки");
    EXPECT_EQ(ПарнаяТаблицаТочек("СхемаКПТЛинии"), "СхемаКПТТочки");
    EXPECT_EQ(ПарнаяТаблицаТочек("ЧУТочки"), "");
    TextGrid points(6, 5);
    // Rows 3 and 4 drop out of the list because one coordinate is empty or "-". Row 2 has no point
    // name and is listed as "Строка 2", while row 5 has no parcel and keeps the bar in front of
    // its name. Five rows therefore give three items.
    const QStringList rows[] = {{"1", ":ЗУ1", "н5", "10", "20"}, {"2", ":ЗУ1", "", "11", "21"},
                                {"3", ":ЗУ1", "н6", "", "22"},   {"4", ":ЗУ1", "н7", "12", "-"},
                                {"5", "", "н8", "13", "23"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            points.setText(r + 1, c, rows[r][c]);
    const QStringList items = ЭлементыТочек(points);
    EXPECT_EQ(items, (QStringList{":ЗУ1 | н5", "Строка 2", "| н8"}));
    // Letter case and outer blanks are ignored when matching, so " :зу1 | Н5 " finds item 0. An
    // empty text matches nothing and gives -1.
    EXPECT_EQ(ЭлементТочки(items, " :зу1 | Н5 "), 0);
    EXPECT_EQ(ЭлементТочки(items, "строка 2"), 1);
    EXPECT_EQ(ЭлементТочки(items, ""), -1);
    EXPECT_TRUE(ЭлементыТочек(TextGrid(1, 5)).isEmpty()) << "an empty point table gives an empty list";

    // Leaving: the chosen item, the typed item, or an empty cell.
    TextGrid lines(2, 3);
    // A valid index wins over the typed text. With index -1 the typed text is stored if it is one
    // of the items; "н99" is not, so the cell is emptied rather than keeping its previous value.
    ЗаписатьТочку(lines, 1, 1, items, 1, "");
    EXPECT_EQ(lines.text(1, 1), "Строка 2");
    ЗаписатьТочку(lines, 1, 1, items, -1, ":ЗУ1 | н5");
    EXPECT_EQ(lines.text(1, 1), ":ЗУ1 | н5");
    ЗаписатьТочку(lines, 1, 1, items, -1, "н99");
    EXPECT_EQ(lines.text(1, 1), "");
}

TEST_F(GridCellEditing, StyleCombosShowTheCellsValue) {
    const QStringList symbols = texts(ВидСтиля::СимволТочки);
    const QStringList colours = texts(ВидСтиля::Цвет);
    const QStringList lines = texts(ВидСтиля::ТипЛинии);
    // A value with its own number selects the general entry ending in dots, while the returned
    // text keeps the full value for display. The first argument picks the style kind: 1 for
    // symbols, 2 for lines, 3 for colours.
    const ВыборСтиля radius = ЗагрузитьСтиль(1, symbols, "радиус 3");
    EXPECT_EQ(symbols[radius.элемент], "радиус...");
    EXPECT_EQ(radius.текст, "радиус 3");
    const ВыборСтиля palette = ЗагрузитьСтиль(3, colours, "255");
    EXPECT_EQ(colours[palette.элемент], "палитра...");
    EXPECT_EQ(palette.текст, "255");
    const ВыборСтиля width = ЗагрузитьСтиль(2, lines, "0,5");
    EXPECT_EQ(lines[width.элемент], "другая...");
    // Named colours match in either letter case. A text that is neither a name nor a number falls
    // back to item 0, so the combo still has a valid selection.
    EXPECT_EQ(ЗагрузитьСтиль(3, colours, colours[1].toUpper()).элемент, 1);
    EXPECT_EQ(ЗагрузитьСтиль(3, colours, "что-то").элемент, 0);
}

TEST_F(GridCellEditing, LeavingAStyleCellPaintsIt) {
    TextGrid g(2, 3);
    // The colour is written as text and also painted: "255" becomes the background 255 with white
    // text on it.
    ЗаписатьСтиль(g, 1, 1, 3, "255");
    EXPECT_EQ(g.text(1, 1), "255");
    EXPECT_EQ(g.cell(1, 1).backColor, 255);
    EXPECT_EQ(g.cell(1, 1).foreColor, 0xFFFFFF);
    ЗаписатьСтиль(g, 1, 1, 3, "черный");
    EXPECT_EQ(g.cell(1, 1).backColor, 1) << "black is stored as 1, never 0";
    EXPECT_EQ(g.cell(1, 1).foreColor, 0xFFFFFF);
    const QList<ЭлементСтиля>& symbols = ЭлементыСтиля(ВидСтиля::СимволТочки);
    // Which symbols carry a picture is left to the style list, so the loop takes the first one
    // that has a picture and stops there.
    for (const ЭлементСтиля& item : symbols)
        if (item.картинка > 0) {
            ЗаписатьСтиль(g, 1, 2, 1, item.текст);
            EXPECT_EQ(g.cell(1, 2).picture, item.картинка);
            break;
        }
}

TEST_F(GridCellEditing, CleaningKeepsTheBlanksOfFileNames) {
    TextGrid g(2, 4);
    g.setText(0, 1, "Обозначение");
    g.setText(0, 2, "Имя файла приложения");
    g.setText(0, 3, "Путь к файлу");
    // All three cells start with the same padded text, so different results can come only from the
    // captions in row 0. Blanks may belong to a file name or path, which is why columns 2 and 3
    // stay as they are.
    for (int c = 1; c <= 3; ++c) {
        g.setColWidth(c, 1000);
        g.setText(1, c, "  a b  ");
    }
    g.setPicture(1, 1, 4);
    for (int c = 1; c <= 3; ++c)
        ОчиститьЯчейку(g, 1, c);
    EXPECT_EQ(g.text(1, 1), "a b");
    EXPECT_EQ(g.text(1, 2), "  a b  ");
    EXPECT_EQ(g.text(1, 3), "  a b  ");
    // Dashes separated by blanks shrink to a single "-".
    g.setText(1, 1, " - -  ");
    ОчиститьЯчейку(g, 1, 1);
    EXPECT_EQ(g.text(1, 1), "-");
    // A cell holding only blanks counts as empty after cleaning and loses the picture set above;
    // -1 means no picture.
    g.setText(1, 1, "   ");
    ОчиститьЯчейку(g, 1, 1);
    EXPECT_EQ(g.cell(1, 1).picture, -1);
}

TEST_F(GridCellEditing, WriteThroughKeepsTheColumnsLimit) {
    // 21 letters are cut to 20, the limit given to the first column of the fixture. A limit of 0
    // means unlimited, so nothing is cut in the second call.
    EXPECT_EQ(СОграничением(QString(21, u'я'), 20), QString(20, u'я'));
    EXPECT_EQ(СОграничением(QString(21, u'я'), 0).size(), 21);
}

TEST_F(GridCellEditing, KeysOfTheEditors) {
    TextGrid g(3, 4);  // two data rows, three data columns
    for (int c = 1; c < 4; ++c)
        g.setColWidth(c, 1000);
    // Several key calls follow one at(), so they count on the key function returning a target
    // without moving the cursor.
    const auto at = [&](int r, int c) {
        g.row = g.rowSel = r;
        g.col = g.colSel = c;
    };
    at(2, 3);
    // The third argument is false for the list combo. The fourth lets Right leave the cell and the
    // fifth lets Left leave it; Enter moves on whatever they say.
    Переход p = КлавишаРедактора(g, Клавиша::Enter, true, true, false);
    EXPECT_TRUE(p.действует);
    EXPECT_TRUE(p.добавитьСтроку) << "Enter in the last cell appends";
    EXPECT_FALSE(КлавишаРедактора(g, Клавиша::Down, true, true, false).действует) << "Down in the last row";
    EXPECT_FALSE(КлавишаРедактора(g, Клавиша::Right, true, true, false).действует);
    at(1, 3);
    p = КлавишаРедактора(g, Клавиша::Enter, false, false, false);
    // Enter in the last column wraps to column 1 of the next row, here from 1, 3 to 2, 1, in the
    // combo as well.
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(2, 1));
    at(1, 2);
    EXPECT_FALSE(КлавишаРедактора(g, Клавиша::Right, true, false, false).действует) << "caret inside the text";
    p = КлавишаРедактора(g, Клавиша::Right, true, true, false);
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(1, 3));
    EXPECT_FALSE(КлавишаРедактора(g, Клавиша::Right, false, true, false).действует) << "the list combo";
    EXPECT_FALSE(КлавишаРедактора(g, Клавиша::Up, true, true, true).действует);
    at(2, 1);
    p = КлавишаРедактора(g, Клавиша::Left, true, false, true);
    // Left wraps backwards, from column 1 of row 2 to the last column of row 1.
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(1, 3));
    EXPECT_FALSE(КлавишаРедактора(g, Клавиша::Left, true, false, false).действует) << "a selection";

    // A narrow last column is no working column for Enter, but Tab in a combo goes there.
    g.setColWidth(3, 10);
    at(1, 2);
    p = КлавишаРедактора(g, Клавиша::Enter, true, true, false);
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(2, 1));
    p = СледующаяЯчейка(g);
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(1, 3));
    at(2, 3);
    p = СледующаяЯчейка(g);
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(2, 1)) << "the last row: column 1 of that row";

    // Enter in the grid itself.
    at(2, 3);
    EXPECT_TRUE(EnterВТаблице(g).добавитьСтроку);
    at(1, 3);
    p = EnterВТаблице(g);
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(2, 1));
    at(1, 1);
    p = EnterВТаблице(g);
    EXPECT_EQ(std::make_pair(p.строка, p.столбец), std::make_pair(1, 2));
}

TEST_F(GridCellEditing, DocumentColumns) {
    // The result holds zero-based records: 3 is the column with editor code 20, and 4 is the one
    // whose classifier names that column's key "Г". In the grid they are columns 4 and 5, so
    // column 3 must survive the clearing below.
    const QSet<int> records = СтолбцыДокумента(f, "ЧУТочки");
    EXPECT_EQ(records, (QSet<int>{3, 4}));
    EXPECT_TRUE(СтолбцыДокумента(f, "СДПриложения").isEmpty());
    TextGrid g(2, 8);
    for (int c = 1; c < 8; ++c)
        g.setText(1, c, "x");
    ОчиститьСтолбцыДокумента(g, 1, 0, records);
    EXPECT_EQ(g.text(1, 4), "");
    EXPECT_EQ(g.text(1, 5), "");
    EXPECT_EQ(g.text(1, 3), "x");
    EXPECT_EQ(ДействиеКлавишиДокумента(Qt::Key_Delete, Qt::NoModifier), КлавишаДокумента::Очистить);
    EXPECT_EQ(ДействиеКлавишиДокумента(Qt::Key_Backspace, Qt::NoModifier), КлавишаДокумента::Очистить);
    // Keys that type nothing, and combinations with Ctrl such as Ctrl+C, must neither clear the
    // cell nor open the editor. An ordinary letter does open it.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_F1), int(Qt::Key_F12), int(Qt::Key_CapsLock)})
        EXPECT_EQ(ДействиеКлавишиДокумента(key, Qt::NoModifier), КлавишаДокумента::Нет) << key;
    EXPECT_EQ(ДействиеКлавишиДокумента(Qt::Key_C, Qt::ControlModifier), КлавишаДокумента::Нет);
    EXPECT_EQ(ДействиеКлавишиДокумента(Qt::Key_A, Qt::NoModifier), КлавишаДокумента::Редактировать);
}

TEST_F(GridCellEditing, TheRulesOfAListChoice) {
    // Stands in for the classifier lookup. A code is returned only when text and classifier belong
    // together, so the file and folder rules are reached through the codes "1" and "2".
    const auto codeOf = [](const QString& text, const QString& classifier) -> QString {
        if (classifier == "dVibrat" && text == "Выбрать файл…")
            return "1";
        if (classifier == "dFXMLVibrat" && text == "Выбрать папку…")
            return "2";
        return {};
    };
    EXPECT_EQ(ПравилоВыбора(5, "Выбрать файл…", "dVibrat", 1, 2, codeOf), ПравилоСписка::Файлы);
    EXPECT_EQ(ПравилоВыбора(5, "другое", "dVibrat", 1, 2, codeOf), ПравилоСписка::Выбор);
    EXPECT_EQ(ПравилоВыбора(5, "Выбрать папку…", "dFXMLVibrat", 1, 2, codeOf), ПравилоСписка::ФайлИлиПапка);
    EXPECT_EQ(ПравилоВыбора(2, "МСК-50 | 1", "dSK", 1, 2, codeOf), ПравилоСписка::ЦелаяСтрока);
    EXPECT_EQ(ПравилоВыбора(5, "Найти...", "dSK", 1, 2, codeOf), ПравилоСписка::Поиск);
    // "Найти..." starts a search only in a column that has a classifier; without one it is a
    // choice like the others.
    EXPECT_EQ(ПравилоВыбора(5, "Найти...", "", 1, 2, codeOf), ПравилоСписка::Выбор);

    TextGrid g(2, 6);
    for (int c = 1; c < 6; ++c)
        g.setText(1, c, "было");
    // The parts between the bars are trimmed and go to columns 1, 2 and 3. With three parts,
    // column 4 keeps its old text. A text without a bar returns false.
    EXPECT_TRUE(ЗаполнитьСтроку(g, 1, " a | b |c ", true));
    EXPECT_EQ(g.text(1, 1), "a");
    EXPECT_EQ(g.text(1, 3), "c");
    EXPECT_EQ(g.text(1, 4), "было");
    EXPECT_FALSE(ЗаполнитьСтроку(g, 1, "без черты", false));
}
