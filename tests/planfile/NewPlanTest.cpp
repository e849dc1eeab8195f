/*
 * Tests how a new plan gets its first contents from what earlier plans left behind. Field values
 * travel through the "Settings" group of the settings store: СохранитьЛист writes a range of a
 * sheet's fields there and ЗагрузитьЛист reads one back. Table rows travel as text in tabl05.txt,
 * which СохранитьЗапомненное writes. СоздатьФайл draws on both and picks a free plan name, while
 * ТаблицыПоУмолчаниюРаздела fills the tables of a section added later. The plan's changed flag
 * matters to the order of steps, since СоздатьФайл asks about saving a changed plan first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlanFileFixture.h"
#include "app/Globals.h"
#include "plan/PlanFileState.h"
#include "plan/SettingsSheets.h"
#include "planfile/GenerationChange.h"
#include "planfile/NewPlan.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

class NewPlan : public PlanFileFixture {
protected:
    // Free plan names depend on the files in the plans folder and default rows on tabl05.txt, so
    // both are cleared for each test to see just what it puts there itself.
    void SetUp() override {
        QDir(plans()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(plans()));
        QFile::remove(tablesFile());
        QFile::remove(ПапкаПрограммы() + "/tabl05_bak.txt");
    }
    static QString tablesFile() { return ПапкаПрограммы() + "/tabl05.txt"; }
    // ASSERT_TRUE needs a function returning void, and its failure leaves touch alone: the calling
    // test goes on.
    static void touch(const QString& path) { ASSERT_TRUE(TextFile::writeAll(path, "x")); }
    // The tables СохранитьЛист collects.
    QString m_tables;
};

}  // namespace

TEST_F(NewPlan, RangesGoToTheStoreAndComeBack) {
    PlanDocument& plan = m_env.план();
    plan.setValue(m_env.элемент("ТЛСведИн"), "сведения");
    plan.setValue(m_env.элемент("КИФИО"), "Кузнецова\r\nАнна");
    plan.setValue(m_env.элемент("КИСРО"), "");
    plan.setValue(m_env.элемент("МППутьПлана"), "/никогда");
    plan.setChecked(m_env.элемент("МППечататьПрочерки"), true);
    plan.setChecked(m_env.элемент("МПШиринаГраф"), false);
    // The range takes in both end keys and the fields between them: КИФИО is stored though the
    // call doesn't name it.
    СохранитьЛист(m_env, "ТитульныйЛист", "ТЛСведИн", "КИСРО", m_tables);
    СохранитьЛист(m_env, "Содержание", "МППечататьПрочерки", "-1", m_tables);
    EXPECT_EQ(SettingsStore::value("Settings", "ТЛСведИн"), "сведения");
    EXPECT_EQ(SettingsStore::value("Settings", "КИФИО"), "Кузнецова\r\nАнна");
    // An emptied field is still stored, as a key with an empty value; the loading below meets that
    // value again.
    EXPECT_TRUE(SettingsStore::contains("Settings", "КИСРО"));
    EXPECT_FALSE(SettingsStore::contains("Settings", "МПВерсияXML"));
    EXPECT_FALSE(SettingsStore::contains("Settings", "ШБТитульный"));
    EXPECT_FALSE(SettingsStore::contains("Settings", "СДПриложения"));
    EXPECT_EQ(SettingsStore::value("Settings", "МППечататьПрочерки"), "1");
    EXPECT_EQ(SettingsStore::value("Settings", "МПШиринаГраф"), "0");
    // The field was set to "/никогда" above, so its absence from the store is not due to an empty
    // value.
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППутьПлана"));

    // A repeatable section: every instance is filled, instance 1 alone is stored.
    m_env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 1);
    m_env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 2);
    m_env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 3);
    SettingsStore::setValue("Settings", "ОУНомерЗемУч", ":ЗУ");
    ЗагрузитьЛист(m_env, "ОбразуемыеУчастки", "ОУНомерЗемУч", "ОУНомерЗемУч");
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(value("ОУНомерЗемУч", j), ":ЗУ") << j;
    plan.setValue(m_env.элемент("ОУНомерЗемУч", 2), "второй");
    plan.setValue(m_env.элемент("ОУНомерЗемУч", 1), "первый");
    СохранитьЛист(m_env, "ОбразуемыеУчастки", "ОУНомерЗемУч", "ОУНомерЗемУч", m_tables);
    EXPECT_EQ(SettingsStore::value("Settings", "ОУНомерЗемУч"), "первый");

    // Loading: empty or absent values and values a field cannot take leave the field.
    SettingsStore::setValue("Settings", "МППечататьПрочерки", "да");
    // February has no 31st day, so the field must keep the 01.01.2020 set below.
    SettingsStore::setValue("Settings", "МПДатаНастройки", "31.02.2024");
    SettingsStore::setValue("Settings", "МППутьПлана", "/из хранилища");
    // The store holds an empty КИСРО from the first save, which must not wipe this text.
    plan.setValue(m_env.элемент("КИСРО"), "как построено");
    // Ticked again so that the stored "0" has something to change; otherwise the check below would
    // pass without any loading.
    plan.setChecked(m_env.элемент("МПШиринаГраф"), true);
    plan.setValue(m_env.элемент("МПДатаНастройки"), "01.01.2020");
    ЗагрузитьЛист(m_env, "ТитульныйЛист", "ТЛСведИн", "КИСРО");
    ЗагрузитьЛист(m_env, "Содержание", "МППечататьПрочерки", "-1");
    EXPECT_EQ(value("КИФИО"), "Кузнецова\r\nАнна");
    EXPECT_EQ(value("КИСРО"), "как построено");
    EXPECT_EQ(value("МППечататьПрочерки"), "1");
    EXPECT_EQ(value("МПШиринаГраф"), "0");
    EXPECT_EQ(value("МПДатаНастройки"), "01.01.2020");
    EXPECT_EQ(value("МППутьПлана"), "/никогда");

    // Unknown keys: loading runs to the end, storing stores nothing.
    SettingsStore::setValue("Settings", "КИДата", "02.03.2021");
    ЗагрузитьЛист(m_env, "ТитульныйЛист", "КИФИО", "НетТакого");
    EXPECT_EQ(value("КИДата"), "02.03.2021");
    // The key was put there by the test itself and must go before the save, or the check after it
    // would find the old value.
    SettingsStore::remove("Settings", "КИДата");
    // The same range that loading ran through; КИДата now holds a date, so a store without the key
    // shows that nothing was written.
    СохранитьЛист(m_env, "ТитульныйЛист", "КИФИО", "НетТакого", m_tables);
    EXPECT_FALSE(SettingsStore::contains("Settings", "КИДата"));
    // A section without an instance stores nothing.
    СохранитьЛист(m_env, "ЗаключениеИнженера", "ЗИ", "ЗИ", m_tables);
    EXPECT_FALSE(SettingsStore::contains("Settings", "ЗИ"));
}

TEST_F(NewPlan, TablesAreCollectedInTheDefaultTablesGrammar) {
    // The table as built has no text in it, so not even its name line is added.
    СохранитьЛист(m_env, "ИсходныеДанные", "ИДГеоОснова", "ИДГеоОснова", m_tables);
    EXPECT_EQ(m_tables, "");
    TextGrid* g = grid("ИДГеоОснова");
    // Three rows are row 0, which is not collected, and the data rows 1 and 2.
    g->setRows(3);
    g->setText(1, 1, "a");
    g->setText(1, 2, "b");
    g->setText(2, 1, "c");
    g->setText(2, 2, "d");
    СохранитьЛист(m_env, "ИсходныеДанные", "ИДГеоОснова", "ИДГеоОснова", m_tables);
    // "//" stands before each cell from column 1 on and "*" between rows. Row 1 is a, b and an
    // empty third cell, giving "//a//b//"; row 2 gives "//c//d//" in the same way.
    EXPECT_EQ(m_tables, "\r\n|ИДГеоОснова\r\n//a//b//*//c//d//");
}

