// The attributes of a second-generation parcel: areas, block number, coordinate systems and
// their list, the address.

#include "Extract2015Fixture.h"

#include "extractimport/generations/SecondGenerationAttributes.h"

namespace {

// Each test hands a small XML fragment straight to ИмпортСведенийУчасткаНовый and reads the result
// back from the form's fields and grids, without running a whole import. The settings the import
// works from sit in m_с, which lasts for one test, so a flag or a list of systems set there
// affects every later сведения call of the same test. Several tests rely on this and on fields
// keeping their earlier values, so the order of their calls matters.
class SecondGenerationAttributes : public Extract2015Fixture {
protected:
    SecondGenerationAttributes() {
        вкладка("ОбразуемыеУчастки");
        m_с.ИмпортИмяКорня = "Region_Cadastr";
    }
    // Without `запись` the import gets a null node, which means the parcel itself and not an entry
    // of a land use. The parsed entry is held outside the `if` because a pugi node is only a
    // handle into its document, which must outlive the call.
    void сведения(const QString& xml, const QString& обозначение = {}, const QString& запись = {}) {
        ТестовыйXML x(xml);
        std::unique_ptr<ТестовыйXML> e;
        if (!запись.isEmpty())
            e = std::make_unique<ТестовыйXML>(запись);
        ИмпортСведенийУчасткаНовый(m_с, x.корень(), обозначение, e ? e->корень() : pugi::xml_node());
    }

    // Must stay above m_с, which is constructed from it: members are initialised in the order they
    // are declared.
    ГеометрияИмпорта m_geo{m_run};
    СведенияВторого m_с{m_geo};
};

TEST_F(SecondGenerationAttributes, AreasWithTheirContours) {
    // The old value tells a field that was cleared from one that was never touched.
    задать("ОУПлощадьЗемУч", "старое");
    сведения("<Parcel CadastralNumber='50:21:0110110:15'/>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "") << "no Area clears the field";
    // The parcel's own error of 0.05 is printed with a comma, while the contours, which state
    // none, get "± 0".
    сведения("<Parcel><Area><Area>4</Area><Unit>055</Unit><Innccuracy>0.05</Innccuracy></Area><Contours>"
             "<Contour Number_PP='1'><Areas><Area>1</Area><Unit>055</Unit></Areas></Contour>"
             "<Contour Number_PP='2'><Areas><Area>3</Area><Unit>055</Unit></Areas></Contour></Contours></Parcel>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"),
              "4 Квадратный метр ± 0,05 Квадратный метр в т.ч.:\r\n(1) 1 Квадратный метр ± 0 Квадратный метр\r\n"
              "(2) 3 Квадратный метр ± 0 Квадратный метр\r\n\r\n");
    // An entry of a unified land use: its own Area, with the error, no contours.
    сведения("<Parcel><Area><Area>9</Area><Unit>055</Unit></Area></Parcel>", "50:21:0110110:15",
             "<Entry><Area><Area>2</Area><Unit>055</Unit></Area></Entry>");
    // The entry's 2 wins over the parcel's 9.
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "2 Квадратный метр ± 0 Квадратный метр");
    // This parcel has no CadastralNumber, so the block can only come from the designation passed
    // in: 50:21:0110110:15 without its last part.
    EXPECT_EQ(значение("ОУНомКадКвар"), "50:21:0110110");
}

TEST_F(SecondGenerationAttributes, SpecifiedAreaGoesPlainIntoTheCadastralArea) {
    вкладка("УточняемыеУчастки");
    сведения("<Parcel><Area><Area>7</Area><Unit>055</Unit><Innccuracy>1</Innccuracy></Area></Parcel>");
    // The stated error of 1 is dropped here, unlike in the formed parcels' field.
    EXPECT_EQ(значение("УУПлощадьКадастрЗемУ"), "7 Квадратный метр");
}

TEST_F(SecondGenerationAttributes, BlockNumberAndTheDerivedParcelsPaths) {
    сведения("<Parcel CadastralNumber=' 50:21:0110110:15 '/>");
    // The block is trimmed, but the parcel number below keeps its surrounding spaces.
    EXPECT_EQ(значение("ОУНомКадКвар"), "50:21:0110110");
    EXPECT_EQ(значение("ОУНомерЗемУч"), " 50:21:0110110:15 ");
    m_с.ИмпортПотомок = true;
    сведения("<OffspringParcel CadastralNumber='50:21:1:2'><Area><Area>5</Area><Unit>055</Unit></Area></OffspringParcel>");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "5 Квадратный метр ± 0 Квадратный метр");
}

