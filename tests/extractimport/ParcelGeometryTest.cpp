/*
 * Checks how the geometry of one parcel, its points, sides and parts, lands in the tables of the
 * section whose key is in m_window.ключ. A test sets that key and the flags in m_run and m_geo,
 * imports a small XML text and reads the table rows back as strings. Tables and flags last for a
 * whole test, so a second import can meet the rows of the first, which changes whether a lone
 * parcel gets a heading. The builders make squares, so the expected counts can be worked out by
 * hand: four points and a closing row, and four sides. Where parts are chosen, m_window.ответ
 * plays the user.
 */
#include "GeometryFixture.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourKey.h"
#include "extractimport/generations/ParcelGeometry.h"
#include "xml/XmlNodes.h"

namespace {

// A square ring of four points numbered from `первый`, at an offset, with its sides.
QString кольцоГеометрии(int первый, double dx = 0, bool стороны = true) {
    // The ring starts at (10, 0), which is why the first rows checked below show X as 10.00 plus
    // the offset and Y as 0.
    const double xy[4][2] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    QString s = "<SpatialElement>";
    for (int i = 0; i < 4; ++i)
        s += QString("<U SuNmb='%1'><Ordinate X='%2' Y='%3' DeltaGeopoint='0.1' GeopointZacrep='z'/></U>")
                 .arg(первый + i)
                 .arg(xy[i][0] + dx)
                 .arg(xy[i][1]);
    // The closing unit repeats the number and place of the first, so a square takes five rows; it
    // carries no accuracy or fixing.
    s += QString("<U SuNmb='%1'><Ordinate X='%2' Y='0'/></U></SpatialElement>").arg(первый).arg(10 + dx);
    if (стороны) {
        s += "<Borders>";
        // The ends are point numbers, and the remainder closes the ring: from 5 the sides are 5-6,
        // 6-7, 7-8 and 8-5.
        for (int i = 0; i < 4; ++i)
            s += QString("<Border Spatial='1' Point1='%1' Point2='%2'><Edge><Length>10</Length></Edge></Border>")
                     .arg(первый + i)
                     .arg(первый + (i + 1) % 4);
        s += "</Borders>";
    }
    return s;
}
QString контурГеометрии(int первый, double dx = 0) {
    return "<EntitySpatial>" + кольцоГеометрии(первый, dx) + "</EntitySpatial>";
}

class ParcelGeometry : public GeometryFixture {
protected:
    // The default stands for a lone parcel, the case in which the key and the heading row may be
    // dropped. The result tells whether the parcel was taken; a cancelled choice of parts gives
    // false.
    bool импорт(const QString& xml, int строка, bool один = true) {
        ТестовыйXML doc(xml);
        return ИмпортГеометрииУчастка(m_geo, doc.корень(), строка, 1, один);
    }
    // Columns count from 1 here, while the lists returned by ячейки count from 0.
    QStringList столбец(const QString& key, int c) {
        QStringList list;
        for (const QStringList& r : ячейки(key, c))
            list << r[c - 1];
        return list;
    }
    // A heading is a row with the first column filled and the second empty, so this works only for
    // tables whose data rows fill the second column.
    QStringList заголовки(const QString& key) {
        QStringList list;
        for (const QStringList& r : ячейки(key, 2))
            if (r[1].isEmpty() && !r[0].isEmpty())
                list << r[0];
        return list;
    }
};

// Number_PP goes before NumberRecord, so 1 wins over 7. Its presence counts and not its content:
// an empty one gives "N()", and only a contour without either number gets the bare "N". In the
// lower-case schemas number_pp is an element and is found at a deeper level too.
TEST_F(ParcelGeometry, KeysOfContours) {
    EXPECT_EQ(КлючКонтураУчастка("N", ТестовыйXML("<Contour Number_PP='1' NumberRecord='7'/>").корень(), false), "N(1)");
    EXPECT_EQ(КлючКонтураУчастка("N", ТестовыйXML("<Contour NumberRecord='2'/>").корень(), false), "N(2)");
    EXPECT_EQ(КлючКонтураУчастка("N", ТестовыйXML("<Contour/>").корень(), false), "N");
    EXPECT_EQ(КлючКонтураУчастка("N", ТестовыйXML("<Contour Number_PP=''/>").корень(), false), "N()");
    EXPECT_EQ(КлючКонтураУчастка("N", ТестовыйXML("<contour><a><number_pp>3</number_pp></a></contour>").корень(), true),
              "N(3)");
    EXPECT_EQ(КлючКонтураУчастка("N", ТестовыйXML("<contour/>").корень(), true), "N");

    m_window.ключ = "ОбразуемыеУчастки";
    ASSERT_TRUE(импорт("<Parcel CadastralNumber='N'><Contours><Contour Number_PP='1'>" + контурГеометрии(1) +
                           "</Contour><Contour NumberRecord='2'>" + контурГеометрии(5, 100) + "</Contour><Contour>" +
                           контурГеометрии(9, 200) + "</Contour></Contours></Parcel>",
                       1));
    EXPECT_EQ(заголовки("ОУТочкиЗемУч"), (QStringList{"N(1)", "N(2)", "N"}));
    // Sides under their contours' headings (the table was empty, the first heading is not).
    EXPECT_EQ(заголовки("ОУГраницыЗемУч"), (QStringList{"N(1)", "N(2)", "N"}));
    // Three headings and three times four sides.
    EXPECT_EQ(ячейки("ОУГраницыЗемУч", 3).size(), 15);
}

TEST_F(ParcelGeometry, LowerCaseContoursKeysFromTheirOwnNumbers) {
    m_window.ключ = "ОбразуемыеУчастки";
    // Selects the lower-case element names; the parcel's number then comes from cad_number and the
    // points from the ordinate elements.
    m_geo.ИмпортСхемаСтрочная = true;
    auto lc = [](int n, double dx) {
        QString s = QString("<contour><number_pp>%1</number_pp><entity_spatial><spatials_elements><spatial_element>"
                            "<ordinates>")
                        .arg(n);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 5.0}, {5.0, 5.0}})
            s += QString("<ordinate><x>%1</x><y>%2</y></ordinate>").arg(x + dx).arg(y);
        return s + "</ordinates></spatial_element></spatials_elements></entity_spatial></contour>";
    };
    ASSERT_TRUE(импорт("<land_record><object><common_data><cad_number>N</cad_number></common_data></object>"
                       "<contours_location><contours>" +
                           lc(1, 0) + lc(2, 50) + "</contours></contours_location></land_record>",
                       1));
    EXPECT_EQ(заголовки("ОУТочкиЗемУч"), (QStringList{"N(1)", "N(2)"}));
    // No sides in these schemas: the boundary table stays as it was.
    EXPECT_TRUE(ячейки("ОУГраницыЗемУч", 1).value(0).value(0).isEmpty());
}

