/*
 * Checks the text rules behind the plan's side files and lists: file names by generation, the
 * grammar of list lines and default tables, the order of recent files, and the built-in column
 * items. The tests work on strings, lists and small grids in memory and compare the results with
 * literal values, so spaces, quotes and line ends count exactly. Two of them feed a result back
 * in: the updated list text must survive a second update unchanged, and appended tables must parse
 * to the cells they came from.
 */
#include <gtest/gtest.h>

#include "plan/DefaultTablesText.h"
#include "plan/ListFileText.h"
#include "plan/SideFileNames.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

// Generations share names in groups: 2 and 3 have the plain name, 4 has its own, and 5, 6 and 8
// use the "05" one. Only the "ini" names put an underscore before the number. The copy's name gets
// "_bak" before the extension.
TEST(SideFileNames, NamedByGenerationGroup) {
    struct Case {
        БоковойФайл kind;
        int generation;
        QString name;
        QString copy;
    };
    const Case cases[] = {
        {БоковойФайл::НастройкиТаблиц, 2, "ini.txt", "ini_bak.txt"},
        {БоковойФайл::НастройкиТаблиц, 3, "ini.txt", "ini_bak.txt"},
        {БоковойФайл::НастройкиТаблиц, 4, "ini_04.txt", "ini_04_bak.txt"},
        {БоковойФайл::НастройкиТаблиц, 5, "ini_05.txt", "ini_05_bak.txt"},
        {БоковойФайл::НастройкиТаблиц, 6, "ini_05.txt", "ini_05_bak.txt"},
        {БоковойФайл::НастройкиТаблиц, 8, "ini_05.txt", "ini_05_bak.txt"},
        {БоковойФайл::Списки, 2, "list.txt", "list_bak.txt"},
        {БоковойФайл::Списки, 4, "list04.txt", "list04_bak.txt"},
        {БоковойФайл::Списки, 6, "list05.txt", "list05_bak.txt"},
        {БоковойФайл::СпискиТаблиц, 3, "listt.txt", "listt_bak.txt"},
        {БоковойФайл::СпискиТаблиц, 4, "listt04.txt", "listt04_bak.txt"},
        {БоковойФайл::СпискиТаблиц, 8, "listt05.txt", "listt05_bak.txt"},
        {БоковойФайл::ТаблицыПоУмолчанию, 3, "tabl.txt", "tabl_bak.txt"},
        {БоковойФайл::ТаблицыПоУмолчанию, 4, "tabl04.txt", "tabl04_bak.txt"},
        {БоковойФайл::ТаблицыПоУмолчанию, 6, "tabl05.txt", "tabl05_bak.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " gen " + std::to_string(c.generation));
        EXPECT_EQ(ИмяБоковогоФайла(c.kind, c.generation), c.name);
        EXPECT_EQ(ИмяКопииБоковогоФайла(c.kind, c.generation), c.copy);
    }
}

// The marker must stand at the very start with its quotes: a leading space or a missing quote is
// refused, while the fields after it may be absent.
TEST(ListFileText, HeaderIsTheQuotedProductMarker) {
    EXPECT_TRUE(ТекстСписков::ЭтоЗаголовок(u"\"Тессера:МежевойПлан\",\"412\",\"7.7.4\""));
    EXPECT_TRUE(ТекстСписков::ЭтоЗаголовок(u"\"Тессера:МежевойПлан\""));
    EXPECT_FALSE(ТекстСписков::ЭтоЗаголовок(u""));
    EXPECT_FALSE(ТекстСписков::ЭтоЗаголовок(u"Тессера:МежевойПлан"));
    EXPECT_FALSE(ТекстСписков::ЭтоЗаголовок(u" \"Тессера:МежевойПлан\""));
}

TEST(ListFileText, LinesAreCutByPosition) {
    struct Case {
        QString line;
        // How many quoted keys come before the item; the line itself does not tell, since an item
        // may contain commas.
        int keys;
        // When false only the missing result is checked, and the two fields below are not used.
        bool ok;
        QStringList expectedKeys;
        QString item;
    };
    // The item runs from its opening quote to the last character of the line, which is dropped. So
    // "x, y, z" stays one item, and an item ending in three quotes keeps two of them, not halved.
    // One character is enough for an item, none is not; keys without commas between them or
    // without an opening quote are refused.
    const Case cases[] = {
        {"\"ТитульныйЛист\",\"КИДолжность\",\"Кадастровый инженер\"", 2, true,
         {"ТитульныйЛист", "КИДолжность"}, "Кадастровый инженер"},
        {"\"A\",\"B\",\"x, y, z\"", 2, true, {"A", "B"}, "x, y, z"},
        {"\"A\",\"B\",\"\"", 2, false, {}, ""},
        {"\"A\",\"B\",\"1\"", 2, true, {"A", "B"}, "1"},
        {"\"A\"\"B\"\"C\"", 2, false, {}, ""},
        {",\"B\",\"C\"", 2, false, {}, ""},
        {"x,\"B\",\"C\"", 2, false, {}, ""},
        {"\"S\",\"T\",\"C\",\"a<ENTER>b\"\"\"", 3, true, {"S", "T", "C"}, "a<ENTER>b\"\""},
        {"\"S\",\"T\",\"C\"", 3, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto cut = ТекстСписков::РазрезатьСтроку(c.line, c.keys);
        // Stops the test on a mismatch, so the cut is dereferenced below only when a result was
        // expected and given.
        ASSERT_EQ(cut.has_value(), c.ok);
        if (!cut)
            continue;
        EXPECT_EQ(cut->ключи, c.expectedKeys);
        EXPECT_EQ(cut->элемент, c.item);
    }
}

TEST(ListFileText, OldFieldListsLoseObsoleteLinesAndEmptyRuns) {
    // Of the five filled lines the "ОУСпособ" and "XMLККодПолучателя" ones go, as do the blank
    // runs at the start and in the middle. The header and both "КИДолжность" lines remain in their
    // order.
    const QString text = "\r\n\r\n\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                         "\"ОбразуемыеУчастки\",\"ОУСпособ\",\"раздел\"\r\n"
                         "\"ТитульныйЛист\",\"КИДолжность\",\"инженер\"\r\n\r\n\r\n"
                         "\"XML\",\"XMLККодПолучателя\",\"77\"\r\n"
                         "\"ТитульныйЛист\",\"КИДолжность\",\"геодезист\"\r\n";
    EXPECT_EQ(ТекстСписков::ОбновитьТекстСтарогоСписка(text, false),
              "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
              "\"ТитульныйЛист\",\"КИДолжность\",\"инженер\"\r\n"
              "\"ТитульныйЛист\",\"КИДолжность\",\"геодезист\"\r\n");
}

TEST(ListFileText, OldTableListsGetTheMissingBlocksOnce) {
    const QString header = "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n";
    // A line of this column is removed, not carried over beside the added blocks.
    const QString stale = "\"УточняемыеУчастки\",\"УУТочки\",\"УУЗакреплениеТочки\",\"Столб\"\r\n";
    const QString once = ТекстСписков::ОбновитьТекстСтарогоСписка(header + stale, true);
    EXPECT_FALSE(once.contains("УУЗакреплениеТочки"));
    EXPECT_TRUE(once.startsWith(header));
    EXPECT_TRUE(once.contains("\"ИзмеренияРасчеты\",\"ИРМетод\",\"ИРММетодОпредКоорд\",\"Геодезический метод\"\r\n"
                              "\"ИзмеренияРасчеты\",\"ИРМетод\",\"ИРММетодОпредКоорд\",\"Фотограмметрический метод\""));
    EXPECT_TRUE(once.endsWith("\"АктСогласования\",\"АктСоглас\",\"АктСогласС\",\"извещение опубликовано в "
                              "порядке, предусмотренном частью 8 статьи 39 Закона\"\r\n"));
    // One line end for the header, five for the first added block and three for the second; the
    // stale line leaves none behind.
    EXPECT_EQ(once.count("\r\n"), 1 + 5 + 3);
    // A second run finds both blocks and changes nothing.
    EXPECT_EQ(ТекстСписков::ОбновитьТекстСтарогоСписка(once, true), once);
    // A last line without its line end does not swallow the first added line.
    const QString noEnd = ТекстСписков::ОбновитьТекстСтарогоСписка(header.chopped(2), true);
    EXPECT_TRUE(noEnd.startsWith(header + "\"ИзмеренияРасчеты\""));
}

TEST(DefaultTablesText, BlocksRowsAndCells) {
    // A bar opens a block, two slashes open a cell and an asterisk parts the rows. The text also
    // holds blocks without rows, a row without cells and stray words after the last row.
    const QString text = "\r\n|ИДГеоОснова\r\n//a//b*//c//d\r\n|ПустойБлок|НетСтрок\r\n\r\n|ИРМетод\r\n//x*нет*//y//z//w\r\nлишнее";
    const auto blocks = ТекстТаблицПоУмолчанию::Разобрать(text);
    // "ПустойБлок" and "НетСтрок" have no rows and so give no block at all.
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].ключ, "ИДГеоОснова");
    ASSERT_EQ(blocks[0].строки.size(), 2);
    EXPECT_EQ(blocks[0].строки[0], (QStringList{"a", "b"}));
    EXPECT_EQ(blocks[0].строки[1], (QStringList{"c", "d"}));
    EXPECT_EQ(blocks[1].ключ, "ИРМетод");
    ASSERT_EQ(blocks[1].строки.size(), 3);
    EXPECT_EQ(blocks[1].строки[0], (QStringList{"x"}));
    // The "нет" between two asterisks has no slashes before it: its text is lost, but the row
    // stays as an empty one, so the rows after it keep their numbers.
    EXPECT_TRUE(blocks[1].строки[1].isEmpty());
    // The last cell ends at the line end, which keeps "лишнее" out of "w".
    EXPECT_EQ(blocks[1].строки[2], (QStringList{"y", "z", "w"}));

    // Without a bar there is no block, whether the text is empty, a bare line end or plain words.
    EXPECT_TRUE(ТекстТаблицПоУмолчанию::Разобрать("").isEmpty());
    EXPECT_TRUE(ТекстТаблицПоУмолчанию::Разобрать("\r\n").isEmpty());
    EXPECT_TRUE(ТекстТаблицПоУмолчанию::Разобрать("без блоков").isEmpty());
}

