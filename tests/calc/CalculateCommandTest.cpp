/*
 * Checks the calculate command through its visible effects: a field is set up in the plan, Расчет
 * runs for it, and the messages, the status line and the two counters of the environment are
 * compared. The counters show how far a run got, because the common end of a calculation hides the
 * floating editors and, if the plan is marked changed, refreshes the caption. Other tests bypass
 * the command and call its building blocks directly: the key table, the context, the flag reader,
 * and the field and table questions. Answers must be scripted before the call that asks for them.
 */
#include "CalcFixture.h"

#include "calc/CalculationContext.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "plan/GridHelpers.h"

namespace {

const QString Недоступен = QStringLiteral("Этот расчет пока недоступен в программе.");

using CalculateCommand = CalcFixture;

// With -1 as the element the command stops before the common end, which is why both counters stay
// at 0.
TEST_F(CalculateCommand, NoFieldSaysSoAndReadsNothing) {
    Расчет(m_env, -1);
    EXPECT_EQ(m_status.texts(), QStringList{"Расчет не выполнен."});
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text, "Сначала выберите показатель для расчета.");
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_env.заголовков, 0);
    EXPECT_EQ(m_env.скрытий, 0);
}

TEST_F(CalculateCommand, KeyWithoutCalculationGetsItsMessageAndTheCommonEnd) {
    // The mark is set by hand because a key without a calculation changes nothing itself, and
    // without the mark the common end would leave the caption alone.
    m_plan.УстановитьПланИзменен(true);
    расчет("КИФИО");
    EXPECT_EQ(m_prompter.texts(), QStringList{НеПредусмотрен});
    EXPECT_EQ(m_env.скрытий, 1);
    EXPECT_EQ(m_env.заголовков, 1);
}

TEST_F(CalculateCommand, CommonEndRefreshesTheCaptionOnlyWhenThePlanChanged) {
    расчет("КИФИО");
    EXPECT_EQ(m_env.заголовков, 0);
}

