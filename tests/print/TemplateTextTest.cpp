#include <gtest/gtest.h>

#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "print/TemplateText.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {

// A small plan: the title page (one instance) with the customer and a calculated area; the
// formed plots (repeatable) in instances 1, 3 and 4 with their number, address and point
// table; the agreement act (repeatable) not added, with its number and a table of persons.
class TemplateText : public testing::Test {
protected:
    void SetUp() override {
        заказчик = d.addField(РазделТитульныйЛист, "Заказчик", "Текст", "Заказчик работ");
        площадь = d.addField(РазделТитульныйЛист, "ТПлощадь", "Расчет");
        номер = d.addField(РазделОбразуемыеУчастки, "ОУНомер", "Текст", "Номер участка");
        адрес = d.addField(РазделОбразуемыеУчастки, "ОУАдрес", "Текст", "Адрес участка");
        точки = d.addField(РазделОбразуемыеУчастки, "ОУТочки", "Таблица");
        акт = d.addField(РазделАктСогласования, "АктНомер", "Текст", "Номер акта");
        лица = d.addField(РазделАктСогласования, "АктЛица", "Таблица");
        d.addColumns("ОУТочки", {{.key = "Имя"}, {.key = "X"}});
        d.addColumns("АктЛица", {{.key = "Лицо"}});

        plan.УстановитьЧислоЭкземпляров(РазделТитульныйЛист, 1);
        plan.УстановитьЭкземпляр(РазделТитульныйЛист, 1, true);
        plan.createValue(НомерЭлемента(1, заказчик), "ООО Заря");
        plan.УстановитьТекстРасчета(НомерЭлемента(1, площадь), "1500");
        plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 4);
        for (int k : {1, 3, 4}) {
            plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, k, true);
            plan.createValue(НомерЭлемента(k, номер), QString("У%1").arg(k));
            plan.createValue(НомерЭлемента(k, адрес), QString("А%1").arg(k));
            TextGrid* grid = plan.createGrid(НомерЭлемента(k, точки), 3, 3);
            for (int r = 1; r < 3; ++r) {
                grid->setText(r, 1, QString("н%1.%2").arg(k).arg(r));
                grid->setText(r, 2, QString::number(k * 100 + r));
            }
        }
        // Instance 2 was deleted: its old values stay in the plan, unseen.
        plan.createValue(НомерЭлемента(2, номер), "удален");
    }

    QString expand(const QString& text) { return ШаблонТекста(plan, d).РазвернутьШаблон(1, text); }
    TextGrid* pointsOf(int k) { return plan.grid(НомерЭлемента(k, точки)); }

    FixtureDescriptions d;
    PlanDocument plan;
    int заказчик = -1, площадь = -1, номер = -1, адрес = -1, точки = -1, акт = -1, лица = -1;
};

struct Case {
    const char* template_;
    const char* expected;
};

void expectCases(TemplateText& fixture, std::initializer_list<Case> cases,
                 const std::function<QString(const QString&)>& expand) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_);
        EXPECT_EQ(expand(QString::fromUtf8(c.template_)), QString::fromUtf8(c.expected));
    }
    (void)fixture;
}

}  // namespace

TEST_F(TemplateText, TopLevelLabelsAndPlainText) {
    expectCases(*this,
                {
                    {"", ""},
                    {"Обычный текст, без меток.", "Обычный текст, без меток."},
                    {"a]b", "ab"},
                    {"Заказчик: <Заказчик>.", "Заказчик: ООО Заря."},
                    {"<заказчик>", "ООО Заря"},  // a field key in any case
                    {"<Заказчик7>", "ООО Заря"},
                    {"<ОУАдрес2>", "А1"},
                    {"<ТПлощадь> кв.м", "1500 кв.м"},
                    {"<Имя>/<X>", "н1.1/101"},  // a column: data row 1 of the first instance
                    {"<имя>", "<имя метка не найдена>"},  // a column key only as written
                    {"<>", "< метка не найдена>"},
                    {"<123>", "< метка не найдена>"},
                    {"x <Заказчик", "x ООО Заря"},  // "<" without ">" reads the rest
                    {"x <Заказчик и текст после", "x <Заказчик и текст после метка не найдена>"},
                    {"<ОУНомер> и <ОУАдрес>", "У1 и А1"},  // both of instance 1
                    {"<АктНомер>", "не добавлен ни один раздел \"АктСогласования\" с меткой <АктНомер>"},
                    {"<Лицо>", "Ни один раздел с меткой <Лицо> не включен."},
                    {"a{b", "ab"},  // "{" without "}" is dropped, the rest read as text
                    {"a{b<Заказчик>", "abООО Заря"},
                    {"#1 $2 @@3", "#1 $2 @@3"},
                },
                [this](const QString& t) { return expand(t); });
}

