/*
 * Runs the saving and reading of pick lists, for plan fields and for table columns, against real
 * files in the program folder. A typical test fills the plan or the shared list store, saves,
 * compares the written lines, then clears the store and reads the file back. The store and the
 * folder outlive a single test, so the fixture empties both before each one. The XML generation
 * set in the environment goes with the file used: list.txt for generation 2, and list05.txt and
 * listt05.txt for the default one.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "FakePlanEnvironment.h"
#include "app/Globals.h"
#include "plan/BuiltInColumnLists.h"
#include "plan/FieldLists.h"
#include "plan/TableLists.h"
#include "plan/ValueLists.h"
#include "platform/CodePage.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

// A complete first line of a list file. The reading tests use it as it stands, while the writing
// test replaces its last item with the version of the running program.
const QString header = "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"";

class ListFiles : public ::testing::Test {
protected:
    // Files left by an earlier test would change the outcome: a leftover listt05.txt, for example,
    // would keep the built-in items from being added. The backups go too, so that a backup found
    // later was made by the test itself.
    void SetUp() override {
        for (const char* name : {"list.txt", "list_bak.txt", "list05.txt", "list05_bak.txt", "listt.txt",
                                 "listt05.txt", "listt05_bak.txt", "list04.txt"})
            QFile::remove(ПапкаПрограммы() + "/" + QString::fromUtf8(name));
        спискиЗначений().очистить();
    }
    static QString file(const QString& name) { return ПапкаПрограммы() + "/" + name; }
    // A file that can't be read gives an empty list, so a missing file shows up as a failed
    // comparison instead of an access to an empty optional.
    static QStringList lines(const QString& name) { return TextFile::readLines(file(name)).value_or(QStringList()); }
    int element(const QString& key, int instance = 1) { return m_env.элемент(key, instance); }
    // The list editor of a column of a table.
    int editor(const QString& table, const QString& column) {
        // Column numbers count from 1 and the table's start is the index of its first column,
        // hence the - 1: with a start of 40, column 3 has index 42. The start is dereferenced
        // unchecked, so the table must be described.
        return *m_env.описания().НомерНачальныйТаблицы(table) + m_env.описания().НомерГрафы(table, column) - 1;
    }

    ScriptedPrompter m_prompter;
    // Not passed to the functions under test, yet their messages arrive here; the tests read them
    // back through currentStatus().
    RecordingStatusSink m_status;
    FakePlanEnvironment m_env;
};

}  // namespace

TEST_F(ListFiles, FieldListsAreWrittenWithTheValuesLearnedFromThePlan) {
    m_env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 1);
    PlanDocument& plan = m_env.план();
    // Of these four items two survive the saving: the first is trimmed, the empty one and the "-"
    // are dropped, and the last has its line break written as <ENTER> and its quotes doubled.
    спискиЗначений().поле(element("КРЦель")) = {" Уточнение ", "", "-", "Раздел\r\n\"участка\""};
    // This field has both a list and a value in the plan, and neither may appear in the file.
    спискиЗначений().поле(element("ОУСпособТ")) = {"из классификатора"};
    plan.setValue(element("КРЦель"), "Образование");
    plan.setValue(element("ОУСпособТ"), "не пишется");
    // An existing file is needed to see the backup: saving moves its content to list05_bak.txt
    // before the new lines take its place.
    ASSERT_TRUE(TextFile::writeAll(file("list05.txt"), "прежний"));
    ASSERT_TRUE(СохранитьСписки(m_env));
    // The header is cut at its last comma and given the current program version. After it come the
    // stored items in their order, then the value learned from the plan.
    EXPECT_EQ(lines("list05.txt"), (QStringList{header.left(header.lastIndexOf(',')) + ",\"" + ТекстВерсииПрограммы() + "\"",
                                                "\"ТитульныйЛист\",\"КРЦель\",\"Уточнение\"",
                                                "\"ТитульныйЛист\",\"КРЦель\",\"Раздел<ENTER>\"\"участка\"\"\"",
                                                "\"ТитульныйЛист\",\"КРЦель\",\"Образование\""}));
    EXPECT_EQ(lines("list05_bak.txt"), QStringList{"прежний"});
    // Writing again with no change gives the same file.
    const QByteArray first = *TextFile::readBytes(file("list05.txt"));
    ASSERT_TRUE(СохранитьСписки(m_env));
    EXPECT_EQ(*TextFile::readBytes(file("list05.txt")), first);

    // Reading appends the items to every instance's list, decoded and not trimmed.
    спискиЗначений().очистить();
    // With false as the second argument the section number plays no part and the lists of all
    // sections are read.
    ОткрытьСписки(m_env, false, 0);
    EXPECT_EQ(спискиЗначений().элементыПоля(element("КРЦель")),
              (QStringList{"Уточнение", "Раздел\r\n\"участка\"", "Образование"}));
}

// Values are compared after trimming and across all instances of the section. Instance 1 brings
// "Объединение", 2 brings "Новое", 3 repeats it with spaces and 4 repeats the stored "Раздел", so
// four typed values add two items to the one already there.
TEST_F(ListFiles, AValueTypedInSeveralInstancesIsLearnedOnce) {
    PlanDocument& plan = m_env.план();
    for (int j = 1; j <= 4; ++j)
        m_env.добавитьЭкземпляр(РазделОбразуемыеУчастки, j);
    спискиЗначений().поле(element("ОУВидРабот", 1)) = {"Раздел"};
    plan.setValue(element("ОУВидРабот", 1), "Объединение");
    plan.setValue(element("ОУВидРабот", 2), "Новое");
    plan.setValue(element("ОУВидРабот", 3), " Новое ");
    plan.setValue(element("ОУВидРабот", 4), "Раздел");
    // A lone "-" counts as no value, so this field gets no line at all.
    plan.setValue(element("КРЦель"), "-");
    ASSERT_TRUE(СохранитьСписки(m_env));
    EXPECT_EQ(lines("list05.txt").mid(1), (QStringList{"\"ОбразуемыеУчастки\",\"ОУВидРабот\",\"Раздел\"",
                                                       "\"ОбразуемыеУчастки\",\"ОУВидРабот\",\"Объединение\"",
                                                       "\"ОбразуемыеУчастки\",\"ОУВидРабот\",\"Новое\""}));
    // Reading gives every instance the items.
    спискиЗначений().очистить();
    ОткрытьСписки(m_env, false, 0);
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(спискиЗначений().элементыПоля(element("ОУВидРабот", j)).size(), 3) << j;
    // Only one section: the highest instance alone.
    спискиЗначений().очистить();
    // With true the reading is limited to the given section and fills the list of its highest
    // instance, 4 here. The lists of the lower instances stay empty.
    ОткрытьСписки(m_env, true, РазделОбразуемыеУчастки);
    EXPECT_EQ(спискиЗначений().элементыПоля(element("ОУВидРабот", 4)).size(), 3);
    EXPECT_TRUE(спискиЗначений().элементыПоля(element("ОУВидРабот", 1)).isEmpty());
}

TEST_F(ListFiles, FieldListsReadOnlyAfterTheirHeader) {
    // The header has to be the very first line. One empty line before it is enough for the whole
    // file to be refused with a message and no item taken.
    ASSERT_TRUE(TextFile::writeLines(file("list05.txt"), {"", header, "\"ТитульныйЛист\",\"КРЦель\",\"x\""}));
    ОткрытьСписки(m_env, false, 0);
    EXPECT_EQ(m_status.currentStatus(), "Некорректная структура файла списков.");
    EXPECT_TRUE(спискиЗначений().элементыПоля(element("КРЦель")).isEmpty());

    // Cleared so that the later check for an empty status proves that the second reading reported
    // nothing.
    m_status.showStatus("");
    // Two of these lines count: "a, b", whose comma lies inside the quotes, and " c ", which keeps
    // its spaces. The empty item, the unknown field, the field that has no list, the unknown
    // section and the line that is no quoted list are skipped without a message.
    ASSERT_TRUE(TextFile::writeLines(file("list05.txt"),
                                     {header, "\"ТитульныйЛист\",\"КРЦель\",\"a, b\"", "\"ТитульныйЛист\",\"КРЦель\",\"\"",
                                      "\"ТитульныйЛист\",\"НетТакого\",\"x\"", "\"ТитульныйЛист\",\"КИФИО\",\"не список\"",
                                      "\"НетРаздела\",\"КРЦель\",\"x\"", "плохая строка", "\"ТитульныйЛист\",\"КРЦель\",\" c \""}));
    ОткрытьСписки(m_env, false, 0);
    EXPECT_EQ(спискиЗначений().элементыПоля(element("КРЦель")), (QStringList{"a, b", " c "}));
    EXPECT_EQ(m_status.currentStatus(), "");
    EXPECT_TRUE(спискиЗначений().элементыПоля(element("КИФИО")).isEmpty());

    // Only one section: the highest instance of it, and nothing for a section of -1.
    спискиЗначений().очистить();
    ОткрытьСписки(m_env, true, -1);
    EXPECT_TRUE(спискиЗначений().элементыПоля(element("КРЦель")).isEmpty());
    ОткрытьСписки(m_env, true, РазделТитульныйЛист);
    EXPECT_EQ(спискиЗначений().элементыПоля(element("КРЦель")).size(), 2);
}

// For generation 2 the file is first rewritten on disk without the line of the field ОУСпособ and
// without empty lines, and then read. The five lines written here become two, and the remaining
// item reaches the list.
TEST_F(ListFiles, TheOldGenerationsFilesAreUpgradedBeforeReading) {
    m_env.СменитьВерсиюXML(2);
    ASSERT_TRUE(TextFile::writeLines(file("list.txt"), {header, "\"ОбразуемыеУчастки\",\"ОУСпособ\",\"старое\"", "", "",
                                                        "\"ТитульныйЛист\",\"КРЦель\",\"новое\""}));
    ОткрытьСписки(m_env, false, 0);
    EXPECT_EQ(lines("list.txt"), (QStringList{header, "\"ТитульныйЛист\",\"КРЦель\",\"новое\""}));
    EXPECT_EQ(спискиЗначений().элементыПоля(element("КРЦель")), QStringList{"новое"});

    // Generation 4 and later are left alone.
    m_env.СменитьВерсиюXML(4);
    ASSERT_TRUE(TextFile::writeLines(file("list04.txt"), {header, "\"ОбразуемыеУчастки\",\"ОУСпособ\",\"x\""}));
    // Called directly on a named file. The same ОУСпособ line that was removed above stays here,
    // so header and item still make two lines.
    заполнитьList(m_env, file("list04.txt"), false);
    EXPECT_EQ(lines("list04.txt").size(), 2);
}

TEST_F(ListFiles, TableListsWithoutAFileGetTheBuiltInItems) {
    m_env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 1);
    // No listt05.txt exists at this point, and that is what brings in the built-in items. The
    // reading itself creates no file either, as the last check shows.
    ОткрытьСпискиТаблиц(m_env);
    const QStringList fixings = спискиЗначений().элементыГрафы(editor("ОУТочкиЗемУч", "ОУТЗакреплениеТочки"));
    ASSERT_EQ(fixings.size(), 16);
    EXPECT_EQ(fixings.first(), "-");
    // Columns without the list editor have none; the geodetic basis has an empty list.
    EXPECT_FALSE(спискиЗначений().естьГрафа(editor("ОУТочкиЗемУч", "ОУТX")));
    // A column can have a list that is empty, which differs from having none, so естьГрафа has to
    // be asked as well as the items.
    EXPECT_TRUE(спискиЗначений().естьГрафа(editor("ИДГеоОснова", "ИДГОНазвание")));
    EXPECT_TRUE(спискиЗначений().элементыГрафы(editor("ИДГеоОснова", "ИДГОНазвание")).isEmpty());
    EXPECT_FALSE(QFile::exists(file("listt05.txt")));
}

TEST_F(ListFiles, TableListsLearnValuesAndWholeRows) {
    PlanDocument& plan = m_env.план();
    ОткрытьСпискиТаблиц(m_env);
    TextGrid* basis = plan.grid(element("ИДГеоОснова"));
    basis->setRows(5);
    // Rows 1 and 3 give the same item once trimmed, row 2 has a blank first cell and is skipped,
    // and row 4 is new. Column 3 is filled to show that it doesn't enter the item, which joins the
    // first two cells with " | ".
    basis->setText(1, 1, " пп 12 ");
    basis->setText(1, 3, "центр");
    basis->setText(2, 1, " ");
    basis->setText(3, 1, "пп 12");
    basis->setText(3, 3, "центр");
    basis->setText(4, 1, "пп 13");
    basis->setText(4, 2, "ГГС");
    basis->setText(4, 3, "последняя");
    TextGrid* systems = plan.grid(element("ИДСистемыКоординат"));
    systems->setText(1, 1, "МСК-50");
    systems->setText(1, 2, "1");
    ASSERT_TRUE(СохранитьСпискиТаблиц(m_env));
    const QStringList written = lines("listt05.txt");
    // The geodetic basis keeps whole rows; the built-in fixings follow (there was no file).
    EXPECT_EQ(written.mid(1, 3), (QStringList{"\"ИсходныеДанные\",\"ИДСистемыКоординат\",\"ИДСКНазвание\",\"МСК-50 | 1\"",
                                           "\"ИсходныеДанные\",\"ИДГеоОснова\",\"ИДГОНазвание\",\"пп 12 | \"",
                                           "\"ИсходныеДанные\",\"ИДГеоОснова\",\"ИДГОНазвание\",\"пп 13 | ГГС\""}));
    // The lists learned them too: writing again gives the same lines.
    ASSERT_TRUE(СохранитьСпискиТаблиц(m_env));
    EXPECT_EQ(lines("listt05.txt"), written);

    // One header line, three learned rows and the sixteen built-in fixings, 20 lines in all.
    EXPECT_EQ(written.size(), 1 + 3 + 16);
    // Reading back: the items, without duplicates.
    спискиЗначений().очистить();
    ASSERT_TRUE(TextFile::writeLines(file("listt05.txt"),
                                     written.mid(0, 4) + QStringList{"\"ИсходныеДанные\",\"ИДГеоОснова\",\"ИДГОНазвание\",\" пп 13 | ГГС \"",
                                                           "\"ИсходныеДанные\",\"ИДГеоОснова\",\"НетГрафы\",\"x\"",
                                                           "\"ИсходныеДанные\",\"НетТаблицы\",\"ИДГОНазвание\",\"x\""}));
    ОткрытьСпискиТаблиц(m_env);
    EXPECT_EQ(спискиЗначений().элементыГрафы(editor("ИДГеоОснова", "ИДГОНазвание")),
              (QStringList{"пп 12 |", "пп 13 | ГГС"}));
    // With a file, the built-in items are not added.
    EXPECT_TRUE(спискиЗначений().элементыГрафы(editor("ОУТочкиЗемУч", "ОУТЗакреплениеТочки")).isEmpty());
}
