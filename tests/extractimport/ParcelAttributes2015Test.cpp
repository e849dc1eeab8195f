// The attributes of one parcel of a 2015 extract: the fields the description set names in
// item 18, by their rules.

#include "Extract2015Fixture.h"

#include "extractimport/generations/ParcelAttributes2015.h"

namespace {

// Calls the attribute importer directly, without the dialogs of a run, and reads the results back
// from the plan's fields and tables. The plan and m_с last for a whole test, so a second call of
// сведения meets what the first one left; the tests either reset a field before the next call or
// use the leftover to show that it was overwritten or kept.
class ParcelAttributes2015 : public Extract2015Fixture {
protected:
    // The tab decides which fields are filled, hence the ОУ keys in these tests; a test of another
    // section has to switch the tab before it imports.
    ParcelAttributes2015() { вкладка("ОбразуемыеУчастки"); }
    // The attributes of the parcel in the XML text (its document element).
    void сведения(const QString& xml, const QString& обозначение = {}) {
        // The document lives only for this call, so nodes taken from it must not be used
        // afterwards; what the tests check has to be in the plan by then.
        ТестовыйXML x(xml);
        // The texts start at Parcel, so the name of the extract's root is given by hand.
        m_с.корень = "KVZU";
        ИмпортСведенийУчастка2015(m_с, x.корень(), обозначение);
    }

