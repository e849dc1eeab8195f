#include "CalcFixture.h"
#include "support/HeldService.h"

#include "calc/HandOverCalls.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"

// The calculations that hand the field over or fill a table from a text: the permitted-use
// table, the coordinate systems, the drawing scales and the line tables.
namespace {

// Records what the calculate command handed over.
class ЗаписанныеПередачи final : public ПередачиЧертежа {
public:
    bool дополнительныеСоединения(int element) override {
        соединения.push_back(element);
        return true;
    }
    bool масштаб(int element) override {
        масштабы.push_back(element);
        return true;
    }
    std::vector<int> соединения;
    std::vector<int> масштабы;
};

class HandOverCalls : public CalcFixture {
protected:
    HandOverCalls() { m_installed.install(m_handOvers); }

    // Two entries of the permitted-use classifier.
    static QString видA() { return НайтиВКлассификатореТекст("141001000000", "dUtilizations"); }
    static QString видB() { return НайтиВКлассификатореТекст("141002000000", "dUtilizations"); }
    QList<QStringList> строкиВидов() {
        QList<QStringList> rows;
        const TextGrid& grid = таблица("ОУВидИспользованияXML");
        for (int r = 1; r < grid.rows(); ++r)
            rows.append({grid.text(r, 1), grid.text(r, 2)});
        return rows;
    }

    ЗаписанныеПередачи m_handOvers;
    HeldService<Service<ПередачиЧертежа>> m_installed;
};

TEST_F(HandOverCalls, PermittedUseTableFromTheText) {
    ASSERT_FALSE(видA().isEmpty());
    ASSERT_FALSE(видB().isEmpty());
    struct Case {
        QString text;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {видA() + ";D\r\n" + видB(), {{видA(), "D"}, {видB(), ""}}},
        {"D;" + видA(), {{видA(), "D"}}},
        {видA() + ";" + видB(), {{видA(), ""}, {видB(), ""}}},
        // Blank lines are passed over, items are written as typed.
        {"\r\n  " + видA().toUpper() + " ; свое описание \r\n\r\n", {{видA().toUpper(), "свое описание"}}},
        // A text of separators alone: one row and nothing in it, no crash.
        {";\r\n ; ", {{"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        поколение(3);
        задать("ОУВидИспользования", c.text);
        m_plan.УстановитьПланИзменен(false);
        m_env.заголовков = 0;
        расчет("ОУВидИспользованияXML");
        EXPECT_EQ(строкиВидов(), c.rows);
        EXPECT_TRUE(m_prompter.shown().isEmpty());
        // The rows written mark the plan, and the caption shows it.
        EXPECT_TRUE(m_plan.ПланИзменен());
        EXPECT_EQ(m_env.заголовков, 1);
    }
}

TEST_F(HandOverCalls, PermittedUseTableWithoutTextIsRefusedAndKept) {
    for (const QString& text : {QString(), QString(" \r\n"), QString("\r\n\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        поколение(2);
        задать("ОУВидИспользования", text);
        строки("ОУВидИспользованияXML", {{"прежний", "текст"}});
        m_plan.УстановитьПланИзменен(false);
        m_env.заголовков = 0;
        m_prompter.clear();
        расчет("ОУВидИспользованияXML");
        EXPECT_EQ(m_prompter.texts(),
                  QStringList{"Расчет не выполнен, т.к. не заполнено поле \"Вид разрешенного использования\"."});
        EXPECT_EQ(статус(), "Расчет не выполнен.");
        EXPECT_EQ(строкиВидов(), (QList<QStringList>{{"прежний", "текст"}}));
        EXPECT_FALSE(m_plan.ПланИзменен());
        EXPECT_EQ(m_env.заголовков, 0);
    }
}

TEST_F(HandOverCalls, CoordinateSystemsCollectedAfterTheTableQuestion) {
    поколение(8);
    задать("ИДСистемаКоординат", "МСК-50 зона 2");
    m_plan.УстановитьПланИзменен(false);
    расчет("ИДСистемыКоординат");
    EXPECT_EQ(таблица("ИДСистемыКоординат").text(1, 1), "МСК-50 зона 2");
    EXPECT_EQ(статус(), "Расчет успешно выполнен.");
    EXPECT_TRUE(m_plan.ПланИзменен());

    // A filled table is asked about; Cancel ends the calculation, the status bar as it was.
    m_status.showStatus("прежний статус");
    задать("ИДСистемаКоординат", "МСК-77");
    m_prompter.answer(Answer::Cancel);
    расчет("ИДСистемыКоординат");
    EXPECT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(статус(), "прежний статус");
    EXPECT_EQ(таблица("ИДСистемыКоординат").rows(), 2);

    // No keeps the rows and adds the new name after them.
    m_prompter.answer(Answer::No);
    расчет("ИДСистемыКоординат");
    const TextGrid& grid = таблица("ИДСистемыКоординат");
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(2, 1), "МСК-77");
}

// Nothing to collect (no system named in the plan, or every one listed already): the table,
// the plan's change mark and the caption stay as they were; the status line says why.
TEST_F(HandOverCalls, CoordinateSystemsWithNothingToCollectChangeNothing) {
    поколение(8);
    m_plan.УстановитьПланИзменен(false);
    m_env.заголовков = 0;
    расчет("ИДСистемыКоординат");
    EXPECT_EQ(статус(), "Нечего рассчитывать: в плане не указана ни одна система координат.");
    EXPECT_TRUE(ТаблицаПустая(&таблица("ИДСистемыКоординат")));
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);

    задать("ИДСистемаКоординат", "МСК-50 зона 2");
    расчет("ИДСистемыКоординат");
    m_plan.УстановитьПланИзменен(false);
    m_env.заголовков = 0;
    m_prompter.answer(Answer::No);  // keep the rows
    расчет("ИДСистемыКоординат");
    EXPECT_EQ(статус(), "Нечего рассчитывать: все системы координат плана уже есть в таблице.");
    EXPECT_EQ(таблица("ИДСистемыКоординат").rows(), 2);
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
}

TEST_F(HandOverCalls, ScaleAndLineKeysHandTheirFieldOver) {
    поколение(8);
    for (const char* key : {"ГПМасштаб", "РУМасштаб", "ЧУМасштаб", "АбрисМасштаб", "СхемаМежЗнМасштаб", "СхемаКПТМасштаб"}) {
        SCOPED_TRACE(key);
        m_handOvers.масштабы.clear();
        расчет(QString::fromUtf8(key));
        EXPECT_EQ(m_handOvers.масштабы, std::vector<int>{элемент(QString::fromUtf8(key))});
    }
    for (const char* key : {"ГПЛинии", "РУЛинии", "ЧУЛинии", "АбрисАЛинии", "АбрисБЛинии", "АбрисВЛинии", "АбрисГЛинии",
                            "СхемаМежЗнЛинии", "СхемаКПТЛинии"}) {
        SCOPED_TRACE(key);
        m_handOvers.соединения.clear();
        расчет(QString::fromUtf8(key));
        EXPECT_EQ(m_handOvers.соединения, std::vector<int>{элемент(QString::fromUtf8(key))});
    }
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(HandOverCalls, WithoutTheWindowsTheKeysSayTheyAreNotAvailable) {
    m_installed.reset();
    поколение(8);
    for (const char* key : {"ЧУМасштаб", "ЧУЛинии", "XMLДопФайлы"}) {
        SCOPED_TRACE(key);
        m_prompter.clear();
        расчет(QString::fromUtf8(key));
        EXPECT_EQ(m_prompter.texts(), QStringList{"Этот расчет пока недоступен в программе."});
    }
}

}  // namespace