TEST_F(ParcelGeometry, LoneParcelKeyByTarget) {
    // A text table: no key, no heading row; the first point takes the first row.
    m_window.ключ = "ОбразуемыеУчастки";
    ASSERT_TRUE(импорт("<Parcel CadastralNumber='N'>" + контурГеометрии(1) + "</Parcel>", 1));
    // The closing row repeats point 1, so there are five rows of points but only four sides, the
    // last one ending at 1.
    EXPECT_EQ(столбец("ОУТочкиЗемУч", 1), (QStringList{"1", "2", "3", "4", "1"}));
    // Coordinates and accuracy get two decimals, but a zero coordinate is written as a plain "0".
    EXPECT_EQ(ячейки("ОУТочкиЗемУч", 5).front(), (QStringList{"1", "10.00", "0", "0.10", "z"}));
    EXPECT_EQ(столбец("ОУГраницыЗемУч", 2), (QStringList{"2", "3", "4", "1"}));
    EXPECT_TRUE(m_geo.ИмпортНачат);
    // A drawing table: N in column 1 of every row, the default styles after the styles dialog.
    m_window.ключ = "ЧертежУчастков";
    // No run shows the dialogs here, so the test sets by hand what they would leave behind: a
    // drawing section as the target and a styles dialog already shown. The default line colour
    // then reaches column 8 of each row.
    m_run.ИмпортВГрафическийРаздел = true;
    m_run.ИмпортДиалогПоказан = true;
    m_run.стили().ЦветЛинииПоУмолчанию = "красный";
    ASSERT_TRUE(импорт("<Parcel CadastralNumber='N'>" + контурГеометрии(1) + "</Parcel>", 7));
    const QList<QStringList> rows = ячейки("ЧУТочки", 8);
    ASSERT_EQ(rows.size(), 5);
    for (const QStringList& r : rows) {
        EXPECT_EQ(r[0], "N");
        EXPECT_EQ(r[7], "красный");
    }
}