TEST_F(NewPlan, ANewPlanTakesTheRememberedChoicesTheDefaultRowsAndAFreeName) {
    SettingsStore::setValue("Settings", "КИФИО", "Инженер Петров");
    SettingsStore::setValue("Settings", "МППечататьПрочерки", "1");
    SettingsStore::setValue("Settings", "МППутьПлана", "/не восстанавливается");
    // Four cases in one file: rows shorter than their table, a section the new plan lacks, an
    // unknown table, and a row with one cell more than its table has columns.
    ASSERT_TRUE(TextFile::writeAll(tablesFile(),
                                   "\r\n|ИДГеоОснова\r\n//a//b*//c\r\n|ОУТочкиЗемУч\r\n//x\r\n|НетТакой\r\n//y\r\n"
                                   "|ИДСистемыКоординат\r\n//МСК-50//1//лишняя\r\n"));
    touch(plans() + "/План 1.vmr");
    touch(plans() + "/План 2.vmr");
    m_env.план().setValue(m_env.элемент("КИФИО"), "прежний");
    // setValue marks the plan as changed; with the flag cleared, СоздатьФайл has no save question
    // to ask.
    m_env.план().УстановитьПланИзменен(false);
    m_env.план().файл().MainSFile = "/прежний.vmr";

    СоздатьФайл(m_env);
    EXPECT_EQ(value("КИФИО"), "Инженер Петров");
    EXPECT_EQ(value("МППечататьПрочерки"), "1");
    EXPECT_EQ(value("МППутьПлана"), "");
    EXPECT_EQ(value("МПВерсияXML"), "Версия 08");
    TextGrid* basis = grid("ИДГеоОснова");
    ASSERT_EQ(basis->rows(), 3);
    EXPECT_EQ(basis->text(1, 1), "a");
    EXPECT_EQ(basis->text(1, 2), "b");
    EXPECT_EQ(basis->text(1, 3), "");
    EXPECT_EQ(basis->text(2, 1), "c");
    // Column 0 is the row's number, filled in on loading; the file's text does not hold it.
    EXPECT_EQ(basis->text(2, 0), "2");
    TextGrid* systems = grid("ИДСистемыКоординат");
    EXPECT_EQ(systems->text(1, 1), "МСК-50");
    // Columns 0 to 2 remain: "МСК-50" and "1" fill 1 and 2, and "лишняя" is dropped instead of
    // widening the table.
    EXPECT_EQ(systems->cols(), 3);
    // Regression: the block of a section the new plan does not hold filled its hidden table.
    ASSERT_FALSE(m_env.план().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
    TextGrid* points = grid("ОУТочкиЗемУч");
    ASSERT_TRUE(points);
    EXPECT_EQ(points->rows(), 2);
    EXPECT_EQ(points->text(1, 1), "");
    EXPECT_EQ(m_env.план().файл().TextFile, "План 3");
    EXPECT_EQ(m_env.план().файл().MainSFile, "");
    EXPECT_FALSE(m_env.план().ПланИзменен());
    EXPECT_EQ(m_status.currentStatus(), "Новый файл успешно создан.");
    EXPECT_TRUE(m_status.texts().contains("Идет создание нового файла..."));

    // With "План 2" still there, the lowest free number is taken, not the one after the highest.
    QFile::remove(plans() + "/План 1.vmr");
    СоздатьФайл(m_env);
    EXPECT_EQ(m_env.план().файл().TextFile, "План 1");
}

// The rows of a section's block come when the section is added, to the added instance, and
// never over rows the table holds.
TEST_F(NewPlan, TheDefaultRowsOfASectionComeWhenItIsAdded) {
    ASSERT_TRUE(TextFile::writeAll(tablesFile(), "\r\n|ИДГеоОснова\r\n//a\r\n|ОУТочкиЗемУч\r\n//н1//10*//н2//20\r\n"));
    СоздатьФайл(m_env);
    ASSERT_EQ(grid("ОУТочкиЗемУч")->rows(), 2);
    PlanDocument& plan = m_env.план();
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 2);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, true);
    // The tables of instance 2 have to be built before the default rows are asked for, so that the
    // rows have a table to go into.
    m_env.ПостроитьРаздел();
    ТаблицыПоУмолчаниюРаздела(m_env, РазделОбразуемыеУчастки, 2);
    TextGrid* points = grid("ОУТочкиЗемУч", 2);
    ASSERT_TRUE(points);
    // Row 0 and the two rows of the block.
    ASSERT_EQ(points->rows(), 3);
    EXPECT_EQ(points->text(1, 1), "н1");
    EXPECT_EQ(points->text(2, 2), "20");
    EXPECT_EQ(points->text(2, 0), "2");
    EXPECT_EQ(grid("ОУТочкиЗемУч", 1)->text(1, 1), "") << "only the added instance";
    EXPECT_EQ(grid("ИДГеоОснова")->rows(), 2) << "other sections' blocks are not taken again";
    // A table that holds rows keeps them.
    points->setText(1, 1, "своя");
    ТаблицыПоУмолчаниюРаздела(m_env, РазделОбразуемыеУчастки, 2);
    EXPECT_EQ(points->text(1, 1), "своя");
    EXPECT_EQ(points->rows(), 3);
}