    // The order of these two matters: m_с is built on m_geo, and members are constructed in the
    // order of their declaration.
    ГеометрияИмпорта m_geo{m_run};
    СведенияВыписки2015 m_с{m_geo};
};

// The use and the protective category count only when a Kind of 233001000000 stands before them in
// the document, with or without a NaturalObject around them. With ForestUse ahead of Kind the kind
// is still written but the use is lost; another kind writes none of the three fields.
TEST_F(ParcelAttributes2015, ForestDataOnlyAfterTheForestKind) {
    struct Case {
        const char* объекты;
        QStringList поля;  // ОУЛесВид, ОУЛесЦель, ОУЛесКатегория
    };
    const Case cases[] = {
        {"<NaturalObject><Kind>233001000000</Kind><ForestUse>F</ForestUse><ProtectiveForest>P</ProtectiveForest>"
         "</NaturalObject>",
         {"233001000000", "F", "P"}},
        {"<Kind>233001000000</Kind><ForestUse>F</ForestUse><ProtectiveForest>P</ProtectiveForest>",
         {"233001000000", "F", "P"}},
        {"<NaturalObject><ForestUse>F</ForestUse><Kind>233001000000</Kind></NaturalObject>", {"233001000000", "", ""}},
        {"<NaturalObject><Kind>233002000000</Kind><ForestUse>F</ForestUse></NaturalObject>", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.объекты);
        // Without the reset a value of one case could pass for the result of the next: the last
        // case expects three empty fields right after one that filled ОУЛесВид.
        for (const char* k : {"ОУЛесВид", "ОУЛесЦель", "ОУЛесКатегория"})
            задать(k, "");
        сведения(QStringLiteral("<Parcel><NaturalObjects>") + QString::fromUtf8(c.объекты) +
                 "</NaturalObjects></Parcel>");
        EXPECT_EQ((QStringList{значение("ОУЛесВид"), значение("ОУЛесЦель"), значение("ОУЛесКатегория")}), c.поля);
    }
}

// "Areas,Area": the list when there is one, else the single area with its contours.
TEST_F(ParcelAttributes2015, AreasAndContours) {
    // Unit 055 comes out as "кв.м" and 059 as "га", the inaccuracy takes the unit of its area, and
    // "7,5" keeps its comma. The first contour has no Inaccuracy and so gets no "±" part. The line
    // breaks after the last contour belong to the expected text.
    сведения("<Parcel><Area><Area>90445</Area><Unit>055</Unit><Inaccuracy>526</Inaccuracy></Area>"
             "<Contours><Contour NumberRecord='1'><Area><Area>5</Area><Unit>055</Unit></Area></Contour>"
             "<Contour NumberRecord='2'><Area><Area>7,5</Area><Unit>059</Unit><Inaccuracy>1</Inaccuracy></Area>"
             "</Contour></Contours></Parcel>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "90445 кв.м ± 526 кв.м в т.ч.:\r\n(1) 5 кв.м\r\n(2) 7,5 га ± 1 га\r\n\r\n");
    // The single area of 99 is ignored because a list is present. Here a missing Inaccuracy is
    // written as "± 0", unlike in the lines of the contours above.
    сведения("<Parcel><Areas><Area><AreaCode>009</AreaCode><Area>12</Area><Unit>055</Unit></Area></Areas>"
             "<Area><Area>99</Area><Unit>055</Unit></Area></Parcel>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "12 кв.м ± 0 кв.м");
    // An entry imported as an object of its own: its own area, no contours.
    сведения("<Parcel><Area><Area>1</Area><Unit>055</Unit></Area></Parcel>", "50:1:1:7");
    // The field still held "12 кв.м ± 0 кв.м" from the call before, so the empty string shows that
    // it was overwritten and that the parcel's area of 1 was not taken for the designation.
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "");
}

// LandUse decides between two ways. With it, its decoded text goes to the field of the new kind,
// the old kind stays as it was and ByDoc is not written; without it, the code in Utilization is
// decoded into the old kind and ByDoc goes to the document field. Generation 8 records the way
// taken as a sentence, generation 6 as "1" or "0", each in a field of its own.
TEST_F(ParcelAttributes2015, PermittedUseByGeneration) {
    struct Case {
        int поколение;
        const char* атрибуты;
        QString переключатель;  // ОУВидИспользованияНовыйДАПр at 8, ОУВидИспользованияНовыйДА at 6
        QString вид;
        QString видНовый;
        QString док;
        int доступность;
    };
    const QString класс1 = "в соответствии с классификатором, утвержденным приказом Минэкономразвития России от 01.09.2014 № 540";
    const QString класс2 = "в соответствии с ранее использовавшимся классификатором видов использования земель и сведения о "
                           "разрешенном использовании в соответствии с документом";
    const QString пром = "Для размещения промышленных объектов";
    const QString сх = "Сельскохозяйственное использование";
    const Case cases[] = {
        {8, "Utilization='143001000000' LandUse='214001000000' ByDoc='Д'", класс1, "старый", сх, "", 1},
        {8, "Utilization='143001000000' ByDoc='Д'", класс2, пром, "", "Д", 1},
        {6, "Utilization='143001000000' LandUse='214001000000' ByDoc='Д'", "1", "старый", сх, "", 1},
        {6, "Utilization='143001000000' ByDoc='Д'", "0", пром, "", "Д", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.поколение) + " " + c.атрибуты);
        поколение(c.поколение);
        // Zeroed for each case, so that the 1 expected below comes from this import alone.
        m_window.доступность = 0;
        const QString переключатель = c.поколение == 8 ? "ОУВидИспользованияНовыйДАПр" : "ОУВидИспользованияНовыйДА";
        // A marker: the cases with LandUse expect it to survive, the others expect it to be
        // replaced.
        задать("ОУВидИспользованияВид", "старый");
        сведения(QStringLiteral("<Parcel><Utilization ") + QString::fromUtf8(c.атрибуты) + "/></Parcel>");
        EXPECT_EQ(значение(переключатель), c.переключатель);
        EXPECT_EQ(значение("ОУВидИспользованияВид"), c.вид);
        EXPECT_EQ(значение("ОУВидИспользованияВидНовый"), c.видНовый.isEmpty() ? QString("") : c.видНовый);
        EXPECT_EQ(значение("ОУВидИспользованияВидДок"), c.док);
        EXPECT_EQ(m_window.доступность, c.доступность);
    }
}

// Only Utilization elements directly under the parcel count, so the nested "Z" is left out. A
// document is skipped when the text gathered so far already contains it, even as part of a longer
// one: "B" is dropped because of "ABC", while "XY" is added.
TEST_F(ParcelAttributes2015, DocumentsOfUseAreTakenOnceEach) {
    сведения("<Parcel><Utilization Utilization='143001000000' ByDoc='ABC'/><Utilization ByDoc='B'/>"
             "<Utilization ByDoc='XY'/><Inner><Utilization ByDoc='Z'/></Inner></Parcel>");
    EXPECT_EQ(значение("ОУВидИспользованияВидДок"), "ABC, XY");
}

TEST_F(ParcelAttributes2015, AddressTextRecordAndType) {
    сведения("<Parcel><Location><Address AddressOrLocation='1'><OKATO>41</OKATO><KLADR>47</KLADR>"
             "<PostalCode>143000</PostalCode><Street Name='Ленина' Type='ул'/><City Name='Ногинск'/>"
             "<Level1 Value='5' Type='д'/></Address></Location></Parcel>");
    // Each item is written as name, space, type, and the items are joined by commas without
    // spaces. OKATO and KLADR do not enter this text, and the city is missing because it has no
    // Type.
    EXPECT_EQ(значение("ОУАдресЗемУч"), "143000,Ленина ул,5 д");
    EXPECT_EQ(значение("ОУАдресТип"), "Присвоенный в установленном порядке адрес объекта недвижимости");
    const QString xml = значение("ОУАдрес");
    EXPECT_TRUE(xml.contains("143000")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("Ленина")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("Ногинск")) << "a name without its type is no item";
    // Generation 4 keeps the record itself.
    поколение(4);
    сведения("<Parcel><Location><Address><PostalCode>143000</PostalCode><Street Name='Ленина' Type='ул'/>"
             "<Level1 Value='5' Type='д'/></Address></Location></Parcel>");
    // Sixteen places joined by apostrophes, with the empty ones kept, because a value is known by
    // its place: counted from 0, the postal code is at 2, the street at 7 and the first level at
    // 8.
    EXPECT_EQ(значение("ОУАдрес"),
              QStringList({"", "", "143000", "", "", "", "", "Ленина ул", "5 д", "", "", "", "", "", "", ""}).join('\''));
}

TEST_F(ParcelAttributes2015, NumbersBlockCategoryAndEncumbrances) {
    сведения("<Parcel CadastralNumber=' 50:20:0010203:45 '><Category>003003000000</Category>"
             "<PrevCadastralNumbers><CadastralNumber>50:20:0010203:1</CadastralNumber>"
             "<CadastralNumber>50:20:0010203:2</CadastralNumber></PrevCadastralNumbers>"
             "<Encumbrances><Encumbrance><Name>Аренда</Name></Encumbrance><Encumbrance><Name>Сервитут</Name>"
             "</Encumbrance></Encumbrances></Parcel>");
    // The spaces around the number are cut off for the block but kept in the parcel's number
    // itself.
    EXPECT_EQ(значение("ОУНомКадКвар"), "50:20:0010203");
    EXPECT_EQ(значение("ОУНомерЗемУч"), " 50:20:0010203:45 ");
    EXPECT_TRUE(значение("ОУКатегорияЗемель").startsWith("Земли промышленности"));
    EXPECT_EQ(значение("ОУНомераЗемУч"), "50:20:0010203:1,50:20:0010203:2");
    const QString иные = значение("ОУИныеСведения");
    EXPECT_TRUE(иные.contains("Аренда\r\n\r\n") || иные.contains("Аренда")) << иные.toStdString();
    EXPECT_EQ(иные.count("\r\n\r\n"), 1) << "two encumbrances, one empty line between";
    EXPECT_TRUE(иные.indexOf("Аренда") < иные.indexOf("Сервитут"));
    // A designation gives the block of its own number.
    задать("ОУНомКадКвар", "");
    // The designation wins over the CadastralNumber of the element. It has only three parts, so
    // the block and the number come out the same.
    сведения("<Parcel CadastralNumber='50:20:0010203:45'/>", "50:21:2");
    EXPECT_EQ(значение("ОУНомКадКвар"), "50:21:2");
    EXPECT_EQ(значение("ОУНомерЗемУч"), "50:21:2");
    // Blank differs from empty: the empty default falls back on the parcel's own number, which
    // would give 50:20:0010203 here, while two spaces leave the field as the previous call wrote
    // it.
    сведения("<Parcel CadastralNumber='50:20:0010203:45'/>", "  ");
    EXPECT_EQ(значение("ОУНомКадКвар"), "50:21:2") << "a blank designation writes nothing";
}

// The number is trimmed and its fourth part cut off; a number of three parts or fewer is its own
// block, and blank input gives an empty string.
TEST_F(ParcelAttributes2015, BlockNumbersOfCadastralNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"50:20:0010203:45", "50:20:0010203"}, {" 50:20:0010203:45 ", "50:20:0010203"}, {"50:20", "50:20"},
        {"ЗУ1", "ЗУ1"}, {"   ", ""}, {"1:2:3", "1:2:3"}};
    for (const auto& [номер, квартал] : cases)
        EXPECT_EQ(НомерКварталаИзНомера(QString::fromUtf8(номер)), QString::fromUtf8(квартал)) << номер;
}

