/*
 * Checks how the help panel gets its title and text from the current help records, the focused
 * control and the open section. Most tests build a request and vary one aspect of it: id -3 asks
 * for the listing of a whole section, -2 goes with a cell editor, and a field's element number
 * asks for the text of that field. The fixture installs its own records after switching to
 * generation 8, because a switch replaces the current help.
 */
#include <gtest/gtest.h>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/HelpTexts.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"

namespace {

// An empty key marks the text of the section itself. A filled tableCaption takes the place of the
// field caption in a section listing.
struct Record {
    const char* owner;
    const char* key;
    const char* text;
    const char* tableCaption;
};

НаборПодсказок helpOf(std::initializer_list<Record> records) {
    НаборПодсказок h;
    for (const Record& r : records) {
        h.ПодскРаздел << QString::fromUtf8(r.owner);
        h.ПодскИмя << QString::fromUtf8(r.key);
        h.ПодскТекст << QString::fromUtf8(r.text);
        h.ПодскНадписьТаблицы << QString::fromUtf8(r.tableCaption);
    }
    return h;
}

class HelpTexts : public testing::Test {
protected:
    void SetUp() override {
        ЗагрузитьОписанияРазделов(QString());
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
        УстановитьТекущиеПодсказки(helpOf({
            {"ТитульныйЛист", "", "27. Титульный лист.\r\nВторая строка.", ""},
            {"ТитульныйЛист", "КРЦель", "Цель\tработ.", ""},
            {"ТитульныйЛист", "ЗакНаим", "Наименование заказчика.", "! 3. Сведения о заказчике кадастровых работ"},
            {"КРЗаказчикТ", "ЗакСНИЛС", "СНИЛС заказчика.", ""},
            {"УточняемыеУчастки", "УУТипСмежника", "Заполняется обязательно.", ""},
            {"ИсходныеДанные", "ИДГНазвПункта", "Название пункта.", ""},
        }));
    }
    void TearDown() override { УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true); }

    // Gives a request that the panel answers: switched on, loaded and focused. A test then changes
    // the one thing it examines.
    ЗапросПодсказки on(int id, const QString& section = "ТитульныйЛист") const {
        ЗапросПодсказки q;
        q.id = id;
        q.панельВключена = true;
        q.окноЗагружено = true;
        q.естьФокус = true;
        q.ключРаздела = section;
        return q;
    }
};

TEST_F(HelpTexts, FindsTheFirstTextOfAKeyWithLetterCase) {
    EXPECT_EQ(найтиПодсказку("УУТипСмежника"), "Заполняется обязательно.");
    EXPECT_EQ(найтиПодсказку("уутипсмежника"), "");
    EXPECT_EQ(найтиПодсказку("НетТакого"), "");
    УстановитьТекущиеПодсказки({});
    EXPECT_EQ(найтиПодсказку("УУТипСмежника"), "");
    // Of two records of one key the first counts; "" finds the first section text.
    УстановитьТекущиеПодсказки(helpOf({{"Раздел", "", "Первый раздел.", ""},
                                        {"Раздел", "Ключ", "Первый.", ""},
                                        {"Раздел", "", "Второй раздел.", ""},
                                        {"Раздел", "Ключ", "Второй.", ""}}));
    EXPECT_EQ(найтиПодсказку("Ключ"), "Первый.");
    EXPECT_EQ(найтиПодсказку(""), "Первый раздел.");
    // Records count from 0, so the first "Ключ" is 1 although another stands at 3; a key in other
    // letter case gives -1.
    EXPECT_EQ(НомерПодсказки("Ключ"), 1);
    EXPECT_EQ(НомерПодсказки("ключ"), -1);
}

TEST_F(HelpTexts, PanelStaysAsItIsWhileOffLoadingOrWithoutFocus) {
    for (int which = 0; which < 3; ++which) {
        // Each pass clears one of the three flags, and one alone is enough to give no result,
        // which is not the same as the not-found text.
        ЗапросПодсказки q = on(-3);
        (which == 0 ? q.панельВключена : which == 1 ? q.окноЗагружено : q.естьФокус) = false;
        EXPECT_FALSE(Подсказка(q)) << which;
    }
}