TEST_F(NewPlan, FolderOfNewPlansAndEmptyDefaultTables) {
    // A file without blocks leaves the tables as they were built.
    ASSERT_TRUE(TextFile::writeAll(tablesFile(), "\r\n"));
    SettingsStore::setValue("Settings", "МППутьФайлМП", m_dir.path());
    СоздатьФайл(m_env);
    EXPECT_EQ(value("МППутьФайлМП"), m_dir.path());
    // A plan for a folder other than the usual one carries the folder in its name.
    EXPECT_EQ(m_env.план().файл().TextFile, m_dir.path() + "/План 1");
    EXPECT_EQ(grid("ИДГеоОснова")->rows(), 2);

    // A remembered folder that no longer exists is passed over, and the name comes back without a
    // folder.
    SettingsStore::setValue("Settings", "МППутьФайлМП", m_dir.path() + "/нет такой");
    СоздатьФайл(m_env);
    EXPECT_EQ(m_env.план().файл().TextFile, "План 1");
    // Creating a plan writes no plan file, so "План 1" is still free in this folder; the function
    // returns the bare name.
    EXPECT_EQ(СменаВерсии::СвободноеИмяПлана(m_dir.path()), "План 1");
}

TEST_F(NewPlan, CancellingTheSaveQuestionChangesNothing) {
    m_env.план().setValue(m_env.элемент("КИФИО"), "несохраненный");
    m_prompter.answer(Answer::Cancel);
    // Put there after the edit, so that any message from СоздатьФайл would replace it and show up
    // in the check.
    m_status.showStatus("прежний текст");
    СоздатьФайл(m_env);
    EXPECT_EQ(value("КИФИО"), "несохраненный");
    EXPECT_TRUE(m_env.план().ПланИзменен());
    EXPECT_EQ(m_status.currentStatus(), "прежний текст");
}

