/*
 * Checks which sections get marked for printing, how choices are made from lists, and how pictures
 * are fitted to their frames. A prompt test fills a PlanDocument, gives a ScriptedPrompter its
 * answer and calls ПечатьВкладки with a callback in place of the print routine; the callback
 * records the marks while they are narrowed, since they are put back by the time the call returns.
 * The list tests build ПунктОтметки items from a plan or a text, untick some and turn them back
 * into flags or text. The paging and picture tests need no plan.
 */
#include <gtest/gtest.h>

#include <QRectF>

#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "print/DocumentPictures.h"
#include "print/PrintSelection.h"
#include "support/QtPrinters.h"

namespace {

namespace print_selection_test {

// A plan with the title sheet, the contents, instances 1 and 3 of the formed plots (2 deleted),
// the XML section; the title sheet and formed plot 3 marked for printing, and a stray mark
// above the formed plots' count.
void заполнитьПлан(PlanDocument& plan) {
    // None of the sections a new plan has.
    for (int s = 0; s < ЧислоРазделов; ++s) {
        // Instance 1 is switched off besides setting the count to 0, so each section starts with
        // neither.
        plan.УстановитьЭкземпляр(s, 1, false);
        plan.УстановитьЧислоЭкземпляров(s, 0);
    }
    for (int s : {РазделТитульныйЛист, РазделСодержание, РазделXML}) {
        plan.УстановитьЧислоЭкземпляров(s, 1);
        plan.УстановитьЭкземпляр(s, 1, true);
    }
    // A count of 3 with only 1 and 3 switched on leaves a gap: instance 2 is within the count but
    // not in the plan.
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 3);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 3, true);
    plan.УстановитьПечать(РазделТитульныйЛист, 1, true);
    plan.УстановитьПечать(РазделОбразуемыеУчастки, 3, true);
    // 7 lies above the count of 3. The tests expect this mark to be gone after ПечатьВкладки, even
    // when nothing was printed.
    plan.УстановитьПечать(РазделОбразуемыеУчастки, 7, true);
    // Comes last, after the setters, so that a raised flag can come only from the code under test.
    plan.УстановитьПланИзменен(false);
}

// The marked cells of the whole table.
QList<std::pair<int, int>> отмеченные(const PlanDocument& plan) {
    // Goes over the full table from column 0 and not just up to a section's count, so a stray mark
    // shows. The pairs come out by section, then by instance, and the expected lists have to keep
    // that order.
    QList<std::pair<int, int>> result;
    for (int s = 0; s < PlanDocument::Разделов; ++s)
        for (int j = 0; j < PlanDocument::Экземпляров; ++j)
            if (plan.ПечатьЭкземпляров(s, j))
                result.append({s, j});
    return result;
}

}  // namespace print_selection_test

}  // namespace

TEST(PrintPrompts, NarrowToTheTabsInstanceWhileTheRoutineRunsThenRestore) {
    using namespace print_selection_test;
    struct Case {
        const char* key;
        const char* caption;
        std::pair<int, int> printed;
    };
    // The number in brackets at the end of the caption picks the instance; without one it is
    // instance 1. The last case prints an instance the user had not marked, and that mark has to
    // vanish again afterwards.
    for (const Case& c : {Case{"ТитульныйЛист", "Титульный лист", {РазделТитульныйЛист, 1}},
                          Case{"ОбразуемыеУчастки", "Образуемые участки (3)", {РазделОбразуемыеУчастки, 3}},
                          Case{"ОбразуемыеУчастки", "Образуемые участки", {РазделОбразуемыеУчастки, 1}}}) {
        SCOPED_TRACE(c.caption);
        PlanDocument plan;
        заполнитьПлан(plan);
        ScriptedPrompter prompter;
        prompter.answer(Answer::Yes);
        QList<std::pair<int, int>> during;
        bool flag = false;
        ПечатьВкладки(plan, 8, ОфисПечати::Writer, c.key, c.caption, [&](bool& выборСделан) {
            // The argument has to arrive already true, so its value is kept for the check after
            // the call.
            flag = выборСделан;
            during = отмеченные(plan);
        });
        EXPECT_TRUE(flag);
        EXPECT_EQ(during, (QList<std::pair<int, int>>{c.printed}));
        EXPECT_EQ(prompter.texts(), QStringList{"Печатать текущий раздел в Writer (LibreOffice)?"});
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNo);
        // The user's marks come back; the mark above the section's count does not.
        EXPECT_EQ(отмеченные(plan), (QList<std::pair<int, int>>{{РазделТитульныйЛист, 1}, {РазделОбразуемыеУчастки, 3}}));
        // Narrowing the marks and putting them back must not count as a change of the plan.
        EXPECT_FALSE(plan.ПланИзменен());
    }
}

