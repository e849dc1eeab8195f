// The entries of a unified land use of a 2015 extract: their listing and choice, each into
// an instance of its own with its fields, or their contours onto one tab.

#include "Extract2015Fixture.h"

#include "extractimport/contours/ContourPoints.h"
#include "extractimport/generations/UnifiedLandUse2015.h"

namespace {

namespace unified_land_use_test {

// Gives a closed ring of three points numbered 1, 2, 3, 1, shifted along X: for 50 the corners are
// (50, 0), (60, 0), (60, 10) and again (50, 0). Different shifts let a test tell by the
// coordinates which entry was imported. The EntitySpatial element is left open on purpose, so the
// caller can add Borders before closing it.
QByteArray кольцо(double x) {
    QByteArray s = "<EntitySpatial EntSys='ID1'><SpatialElement>";
    const double dx[] = {0, 10, 10, 0};
    const double dy[] = {0, 0, 10, 0};
    for (int i = 0; i < 4; ++i)
        s += "<SpelementUnit SuNmb='" + QByteArray::number(i % 3 + 1) + "'><Ordinate X='" + QByteArray::number(x + dx[i]) +
             "' Y='" + QByteArray::number(dy[i]) + "'/></SpelementUnit>";
    return s + "</SpatialElement>";
}

}  // namespace unified_land_use_test

class UnifiedLandUse2015 : public Extract2015Fixture {
protected:
    UnifiedLandUse2015() { вкладка("ОбразуемыеУчастки"); }
    // Each of these is built on the one before it, so their order of declaration must stay as it
    // is.
    ГеометрияИмпорта m_geo{m_run};
    СведенияВыписки2015 m_с{m_geo};
    ИмпортЕЗП2015Выписки m_езп{m_с};
};

TEST_F(UnifiedLandUse2015, ADrawingTargetListsOnlyEntriesWithCoordinates) {
    using namespace unified_land_use_test;
    вкладка("СхемаКПТ");
    // With a drawing as the target, entry A is left out of the list because it has no coordinates
    // to draw.
    m_run.ИмпортВГрафическийРаздел = true;
    ТестовыйXML x(QString::fromUtf8("<Parcel CadastralNumber='50:1:1:1'><CompositionEZ><Entry CadastralNumber='A'/>"
                                    "<Entry CadastralNumber='B'>" + кольцо(0) + "</EntitySpatial></Entry>"
                                    "<Entry CadastralNumber='C'>" + кольцо(100) + "</EntitySpatial></Entry>"
                                    "</CompositionEZ></Parcel>"));
    QString подпись;
    // The callback runs inside the import, while the dialog is shown; the label is copied there
    // and compared after the call.
    m_window.ответ = [&](ImportRun& run) {
        подпись = run.ИмпортКадастровыйНомер;
        EXPECT_TRUE(run.ИмпортВыборСоставаЕЗП);
        // The choice is a position from 0 in the list as shown, not in the file. A is not listed,
        // so 1 means C.
        run.ИмпортОбозначение = "/*/1";
        run.ДиалогПодтвержден = true;
    };
    const pugi::xml_node состав = x.корень().first_child();
    int экземпляр = 1;
    EXPECT_TRUE(m_езп.составЕЗП(m_geo, x.корень(), состав, "50:1:1:1", экземпляр, 10));
    EXPECT_EQ(m_window.показанныйСписок, "/*/B/*/C");
    EXPECT_EQ(подпись, "50:1:1:1");
    EXPECT_FALSE(m_run.ИмпортВыборЧастей);
    // The check for emptiness comes first, because the loop below would pass without comparing
    // anything if there were no points.
    ASSERT_FALSE(m_geo.набор.ТочкиЧертежа.empty());
    for (const ТочкаЧертежа& p : m_geo.набор.ТочкиЧертежа)
        EXPECT_EQ(p.КлючКонтура, "C");
    // No entry with coordinates: no dialog at all.
    ТестовыйXML пусто("<Parcel><CompositionEZ><Entry CadastralNumber='A'/></CompositionEZ></Parcel>");
    // The counter is cleared so that it speaks of the second call alone. An empty list is no
    // failure: the call still returns true.
    m_window.показов = 0;
    EXPECT_TRUE(m_езп.составЕЗП(m_geo, пусто.корень(), пусто.корень().first_child(), "N", экземпляр, 10));
    EXPECT_EQ(m_window.показов, 0);
}

// Separate tabs: each chosen entry with a contour into an instance of its own, its key the
// running number of the entries handled; an entry without "EntitySpatial" gets nothing.
TEST_F(UnifiedLandUse2015, SeparateTabsGiveEachEntryItsInstanceAndFields) {
    using namespace unified_land_use_test;
    m_run.ИмпортНаРазныеВкладки = true;
    m_run.ИмпортЕЗП = true;
    m_с.ИмпортСистемаКоординат = "МСК-50";
    // The first entry has an area but no contour. The second has a ring and three borders, of
    // which the middle one names its neighbours only in its second Edge.
    ТестовыйXML x(QString::fromUtf8(
        "<Parcel CadastralNumber='50:1:1:1'><CompositionEZ><Entry><Area><Area>5</Area><Unit>055</Unit></Area></Entry>"
        "<Entry><Area><Area>7</Area><Unit>055</Unit><Inaccuracy>1</Inaccuracy></Area>" + кольцо(0) +
        "<Borders><Border Point1='1' Point2='2'><Edge><Neighbours><CadastralNumber>A</CadastralNumber>"
        "<CadastralNumber>B</CadastralNumber></Neighbours></Edge></Border>"
        "<Border Point1='2' Point2='3'><Edge><Length>1</Length></Edge><Edge><Neighbours><CadastralNumber>A"
        "</CadastralNumber><CadastralNumber>B</CadastralNumber></Neighbours></Edge></Border>"
        "<Border Point1='3' Point2='1'><Edge><Neighbours><CadastralNumber>C</CadastralNumber></Neighbours></Edge>"
        "</Border></Borders></EntitySpatial></Entry></CompositionEZ></Parcel>"));
    m_window.ответ = [](ImportRun& run) {
        // Both entries are chosen, so the missing instance for the first comes from its lack of a
        // contour and not from the choice.
        run.ИмпортОбозначение = "/*/0/*/1";
        run.ДиалогПодтвержден = true;
    };
    int экземпляр = 1;
    EXPECT_TRUE(m_езп.ИмпортЕЗП2015(m_geo, x.корень(), 1, экземпляр));
    EXPECT_EQ(m_window.показанныйСписок, "/*/ЗУ1/*/ЗУ2");
    EXPECT_EQ(m_window.добавлений, 1) << "the entry without a contour gets no instance";
    // The number passed in moves on with the added instance, from 1 to 2, and the fields are then
    // read from instance 2.
    EXPECT_EQ(экземпляр, 2);
    // The entry without a contour was handled too and used up the key "ЗУ1", so the second one is
    // "ЗУ2" although it is the first to get an instance. With no number of its own, the entry
    // shows the key in the block field as well.
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "ЗУ2");
    EXPECT_EQ(значение("ОУНомКадКвар", 2), "ЗУ2");
    EXPECT_EQ(значение("ОУПлощадьЗемУч", 2), "7 кв.м ± 1 кв.м");
    EXPECT_EQ(значение("ОУСистемаКоординат", 2), "МСК-50");
    // Sides with the same neighbours share a row: 1-2 and 2-3 both have A and B and are joined by
    // a comma, while 3-1 with C gets the next row. For 2-3 this works only if the Edge that holds
    // nothing but a Length is passed over.
    EXPECT_EQ(строка("ОУСведСмеж", 1, 2).mid(0, 2), (QStringList{"1-2,2-3", "A,B"}));
    EXPECT_EQ(строка("ОУСведСмеж", 2, 2).mid(0, 2), (QStringList{"3-1", "C"}));
    EXPECT_FALSE(таблица("ОУТочкиЗемУч", 2).text(1, 2).isEmpty());
}