TEST(DefaultTablesText, TablesAreAppendedInTheFileGrammar) {
    // Row 0 holds the heading and column 0 the row number; neither may reach the text, so only the
    // four cells from (1, 1) to (2, 2) are written.
    TextGrid grid(3, 3);
    grid.setText(0, 1, "Заголовок");
    grid.setText(1, 0, "1");
    grid.setText(1, 1, "a");
    grid.setText(1, 2, "b");
    grid.setText(2, 1, "c");
    grid.setText(2, 2, "d");
    QString text;
    ТекстТаблицПоУмолчанию::ДобавитьТаблицу(text, "ИДГеоОснова", grid);
    // Asterisks stand between rows only, and no line end follows the last cell.
    EXPECT_EQ(text, "\r\n|ИДГеоОснова\r\n//a//b*//c//d");
    // The second block brings its own line end in front; without it the new key would run on
    // straight after "d".
    ТекстТаблицПоУмолчанию::ДобавитьТаблицу(text, "ИДСистемыКоординат", grid);
    const auto blocks = ТекстТаблицПоУмолчанию::Разобрать(text);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[1].ключ, "ИДСистемыКоординат");
    EXPECT_EQ(blocks[1].строки, (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
}

#include "planfile/RecentFiles.h"

// The result has ten places whatever the length given. From "a", "b", "a" the entry at index 2 is
// taken out and "a" is put in front, which leaves "a", "a", "b" and seven empty places.
TEST(RecentFiles, OpenedPlanComesFirst) {
    const QStringList full = {"п0", "п1", "п2", "п3", "п4", "п5", "п6", "п7", "п8", "п9"};
    // The third entry moves to the top; the first two move down; the rest keep their places.
    EXPECT_EQ(ПоследниеФайлы::СНовойЗаписью(full, "п2"),
              (QStringList{"п2", "п0", "п1", "п3", "п4", "п5", "п6", "п7", "п8", "п9"}));
    // A new plan pushes the tenth out.
    EXPECT_EQ(ПоследниеФайлы::СНовойЗаписью(full, "новый"),
              (QStringList{"новый", "п0", "п1", "п2", "п3", "п4", "п5", "п6", "п7", "п8"}));
    // Names differing in letter case are two entries.
    EXPECT_EQ(ПоследниеФайлы::СНовойЗаписью(full, "П2").mid(0, 4), (QStringList{"П2", "п0", "п1", "п2"}));
    // A short list is filled with empty entries; of two equal entries the last goes.
    EXPECT_EQ(ПоследниеФайлы::СНовойЗаписью({"a", "b", "a"}, "a"),
              (QStringList{"a", "a", "b", "", "", "", "", "", "", ""}));
    // The filler entries are left out of the menu and the others keep their order.
    EXPECT_EQ(ПоследниеФайлы::ПунктыМеню({"a", "", "b"}), (QStringList{"a", "b"}));
    EXPECT_EQ(ПоследниеФайлы::КлючЗаписи(7), "LastFiles7");
}

TEST(RecentFiles, FullPathForTheSystemList) {
    // A bare name goes under the program's folder and the plans folder, and the extension is added
    // in lower case.
    EXPECT_EQ(ПоследниеФайлы::ПолныйПуть("План 1", "/opt/tessera", "Планы", "VMR"), "/opt/tessera/Планы/План 1.vmr");
    // A name with a path keeps its own folder and gains only the extension.
    EXPECT_EQ(ПоследниеФайлы::ПолныйПуть("/home/и/Объект", "/opt/tessera", "Планы", "VMR"), "/home/и/Объект.vmr");
    // The extension is recognised in any letter case and left as it was typed.
    EXPECT_EQ(ПоследниеФайлы::ПолныйПуть("/home/и/Объект.VmR", "/opt/tessera", "Планы", "VMR"), "/home/и/Объект.VmR");
    // Nothing is added here, although the name ends in ".old".
    EXPECT_EQ(ПоследниеФайлы::ПолныйПуть("a.vmr.old", "/p", "Планы", "VMR"), "/p/Планы/a.vmr.old");
}

#include "plan/BuiltInColumnLists.h"

TEST(BuiltInColumnLists, TenRowsInOrder) {
    const auto& table = ВстроенныеСпискиТаблиц::Таблица();
    ASSERT_EQ(table.size(), 10);
    EXPECT_EQ(table[0].графа, "ИРММетодОпредКоорд");
    EXPECT_EQ(table[0].элементы.size(), 5);
    EXPECT_EQ(table[0].элементы.last(), "Метод спутниковых геодезических измерений (определений)");
    // These three rows carry lists of the same length with the same first and last items.
    for (int i : {1, 2, 8}) {
        EXPECT_EQ(table[i].элементы.size(), 16) << i;
        EXPECT_EQ(table[i].элементы.first(), "-") << i;
        EXPECT_EQ(table[i].элементы.last(), "Нет закрепления") << i;
    }
    EXPECT_EQ(table[3].элементы.size(), 4);
    EXPECT_EQ(table[4].элементы.size(), 2);
    // The formula is a single item: its commas do not split it, and marks such as <delta> stay as
    // plain text.
    EXPECT_EQ(table[6].элементы, (QStringList{"(<delta>Р =2*mp), mp=mt*<sqrt>P*<sqrt>(1+k<2>/2k), <delta>Р =±"}));
    EXPECT_EQ(table[9].таблица, "АктСоглас");
    EXPECT_EQ(table[9].элементы.size(), 3);
}

TEST(BuiltInColumnLists, RowValues) {
    TextGrid grid(4, 4);
    grid.setText(1, 1, " пп 12 ");
    grid.setText(1, 2, "");
    grid.setText(1, 3, "ГГС");
    grid.setText(2, 1, "  ");
    grid.setText(2, 3, " ");
    grid.setText(3, 1, "a");
    grid.setText(3, 2, "b");
    grid.setText(3, 3, "последняя");
    // Cells are trimmed and column 0 is left out. The empty middle cell keeps its place, hence two
    // spaces between the bars.
    EXPECT_EQ(ВстроенныеСпискиТаблиц::ЗначениеСтроки(grid, 1, false), "пп 12 |  | ГГС");
    // A row with nothing but blanks gives an empty string, not a string of bars.
    EXPECT_EQ(ВстроенныеСпискиТаблиц::ЗначениеСтроки(grid, 2, false), "");
    EXPECT_EQ(ВстроенныеСпискиТаблиц::ЗначениеСтроки(grid, 3, false), "a | b | последняя");
    // The flag leaves out the last column.
    EXPECT_EQ(ВстроенныеСпискиТаблиц::ЗначениеСтроки(grid, 3, true), "a | b");
}