TEST(PrintPrompts, RefusalsAndNoPrintNothingAndRestore) {
    using namespace print_selection_test;
    struct Case {
        const char* key;
        const char* caption;
        int generation;
        Answer answer;
        const char* shown;
    };
    const char* notForPrint = "Данный раздел не предназначен для печати.";
    const char* notAdded = "Данный раздел невозможно распечатать, так как он не добавлен в Межевой план. Нажмите кнопку "
                           "\"Добавить раздел\" на панели инструментов, заполните раздел, затем выполните печать.";
    // The XML section is in the plan, so its refusal comes from the generation and not from
    // absence. Instance 2 of the formed plots is within the count but switched off, and is refused
    // as not added. Only the last case reaches the question, where No stops it.
    for (const Case& c : {Case{"XML", "XML", 4, Answer::Yes, notForPrint}, Case{"XML", "XML", 8, Answer::Yes, notForPrint},
                          Case{"XML", "XML", 6, Answer::Yes, notForPrint},
                          Case{"Содержание", "Содержание", 3, Answer::Yes, notForPrint},
                          Case{"ИсходныеДанные", "Исходные данные", 8, Answer::Yes, notAdded},
                          Case{"Настройки", "Настройки", 8, Answer::Yes, notAdded},
                          Case{"ОбразуемыеУчастки", "Образуемые участки (2)", 8, Answer::Yes, notAdded},
                          Case{"ТитульныйЛист", "Титульный лист", 8, Answer::No, "Печатать текущий раздел?"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.generation));
        PlanDocument plan;
        заполнитьПлан(plan);
        ScriptedPrompter prompter;
        // The refused cases get a Yes as well: it must not let the routine run.
        prompter.answer(c.answer);
        bool ran = false;
        ПечатьВкладки(plan, c.generation, ОфисПечати::Word, c.key, c.caption, [&](bool&) { ran = true; });
        EXPECT_FALSE(ran);
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.shown)});
        EXPECT_EQ(отмеченные(plan), (QList<std::pair<int, int>>{{РазделТитульныйЛист, 1}, {РазделОбразуемыеУчастки, 3}}));
    }
    // Generations 2 and 3 print the XML section.
    for (int generation : {2, 3}) {
        PlanDocument plan;
        заполнитьПлан(plan);
        ScriptedPrompter prompter;
        prompter.answer(Answer::Yes);
        bool ran = false;
        // The question names Excel here and Writer in the test above; with Word it names no
        // program.
        ПечатьВкладки(plan, generation, ОфисПечати::Excel, "XML", "XML", [&](bool&) { ran = true; });
        EXPECT_TRUE(ran);
        EXPECT_EQ(prompter.texts(), QStringList{"Печатать текущий раздел в Excel?"});
    }
}

TEST(PrintSelectionItems, SectionsSheetsAndPlots) {
    using namespace print_selection_test;
    PlanDocument plan;
    заполнитьПлан(plan);
    // Generation 8: no contents, no XML; the deleted instance 2 is not listed.
    QList<ПунктОтметки> items = ПунктыРазделовПечати(plan, 8);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].подпись, РазделЯрлык(РазделТитульныйЛист));
    EXPECT_TRUE(items[0].отмечен);
    EXPECT_EQ(items[1].подпись, РазделЯрлык(РазделОбразуемыеУчастки));
    EXPECT_FALSE(items[1].отмечен);
    // Instance 1 goes by the section's label alone and a further one adds its number in brackets,
    // the form ПечатьВкладки takes as a caption.
    EXPECT_EQ(items[2].подпись, РазделЯрлык(РазделОбразуемыеУчастки) + " (3)");
    EXPECT_EQ(items[2].тег, QString::number(РазделОбразуемыеУчастки));
    EXPECT_EQ(ПунктыРазделовПечати(plan, 3).size(), 4);  // XML listed in generation 3

    // OK with everything unticked: every listed flag False, the plan marked.
    for (ПунктОтметки& item : items)
        item.отмечен = false;
    // The result tells whether a flag differed from the plan, so writing the same items a second
    // time returns false.
    EXPECT_TRUE(ЗаписатьВыборРазделов(plan, items));
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделТитульныйЛист, 1));
    EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделОбразуемыеУчастки, 3));
    // Nothing changed: no mark.
    plan.УстановитьПланИзменен(false);
    EXPECT_FALSE(ЗаписатьВыборРазделов(plan, items));
    EXPECT_FALSE(plan.ПланИзменен());

    const QList<ПунктОтметки> sheets = ПунктыЛистов("Чертеж", 3);
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[1].подпись, "Чертеж [2]");
    QList<ПунктОтметки> chosen = sheets;
    // The sheets start out ticked, so unticking the second gives true, false, true.
    chosen[1].отмечен = false;
    EXPECT_EQ(ОтметкиЛистов(chosen), (QList<bool>{true, false, true}));

    // Split at the slashes this gives x, A, an empty piece and B. The first piece is skipped and
    // the rest are numbered from 0, so A is 0 and B is 2: the empty piece is not listed but keeps
    // its number.
    QList<ПунктОтметки> plots = ПунктыУчастков("x/A//B");
    ASSERT_EQ(plots.size(), 2);
    EXPECT_EQ(plots[0].подпись, "A");
    EXPECT_EQ(plots[0].тег, "0");
    EXPECT_EQ(plots[1].тег, "2");
    // Each ticked tag follows a slash of its own, so the numbers stay those of the source text,
    // gaps included.
    EXPECT_EQ(ВыбранныеУчастки(plots), "/0/2");
    plots[0].отмечен = false;
    EXPECT_EQ(ВыбранныеУчастки(plots), "/2");
    plots[1].отмечен = false;
    EXPECT_EQ(ВыбранныеУчастки(plots), "");
    EXPECT_TRUE(ПунктыУчастков("").isEmpty());
}