TEST_F(TemplateText, ReadingALabelDropsTrailingDigitsAndSetsItsEnd) {
    ШаблонТекста engine(plan, d);
    struct LabelCase {
        const char* text;
        int position;
        const char* name;
        int end;
    };
    for (const LabelCase& c : std::initializer_list<LabelCase>{
             {"x<ab12>y", 2, "ab", 6}, {"<abc", 1, "abc", 4}, {"<123>", 1, "", 4}, {"<>", 1, "", 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine.ПрочитатьМетку(c.position, QString::fromUtf8(c.text)), QString::fromUtf8(c.name));
        EXPECT_EQ(engine.КонецМетки, c.end);
    }
}

TEST_F(TemplateText, BlocksRunOnePassPerInstance) {
    expectCases(*this,
                {
                    {"Участки: [<ОУНомер>; ]конец", "Участки: У1; У3; У4; конец"},
                    // A single-instance section repeats its one value in every pass.
                    {"[<ОУНомер>-<Заказчик>,]", "У1-ООО Заря,У3-ООО Заря,У4-ООО Заря,"},
                    {"[<Имя>,]", "н1.1,н3.1,н4.1,"},
                    // A section that is not added: the pre-pass message once, no pass.
                    {"[a <АктНомер> b]", "a не добавлен ни один раздел \"АктСогласования\" с меткой <АктНомер> b"},
                    {"[<Лицо>]", "Ни один раздел с меткой таблицы <Лицо> не включен."},
                    {"[<нет>]", "<нет метка не найдена>"},
                    {"[просто текст]", "просто текст"},
                    // One nested block pairs; its expansion becomes text of the outer block.
                    {"[<ОУНомер>:[<ОУАдрес>,]|]", "У1:А1,А3,А4,|У3:А1,А3,А4,|У4:А1,А3,А4,|"},
                    {"[a[<ОУНомер>]b;]", "aУ1У3У4b;"},
                    // Two nested blocks, or a nesting two deep, end the block with the message;
                    // the surplus "]" is dropped.
                    {"[a[b]c[d]e]x", "a Неверное количество открывающих \"[\" и закрывающих \"]\" скобок. Проверьте шаблон.ex"},
                    {"[a[b[c]d]e]x", "a Неверное количество открывающих \"[\" и закрывающих \"]\" скобок. Проверьте шаблон.ex"},
                    // An unbalanced "[" ends the whole expansion.
                    {"ab[cd", "ab Неверное количество открывающих \"[\" и закрывающих \"]\" скобок. Проверьте шаблон."},
                    {"<Заказчик>[<ОУНомер>]x[", "ООО Заря Неверное количество открывающих \"[\" и закрывающих \"]\" скобок. Проверьте шаблон."},
                },
                [this](const QString& t) { return expand(t); });
}

TEST_F(TemplateText, ANestedBlockTakesFieldLabelsOnly) {
    // A column label inside a nested block names no field of the nested passes.
    EXPECT_EQ(expand("[x[<Имя>]y]"), "x<Имя метка таблицы не найдена>y");
    // A section with one instance gives the nested block one pass.
    plan.УстановитьЧислоЭкземпляров(РазделАктСогласования, 1);
    plan.УстановитьЭкземпляр(РазделАктСогласования, 1, true);
    plan.createValue(НомерЭлемента(1, акт), "А-7");
    EXPECT_EQ(expand("[<АктНомер>/[<АктНомер>]]"), "А-7/А-7");
}

TEST_F(TemplateText, TableTemplatesRepeatPerRow) {
    expectCases(*this,
                {
                    {"{<Имя>=<X>; }", "н1.1=101; н1.2=102; "},
                    {"{<Имя>(<Заказчик>) }", "н1.1(<Заказчик не найдена>) н1.2(<Заказчик не найдена>) "},
                    {"{<Лицо>}", "Раздел \"АктСогласования\" с таблицей не добавлен"},
                    {"{без меток}", "Раздел \"\" с таблицей не добавлен"},
                    {"[<ОУНомер>: {<Имя> }|]", "У1: н1.1 н1.2 |У3: н3.1 н3.2 |У4: н4.1 н4.2 |"},
                    {"[{<Лицо>}]", "Метки для таблицы неверны"},
                },
                [this](const QString& t) { return expand(t); });
    // A grid with its header row alone writes nothing; three data rows, three times.
    pointsOf(1)->setRows(1);
    EXPECT_EQ(expand("{<Имя>;}"), "");
    pointsOf(1)->setRows(4);
    for (int r = 1; r <= 3; ++r)
        pointsOf(1)->setText(r, 1, QString("н1.%1").arg(r));
    EXPECT_EQ(expand("{<Имя>;}!"), "н1.1;н1.2;н1.3;!");
}

TEST_F(TemplateText, TheMarkerFormOfABlock) {
    ШаблонТекста engine(plan, d);
    EXPECT_EQ(engine.РазвернутьБлокШаблона(1, "a<ОУНомер>b{<Имя>-<X>;}c<нет>").текст(),
              "a#ОУНомер#b#$@@ОУТочки/Имя@@-@@ОУТочки/X@@;$#c<нет метка не найдена>");
    EXPECT_EQ(engine.РазвернутьБлокШаблона(3, "a<ОУНомер>").текст(), "ОУНомер>");
}

// Values and block text holding the characters of the marks come out as written.
TEST_F(TemplateText, MarkCharactersInValuesAndBlockTextStayText) {
    plan.setValue(НомерЭлемента(1, адрес), "№ 5 #1");
    plan.setValue(НомерЭлемента(3, адрес), "$@@x@@$");
    EXPECT_EQ(expand("[<ОУНомер>:[<ОУАдрес>;]|]"),
              "У1:№ 5 #1;$@@x@@$;А4;|У3:№ 5 #1;$@@x@@$;А4;|У4:№ 5 #1;$@@x@@$;А4;|");
    EXPECT_EQ(expand("[#<ОУНомер>#$@@]"), "#У1#$@@#У3#$@@#У4#$@@");
    EXPECT_EQ(expand("{#<Имя>#}"), "#н1.1##н1.2#");
    EXPECT_EQ(expand("[{#<Имя>@@}]"), "#н1.1@@#н1.2@@#н3.1@@#н3.2@@#н4.1@@#н4.2@@");
}

TEST_F(TemplateText, TheExpansionChangesNothing) {
    plan.УстановитьПланИзменен(false);
    expand("[<ОУНомер>{<Имя>}]<Заказчик><Лицо>");
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_EQ(plan.value(НомерЭлемента(1, номер)), "У1");
}

TEST_F(TemplateText, LargeAndBrokenTemplatesEnd) {
    // 10,000 labels.
    QString many;
    for (int i = 0; i < 10000; ++i)
        many += "<ОУНомер>";
    EXPECT_EQ(expand(many).size(), 20000);
    EXPECT_EQ(expand("[" + many + "]").size(), 60000);
    // A table of 100,000 rows.
    TextGrid* grid = pointsOf(1);
    grid->setRedraw(false);
    grid->setRows(100001);
    grid->setRedraw(true);
    EXPECT_EQ(expand("{<X>;}").size(), 4 + 4 + 99998);
    grid->setRows(3);
    // Brackets and labels without their ends, 200,000 characters each.
    const auto repeat = [](const QString& unit, int times) {
        QString text;
        for (int i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    EXPECT_EQ(expand(repeat("{c", 100000)), QString(100000, u'c'));
    EXPECT_EQ(expand(repeat("]x", 100000)), QString(100000, u'x'));
    EXPECT_EQ(expand(repeat("[a]", 100000)), QString(100000, u'a'));
    EXPECT_EQ(expand("<" + repeat("{c", 100000)), "<" + repeat("{c", 100000) + " метка не найдена>");
    EXPECT_EQ(expand(repeat("{<Имя>}", 10000)), repeat("н1.1н1.2", 10000));
    QString opens(1000000, u'[');
    EXPECT_EQ(expand(opens), ШаблонТекста::НеверныеСкобки);
}