TEST_F(ParcelGeometry, RefinedColumnsOfSpecifiedParcels) {
    m_window.ключ = "УточняемыеУчастки";
    m_geo.ИмпортУточняемыеГрафы = true;
    // With both flags on, the coordinates go to the refined columns, and columns 3 and 4 stay
    // empty.
    m_run.Параметры.ИмпортУточненные = true;
    const QString xml = "<Parcel CadastralNumber='N'>" + контурГеометрии(1) + "</Parcel>";
    ASSERT_TRUE(импорт(xml, 3));
    // Generation 8: designation 2, X 5, Y 6, accuracy 7, fixing 8.
    EXPECT_EQ(ячейки("УУТочки", 8).front(), (QStringList{"", "1", "", "", "10.00", "0", "0.10", "z"}));
    // Generation 3: the accuracy goes to its own column and the refined Y stays.
    поколение(3);
    // The offset of 5 makes X 15.00, so the row checked is known to come from this import and not
    // from the first, which wrote 10.00.
    ASSERT_TRUE(импорт("<Parcel CadastralNumber='N'>" + контурГеометрии(1, 5) + "</Parcel>", 3));
    EXPECT_EQ(ячейки("УУТочки", 8).front(), (QStringList{"", "1", "", "", "15.00", "0", "0.10", "z"}));
}

TEST_F(ParcelGeometry, PartKeysAndLabels) {
    // The key of a part starts with the parcel's number kept in m_geo, which has to be set before
    // КлючЧасти is called.
    m_geo.ИмпортНомерУчастка = "N";
    struct Case {
        const char* часть;
        int p;
        const char* ключ;
    };
    // Unlike with contours, an empty Number_PP counts as missing: the key falls back on "чзу" and
    // the part's position, so position 3 gives "N/чзу3".
    for (const Case& c : {Case{"<SubParcel Number_PP='5'/>", 3, "N/5"}, Case{"<SubParcel Number_PP=''/>", 3, "N/чзу3"},
                          Case{"<SubParcel NumberRecord='2'/>", 1, "N/2"}, Case{"<SubParcel/>", 4, "N/чзу4"}}) {
        SCOPED_TRACE(c.часть);
        EXPECT_EQ(КлючЧасти(m_geo, ТестовыйXML(c.часть).корень(), c.p), c.ключ);
    }
    // The label is the position followed by the key in brackets; the position is 3 although the
    // part's own number is 5.
    EXPECT_EQ(ПодписьЧасти(m_geo, ТестовыйXML("<SubParcel Number_PP='5'/>").корень(), 3), "3 (N/5)");
    // A unified land use of the older schemas: the entry's own number, N in the label without one.
    m_run.ИмпортЕЗП = true;
    // The entry's number replaces the whole key, so neither N nor Number_PP='1' appears in it.
    EXPECT_EQ(КлючЧасти(m_geo, ТестовыйXML("<P Number_PP='1'><Object_Entry CadastralNumber='E'/></P>").корень(), 1),
              "E");
    const QString безНомера = "<P><Object_Entry CadastralNumber=''/></P>";
    EXPECT_EQ(КлючЧасти(m_geo, ТестовыйXML(безНомера).корень(), 2), "N/чзу2");
    EXPECT_EQ(ПодписьЧасти(m_geo, ТестовыйXML(безНомера).корень(), 2), "2 (N)");
}

