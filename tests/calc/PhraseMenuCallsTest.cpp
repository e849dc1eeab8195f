/*
 * Checks what a calculation does on text fields that take ready phrases: it pops up a menu for the
 * field or, for the permitted use, builds the text from a table that has rows. The recording menu
 * is installed as a service, so after расчет a test can compare the elements asked for, the
 * field's text and the prompter's messages.
 */
#include "CalcFixture.h"

#include "calc/PhraseMenuCalls.h"

namespace {

// Records the fields whose menu was asked for.
class ЗаписанныеМеню final : public МенюФразРасчета {
public:
    bool показать(int element) override {
        поля.push_back(element);
        return true;
    }
    std::vector<int> поля;
};

class PhraseMenuCalls : public CalcFixture {
protected:
    ЗаписанныеМеню m_menus;
    // Declared after m_menus so that it is destroyed first, while the menu it refers to still
    // exists.
    Service<МенюФразРасчета>::Scope m_menusInstalled{m_menus};
};

TEST_F(PhraseMenuCalls, PhraseFieldsPopUpTheirMenu) {
    for (const char* key : {"КРНаименование", "АктСдачиПредоставл", "ИзвещениеАдрес", "ЗИ"}) {
        SCOPED_TRACE(key);
        m_menus.поля.clear();
        расчет(QString::fromUtf8(key));
        EXPECT_EQ(m_menus.поля, std::vector<int>{элемент(QString::fromUtf8(key))});
        EXPECT_TRUE(m_prompter.shown().empty());
    }
}

TEST_F(PhraseMenuCalls, PermittedUseWithoutTableRowsPopsUpTheMenu) {
    for (int v : {2, 8}) {
        SCOPED_TRACE(v);
        поколение(v);
        m_menus.поля.clear();
        задать("ОУВидИспользования", "прежний текст");
        расчет("ОУВидИспользования");
        EXPECT_EQ(m_menus.поля, std::vector<int>{элемент("ОУВидИспользования")});
        EXPECT_EQ(значение("ОУВидИспользования"), "прежний текст");
    }
}

TEST_F(PhraseMenuCalls, PermittedUseTextFromTheTable) {
    поколение(3);
    задать("ОУВидИспользования", "прежний текст");
    // Cells are trimmed and joined with "; ", rows with a line break: "A " and "B" give "A; B",
    // the blank row is skipped, and a dash counts as text.
    строки("ОУВидИспользованияXML", {{"A ", "B"}, {"", ""}, {"", "C\r\n"}, {"-", ""}});
    расчет("ОУВидИспользования");
    EXPECT_TRUE(m_menus.поля.empty());
    EXPECT_EQ(значение("ОУВидИспользования"), "A; B\r\nC\r\n-");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

TEST_F(PhraseMenuCalls, PermittedUseTableOfBlankTextsKeepsTheField) {
    поколение(2);
    задать("ОУВидИспользования", "прежний текст");
    // A row of spaces still counts as a row, so no menu comes up, yet it yields nothing to replace
    // the old text.
    строки("ОУВидИспользованияXML", {{"  ", " "}});
    расчет("ОУВидИспользования");
    EXPECT_TRUE(m_menus.поля.empty());
    EXPECT_EQ(значение("ОУВидИспользования"), "прежний текст");
}

TEST_F(PhraseMenuCalls, MenuThatShowsNothingSaysTheCalculationIsNotAvailable) {
    class БезМеню final : public МенюФразРасчета {
    public:
        bool показать(int) override { return false; }
    } none;
    const Service<МенюФразРасчета>::Scope noneInstalled(none);
    расчет("ИзвещениеАдрес");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Этот расчет пока недоступен в программе."});
}

}  // namespace
