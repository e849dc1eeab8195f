/*
 * Checks the copying of field values and tables from one instance of a section to the instance on
 * the selected tab. The fixture builds a plan with two equal instances, picks instance 2 as the
 * target and replaces the source chooser with a stub that records what it was offered. Each test
 * fills source and target, queues the answers to the expected questions, calls CopyFrom and reads
 * the plan back. The call works either on all fields or on the single element named in its
 * options. Answers have to be queued before the call, because the questions are asked while it
 * runs.
 */
#include <gtest/gtest.h>

#include "editor/CopyFromInstance.h"
#include "editor/TabList.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

using namespace КопированиеИзВкладки;

namespace {

// Asked once for all filled fields when a whole tab is copied, with No meaning append. A date
// copied on its own gets a shorter question, where No means leave the field alone.
const QString кПоля = QStringLiteral(
    "Выберите действие для уже заполненных полей: \"Да\" - очищать поля, \"Нет\" - дозаписывать поля, "
    "\"Отмена\" - не выполнять копирование полей.");

// Formed plots, two instances: instance 1 the source, instance 2 (the selected tab) the target.
class CopyFromTab : public testing::Test {
protected:
    // The order matters: the fields are described first because the loop below runs up to
    // fieldCount(), and the tab list is built last because it is made from the finished plan and
    // descriptions.
    void SetUp() override {
        date = f.addField(РазделОбразуемыеУчастки, "ОУДата", "Дата", "Дата");
        // This value field and the display field added right after it, with mode "1", are the
        // address pair that has to travel together in the copy.
        value = f.addField(РазделОбразуемыеУчастки, "ОУАдресЗнач", "Исправить", "Адрес (значение)");
        display = f.addField(РазделОбразуемыеУчастки, {.key = "ОУАдрес", .caption = "Адрес", .kind = "Текст", .mode = "1"});
        combo = f.addField(РазделОбразуемыеУчастки, "ОУКомбо", "Комбо", "Комбо");
        points = f.addField(РазделОбразуемыеУчастки, "ОУТочки", "Таблица", "Точки", "5");
        f.addColumns("ОУТочки", {{.key = "ОУТИмя", .caption = "Имя"}, {.key = "ОУТЦвет", .caption = "Цвет точки"}});
        lines = f.addField(РазделОбразуемыеУчастки, "ОУЛинии", "Таблица", "Линии", "5");
        f.addColumns("ОУЛинии", {{.key = "ОУЛИмя", .caption = "Имя"}});
        third = f.addField(РазделОбразуемыеУчастки, "ОУТретья", "Таблица", "Третья", "5");
        f.addColumns("ОУТретья", {{.key = "ОУ3Имя", .caption = "Имя"}});
        tick = f.addField(РазделОбразуемыеУчастки, "ОУГалочка", "ГалочкаДа", "Галочка");
        // Both instances get a value for each field and, for table fields, a grid as well, so a
        // test can write to either side without creating anything.
        for (int j : {1, 2}) {
            plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, j, true);
            for (int i = 0; i < f.fieldCount(); ++i) {
                plan.createValue(НомерЭлемента(j, i));
                if (f.ЗаклВид(i) == "Таблица") {
                    // Two rows are the header and one blank data row; of the three columns, column
                    // 0 holds the row number, column 1 the name and column 2 the colour or other
                    // data.
                    TextGrid* g = plan.createGrid(НомерЭлемента(j, i), 2, 3);
                    g->setText(0, 1, "Имя");
                    g->setText(0, 2, i == points ? "Цвет точки" : "Прочее");
                }
            }
        }
        plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 2);
        // Building the plan may have marked it as changed; clearing the mark lets a later check
        // show that the copy itself set it.
        plan.УстановитьПланИзменен(false);
        среда.вкладки = СписокВкладок(plan, f);
        // Finds the tab of instance 2 and makes it the target. Until this loop has run, the
        // selected tab is -1.
        for (int t = 0; t < среда.вкладки.size(); ++t)
            if (среда.вкладки[t].section == РазделОбразуемыеУчастки && среда.вкладки[t].instance == 2)
                среда.выбраннаяВкладка = t;
        // Stands in for the dialog that asks for the source: it keeps the caption and the offered
        // entries for the checks and returns the preset instance. An empty optional plays the
        // cancelled dialog.
        среда.выбрать = [this](const QString& caption, const QList<QPair<QString, int>>& entries) -> std::optional<int> {
            captions << caption;
            offered = entries;
            return chosen;
        };
    }
    int src(int i) const { return НомерЭлемента(1, i); }
    int dst(int i) const { return НомерЭлемента(2, i); }
    // Sizes the grid to the names plus the header: {"a", "b"} gives three rows, with the names in
    // rows 1 and 2 of column 1. An earlier longer content is cut off.
    void fillGrid(int n, const QStringList& names) {
        TextGrid* g = plan.grid(n);
        g->setRows(static_cast<int>(names.size()) + 1);
        for (int r = 0; r < names.size(); ++r)
            g->setText(r + 1, 1, names[r]);
    }
    // Reads each row below the header, blank ones included, so a leftover empty row appears as an
    // empty string and fails the comparison.
    QStringList names(int n) {
        QStringList out;
        for (int r = 1; r < plan.grid(n)->rows(); ++r)
            out << plan.grid(n)->text(r, 1);
        return out;
    }

    FixtureDescriptions f;
    PlanDocument plan;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    // Members are initialised in the order of declaration, so the descriptions and the plan above
    // already exist when they are handed over here.
    Среда среда{plan, f, {}, -1, {}, {}, {}};
    QStringList captions;
    QList<QPair<QString, int>> offered;
    std::optional<int> chosen = 1;
    int date = 0, value = 0, display = 0, combo = 0, points = 0, lines = 0, third = 0, tick = 0;
};

}  // namespace