// The parcel's coordinate system, matched through the document's list, and the list into the
// source data's table; the neighbours table.
TEST_F(ParcelAttributes2015, CoordinateSystemAndNeighbours) {
    // A named document, since m_с.системы refers to its nodes and both imports below need them.
    // EntSys of the parcel is looked up among the CsId values: ID2 gives "Местная".
    ТестовыйXML системы("<CoordSystems><CoordSystem Name='МСК-50' CsId='ID1'/><CoordSystem Name='Местная' "
                        "CsId='ID2'/></CoordSystems>");
    m_с.системы = системы.корень();
    сведения("<Parcel><Contours><Contour><EntitySpatial EntSys='ID2'/></Contour></Contours>"
             "<ParcelNeighbours><ParcelNeighbour CadastralNumber='50:1:1:2'><OwnerNeighbour><ContactAddress> А </ContactAddress>"
             "</OwnerNeighbour><OwnerNeighbour><Email>b@c</Email></OwnerNeighbour></ParcelNeighbour>"
             "</ParcelNeighbours></Parcel>");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "Местная");
    EXPECT_EQ(m_с.ИмпортСистемаКоординат, "Местная");
    EXPECT_EQ(строка("ИДСистемыКоординат", 1).value(0), "МСК-50");
    EXPECT_EQ(строка("ИДСистемыКоординат", 2).value(0), "Местная");
    // Taken after the first import, as the base for checking that the second adds no column.
    const int столбцов = таблица("ИДСистемыКоординат").cols();
    // A second parcel adds no system twice and no column.
    сведения("<Parcel><EntitySpatial EntSys='ID1'/></Parcel>");
    // The parcel's field follows the new EntSys, ID1, while the table keeps its three rows: the
    // heading and two systems.
    EXPECT_EQ(значение("ОУСистемаКоординат"), "МСК-50");
    EXPECT_EQ(таблица("ИДСистемыКоординат").rows(), 3);
    EXPECT_EQ(таблица("ИДСистемыКоординат").cols(), столбцов);
    // This row is still the first parcel's, as the second one has no neighbours. The owners'
    // contacts are joined with "; ", and the space after "А" remains while the one before it is
    // gone.
    const QStringList смежный = строка("ОУСведСмеж", 1);
    EXPECT_EQ(смежный.value(1), "50:1:1:2");
    EXPECT_EQ(смежный.value(2), "А ; b@c");
    EXPECT_EQ(таблица("ОУСведСмеж").text(1, 0), "1");
}

// Buildings at generation 8: table rows with their fragments, escaped.
TEST_F(ParcelAttributes2015, BuildingNumbersAsRowsWithTheirFragments) {
    вкладка("УточняемыеУчастки");
    сведения("<Parcel><InnerCadastralNumbers><CadastralNumber>50:1:1:9</CadastralNumber>"
             "<CadastralNumber>A&amp;B</CadastralNumber></InnerCadastralNumbers></Parcel>");
    // Three rows are the heading and two numbers. Column 1 holds the number as plain text, column
    // 2 a piece of XML, so the same ampersand must stay escaped there for the fragment to be
    // parsed again.
    TextGrid& grid = таблица("УУКадастрНомерЗданияТабл");
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(1, 1), "50:1:1:9");
    EXPECT_EQ(grid.text(2, 1), "A&B");
    EXPECT_EQ(grid.text(2, 2), "<ObjectRealty><XMLTextNode>Да</XMLTextNode><InnerCadastralNumbers><CadastralNumber>"
                               "A&amp;B</CadastralNumber></InnerCadastralNumbers></ObjectRealty>");
}

}  // namespace