// Two systems declared by an extract: two rows with their codes in the column the run adds;
// the parcel's system found by its code; a second parcel leaves the list; the run's end takes
// the code column off.
TEST_F(SecondGenerationAttributes, CoordinateSystemsOfAnExtract) {
    m_с.ИмпортИмяКорня = "Region_Cadastr_Vidimus_KV";
    ТестовыйXML системы("<Coord_Systems><Coord_System Name='МСК-26 от СК-95' Cs_Id='118'/>"
                        "<Coord_System Name='Местная' Cs_Id='7'/></Coord_Systems>");
    m_с.системы.вид = ОбъявленияСистем::Вид::Список;
    // The stored nodes point into `системы`, so that document has to live until the last import of
    // the test.
    for (pugi::xml_node c = системы.корень().first_child(); c; c = c.next_sibling())
        m_с.системы.узлы.push_back(c);
    TextGrid& grid = таблица("ИДСистемыКоординат");
    // Taken before the import, this count is also the zero-based index of the code column added
    // later.
    const int столбцов = grid.cols();
    // Code 7 belongs to the second row, so a match by position or a default to the first row would
    // fail.
    сведения("<Parcel><Contours><Contour><Entity_Spatial Ent_Sys='7'/></Contour></Contours></Parcel>");
    EXPECT_EQ(grid.cols(), столбцов + 1);
    EXPECT_EQ(grid.text(1, 1), "МСК-26 от СК-95");
    EXPECT_EQ(grid.text(1, столбцов), "118");
    EXPECT_EQ(grid.text(2, 1), "Местная");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "Местная");
    сведения("<Parcel><Entity_Spatial Ent_Sys='118'/></Parcel>");
    // Three rows are the heading and the two systems; a repeated fill would give five.
    EXPECT_EQ(grid.rows(), 3) << "a second parcel leaves the list";
    EXPECT_EQ(значение("ОУСистемаКоординат"), "МСК-26 от СК-95");
    // A candidate that names no system matches no row.
    задать("ОУСистемаКоординат", "прежняя");
    сведения("<Parcel><Entity_Spatial/></Parcel>");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "прежняя");
    УбратьГрафуКодовСистем(m_с);
    EXPECT_EQ(grid.cols(), столбцов);
}

TEST_F(SecondGenerationAttributes, Addresses) {
    struct Case {
        const char* адрес;
        const char* текст;      // ОУАдресЗемУч ("прежний" when left)
        // Positions among the 16 apostrophe-separated pieces of ОУАдрес; a position not listed
        // must be empty.
        QList<int> пункты;      // record items filled (1-based)
    };
    // The second and third cases differ in element names: Code_OKATO and Code_KLADR fill record
    // items 1 and 2 and leave the text alone, while OKATO, KLADR, OKTMO and PostalCode go into the
    // text and leave the record empty.
    const Case cases[] = {
        {"<Region>50</Region><District Name='Ногинский' Type='р-н'/><Street Name='Ленина' Type='ул'/>",
         "Московская обл,Ногинский р-н,Ленина ул", {4, 5, 8}},
        {"<Code_OKATO>1</Code_OKATO><Code_KLADR>2</Code_KLADR>", "прежний", {1, 2}},
        {"<OKATO>1</OKATO><KLADR>2</KLADR><OKTMO>3</OKTMO><PostalCode>4</PostalCode>", "1,2,3,4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.адрес);
        поколение(4);
        вкладка("ОбразуемыеУчастки");
        задать("ОУАдресЗемУч", "прежний");
        сведения(QStringLiteral("<Parcel><Location><Address>") + QString::fromUtf8(c.адрес) +
                 "</Address></Location></Parcel>");
        EXPECT_EQ(значение("ОУАдресЗемУч"), QString::fromUtf8(c.текст));
        const QStringList запись = значение("ОУАдрес").split('\'');
        // An assertion, not an expectation, because the loop below indexes all 16 pieces.
        ASSERT_EQ(запись.size(), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(!запись[i].isEmpty(), c.пункты.contains(i + 1)) << i + 1;
    }
    // Generation 8 keeps only apostrophes as they are; an address without children leaves both.
    поколение(8);
    вкладка("ОбразуемыеУчастки");
    сведения("<Parcel><Location><Address><OKATO>1</OKATO></Address></Location></Parcel>");
    // Fifteen separators with nothing between them are the same 16 items, all empty.
    EXPECT_EQ(значение("ОУАдрес"), QString(15, '\''));
    // Both fields get marker values, so the checks after the empty Address show that neither was
    // written, not even with blanks.
    задать("ОУАдрес", "X");
    задать("ОУАдресЗемУч", "Y");
    сведения("<Parcel><Location><Address/></Location></Parcel>");
    EXPECT_EQ(значение("ОУАдрес"), "X");
    EXPECT_EQ(значение("ОУАдресЗемУч"), "Y");
}

}  // namespace
