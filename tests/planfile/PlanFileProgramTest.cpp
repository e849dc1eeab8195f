/*
 * Checks the plan writer and reader against the description tables the program itself loads. One
 * test fills a plan, saves it, clears it, reads it back and compares both the contents and the
 * bytes of a second save; the others cover the saved table sizes and widths, the lists of
 * classifier columns and the template plans. The generation, the description tables and the files
 * in the program folder are shared by the whole process. The suite therefore sets generation 8
 * once, and a test that changes any of this puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "model/GenerationSwitch.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

// The value a field of the given kind gets in the test plan: texts with line breaks,
// doubled quotes and Cyrillic, dates and ticks.
QString valueFor(const QString& kind, const QString& key, int instance) {
    // The day follows the instance, so instance 1 gets 11.03.2024 and instance 3 gets 13.03.2024;
    // a date read into the wrong instance would show.
    if (kind == u"Дата")
        return QStringLiteral("%1.03.2024").arg(10 + instance, 2, 10, QChar(u'0'));
    // Ticks go by the parity of the key's length: a key of 5 letters is ticked, one of 6 is not.
    if (ВидГалочка(kind))
        return key.size() % 2 ? "1" : "0";
    if (key == u"МПВерсияXML")
        return "Версия 08";
    // Key and instance make the text differ from field to field, so a value restored to another
    // element fails the comparison. The line break and the quotes are there to make the writer
    // escape and the reader unescape.
    return key + " №" + QString::number(instance) + "\r\nвторая строка «" + key.left(3) + "» \"\"x\"\"";
}

// A plan of generation 8 built from the program's own description: three instances of the
// repeatable sections, every field of every kind filled, every table with a few rows, one
// with 300 rows, and a raster.
void fillPlan(СредаОписаний& env) {
    PlanDocument& plan = env.план();
    PlanDescriptions& d = env.описания();
    env.ОчиститьРедактор();
    for (int s = 0; s < ЧислоРазделов; ++s) {
        plan.УстановитьЭкземпляр(s, 1, true);
        plan.УстановитьЧислоЭкземпляров(s, 1);
        // Only instances 1 and 3 are marked here, with the count set to 3; the fill below goes by
        // existingInstances and not by counting.
        if (РазделПовторяемый(s)) {
            plan.УстановитьЭкземпляр(s, 3, true);
            plan.УстановитьЧислоЭкземпляров(s, 3);
            plan.УстановитьПечать(s, 3, true);
        }
    }
    // Built once the instances are marked and before the fill, which expects a grid for each table
    // of each existing instance.
    env.ПостроитьРаздел();
    // A named object, so that it lasts for the whole fill; an unnamed temporary would end on this
    // line.
    PlanDocument::ChangeMarkSuspender quiet(plan);
    for (int s = 0; s < ЧислоРазделов; ++s) {
        for (int j : plan.existingInstances(s)) {
            // A section runs up to the start of the next one, so for the last section
            // НачалоРаздела is asked for the index ЧислоРазделов, one past the end.
            for (int i = d.НачалоРаздела(s); i < d.НачалоРаздела(s + 1); ++i) {
                const QString kind = d.ЗаклВид(i);
                const QString key = d.ЗаклИмя(i);
                if (key.isEmpty())
                    continue;
                // The description index i is the same for each instance; the element number joins
                // it with j and so tells instance 1 from instance 3.
                const int n = НомерЭлемента(j, i);
                if (kind == u"Расчет") {
                    plan.УстановитьТекстРасчета(n, "расчет " + key + "\r\nP = 100 кв. м");
                } else if (ВидТаблица(kind)) {
                    TextGrid* grid = plan.grid(n);
                    ASSERT_TRUE(grid) << key.toStdString();
                    const int rows = key == u"ОУТочкиЗемУч" && j == 3 ? 300 : 3;
                    // Row 0 is not a data row, hence one row more: 3 data rows need setRows(4) and
                    // fill rows 1 to 3.
                    grid->setRows(rows + 1);
                    for (int r = 1; r <= rows; ++r) {
                        // Column 0 carries the row number and the comparisons skip it. The other
                        // cells hold row * 10 + column, so row 3, column 2 gets "н32", except for
                        // one cell with a line break.
                        grid->setText(r, 0, QString::number(r));
                        for (int c = 1; c < grid->cols(); ++c)
                            grid->setText(r, c, r == 2 && c == 1 ? "ячейка\r\nс переносом" : "н" + QString::number(r * 10 + c));
                    }
                } else if (plan.hasValue(n)) {
                    plan.setValue(n, valueFor(kind, key, j));
                }
            }
        }
    }
    РастрРаздела raster;
    raster.ФайлРастра = "/data/Растры/план участка.jpg";
    raster.ВысотаРастра = 1000;
    raster.ШиринаРастра = 1500;
    raster.МинX = 400100.25;
    raster.МаксX = 400600.5;
    raster.Зарегистрирован = true;
    env.растры().записать(РазделЧертежУчастков, 3, raster);
}

}  // namespace

class PlanFileProgram : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so a test that leaves
    // another generation in force would change what the next tests see.
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        ИзменитьВерсиюXML();
    }
};

TEST_F(PlanFileProgram, APlanOfTheProgramsDescriptionReopensEqualAndSavesTheSameBytes) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
    QTemporaryDir dir;
    PlanDocument plan;
    ТаблицаРастров rasters;
    // The environment works on this plan and these rasters, which are declared first and so
    // outlive it; the checks below read the plan directly.
    СредаОписаний env(plan, rasters);
    fillPlan(env);

    // Everything the plan holds, by element number.
    QHash<int, QString> values, calculated;
    QHash<int, QStringList> grids;
    const PlanDescriptions& d = env.описания();
    QSet<QString> kinds;
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : plan.existingInstances(s))
            for (int i = d.НачалоРаздела(s); i < d.НачалоРаздела(s + 1); ++i) {
                const int n = НомерЭлемента(j, i);
                kinds << d.ЗаклВид(i);
                if (plan.hasValue(n))
                    values[n] = plan.value(n);
                if (!plan.ТекстыРасчета(n).isEmpty())
                    calculated[n] = plan.ТекстыРасчета(n);
                // Cells are flattened row by row from row 1, column 1: a grid of 4 rows and 3
                // columns gives 6 texts. A lost or added row changes the length of the list.
                if (const TextGrid* g = plan.grid(n)) {
                    QStringList cells;
                    for (int r = 1; r < g->rows(); ++r)
                        for (int c = 1; c < g->cols(); ++c)
                            cells << g->text(r, c);
                    grids[n] = cells;
                }
            }
    // Guards the test itself: if the description lost a kind, the round trip would still pass
    // without having tried it.
    for (const char* kind : {"Текст", "ТекстН", "Исправить", "Комбо", "Дата", "ГалочкаДа", "ГалочкаНет", "Таблица",
                             "ТаблицаН", "Расчет", "Обзор"})
        EXPECT_TRUE(kinds.contains(QString::fromUtf8(kind))) << kind;

    const QString path = dir.path() + "/Большой план.vmr";
    QString error;
    ASSERT_TRUE(ЗаписьПлана::Записать(env, path, &error)) << error.toStdString();
    const QByteArray first = *TextFile::readBytes(path);

    // Emptied first, so that what is compared below comes from the file and not from the fill.
    env.ОчиститьРедактор();
    bool force = false;
    ЧтениеПлана::Открыть(env, path, force);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(status.currentStatus(), "Файл успешно открыт.");
    EXPECT_FALSE(plan.ПланИзменен());
    // This looks only at elements recorded before the save; a value that appeared from nowhere can
    // show only in the byte comparison at the end.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EXPECT_EQ(plan.value(it.key()), it.value()) << it.key();
    for (auto it = calculated.cbegin(); it != calculated.cend(); ++it)
        EXPECT_EQ(plan.ТекстыРасчета(it.key()), it.value()) << it.key();
    for (auto it = grids.cbegin(); it != grids.cend(); ++it) {
        const TextGrid* g = plan.grid(it.key());
        ASSERT_TRUE(g) << it.key();
        QStringList cells;
        for (int r = 1; r < g->rows(); ++r)
            for (int c = 1; c < g->cols(); ++c)
                cells << g->text(r, c);
        EXPECT_EQ(cells, it.value()) << it.key();
    }
    EXPECT_TRUE(env.растры().запись(РазделЧертежУчастков, 3).Зарегистрирован);

    // A second name also proves that the contents do not depend on the file's name.
    const QString again = dir.path() + "/Большой план 2.vmr";
    ASSERT_TRUE(ЗаписьПлана::Записать(env, again, &error)) << error.toStdString();
    EXPECT_EQ(*TextFile::readBytes(again), first);
}

#include "model/TableSettings.h"
#include "plan/PlanDescriptions.h"
#include "plan/TableSettingsWriter.h"
#include "plan/ValueLists.h"
#include "app/Globals.h"

TEST_F(PlanFileProgram, TableSettingsKeepSizesAndWidthsThatDifferFromTheDescription) {
    TemporarySettings settings;
    PlanDocument plan;
    ТаблицаРастров rasters;
    СредаОписаний env(plan, rasters);
    // With a total of 10000, one point of width is 100 grid units: a described width of 20 made 4
    // points wider becomes 2400.
    env.ширинаТаблиц = 10000;
    env.ОчиститьРедактор();
    env.ПостроитьРаздел();
    PlanDescriptions& d = env.описания();
    const int basis = d.НомерЗакладки("ИДГеоОснова");
    ASSERT_GE(basis, 0);
    const PlanDescriptions::Columns columns = d.columnsOf(basis);
    ASSERT_GE(columns.count, 3);
    // The description index is used directly as the element number here, without НомерЭлемента.
    TextGrid* grid = env.план().grid(basis);
    ASSERT_TRUE(grid);
    // Grid columns count from 1 and description columns from columns.first, so grid column 1 pairs
    // with columns.first and column 2 with the one after it.
    const double w1 = ЧислоОписания(d.ГрафШиринаИсходная(columns.first));
    const double w2 = ЧислоОписания(d.ГрафШиринаИсходная(columns.first + 1));
    grid->setColWidth(1, static_cast<int>((w1 + 4) * 100));  // 4 points wider: written
    grid->setColWidth(2, static_cast<int>((w2 + 3) * 100));  // 3 points: not written
    grid->setColWidth(3, 10000);                              // the whole grid: not written
    const QString oldSize = ЗаклРазмер(basis);
    УстановитьЗаклРазмер(basis, "12");

    const QString path = ПапкаПрограммы() + "/ini_05.txt";
    // A file left by an earlier run would turn up in the backup or the lines compared below.
    QFile::remove(path);
    ASSERT_TRUE(СохранитьНастройки(env));
    const QStringList lines = *TextFile::readLines(path);
    // The size comes first, then the single width, written in points as in the description and not
    // in grid units.
    EXPECT_EQ(lines, (QStringList{"\"Размер\",\"ИДГеоОснова\",\"12\"",
                                  "\"ИсходныеДанные\",\"ИДГеоОснова\",\"" + d.ГрафИмя(columns.first) + "\",\"" +
                                      QString::number(w1 + 4) + "\""}));
    // The second save moves the earlier contents to the backup, which must match them line for
    // line.
    ASSERT_TRUE(СохранитьНастройки(env));
    EXPECT_EQ(*TextFile::readLines(ПапкаПрограммы() + "/ini_05_bak.txt"), lines);

    // The reader of the description tables takes the width back.
    ЗагрузитьНастройкиТаблиц(ПапкаПрограммы());
    EXPECT_EQ(d.ГрафШирина(columns.first), QString::number(w1 + 4));
    // Size and width live in the shared description tables, so both are put back and the file
    // removed for the tests that follow.
    УстановитьЗаклРазмер(basis, oldSize);
    УстановитьГрафШирина(columns.first, d.ГрафШиринаИсходная(columns.first));
    QFile::remove(path);
}

TEST_F(PlanFileProgram, ClassifierColumnsListTheirClassifier) {
    СредаОписаний env(currentPlan(), РастрыРазделов());
    env.ОчиститьРедактор();
    env.ПостроитьРаздел();
    PlanDescriptions& d = env.описания();
    int checked = 0;
    for (int c = 0; c < d.columnCount(); ++c) {
        // Skips columns without the list editor or a classifier, those of width -1, and those
        // whose table the current description does not have.
        if (d.ГрафРедактор(c).trimmed() != "10" || d.ГрафСправочник(c).isEmpty() || d.ГрафШирина(c) == "-1" ||
            d.НомерЗакладки(d.ГрафТаблица(c)) < 0)
            continue;
        QStringList expected;
        ЗаполнитьСписокКлассификатора(expected, d.ГрафСправочник(c));
        const QStringList list = спискиЗначений().элементыГрафы(c);
        // The column's list must begin with the classifier's entries in their order and may go on
        // with others; a shorter list fails, while an empty classifier passes trivially and is not
        // counted below.
        EXPECT_TRUE(list.mid(0, expected.size()) == expected) << d.ГрафИмя(c).toStdString();
        if (!expected.isEmpty() && expected.first() == "Найти...")
            ++checked;
    }
    EXPECT_GT(checked, 0) << "some classifier column with the list editor lists more than seven entries";
}

#include "planfile/TemplatePlans.h"

// The template plans the program ships (written by build/tools/make_template_plans) are
// put into the plans folder when missing and open as plans of their generation.
TEST_F(PlanFileProgram, ShippedTemplatePlansOpenInTheirGeneration) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
    const QString plans = ПапкаПрограммы() + "/Планы";
    // Empties the whole plans folder, so that each template counts as missing and the number
    // copied must equal the number shipped.
    QDir(plans).removeRecursively();
    const QStringList copied = ШаблоныПланов::ЗаписатьНедостающиеШаблоны();
    EXPECT_EQ(copied.size(), ШаблоныПланов::Шаблоны().size());
    for (const ШаблоныПланов::Шаблон& t : ШаблоныПланов::Шаблоны()) {
        SCOPED_TRACE(t.имяФайла.toStdString());
        const QString path = plans + "/" + t.имяФайла;
        ASSERT_EQ(*TextFile::readBytes(path), *TextFile::readBytes(t.ресурс));
        PlanDocument plan;
        ТаблицаРастров rasters;
        СредаОписаний env(plan, rasters);
        bool force = false;
        // Cleared for each template, so a notice shown for one is not charged to the next.
        prompter.clear();
        ЧтениеПлана::Открыть(env, path, force);
        for (const auto& shown : prompter.shown())
            EXPECT_EQ(shown.icon, MessageIcon::Information) << shown.text.toStdString();  // the notice below 8 only
        EXPECT_EQ(ВерсияXML(), t.поколение);
        // The field is looked up after the opening, when the template's own generation is in
        // force.
        EXPECT_EQ(plan.value(НомерЗакладки("МПВерсияXML")), env.ТекстВерсии(t.поколение));
    }
    // Opening the templates switched the process to their generations; the suite's setup does not
    // run again, so 8 is restored here.
    УстановитьВерсиюXML(8);
    ИзменитьВерсиюXML();
    // A template already in the folder (one the user edited) is kept.
    ASSERT_TRUE(TextFile::writeAll(plans + "/План 1_04.vmr", "свой"));
    ШаблоныПланов::ЗаписатьНедостающиеШаблоны();
    EXPECT_EQ(*TextFile::readAll(plans + "/План 1_04.vmr"), "свой");
}
