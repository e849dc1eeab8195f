/*
 * Checks the fixed phrase lists behind the editor's fields, the choice of a list from a field key
 * and a generation, and the way a picked phrase joins the text already in a field. The tests call
 * free functions and pass no state between them, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "editor/PhraseMenus.h"
#include "model/GenerationSwitch.h"
#include "support/QtPrinters.h"

TEST(PhraseMenus, TheListsHoldTheirPhrases) {
    ASSERT_EQ(ВидыИспользования02().size(), 35);
    EXPECT_EQ(ВидыИспользования02().first(), "Земли жилой застройки;");
    EXPECT_EQ(ВидыИспользования02().last(), "Значение отсутствует;");
    ASSERT_EQ(ВидыИспользования03().size(), 189);
    EXPECT_EQ(ВидыИспользования03()[0], "Для размещения объектов сельскохозяйственного назначения и сельскохозяйственных угодий;");
    EXPECT_EQ(ВидыИспользования03()[12], "Для научно-исследовательских целей") << "stored unchanged, without ';'";
    // The two phrases that name the grounds, as the registry's dictionary of uses words them.
    EXPECT_EQ(ВидыИспользования03()[130], "Для размещения полигонов приземления космических объектов и взлетно-посадочных полос;");
    EXPECT_EQ(ВидыИспользования03()[139], "Для испытательных полигонов;");
    ASSERT_EQ(ОписанияМестоположения().size(), 2);
    EXPECT_TRUE(ОписанияМестоположения()[1].startsWith("Установлено относительно ориентира _"));
    // Taking the addresses compiles because these functions return references, and the lists must
    // outlive the calls.
    for (const QStringList* list : {&ВидыИспользования02(), &ВидыИспользования03(), &ОписанияМестоположения()})
        for (const QString& phrase : *list)
            EXPECT_FALSE(phrase.isEmpty() || phrase.contains(u'\r') || phrase.contains(u'"')) << phrase.toStdString();
}

TEST(PhraseMenus, AFieldOffersTheMenuOfItsKeyAndGeneration) {
    EXPECT_EQ(МенюДляПоля("КРНаименование", 8), МенюФраз::ЦелиРабот);
    EXPECT_EQ(МенюДляПоля("ОУВидИспользования", 2), МенюФраз::ВидыИспользования02);
    EXPECT_EQ(МенюДляПоля("ОУВидИспользования", 3), МенюФраз::ВидыИспользования03);
    // The same key leads to different lists: generation 2 gets the 35 phrases, generation 8 the
    // 189.
    EXPECT_EQ(МенюДляПоля("АктСдачиПредоставл", 2), МенюФраз::ВидыИспользования02);
    EXPECT_EQ(МенюДляПоля("АктСдачиПредоставл", 8), МенюФраз::ВидыИспользования03);
    EXPECT_EQ(МенюДляПоля("ИзвещениеАдрес", 8), МенюФраз::Местоположение);
    EXPECT_EQ(МенюДляПоля("ЗИ", 8), МенюФраз::ФрагментыТекста);
    EXPECT_EQ(МенюДляПоля("КРЗаказчик", 8), МенюФраз::Нет);
    EXPECT_EQ(ФразыМеню(МенюФраз::ВидыИспользования02).size(), 35);
    EXPECT_TRUE(ФразыМеню(МенюФраз::Нет).isEmpty());
    EXPECT_EQ(ФразыМеню(МенюФраз::ЦелиРабот), ЦелиРабот());
}

TEST(PhraseMenus, APhraseStandsAloneInAnEmptyFieldAndOnANewLineAfterText) {
    EXPECT_EQ(ДобавитьФразу("", "Фраза _"), "Фраза _");
    // Blanks alone count as an empty field: no line break is put in, yet the two blanks stay in
    // front.
    EXPECT_EQ(ДобавитьФразу("  ", "Фраза"), "  Фраза");
    EXPECT_EQ(ДобавитьФразу("Было", "Фраза"), "Было\r\nФраза");
    // A break already at the end is not reused, so the phrase lands after a blank line.
    EXPECT_EQ(ДобавитьФразу("Было\r\n", "Фраза"), "Было\r\n\r\nФраза");
}