// The key of a chosen entry counts the entries handled: the second of two unnumbered
// entries, chosen alone, is "ЗУ1", and so is its block.
TEST_F(UnifiedLandUse2015, TheKeyCountsTheEntriesHandled) {
    using namespace unified_land_use_test;
    m_run.ИмпортНаРазныеВкладки = true;
    m_run.ИмпортЕЗП = true;
    ТестовыйXML x(QString::fromUtf8("<Parcel><CompositionEZ><Entry>" + кольцо(0) + "</EntitySpatial></Entry><Entry>" +
                                    кольцо(50) + "</EntitySpatial></Entry></CompositionEZ></Parcel>"));
    m_window.ответ = [](ImportRun& run) {
        run.ИмпортОбозначение = "/*/1";
        run.ДиалогПодтвержден = true;
    };
    int экземпляр = 1;
    EXPECT_TRUE(m_езп.ИмпортЕЗП2015(m_geo, x.корень(), 1, экземпляр));
    // The list labels entries by their place, so the chosen one is offered as "ЗУ2" but imported
    // under the key "ЗУ1".
    EXPECT_EQ(m_window.показанныйСписок, "/*/ЗУ1/*/ЗУ2");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "ЗУ1");
    EXPECT_EQ(значение("ОУНомКадКвар", 2), "ЗУ1");
    QList<double> xs;
    TextGrid& точки = таблица("ОУТочкиЗемУч", 2);
    for (int r = 1; r < точки.rows(); ++r)
        if (!точки.text(r, 2).isEmpty())
            xs << точки.text(r, 2).toDouble();
    EXPECT_TRUE(xs.contains(50));
    EXPECT_FALSE(xs.contains(0)) << "the first entry is not imported";
}