QString двеЧасти() {
    // The points are numbered from 11, 21 and 1, and the squares are shifted by 1, 2 and 0, so the
    // rows of the parts and of the parcel can be told apart.
    return "<Parcel CadastralNumber='N'><SubParcels><SubParcel Number_PP='1'><Area><Area>5</Area></Area>" +
           контурГеометрии(11, 1) +
           "</SubParcel><SubParcel Number_PP='2'><Area><Area>6</Area></Area>" + контурГеометрии(21, 2) +
           "</SubParcel></SubParcels>" + контурГеометрии(1) + "</Parcel>";
}

TEST_F(ParcelGeometry, TwoChosenPartsIntoFormedParcels) {
    m_window.ключ = "ОбразуемыеУчастки";
    // Mode 1 asks which parts to take, mode 0 takes them all without asking, and mode 2 takes
    // none.
    m_run.ИмпортРежимВыбора = 1;
    // Called in place of the dialog: the choice is read from the run and written back to it.
    m_window.ответ = [](ImportRun& run) {
        EXPECT_EQ(run.ИмпортКадастровыйНомер, "N");
        EXPECT_TRUE(run.ИмпортВыборЧастей);
        run.ИмпортОбозначение = "/*/0/*/1";
        run.ДиалогПодтвержден = true;
    };
    ASSERT_TRUE(импорт(двеЧасти(), 1));
    EXPECT_EQ(m_window.показанныйСписок, "/*/1 (N/1)/*/2 (N/2)");
    // The number field holds the first chosen part alone; the tables below list both.
    EXPECT_EQ(значение("ОУНомерЧастиЗемУч"), "N/1");
    EXPECT_EQ(столбец("ОУСведенияОЧастях", 1), (QStringList{"N/1", "N/2"}));
    EXPECT_EQ(заголовки("ОУТочкиЧастиЗемУч"), (QStringList{"N/1", "N/2"}));
    // The parcel's own contour keeps the empty key of a lone parcel.
    EXPECT_EQ(заголовки("ОУТочкиЗемУч"), QStringList{});
    EXPECT_EQ(ячейки("ОУТочкиЗемУч", 1).size(), 5);
}

TEST_F(ParcelGeometry, PartsGatheredWithTheParcelOutsideTheTwoSections) {
    // In this section the parts and the parcel share one table, so the parcel's own rows need a
    // heading to be told from those of the parts before them.
    m_window.ключ = "ИзмененныеУчастки";
    m_run.ИмпортРежимВыбора = 0;
    ASSERT_TRUE(импорт(двеЧасти(), 2));
    // Gathered first, so the parcel's own contour takes N as its key.
    EXPECT_EQ(заголовки("ИУГраницыЧастей"), (QStringList{"N/1", "N/2", "N"}));
    EXPECT_EQ(значение("ИУНомерЧастиЗемУч"), "");
}

TEST_F(ParcelGeometry, ChoiceOfPartsCancelledNothingTickedOrNoParts) {
    m_window.ключ = "ОбразуемыеУчастки";
    // No answer is set yet, so the dialog ends unconfirmed and the import returns false.
    m_run.ИмпортРежимВыбора = 1;
    // Cancelled: nothing of the parcel is written.
    EXPECT_FALSE(импорт(двеЧасти(), 1));
    EXPECT_EQ(m_window.показов, 1);
    EXPECT_TRUE(таблица("ОУТочкиЗемУч").text(1, 1).isEmpty());
    EXPECT_TRUE(таблица("ОУСведенияОЧастях").text(1, 1).isEmpty());
    // OK with nothing ticked: the parcel without parts.
    m_window.ответ = [](ImportRun& run) {
        run.ИмпортОбозначение.clear();
        run.ДиалогПодтвержден = true;
    };
    // The cancelled import wrote nothing, so the table is still fresh and the five rows come
    // without a heading.
    EXPECT_TRUE(импорт(двеЧасти(), 1));
    EXPECT_EQ(ячейки("ОУТочкиЗемУч", 1).size(), 5);
    EXPECT_TRUE(таблица("ОУСведенияОЧастях").text(1, 1).isEmpty());
    // Mode 2: no part offered, the parcel's contour all the same.
    m_run.ИмпортРежимВыбора = 2;
    EXPECT_TRUE(импорт(двеЧасти(), 1));
    // Still two, one for each import in mode 1: mode 2 does not open the dialog.
    EXPECT_EQ(m_window.показов, 2);
    // Appended below the first import's points, the lone parcel is headed by its number.
    const QList<QStringList> строки = ячейки("ОУТочкиЗемУч", 1);
    // Five rows of the earlier import, a heading at index 5 and five new rows.
    ASSERT_EQ(строки.size(), 11);
    EXPECT_EQ(строки[5][0], "N");
    EXPECT_EQ(строки[0][0], "1") << "the first, in a fresh table, has no heading";
}