TEST_F(CopyFromTab, AllFieldsFromTheTabStrip) {
    plan.setValue(src(date), "01.02.2020");
    plan.setValue(src(combo), "b");
    fillGrid(src(points), {"н1", "н2"});
    plan.grid(src(points))->setText(1, 2, "красный");
    plan.setValue(src(tick), "1");
    CopyFrom(среда, {.всеПоля = true});
    EXPECT_EQ(captions, QStringList{"Копировать все поля из раздела..."});
    // Of the two tabs of the section just one is offered, because the selected tab cannot be its
    // own source.
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].first, ПодписьВкладки(f, РазделОбразуемыеУчастки, 1));
    EXPECT_EQ(offered[0].second, 1);  // a caption without a number is instance 1
    EXPECT_EQ(plan.value(dst(date)), "01.02.2020");
    EXPECT_EQ(plan.value(dst(combo)), "b");
    // The target began with one blank data row, so the copy had to enlarge the grid to hold both
    // names.
    EXPECT_EQ(names(dst(points)), (QStringList{"н1", "н2"}));
    EXPECT_EQ(plan.grid(dst(points))->text(2, 0), "2");  // numbered again
    EXPECT_NE(plan.grid(dst(points))->cell(1, 2).backColor, -1);  // a colour cell repainted
    EXPECT_EQ(plan.value(dst(tick)), "");  // check boxes are not copied
    EXPECT_TRUE(plan.ПланИзменен());
}

