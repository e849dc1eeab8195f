/*
 * Imports the parts of a parcel from small XML fragments and checks the rows that appear in the
 * section's table of parts. Three importers are covered, each with its own helper that parses a
 * fragment and runs it against the plan of the fixture. Within a test the calls build on each
 * other: rows left by one import decide whether the next fills the blank row or adds another. The
 * generation set at the start of a test determines which columns take the encumbrance, or whether
 * it is written at all.
 */
#include "import/ImportFixture.h"

#include "extractimport/generations/EncumbranceTexts.h"
#include "extractimport/generations/PartRows.h"

namespace {

class PartRows : public ImportFixture {
protected:
    void часть(const QString& раздел, const QString& xml, const QString& обозначение = "ЧЗУ1") {
        ТестовыйXML doc(xml);
        ИмпортЧастейУчастка(m_env, раздел, 1, doc.корень(), обозначение);
    }
    void частьНовая(const QString& раздел, const QString& xml, const QString& корень, const QString& обозначение = "1") {
        ТестовыйXML doc(xml);
        ИмпортЧастейУчасткаНовый(m_env, раздел, 1, doc.корень(), обозначение, корень);
    }
    void записи(const QString& раздел, const QString& xml, const QString& фильтр = {}) {
        ТестовыйXML doc(xml);
        ИмпортЧастейУчастка2015(m_env, раздел, 1, doc.корень(), фильтр);
    }
    // Row 0 is not counted, but the blank data row of an empty table is, so 1 means either an
    // empty table or one filled row.
    int строк(const QString& key) { return таблица(key).rows() - 1; }
};

// Two entries for one part, with different areas and inaccuracies. Only the first has an AreaCode,
// and the second writes its area with a decimal comma.
const QString областиДвух =
    "<SubParcel><Areas><Area><AreaCode>007</AreaCode><Area>10</Area><Innccuracy>1</Innccuracy></Area><Area><Area>20,5"
    "</Area><Innccuracy>2</Innccuracy></Area></Areas></SubParcel>";

TEST_F(PartRows, AreasOfTwoEntriesGiveOneRow) {
    часть("ОбразуемыеУчастки", областиДвух);
    EXPECT_EQ(строк("ОУСведенияОЧастях"), 1);
    // The later entry wins: 20,5 replaces 10 and is stored with a point. The inaccuracy is written
    // with two decimals, 2 as "2.00", while the area is not padded. Indexes in the list are one
    // less than the table's columns, so mid(0, 3) covers columns 1 to 3.
    EXPECT_EQ(строка("ОУСведенияОЧастях", 1).mid(0, 3), (QStringList{"ЧЗУ1", "20.5", "2.00"}));
    EXPECT_TRUE(m_plan.ПланИзменен());
    // A second part takes a new row; without an encumbrance generation 8 writes the default
    // characteristic into its own column.
    часть("ОбразуемыеУчастки", "<SubParcel><Area><Area>7</Area></Area></SubParcel>", "ЧЗУ2");
    EXPECT_EQ(строк("ОУСведенияОЧастях"), 2);
    EXPECT_EQ(строка("ОУСведенияОЧастях", 2).mid(0, 4), (QStringList{"ЧЗУ2", "7", "", "Не зарегистрировано"}));
}

TEST_F(PartRows, TableBySection) {
    struct Case {
        const char* раздел;
        const char* таблица;
    };
    // Two sections share one table: the formed parts and the drawing of the parcels both write to
    // "ОбразЧастиБ".
    for (const Case& c : {Case{"ОбразуемыеУчастки", "ОУСведенияОЧастях"}, Case{"ИзмененныеУчастки", "ИУСведенияОЧастях"},
                          Case{"УточняемыеУчастки", "УУЧасти"}, Case{"ОбразуемыеЧасти", "ОбразЧастиБ"},
                          Case{"ЧертежУчастков", "ОбразЧастиБ"}}) {
        SCOPED_TRACE(c.раздел);
        EXPECT_EQ(ТаблицаЧастейРаздела(c.раздел), c.таблица);
    }
    часть("ОбразуемыеЧасти", "<Parcel><Areas><Area><Area>5</Area></Area></Areas></Parcel>", "47:1:2");
    EXPECT_EQ(таблица("ОбразЧастиБ").text(1, 1), "47:1:2");
}

TEST_F(PartRows, GenerationFourWritesTheEncumbranceIntoColumnsFourAndSix) {
    поколение(4);
    // Two encumbrances are given on purpose: the XML compared in full below holds the first only.
    // The text is compared by its beginning, since more may follow the name.
    const QString xml = "<SubParcel><Area><Area>5</Area><Unit>055</Unit></Area><Encumbrances><Encumbrance><Name>Аренда"
                        "</Name><Type>022001000000</Type></Encumbrance><Encumbrance><Name>Другое</Name></Encumbrance>"
                        "</Encumbrances></SubParcel>";
    часть("ОбразуемыеУчастки", xml);
    const QStringList row = строка("ОУСведенияОЧастях", 1);
    EXPECT_TRUE(row[3].startsWith(" Содержание ограничения (обременения) прав: Аренда")) << row[3].toStdString();
    EXPECT_EQ(row[5], "<Encumbrance><Name>Аренда</Name><Type>022001000000</Type></Encumbrance>");
    // The changed parcels always get the default, whatever the extract says.
    часть("ИзмененныеУчастки", xml);
    EXPECT_EQ(строка("ИУСведенияОЧастях", 1)[3], ОбременениеПоУмолчанию);
    EXPECT_EQ(строка("ИУСведенияОЧастях", 1)[5], ОбременениеПоУмолчаниюXML);
    // Without an area into an empty table nothing is written; into a filled one a new row
    // holds the characteristic alone.
    часть("УточняемыеУчастки", "<SubParcel><Encumbrance><Name>X</Name></Encumbrance></SubParcel>");
    EXPECT_EQ(строка("УУЧасти", 1).join(""), "");
    часть("УточняемыеУчастки", "<SubParcel><Area><Area>5</Area></Area><Encumbrances/></SubParcel>");
    часть("УточняемыеУчастки", "<SubParcel><Encumbrance><Name>X</Name></Encumbrance></SubParcel>");
    // The part with an area filled row 1, where its empty Encumbrances element counts as no
    // encumbrance and brought the default. The part without an area then added row 2, which lacks
    // even the designation passed to the helper.
    EXPECT_EQ(строк("УУЧасти"), 2);
    EXPECT_EQ(строка("УУЧасти", 1)[3], ОбременениеПоУмолчанию);
    EXPECT_EQ(строка("УУЧасти", 2).mid(0, 4), (QStringList{"", "", "", " Содержание ограничения (обременения) прав: X"}));
    // The formed parts' table has four columns: no XML.
    часть("ОбразуемыеЧасти", xml);
    EXPECT_EQ(таблица("ОбразЧастиБ").cols(), 5);
    EXPECT_FALSE(строка("ОбразЧастиБ", 1)[3].isEmpty());
}

TEST_F(PartRows, SecondGeneration) {
    поколение(4);
    const QString xml =
        "<SubParcel><Area><Area>15</Area><Unit>055</Unit></Area><Encumbrance><Name></Name><Owner_Restriction_InFavorem>"
        "<X>Лицо</X></Owner_Restriction_InFavorem><Type>022001000000</Type></Encumbrance></SubParcel>";
    // The document is a local of the test, not of the helper, because it is examined again after
    // the import.
    ТестовыйXML doc(xml);
    ИмпортЧастейУчасткаНовый(m_env, "ОбразуемыеУчастки", 1, doc.корень(), "1", "Region_Cadastr_Vidimus_KV");
    QStringList row = строка("ОУСведенияОЧастях", 1);
    // An area without an inaccuracy gives "0" here, not an empty cell, and an encumbrance with an
    // empty Name gives "Добавлены сведения".
    EXPECT_EQ(row.mid(0, 4), (QStringList{"1", "15", "0", "Добавлены сведения"}));
    // For this root name the element with the persons is dropped from the stored XML, so the
    // importer must cut it from a copy and leave the extract's own tree alone.
    EXPECT_EQ(row[5], "<Encumbrance><Name/><Type>022001000000</Type></Encumbrance>");
    // The extract itself keeps the persons: a later reader still finds them.
    EXPECT_TRUE(doc.корень().child("Encumbrance").child("Owner_Restriction_InFavorem"));
    // From a plan of territory the stored XML keeps them.
    частьНовая("ИзмененныеУчастки", xml, "Region_Cadastr");
    EXPECT_TRUE(строка("ИУСведенияОЧастях", 1)[5].contains("<Owner_Restriction_InFavorem>"));
    // An Area without children: column 2 untouched, column 3 emptied; with an encumbrance
    // even an empty table gets it.
    частьНовая("УточняемыеУчастки", "<SubParcel><Area/><Encumbrance><Name>Аренда</Name></Encumbrance></SubParcel>",
               "KVZU");
    // The designation is written even though the area is missing, and the characteristic is the
    // bare name, without the leading phrase that the other importer puts before it.
    EXPECT_EQ(строка("УУЧасти", 1).mid(0, 4), (QStringList{"1", "", "", "Аренда"}));
}

TEST_F(PartRows, SecondGenerationOutsideGenerationFour) {
    частьНовая("ОбразуемыеУчастки", "<SubParcel><Area><Area>15,5</Area><Innccuracy>2</Innccuracy></Area></SubParcel>",
               "Region_Cadastr");
    EXPECT_EQ(строка("ОУСведенияОЧастях", 1).mid(0, 4), (QStringList{"1", "15.5", "2.00", "Не зарегистрировано"}));
}

// Three entries for three situations: a number with two areas, an area without a number, and a
// number without an area.
const QString ЕЗП =
    "<Parcel><CompositionEZ><EntryParcel CadastralNumber='1:1'><Area><Area>12,5</Area><Inaccuracy>12</Inaccuracy>"
    "</Area><Area><Area>3</Area></Area></EntryParcel><EntryParcel><Area><Area>9</Area></Area></EntryParcel>"
    "<EntryParcel CadastralNumber='1:3'/></CompositionEZ></Parcel>";

TEST_F(PartRows, UnifiedLandUseEntries) {
    записи("ОбразуемыеУчастки", ЕЗП);
    // There is one row for each area, not for each entry: two for 1:1, one for the unnumbered
    // entry and none for 1:3. The number is repeated on both rows of 1:1.
    EXPECT_EQ(строк("ОУСведенияОЧастях"), 3);
    EXPECT_EQ(строка("ОУСведенияОЧастях", 1).mid(0, 3), (QStringList{"1:1", "12.5", "12.00"}));
    EXPECT_EQ(строка("ОУСведенияОЧастях", 2).mid(0, 3), (QStringList{"1:1", "3", ""}));
    EXPECT_EQ(строка("ОУСведенияОЧастях", 3).mid(0, 3), (QStringList{"", "9", ""}));
    // The default characteristic on the last row (generation 8).
    EXPECT_EQ(строка("ОУСведенияОЧастях", 3)[3], ОбременениеПоУмолчанию);
    EXPECT_EQ(строка("ОУСведенияОЧастях", 3)[4], ОбременениеПоУмолчаниюXML);
}

TEST_F(PartRows, UnifiedLandUseFilter) {
    // An entry without a number matches no filter.
    записи("ОбразуемыеЧасти", ЕЗП, "1:2");
    // The filter compares whole numbers, and no entry is 1:2. The table keeps its blank row and
    // gets no default characteristic either.
    EXPECT_EQ(строка("ОбразЧастиБ", 1).join(""), "");
    записи("ОбразуемыеЧасти", ЕЗП, "1:1");
    EXPECT_EQ(строк("ОбразЧастиБ"), 2);
    EXPECT_EQ(строка("ОбразЧастиБ", 2)[4], ОбременениеПоУмолчанию);
    // The last row's characteristic is taken: the next one stands on a row of its own.
    записи("ОбразуемыеЧасти", ЕЗП, "1:3");
    // The entry 1:3 matches but has no area, so it adds no area row, yet the default
    // characteristic is still due. Row 2 already holds one, which is why it goes to a new row 3
    // with the first three columns empty.
    EXPECT_EQ(строк("ОбразЧастиБ"), 3);
    EXPECT_EQ(строка("ОбразЧастиБ", 3).mid(0, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(строка("ОбразЧастиБ", 3)[4], ОбременениеПоУмолчанию);
}

TEST_F(PartRows, ChangedParcelsKeepTypedCharacteristics) {
    // The row is filled before the import, with the typed text in column 5, where this table takes
    // the characteristic.
    строки("ИУСведенияОЧастях", {{"ЧЗУ1", "5", "1", "", "Сервитут, введено вручную"}});
    записи("ИзмененныеУчастки", ЕЗП);
    EXPECT_EQ(строка("ИУСведенияОЧастях", 1)[4], "Сервитут, введено вручную");
    // The import appended three rows below the typed one, numbers 2 to 4, and each of them gets
    // the default, while row 1 keeps its own text.
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(строка("ИУСведенияОЧастях", r)[4], ОбременениеПоУмолчанию) << r;
}

TEST_F(PartRows, NoCharacteristicBelowGenerationFour) {
    поколение(3);
    записи("ОбразуемыеУчастки", ЕЗП);
    // All columns from 4 on are checked, so the characteristic cannot turn up in a column that a
    // later generation uses for it. The three area rows must still be there.
    const TextGrid& t = таблица("ОУСведенияОЧастях");
    for (int r = 1; r < t.rows(); ++r)
        for (int c = 4; c < t.cols(); ++c)
            EXPECT_EQ(t.text(r, c), "") << r << " " << c;
    EXPECT_EQ(строк("ОУСведенияОЧастях"), 3);
}

TEST_F(PartRows, NothingToWriteLeavesAnEmptyTableEmpty) {
    // Without any entry the default characteristic is not written either; otherwise the section
    // would show a row that describes no part.
    записи("ОбразуемыеУчастки", "<Parcel><Other/></Parcel>");
    EXPECT_EQ(строк("ОУСведенияОЧастях"), 1);
    EXPECT_EQ(строка("ОУСведенияОЧастях", 1).join(""), "");
}

}  // namespace