TEST_F(HelpTexts, SectionListing) {
    const auto hint = Подсказка(on(-3));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->заголовок, ЗаголовокРаздела(РазделТитульныйЛист));
    const int d = НомерЗакладки("КРЦель");
    ASSERT_GE(d, 0);
    // Each text line is indented by four spaces, the tab is dropped, so "Цель\tработ." becomes
    // "Цельработ.", and a blank line parts the records. A heading starts with "# ".
    EXPECT_EQ(hint->текст, "    27. Титульный лист.\r\n    Вторая строка.\r\n\r\n# " + ЗаклНадпись(d) +
                               "\r\n    Цельработ.\r\n\r\n# Таблица: ! 3. Сведения о заказчике кадастровых работ"
                               "\r\n    Наименование заказчика.");
    // The column text whose owner is the table field is never listed.
    EXPECT_FALSE(hint->текст.contains("СНИЛС"));
}

TEST_F(HelpTexts, SectionWithoutTextsShowsNotFoundButTakesItsTitle) {
    // The title comes from the section description, so it is set even when the help has no record
    // for the section.
    const auto hint = Подсказка(on(-3, "АктСдачи"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->заголовок, ЗаголовокРаздела(РазделАктСдачи));
    EXPECT_EQ(hint->текст, ТекстПодсказкаНеНайдена());
    EXPECT_TRUE(hint->текст.startsWith("Подсказка не найдена.\r\n\r\n"));
    EXPECT_EQ(hint->текст.count("\r\n"), 3);
}

TEST_F(HelpTexts, FocusedFieldShowsItsCaptionAndText) {
    // Element numbers of successive instances are 1000 apart, so 2000 + d below is field d of the
    // third one. This works while the indices of a set stay below 1000.
    const int d = НомерЗакладки("УУТипСмежника");
    ASSERT_GE(d, 0);
    // The third instance: the element number's description index is what counts.
    ЗапросПодсказки q = on(2000 + d, "УточняемыеУчастки");
    q.надписьПоля = "Тип смежника";
    const auto hint = Подсказка(q);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->текст, "Тип смежника\r\n    Заполняется обязательно.");
    // A field without a text.
    const auto none = Подсказка(on(НомерЗакладки("КИФИО")));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->текст, ТекстПодсказкаНеНайдена());
}

TEST_F(HelpTexts, CellEditorShowsTheColumnText) {
    const int table = НомерЗакладки("ИДГеоОснова");
    ASSERT_GE(table, 0);
    const int first = ЗаклПерваяГрафа(table).toInt();
    int column = 0;
    // Walks the columns of this table only. The request counts columns from 1, so the number is
    // the distance from the first column plus one, and 0 means not found.
    for (int c = first; ГрафТаблица(c) == "ИДГеоОснова"; ++c)
        if (ГрафИмя(c) == "ИДГНазвПункта")
            column = c - first + 1;
    ASSERT_GT(column, 0) << "the column ИДГНазвПункта of ИДГеоОснова";
    ЗапросПодсказки q = on(-2, "ИсходныеДанные");
    q.редакторЯчейки = true;
    q.FGIndex = table;
    q.столбец = column;
    const auto hint = Подсказка(q);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->текст, "Таблица: " + ЗаклНадпись(table) + " - " + ГрафНадпись(first + column - 1) +
                               "\r\n    Название пункта.");
    // Another column of the same table has no text, whatever the table field has.
    q.столбец = column == 1 ? 2 : 1;
    EXPECT_EQ(Подсказка(q)->текст, ТекстПодсказкаНеНайдена());
    // With no cell editor focused, -2 finds nothing.
    q.редакторЯчейки = false;
    EXPECT_EQ(Подсказка(q)->текст, ТекстПодсказкаНеНайдена());
}

TEST_F(HelpTexts, WithoutHelpTextsThePanelShowsTheCaption) {
    УстановитьТекущиеПодсказки({});
    const int d = НомерЗакладки("КРЦель");
    ЗапросПодсказки q = on(d);
    q.надписьПоля = "Цель работ";
    // With an empty help set the panel falls back to the caption of the field, or to the title of
    // the section, instead of the not-found text.
    EXPECT_EQ(Подсказка(q)->текст, "Цель работ");
    EXPECT_EQ(Подсказка(on(-3))->текст, ЗаголовокРаздела(РазделТитульныйЛист));
}

}  // namespace