TEST_F(NewPlan, TheSavedPlansChoicesAreRememberedForTheNextNewPlan) {
    // Not in the tables grammar on purpose or not, the text is carried to the backup unread, as
    // the check below shows.
    ASSERT_TRUE(TextFile::writeAll(tablesFile(), "старый файл"));
    PlanDocument& plan = m_env.план();
    plan.setValue(m_env.элемент("КИФИО"), "Запомненный");
    TextGrid* g = grid("ИДСистемыКоординат");
    g->setText(1, 1, "МСК-77");
    g->setText(1, 2, "2");
    ASSERT_TRUE(СохранитьЗапомненное(m_env));
    EXPECT_EQ(*TextFile::readAll(ПапкаПрограммы() + "/tabl05_bak.txt"), "старый файл");
    // Tables without text leave no block, and the old contents are replaced, not added to.
    EXPECT_EQ(*TextFile::readAll(tablesFile()), "\r\n|ИДСистемыКоординат\r\n//МСК-77//2");

    // The edits above marked the plan as changed; without this, СоздатьФайл would stop at the save
    // question.
    plan.УстановитьПланИзменен(false);
    СоздатьФайл(m_env);
    EXPECT_EQ(value("КИФИО"), "Запомненный");
    EXPECT_EQ(grid("ИДСистемыКоординат")->text(1, 1), "МСК-77");
}
