/*
 * Checks the lookup that turns a kind, a generation and a section code into a form's layout: its
 * rows, their plan keys, the keys of the record's place and the caption. Kinds 0 and 1 are the
 * engineer as person and as legal entity, 2 to 4 the records of parts rows and 5 to 7 those of
 * single fields. Row indexes matter because the editor stores values by row position.
 */
#include <gtest/gtest.h>

#include "records/RecordLayouts.h"

namespace {

TEST(RecordLayouts, EngineerRowsByGeneration) {
    struct Case {
        int version;
        int rows;
        QString row5Key;
        QString row13Key;
    };
    const Case cases[] = {
        {8, 14, "КИАттестат", ""},          {6, 14, "КИДокФЮДоп", "КИАттестат"},
        {5, 11, "КИАттестат", ""},          {7, 11, "КИАттестат", ""},
        {4, 11, "КИАттестат", ""},          {3, 11, "КИАттестат", ""},
        {2, 11, "КИАттестат", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const РазметкаЗаписи р = РазметкаВида(0, c.version, "0");
        EXPECT_EQ(р.числоСтрок(), c.rows);
        EXPECT_EQ(р.ключи.size(), c.rows);
        // Generation 6 moves the certificate key from row 5 to row 13. An empty key still holds
        // its place, so keys and rows keep the same indexes.
        EXPECT_EQ(р.ключи[5], c.row5Key);
        // The shorter layouts have eleven keys, and reading index 13 there would run past the end.
        if (c.rows == 14) {
            EXPECT_EQ(р.ключи[13], c.row13Key);
        }
        EXPECT_EQ(р.КлючЗаписи, QStringList{"ТЛСведИн"});
        EXPECT_EQ(р.заголовок, "Кадастровый инженер ");
    }
    // Generation 7 takes the generation-5 layout; 4 is not the layout of 2 and 3.
    EXPECT_EQ(РазметкаВида(0, 7, "0").строки[5].подпись, "! № квалификационного аттестата (XX-XX-N)");
    EXPECT_EQ(РазметкаВида(0, 4, "0").строки[6].подпись, "ИНН");
    EXPECT_EQ(РазметкаВида(0, 3, "0").строки[8].вид, ВидПоля::Многострочный);
    EXPECT_FALSE(РазметкаВида(0, 3, "0").строки[2].обязательное);
    EXPECT_TRUE(РазметкаВида(0, 8, "0").строки[2].обязательное);
}

TEST(RecordLayouts, LegalEntityHasTwelveRowsEverywhere) {
    for (int version : {2, 3, 4, 5, 6, 8}) {
        const РазметкаЗаписи р = РазметкаВида(1, version, "0");
        EXPECT_EQ(р.числоСтрок(), 12);
        EXPECT_EQ(р.ключи[11], "КИАттестат");
        EXPECT_EQ(р.строки[1].длина, 177);
    }
}

TEST(RecordLayouts, EncumbranceRowsAndKeys) {
    EXPECT_EQ(РазметкаВида(2, 8, "0").числоСтрок(), 26);
    EXPECT_EQ(РазметкаВида(3, 8, "0").числоСтрок(), 25);
    EXPECT_EQ(РазметкаВида(4, 8, "0").числоСтрок(), 22);
    EXPECT_EQ(РазметкаВида(5, 8, "0").числоСтрок(), 26);
    // Section code 1 picks the row keys beginning with ИУ, but the list of record keys is not
    // narrowed to it: index 2 still gives УУXML.
    const РазметкаЗаписи часть = РазметкаВида(2, 8, "1");
    EXPECT_EQ(часть.ключи.size(), 26);
    EXPECT_EQ(часть.ключи[0], "ИУОграничение");
    EXPECT_EQ(часть.ключи[25], "ИУОграничение");
    EXPECT_EQ(часть.КлючТаблицыЧастей[1], "ИУСведенияОЧастях");
    EXPECT_EQ(часть.КлючЗаписи[2], "УУXML");
    EXPECT_EQ(часть.заголовок, "Сведения об ограничении вещных прав (физ.лицо)");
    EXPECT_EQ(часть.строки[1].толькоЧтение, true);
    EXPECT_EQ(часть.строки[17].вид, ВидПоля::Адрес);
    EXPECT_EQ(РазметкаВида(3, 8, "0").строки[9].подпись,
              "Кадастровый номер ЗУ, в пользу которого установлено обременение");
    EXPECT_EQ(РазметкаВида(6, 8, "0").строки[9].подпись, "Кадастровый № ЗУ, в пользу кот-го установлено обременение");
    EXPECT_EQ(РазметкаВида(4, 8, "0").строки[20].вид, ВидПоля::Текст);
    EXPECT_EQ(РазметкаВида(4, 8, "0").строки[20].длина, 1000);
    EXPECT_EQ(РазметкаВида(7, 8, "3").ключи[0], "ОбразЧастиСведенияОбОгр");
    EXPECT_EQ(РазметкаВида(5, 8, "2").КлючЗаписи[2], "УУСведенияОбОгрНев");
    EXPECT_EQ(РазметкаВида(6, 8, "0").заголовок, "Сведения об ограничениях (обременениях) вещных прав (юр.лицо)");
    EXPECT_EQ(РазметкаВида(4, 8, "0").ВидЛицаВПользу, 3);
}

// Kind 6 has 25 rows, so its keys outnumber the rows by 1 to 4, depending on the section. The
// length of a written record follows the keys: at section 0, 26 keys and the marker make 27 items.
TEST(RecordLayouts, ExtraKeyEntriesOfKindsSixAndSeven) {
    const int kind6[] = {26, 28, 27, 29};
    const int kind7[] = {26, 27, 27, 26};
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(РазметкаВида(6, 8, QString::number(code)).ключи.size(), kind6[code]);
        EXPECT_EQ(РазметкаВида(7, 8, QString::number(code)).ключи.size(), kind7[code]);
        EXPECT_EQ(РазметкаВида(5, 8, QString::number(code)).ключи.size(), 26);
    }
}

// An unlisted section gives kind 6 one empty key for each of its 25 rows, so indexing by row stays
// in bounds. An unlisted kind gives a layout without rows.
TEST(RecordLayouts, UnknownSectionCodeLeavesKeysEmptyButCountsRows) {
    const РазметкаЗаписи р = РазметкаВида(6, 8, "7");
    EXPECT_EQ(р.ключи.size(), 25);
    EXPECT_TRUE(р.ключи[0].isEmpty());
    EXPECT_EQ(РазметкаВида(9, 8, "0").числоСтрок(), 0);
}

}  // namespace
