/*
 * Checks what a field's browse button decides, without opening a dialog. One part covers
 * templates: the filter the picker starts with and the form in which a chosen path is stored. The
 * other covers РешитьОбзорПоля, which takes the descriptions, the element number, the field's
 * text, the generation and the tab's instance, and returns the action together with the elements
 * it concerns.
 */
#include <gtest/gtest.h>

#include "editor/FieldButtons.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

TEST(FieldButtons, TheTemplateFilterFollowsTheExtensionElseTheStoredIndex) {
    // A template extension wins over the stored index: x.ott with 1 stored gives 3. For other
    // names the stored index counts, so x.doc with 2 gives 2, while 0, 7, an empty string and a
    // non-number fall back to 1.
    const struct {
        const char* text;
        const char* stored;
        int filter;
    } cases[] = {
        {"x.ott", "1", 3}, {"X.OTT", "2", 3}, {"x.dot", "3", 1}, {"x.xlt", "1", 2}, {"x.doc", "2", 2},
        {"", "4", 4},      {"x.doc", "7", 1}, {"x.doc", "abc", 1}, {"x.doc", "0", 1}, {"", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ФильтрШаблона(QString::fromUtf8(c.text), QString::fromUtf8(c.stored)), c.filter) << c.text << " " << c.stored;
}

TEST(FieldButtons, ATemplateInTheTemplatesFolderIsStoredByItsName) {
    // Only a file directly in the folder is shortened to its name; one in a subfolder keeps the
    // full path.
    EXPECT_EQ(ЗначениеШаблона("/opt/t/Шаблоны/Титул.ott", "/opt/t/Шаблоны"), "Титул.ott");
    EXPECT_EQ(ЗначениеШаблона("/opt/t/Шаблоны/Мои/Титул.ott", "/opt/t/Шаблоны"), "/opt/t/Шаблоны/Мои/Титул.ott");
    EXPECT_EQ(ЗначениеШаблона("/opt/t/шаблоны/Титул.ott", "/opt/t/Шаблоны"), "/opt/t/шаблоны/Титул.ott")
        << "paths compared exactly";
    // The extension is matched without regard to case, unlike the folder above.
    EXPECT_TRUE(РасширениеШаблона("a.OTT"));
    EXPECT_TRUE(РасширениеШаблона("a.xlt"));
    EXPECT_FALSE(РасширениеШаблона("a.doc"));
}

TEST(FieldButtons, TheButtonOpensWhatTheFieldsKindAndModeAsk) {
    FixtureDescriptions d;
    const int title = НомерРаздела("ТитульныйЛист");
    const int formed = НомерРаздела("ОбразуемыеУчастки");
    const int engineer = d.addField(title, "ТЛСведИн", "Исправить");
    const int zip = d.addField(title, "XMLПутьКФайлуZIP", "Обзор");
    d.field(zip).mode = "77";
    const int folder = d.addField(title, "МППутьПлана", "Обзор");
    d.field(folder).mode = "5";
    const int kladr = d.addField(title, "ПутьККладр", "Обзор");
    // This field and the next share both kind and mode 12 yet lead to different actions, so the
    // key has to take part in the decision.
    d.field(kladr).mode = "12";
    const int xml = d.addField(title, "XMLПутьКФайлу", "Обзор");
    d.field(xml).mode = "12";
    const int pattern = d.addField(title, "ШБТитульный", "Обзор");
    const int statement = d.addField(title, "XMLЗаявлениеXML", "Исправить");
    const int statementText = d.addField(title, "XMLЗаявление", "Текст");
    // The classifier holds the key of the button's field; this is the link by which the button
    // finds the text it edits.
    d.field(statementText).classifier = "XMLЗаявлениеXML";
    const int restriction = d.addField(formed, "ОУСведОбОгрНев", "Исправить");
    const int restrictionText = d.addField(formed, "ОУСведОбОгр", "Текст");
    const int address = d.addField(formed, "ОУАдрес", "Исправить");
    const int addressText = d.addField(formed, "ОУАдресЗемУч", "Текст");
    const int font = d.addField(formed, "ЧертежШрифт", "Шрифт");
    using В = ДействиеОбзора::Вид;
    // With no companion text the third member is -1. The fourth, the kind of record, depends on
    // the field's text: empty or a surname gives 0, ООО gives 1.
    EXPECT_EQ(РешитьОбзорПоля(d, engineer, "", 8, 1), (ДействиеОбзора{В::Запись, engineer, -1, 0}));
    EXPECT_EQ(РешитьОбзорПоля(d, engineer, "Фамилия", 8, 1).видЗаписи, 0);
    EXPECT_EQ(РешитьОбзорПоля(d, engineer, "ООО", 8, 1).видЗаписи, 1);
    EXPECT_EQ(РешитьОбзорПоля(d, zip, "", 8, 1).вид, В::АрхивZIP);
    EXPECT_EQ(РешитьОбзорПоля(d, folder, "", 8, 1).вид, В::Папка);
    EXPECT_EQ(РешитьОбзорПоля(d, kladr, "", 8, 1).вид, В::ФайлКладр);
    EXPECT_EQ(РешитьОбзорПоля(d, xml, "", 8, 1).вид, В::ФайлXML);
    EXPECT_EQ(РешитьОбзорПоля(d, pattern, "", 8, 1).вид, В::Шаблон);
    EXPECT_EQ(РешитьОбзорПоля(d, font, "", 8, 1).вид, В::Шрифт);
    EXPECT_EQ(РешитьОбзорПоля(d, statement, "", 3, 1), (ДействиеОбзора{В::Редактирование, statement, statementText}));
    // Generation 2, the restriction of the third formed plot: the companion of instance 3.
    EXPECT_EQ(РешитьОбзорПоля(d, НомерЭлемента(3, restriction), "", 2, 3),
              (ДействиеОбзора{В::Редактирование, НомерЭлемента(3, restriction), НомерЭлемента(3, restrictionText)}));
    // From generation 4 on it has no companion naming it: the record editor.
    EXPECT_EQ(РешитьОбзорПоля(d, restriction, "", 8, 1).вид, В::Запись);
    // The address without a link: the old address record, its text in the tab's instance.
    EXPECT_EQ(РешитьОбзорПоля(d, НомерЭлемента(31, address), "", 3, 31),
              (ДействиеОбзора{В::АдресСтарый, НомерЭлемента(31, address), НомерЭлемента(31, addressText)}));
    EXPECT_EQ(НомерЭлемента(31, address), 30000 + address) << "a button of instance 31 browses for 30000 + i";
    // A negative element number stands for no field, and the button then does nothing.
    EXPECT_EQ(РешитьОбзорПоля(d, -1, "", 8, 1).вид, В::Ничего);
}