TEST_F(CopyFromTab, OneInstanceOnly) {
    среда.вкладки.erase(std::remove_if(среда.вкладки.begin(), среда.вкладки.end(),
                                       [](const SectionTab& t) { return t.section == РазделОбразуемыеУчастки && t.instance == 1; }),
                        среда.вкладки.end());
    // Erasing shifts the positions, so the index found in SetUp no longer fits and the tab is
    // looked up again. One tab of the section is left, so the instance need not be compared.
    for (int t = 0; t < среда.вкладки.size(); ++t)
        if (среда.вкладки[t].section == РазделОбразуемыеУчастки)
            среда.выбраннаяВкладка = t;
    CopyFrom(среда, {.всеПоля = true});
    EXPECT_EQ(prompter.texts(), QStringList{"Копирование не выполнено, так как не найдены другие вкладки раздела \"" +
                                            среда.вкладки[среда.выбраннаяВкладка].caption + "\"."});
    // The message replaces the chooser: with no other tab, the source is not asked for.
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(CopyFromTab, SingleTableNoAppends) {
    fillGrid(src(lines), {"a", "b"});
    fillGrid(dst(lines), {"x"});
    prompter.answer(Answer::No);
    CopyFrom(среда, {.элемент = dst(lines)});
    EXPECT_EQ(captions, QStringList{"Копировать из раздела..."});
    // No keeps the present row and adds the source rows below it, giving x, a, b.
    EXPECT_EQ(names(dst(lines)), (QStringList{"x", "a", "b"}));
    EXPECT_TRUE(prompter.texts().value(0).startsWith("Таблица \"Линии\" уже заполнена."));
}

TEST_F(CopyFromTab, AnEmptyTargetWithBlankRowsStartsAtRowOne) {
    fillGrid(src(lines), {"a"});
    // Five rows are the header and four blank ones. Blank rows do not count as content, so no
    // question is asked, and they are gone after the copy.
    plan.grid(dst(lines))->setRows(5);
    CopyFrom(среда, {.элемент = dst(lines)});
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(names(dst(lines)), QStringList{"a"});
}

TEST_F(CopyFromTab, SingleTableFromAnEmptySource) {
    // The source grid still has its blank data row from SetUp, yet it counts as having no rows.
    CopyFrom(среда, {.элемент = dst(lines)});
    EXPECT_EQ(prompter.texts(), QStringList{"Нет строк для копирования!"});
}

TEST_F(CopyFromTab, AllFieldsCancelOnTheFirstFilledTableAsksForTheSecond) {
    for (int t : {points, lines, third})
        fillGrid(src(t), {"s"});
    fillGrid(dst(points), {"p"});
    fillGrid(dst(lines), {"l"});
    // The answers are used in the order of the tables: Cancel goes to the points, Yes to the
    // lines. The third table is not filled and takes no answer, hence two questions.
    prompter.answer(Answer::Cancel);
    prompter.answer(Answer::Yes);
    CopyFrom(среда, {.всеПоля = true});
    EXPECT_EQ(prompter.texts().size(), 2);
    EXPECT_EQ(names(dst(points)), QStringList{"p"});
    EXPECT_EQ(names(dst(lines)), QStringList{"s"});
    EXPECT_EQ(names(dst(third)), QStringList{"s"});  // an empty table after the cancelled one
}

TEST_F(CopyFromTab, AllFieldsOverwriteDatesAndValuesAskOnceForTheOthers) {
    plan.setValue(src(date), "01.01.2021");
    plan.setValue(dst(date), "05.05.2005");
    plan.setValue(src(value), "<адрес 1>");
    plan.setValue(dst(value), "<адрес 2>");
    plan.setValue(src(combo), "b");
    plan.setValue(dst(combo), "a");
    // The answer No acts on the combo field alone: date and address value are replaced, while "a"
    // and "b" become "a, b".
    prompter.answer(Answer::No);
    CopyFrom(среда, {.всеПоля = true});
    EXPECT_EQ(prompter.texts(), QStringList{кПоля});
    EXPECT_EQ(plan.value(dst(date)), "01.01.2021");
    EXPECT_EQ(plan.value(dst(value)), "<адрес 1>");
    EXPECT_EQ(plan.value(dst(combo)), "a, b");
}

TEST_F(CopyFromTab, AppendingAfterAComma) {
    struct Case {
        const char* target;
        const char* source;
        const char* result;
    };
    // The separator depends on how the target ends: "a" gets a comma and a space, "a," gets the
    // source directly. With an empty source nothing is added, and " a " is merely trimmed.
    const Case cases[] = {{"a", "b", "a, b"}, {"a,", "b", "a,b"}, {" a ", "", "a"}};
    for (const Case& c : cases) {
        plan.setValue(dst(combo), c.target);
        plan.setValue(src(combo), c.source);
        prompter.answer(Answer::No);
        CopyFrom(среда, {.элемент = dst(combo)});
        EXPECT_EQ(plan.value(dst(combo)), c.result) << c.target << "+" << c.source;
    }
}

TEST_F(CopyFromTab, SingleFieldQuestionsAndCancel) {
    plan.setValue(dst(date), "05.05.2005");
    plan.setValue(src(date), "01.01.2021");
    prompter.answer(Answer::No);
    CopyFrom(среда, {.элемент = dst(date)});
    EXPECT_EQ(prompter.texts(), QStringList{"Поле уже заполнено. \"Да\" - очистить поле, \"Нет\" - не выполнять копирование."});
    EXPECT_EQ(plan.value(dst(date)), "05.05.2005");
    EXPECT_EQ(status.currentStatus(), "Копирование отменено.");
    // Clears the recorded question, so that the next list holds just the refusal for the check
    // box.
    prompter.clear();
    CopyFrom(среда, {.элемент = dst(tick)});
    EXPECT_EQ(prompter.texts(), QStringList{"К сожалению, копирование данного реквизита не предусмотрено."});
    // An empty choice makes the stub behave like a closed source dialog.
    chosen.reset();
    CopyFrom(среда, {.элемент = dst(date)});
    EXPECT_EQ(status.currentStatus(), "Копирование отменено.");
}

TEST_F(CopyFromTab, AnAddressDisplayFieldBringsItsValueAndBack) {
    plan.setValue(src(value), "<адрес>");
    plan.setValue(src(display), "г. Тула");
    CopyFrom(среда, {.элемент = dst(display)});
    EXPECT_EQ(plan.value(dst(display)), "г. Тула");
    EXPECT_EQ(plan.value(dst(value)), "<адрес>");
    // Both halves of the pair are emptied, so the text found afterwards can come only from the
    // second copy, which starts at the value field.
    plan.setValue(dst(value), "");
    plan.setValue(dst(display), "");
    CopyFrom(среда, {.элемент = dst(value)});
    EXPECT_EQ(plan.value(dst(display)), "г. Тула");
}