TEST(PrintSelectionItems, PagingMovesOneColumnOfFifteen) {
    ЛистаниеСписка paging;
    paging.количество = 31;
    // 31 items make three columns of 15, 15 and 1, of which two show at a time.
    EXPECT_EQ(paging.Показанные().size(), 30);
    paging.Вперед();
    // Starting at column 1 the view holds indexes 15 to 30, which is 16 items.
    EXPECT_EQ(paging.Показанные().front(), 15);
    EXPECT_EQ(paging.Показанные().back(), 30);
    paging.Вперед();
    // The view already reaches the last item, so a further step forward changes nothing.
    EXPECT_EQ(paging.колонка, 1);
    paging.Назад();
    paging.Назад();
    EXPECT_EQ(paging.колонка, 0);
    for (int count : {0, 1, 15, 30}) {
        ЛистаниеСписка small;
        small.количество = count;
        // Up to 30 items fit in the two columns at once, so there is nowhere to move.
        small.Вперед();
        EXPECT_EQ(small.колонка, 0) << count;
    }
    ЛистаниеСписка big;
    big.количество = 61;
    for (int i = 0; i < 5; ++i)
        big.Вперед();
    // 61 items make 5 columns, and the last start that still shows two of them is 5 - 2 = 3. The
    // fourth and fifth steps are ignored.
    EXPECT_EQ(big.колонка, 3);
}

TEST(DocumentPictures, FitKeepsProportionsCentredOrStretchesWhenExact) {
    struct Case {
        РамкаРисунка frame;
        double pw, ph;
        bool exact;
        QRectF expected;
    };
    // First case: the smaller of 200/400 and 100/400 is 0.25, so the picture becomes 100 by 100
    // and x is 10 + (200 - 100) / 2 = 60. Second case: 0.25 again gives 100 by 50, and y is 20 +
    // (200 - 50) / 2 = 95. The third has the frame's proportions and fills it.
    for (const Case& c : {Case{{10, 20, 200, 100}, 400, 400, false, {60, 20, 100, 100}},
                          Case{{10, 20, 100, 200}, 400, 200, false, {10, 95, 100, 50}},
                          Case{{0, 0, 300, 150}, 600, 300, false, {0, 0, 300, 150}},
                          Case{{10, 20, 200, 100}, 400, 400, true, {10, 20, 200, 100}}}) {
        // With exact set, the picture's own size plays no part and the whole frame is returned.
        const QRectF r = ВписатьРисунок(c.frame, c.pw, c.ph, c.exact);
        EXPECT_DOUBLE_EQ(r.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(r.y(), c.expected.y());
        EXPECT_DOUBLE_EQ(r.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(r.height(), c.expected.height());
    }
    EXPECT_EQ(ПолеРисунка(РазделЧертежУчастков, ""), "КРЧертежУчастковЧертеж");
    // The field's name is "КР", the section's key and then the second argument.
    EXPECT_EQ(ПолеРисунка(РазделАбрисыТочек, "АбрисБ"), "КРАбрисыТочекАбрисБ");
}