TEST_F(ParcelGeometry, UnifiedLandUseEntriesSayTheyAreNotImportedYet) {
    m_window.ключ = "ОбразуемыеУчастки";
    // The parcel has no geometry of its own. The import still returns true, but ИмпортНачат stays
    // false because no point or side was written.
    ASSERT_TRUE(импорт("<Parcel CadastralNumber='N'><CompositionEZ><EntryParcel/></CompositionEZ></Parcel>", 1));
    EXPECT_EQ(m_status.texts(), QStringList{QString::fromUtf16(ТекстЕЗПНедоступен)});
    EXPECT_FALSE(m_geo.ИмпортНачат);
}

TEST_F(ParcelGeometry, BadInputLeavesTheTablesAsTheyWere) {
    m_window.ключ = "ОбразуемыеУчастки";
    for (const QString& xml :
         {QString("<Parcel CadastralNumber='N'><EntitySpatial/></Parcel>"),
          QString("<Parcel CadastralNumber='N'><EntitySpatial><SpatialElement><U><Ordinate X='x' Y='1'/></U>"
                  "</SpatialElement><Borders><Border Spatial='x' Point1='1' Point2='9'/></Borders></EntitySpatial>"
                  "</Parcel>"),
          QString("<Parcel CadastralNumber='N'><SubParcels><SubParcel/></SubParcels><Contours><Contour/></Contours>"
                  "</Parcel>")}) {
        SCOPED_TRACE(xml.toStdString());
        // The result is left unchecked, since what matters is that the import returns and leaves
        // the boundary table empty. The inputs are a description without elements, an X that is no
        // number with a side to a point 9 that does not exist, and a part and a contour with
        // nothing in them.
        импорт(xml, 1);
        EXPECT_TRUE(ячейки("ОУГраницыЗемУч", 1).value(0).value(0).isEmpty());
    }
}

}  // namespace

namespace {

// The importer of a unified land use's entries, recording what it is handed.
class ЗаписьСоставаЕЗП final : public ИмпортерСоставаЕЗП {
public:
    void ИмпортСоставаЕЗП(ГеометрияИмпорта&, const pugi::xml_node&, const pugi::xml_node& состав, const QString& номер,
                          int, int) override {
        // The number and the element's local name in one string show both which parcel was handed
        // over and which node.
        номера << номер + QStringLiteral(":") + localName(состав);
    }
    QStringList номера;
};

}  // namespace

TEST_F(ParcelGeometry, UnifiedLandUseEntriesGoToTheImporterTheRunHandsOn) {
    m_window.ключ = "ОбразуемыеУчастки";
    const QString xml = "<Parcel CadastralNumber='50:1:1:1'><CompositionEZ><Entry/></CompositionEZ></Parcel>";
    ASSERT_TRUE(импорт(xml, 1));
    EXPECT_EQ(статус(), QString::fromUtf16(ТекстЕЗПНедоступен)) << "a run without one says so";

    ЗаписьСоставаЕЗП запись;
    // m_geo holds only a pointer, so the recorder must outlive the imports that follow.
    m_geo.составЕЗП = &запись;
    ASSERT_TRUE(импорт(xml, 1));
    // One record only: the first import ran before the pointer was set and ended with the status
    // message instead.
    EXPECT_EQ(запись.номера, QStringList{"50:1:1:1:CompositionEZ"});
}