// Lower case or a trailing space makes a key unknown, and an unknown key gives 0. Two keys may
// share a number, as УУЧасти and ОбразЧастиБ share 23.
TEST_F(CalculateCommand, KeyTableHasThirtySixCasesComparedExactly) {
    struct Case {
        const char* key;
        int number;
    };
    // The element type of the list is deduced from the first entry, so that entry has to spell out
    // Case.
    for (const Case& c : {Case{"ЗИСРО", 1}, {"АктСогласПлощ", 2}, {"СхемаКПТЛинии", 7}, {"ИзвещениеАдрес", 22},
                          {"УУЧасти", 23}, {"ОбразЧастиБ", 23}, {"ИСНИЛС", 25}, {"СДПриложения", 29},
                          {"СхемаКПТТочки", 32}, {"УУПлощадьКадастрЗемУ", 33}, {"УУПлощадьРасхождение", 34},
                          {"ДУДоступ", 35}, {"ОУСведСмеж", 36}, {"оуплощадьземуч", 0}, {"ОУПлощадьЗемУч ", 0}, {"", 0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(СлучайРасчета(QString::fromUtf8(c.key)), c.number);
    }
}

TEST_F(CalculateCommand, LaterCalculationsSayInOneLineThatTheyAreNotAvailableYet) {
    for (const char* key : {"ЗИ", "ГПЛинии", "ГПМасштаб", "ОУВидИспользования", "КРНаименование"}) {
        SCOPED_TRACE(key);
        m_prompter.clear();
        расчет(QString::fromUtf8(key));
        EXPECT_EQ(m_prompter.texts(), QStringList{Недоступен});
        EXPECT_EQ(статус(), "Расчет не выполнен.");
    }
}

TEST_F(CalculateCommand, PointTablesAndTheActOfMarksReachTheirBranches) {
    расчет("ОУТочкиЗемУч");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Копирование координат пока недоступно."});
    // The row holding dashes is not counted as a mark, so these three rows give 2.
    строки("АСТочки", {{"1", "0", "0"}, {"-", "", "-"}, {"2", "1", "1"}});
    расчет("АктСдачиКолМежЗн");
    EXPECT_EQ(значение("АктСдачиКолМежЗн"), "2");
}

// The plan is marked changed and still neither counter moves: these runs return before the common
// end.
TEST_F(CalculateCommand, AppendicesInGenerationsTwoAndThreeDoNothing) {
    for (int v : {2, 3}) {
        SCOPED_TRACE(v);
        поколение(v);
        m_plan.УстановитьПланИзменен(true);
        расчет("СДПриложения");
        EXPECT_TRUE(m_prompter.shown().isEmpty());
        EXPECT_TRUE(m_status.texts().isEmpty());
        EXPECT_EQ(m_env.заголовков, 0);
        EXPECT_EQ(m_env.скрытий, 0);
    }
}

TEST_F(CalculateCommand, ContextReadsTheFlagsOnce) {
    задать("МПФормула", "1");
    задать("МППогрешностьЦелая", "0");
    задать("МППогрешностьУчастокЦелая", "1");
    // Instance 2 begins at element 1000, so the description index is the element less 1000.
    const int n = элемент("ОУПлощадьЗемУч", 2);
    const КонтекстРасчета c = ПрочитатьКонтекст(m_env, n);
    EXPECT_EQ(c.элемент, n);
    EXPECT_EQ(c.базаЭкземпляра, 1000);
    EXPECT_EQ(c.индексОписания, n - 1000);
    EXPECT_EQ(c.ключ, "ОУПлощадьЗемУч");
    EXPECT_TRUE(c.МПФормула);
    EXPECT_FALSE(c.МППогрешностьЦелая);
    EXPECT_TRUE(c.МППогрешностьУчастокЦелая);
    EXPECT_EQ(c.версияXML, 8);
}

TEST_F(CalculateCommand, WholePlotErrorIsFalseInGenerationFour) {
    for (int v : {4, 5}) {
        SCOPED_TRACE(v);
        поколение(v);
        const int flag = элемент("МППогрешностьУчастокЦелая");
        // A generation may lack this field; the lookup then gives a negative element, which must
        // not be written to.
        if (flag >= 0)
            m_plan.setValue(flag, "1");
        const КонтекстРасчета c = ПрочитатьКонтекст(m_env, элемент("ОУПлощадьЗемУч"));
        EXPECT_EQ(c.МППогрешностьУчастокЦелая, v == 5);
    }
}

// Text that is not a number counts as off, while -1 switches the flag on just as 1 does.
TEST_F(CalculateCommand, FlagValuesThatAreNoNumberLeaveTheFlagOff) {
    for (auto [text, on] : {std::pair{"1", true}, {"0", false}, {"", false}, {"да", false}, {"-1", true}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ЗначениеФлага(QString::fromUtf8(text)), on);
    }
}

// The result of ВопросПоля says whether the calculation may go on. A dash counts as content and is
// asked about; a field of blanks is not.
TEST_F(CalculateCommand, FieldQuestionCancelKeepsTheTextOkEmptiesTheField) {
    const int n = элемент("ЗИСРО");
    ПрогонРасчета прогон(m_env, ПрочитатьКонтекст(m_env, n));
    m_plan.setValue(n, "-");
    // Cleared after the value is set, so that the check below sees only what the question did.
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::Cancel);
    EXPECT_FALSE(ВопросПоля(прогон, n));
    EXPECT_EQ(m_plan.value(n), "-");
    EXPECT_FALSE(m_plan.ПланИзменен());
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text,
              "Поле \"" + m_env.описания().ЗаклНадпись(n) + "\" уже заполнено. Очистить поле?");
    EXPECT_EQ(m_prompter.shown()[0].buttons, MessageButtons::OkCancel);

    m_prompter.answer(Answer::Ok);
    EXPECT_TRUE(ВопросПоля(прогон, n));
    EXPECT_EQ(m_plan.value(n), "");

    m_prompter.clear();
    m_plan.setValue(n, "  ");
    EXPECT_TRUE(ВопросПоля(прогон, n));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

// The editors are hidden when the calculation goes on (empty table, No, Yes) but not on Cancel, so
// the counter goes 1, 1, 2 over the first three calls.
TEST_F(CalculateCommand, TableQuestionByAnswer) {
    const int n = элемент("ИДДокументы");
    TextGrid& grid = таблица("ИДДокументы");
    const QString text = QStringLiteral(
        "Таблица \"Документы\" не пуста. Очистить таблицу? - \"Да\", добавить новые строки - \"Нет\", отменить "
        "расчет - \"Отмена\".");

    EXPECT_TRUE(СпроситьОчиститьТаблицу(m_env, &grid, n, "Документы"));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    EXPECT_EQ(m_env.скрытий, 1);

    // The row count includes the header, so two data rows make 3. A row with just a dash is kept
    // as data.
    строки("ИДДокументы", {{"a"}, {"-"}});
    m_prompter.answer(Answer::Cancel);
    EXPECT_FALSE(СпроситьОчиститьТаблицу(m_env, &grid, n, "Документы"));
    EXPECT_EQ(m_prompter.texts(), QStringList{text});
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(m_env.скрытий, 1);

    m_prompter.answer(Answer::No);
    EXPECT_TRUE(СпроситьОчиститьТаблицу(m_env, &grid, n, "Документы"));
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(m_env.скрытий, 2);

    m_plan.УстановитьПланИзменен(false);
    m_prompter.clear();
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(СпроситьОчиститьТаблицу(m_env, &grid, n, ""));
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Выбранная таблица не пуста."));
    // Clearing leaves the header and one blank row, hence 2 and not 1.
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_TRUE(ТаблицаПустая(&grid, 0));
    EXPECT_TRUE(m_plan.ПланИзменен());
}

}  // namespace
