// The attributes of an older-generation parcel by the description set's older paths: the
// derived parcel's paths, an entry's designation and own area, the cadastral area of a
// specified parcel, contour areas, permitted uses as text and table, the coordinate system
// found in a full table's own code column, a single-step path, the address as a record and as
// address XML.

#include "Extract2015Fixture.h"

#include "extractimport/generations/AreaTexts.h"
#include "extractimport/generations/SecondGenerationAttributes.h"
#include "model/DescriptionTables.h"

namespace {

class OlderParcelAttributes : public Extract2015Fixture {
protected:
    OlderParcelAttributes() {
        поколение(3);
        вкладка("ОбразуемыеУчастки");
        m_с.старое = true;
        m_с.ИмпортИмяКорня = "Region_Cadastr_Vidimus_KV";
    }
    void сведения(const QString& xml, const QString& обозначение = {}, const QString& запись = {},
                  const QString& владелец = {}) {
        ТестовыйXML x(xml);
        std::unique_ptr<ТестовыйXML> e, o;
        if (!запись.isEmpty())
            e = std::make_unique<ТестовыйXML>(запись);
        if (!владелец.isEmpty())
            o = std::make_unique<ТестовыйXML>(владелец);
        ИмпортСведенийУчасткаНовый(m_с, x.корень(), обозначение, e ? e->корень() : pugi::xml_node(),
                                   o ? o->корень() : pugi::xml_node());
    }

    ГеометрияИмпорта m_geo{m_run};
    СведенияВторого m_с{m_geo};
};

const char* const площадь7 = "<Areas><Area><Area>7</Area><Unit>055</Unit><Innccuracy>1</Innccuracy></Area></Areas>";

TEST_F(OlderParcelAttributes, TheDerivedParcelIsReadThroughItsOwnPaths) {
    m_с.ИмпортПотомок = true;
    сведения(QStringLiteral("<OffspringParcel CadastralNumber='77:01:0001001:9'>") + площадь7 + "</OffspringParcel>");
    EXPECT_EQ(значение("ОУНомерЗемУч"), "77:01:0001001:9");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "7 кв.м ± 1 кв.м");
    EXPECT_EQ(значение("ОУНомКадКвар"), "77:01:0001001");
}

// An entry of a unified land use: its designation in the number fields, the block number from
// it, the area of the entry's own "Areas" with the accuracy.
TEST_F(OlderParcelAttributes, AnEntryTakesItsDesignationAndItsOwnArea) {
    сведения("<Parcel CadastralNumber='77:01:0001001:123'><Areas><Area><Area>900</Area><Unit>055</Unit></Area>"
             "</Areas></Parcel>",
             "77:01:0001001:123/чзу2", QStringLiteral("<SubParcel>") + площадь7 + "</SubParcel>");
    EXPECT_EQ(значение("ОУНомерЗемУч"), "77:01:0001001:123/чзу2");
    EXPECT_EQ(значение("ОУНомКадКвар"), "77:01:0001001");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "7 кв.м ± 1 кв.м");
    // Two pieces stay two; a designation of blanks leaves the block number as it was.
    сведения("<Parcel CadastralNumber='77:01'/>");
    EXPECT_EQ(значение("ОУНомКадКвар"), "77:01");
    сведения("<Parcel/>", "   ", "<SubParcel/>");
    EXPECT_EQ(значение("ОУНомКадКвар"), "77:01");
}

TEST_F(OlderParcelAttributes, TheSpecifiedAreaGoesIntoTheCadastralAreaWithoutAccuracy) {
    вкладка("УточняемыеУчастки");
    задать("УУПлощадьЗемУч", "прежняя");
    сведения(QStringLiteral("<Parcel>") + площадь7 + "</Parcel>");
    EXPECT_EQ(значение("УУПлощадьКадастрЗемУ"), "7 кв.м");
    EXPECT_EQ(значение("УУПлощадьЗемУч"), "прежняя");
}

// The parcel's area, "в т.ч.:", a line per numbered contour and an empty last line; a contour
// without a number gives no line; a parcel without areas and contours empties the field.
TEST_F(OlderParcelAttributes, ContourAreasFollowTheParcelsArea) {
    сведения(QStringLiteral("<Parcel>") + площадь7 +
             "<Contours><Contour Number_PP='1'><Areas><Area><Area>3</Area><Unit>055</Unit></Area></Areas></Contour>"
             "<Contour><Areas><Area><Area>1</Area><Unit>055</Unit></Area></Areas></Contour>"
             "<Contour Number_PP='2'><Areas><Area><Area>4</Area><Unit>055</Unit></Area></Areas></Contour></Contours>"
             "</Parcel>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"),
              "7 кв.м ± 1 кв.м в т.ч.:\r\n(1) 3 кв.м ± 0 кв.м\r\n(2) 4 кв.м ± 0 кв.м\r\n\r\n");
    сведения("<Parcel/>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "");
}