TEST_F(UnifiedLandUse2015, NeighboursOfAnEntry) {
    // In the first case the sides come as 1-2, 1-2, 2-3, 1-2 and give "1-2,2-3,1-2": a side equal
    // to the one just added is dropped, a later return of it is kept. In the second, an empty
    // Point1 leaves "7" without a dash, and the border with no neighbours makes no record. The
    // border and number elements are named differently from those in the extract above, so the
    // result must not depend on these names.
    const std::pair<const char*, std::vector<СоседиЗаписи>> cases[] = {
        {"<B Point1='1' Point2='2'><Edge><Neighbours><N>A</N></Neighbours></Edge></B>"
         "<B Point1='1' Point2='2'><Edge><Neighbours><N>A</N></Neighbours></Edge></B>"
         "<B Point1='2' Point2='3'><Edge><Neighbours><N>A</N></Neighbours></Edge></B>"
         "<B Point1='1' Point2='2'><Edge><Neighbours><N>A</N></Neighbours></Edge></B>",
         {{"A", "1-2,2-3,1-2"}}},
        {"<B Point1='' Point2='7'><Edge><Neighbours><N>A</N></Neighbours></Edge></B>"
         "<B Point1='7' Point2='8'><Edge><Neighbours/></Edge></B>",
         {{"A", "7"}}},
    };
    for (const auto& [borders, expected] : cases) {
        SCOPED_TRACE(borders);
        ТестовыйXML x(QStringLiteral("<Entry><EntitySpatial><Borders>") + QString::fromUtf8(borders) +
                      "</Borders></EntitySpatial></Entry>");
        const std::vector<СоседиЗаписи> got = СоседиВходящегоУчастка(x.корень());
        // The sizes must agree before the loop, which indexes the expected list by the positions
        // of the result.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].соседи, expected[i].соседи);
            EXPECT_EQ(got[i].стороны, expected[i].стороны);
        }
    }
}

// An instance refused for an entry of a text section ends the run there.
TEST_F(UnifiedLandUse2015, ARefusedInstanceStopsTheEntries) {
    using namespace unified_land_use_test;
    вкладка("ИсходныеДанные");
    m_run.ИмпортНаРазныеВкладки = true;
    m_run.ИмпортЕЗП = true;
    ТестовыйXML x(QString::fromUtf8("<Parcel><CompositionEZ><Entry CadastralNumber='A'>" + кольцо(0) +
                                    "</EntitySpatial></Entry><Entry CadastralNumber='B'>" + кольцо(9) +
                                    "</EntitySpatial></Entry></CompositionEZ></Parcel>"));
    m_window.ответ = [](ImportRun& run) {
        // Both entries are chosen, yet only one attempt to add an instance is expected: the
        // refusal for A ends the run before B is tried, and the instance number stays at 1.
        run.ИмпортОбозначение = "/*/0/*/1";
        run.ДиалогПодтвержден = true;
    };
    int экземпляр = 1;
    EXPECT_FALSE(m_езп.ИмпортЕЗП2015(m_geo, x.корень(), 0, экземпляр));
    EXPECT_EQ(m_window.добавлений, 1);
    EXPECT_EQ(экземпляр, 1);
}

}  // namespace