// Two uses with one document text: the text once in the field, two rows in the table; no use of
// the parcel's own empties the field and drops an empty last row.
TEST_F(OlderParcelAttributes, PermittedUses) {
    const QString вид = ТекстКлассификатора("141001000000", "dUtilizations");
    сведения("<Parcel><Utilization Kind='141001000000' ByDoc='Для ИЖС'/><Utilization Kind='141001000000' "
             "ByDoc='Для ИЖС'/><SubParcels><SubParcel><Utilization ByDoc='чужое'/></SubParcel></SubParcels></Parcel>");
    EXPECT_EQ(значение("ОУВидИспользования"),
              вид + " (141001000000), Для ИЖС; " + вид + " (141001000000)");
    TextGrid& grid = таблица("ОУВидИспользованияXML");
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(строка("ОУВидИспользованияXML", 2), (QStringList{вид, "Для ИЖС"}));
    grid.setRows(2);
    grid.setText(1, 1, "");
    grid.setText(1, 2, "");
    сведения("<Parcel><SubParcels><SubParcel><Utilization ByDoc='чужое'/></SubParcel></SubParcels></Parcel>");
    EXPECT_EQ(значение("ОУВидИспользования"), "");
    EXPECT_EQ(grid.rows(), 1);
    // Several parcels on one tab: the uses of the parcel being imported.
    сведения("<Parcel/>", {}, {}, "<Parcel><Utilization ByDoc='второй'/></Parcel>");
    EXPECT_EQ(строка("ОУВидИспользованияXML", 1).value(1), "второй");
}

// A table of the full older layout (its own code column) is left as it is, and the parcel's
// system is found by that column.
TEST_F(OlderParcelAttributes, AFullSystemsTableIsLookedUpByItsOwnCodeColumn) {
    TextGrid& grid = таблица("ИДСистемыКоординат");
    ASSERT_EQ(grid.cols(), 11);
    grid.setCols(12);
    grid.setRows(3);
    grid.setText(1, 1, "МСК-77");
    grid.setText(1, 11, "ID1");
    grid.setText(2, 1, "Местная");
    grid.setText(2, 11, "ID2");
    ТестовыйXML системы("<Coord_Systems><Coord_System Name='Другая' Cs_Id='ID3'/></Coord_Systems>");
    m_с.системы.вид = ОбъявленияСистем::Вид::Список;
    m_с.системы.узлы.push_back(системы.корень().first_child());
    сведения("<Parcel><Contours><Contour><Entity_Spatial Ent_Sys='ID2'/></Contour></Contours></Parcel>");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "Местная");
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.cols(), 12);
}

// A single-step path is looked up with the root as the parent step: nothing below the parcel.
TEST_F(OlderParcelAttributes, ASingleStepPathIsNeverFilledFromBelowTheParcel) {
    поколение(8);
    вкладка("ИзмененныеУчастки");
    const int d = m_env.описания().НомерЗакладки("ИУКадастрНомерЗданияТабл");
    ASSERT_GE(d, 0);
    ASSERT_EQ(ЗаклПутьИмпортаСтарый(d), "/InnerCadastralNumbers");
    const QString было = m_plan.value(НомерЭлемента(1, d));
    сведения("<Parcel><InnerCadastralNumbers><CadastralNumber>77:01:0001001:1001</CadastralNumber>"
             "</InnerCadastralNumbers></Parcel>");
    EXPECT_EQ(m_plan.value(НомерЭлемента(1, d)), было);
    EXPECT_FALSE(строка("ИУКадастрНомерЗданияТабл", 1).join("").contains("1001"));
}

// The address: a 16-item record below generation 5, address XML from it on; the readable text
// without the codes.
TEST_F(OlderParcelAttributes, TheAddressAsARecordAndAsAddressXml) {
    const QString адрес = "<Parcel><Location><Address><Code_KLADR>7700000000000</Code_KLADR><Code_OKATO>45</Code_OKATO>"
                          "<Region>77</Region><Street Name='Ленина' Type='ул'/><Level1 Type='д' Value='5'/></Address>"
                          "</Location></Parcel>";
    сведения(адрес);
    const QStringList запись = значение("ОУАдрес").split('\'');
    ASSERT_EQ(запись.size(), 16);
    EXPECT_EQ(запись[0], "7700000000000");
    EXPECT_EQ(запись[1], "45");
    EXPECT_EQ(значение("ОУАдресЗемУч"), ТекстКлассификатора("77", "dRegionsRF") + ",Ленина ул,5 д");
    поколение(6);
    вкладка("ОбразуемыеУчастки");
    сведения(адрес);
    EXPECT_TRUE(значение("ОУАдрес").contains("<Address")) << значение("ОУАдрес").toStdString();
    EXPECT_TRUE(значение("ОУАдрес").contains("7700000000000"));
}

}  // namespace
