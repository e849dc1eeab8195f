/*
 * Feeds small XML parcels to the readers of points and boundary sides and checks the records they
 * collect and the plan tables they fill. The builder functions compose rings, sides and contours
 * as text, and the fixture wraps them in a parcel and runs the two imports over one shared reading
 * state. Points go first, because the sides are then put into the order of the points read. Other
 * tests call the point reader, the side ordering and the path checks directly, without the
 * fixture's reading state.
 */
#include "import/ImportFixture.h"

#include "extractimport/contours/ParcelXmlReaders.h"
#include "geometry/InsertOptions.h"

namespace {
namespace parcel_xml_readers_test {

// A point element of the older layout.
QString точкаЧтения(const QString& attributes) { return "<Ordinate " + attributes + "/>"; }

// A ring of the four corners of a square, numbered from `первый`, with the prefix "н".
QString кольцоЧтения(int первый, double dx) {
    // The ring is open: four corners, with the first not repeated at the end. `dx` moves X only,
    // which keeps the squares of several contours apart.
    const double xy[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    QString s = "<Spatial_Element>";
    for (int i = 0; i < 4; ++i)
        s += QString("<Spelement_Unit><Ordinate X='%1' Y='%2' Ord_Nmb='%3' Num_Geopoint='%3' Point_Pref='н' "
                     "Delta_Geopoint='0.1' Geopoint_Zacrep='z'/></Spelement_Unit>")
                 .arg(xy[i][0] + dx)
                 .arg(xy[i][1])
                 .arg(первый + i);
    return s + "</Spatial_Element>";
}

// The sides of the ring, in the ring's order.
QString сторонЧтения(int первый) {
    // The second end wraps round with the remainder: for `первый` = 1 the last side has i = 3 and
    // runs from 4 to 1 + 4 % 4 = 1, closing the ring. The ends are ordinals, matching Ord_Nmb in
    // the ring built from the same `первый`.
    QString s = "<Borders>";
    for (int i = 0; i < 4; ++i)
        s += QString("<Border Spatial='1' Point1='%1' Point2='%2'><Edge><Length>10</Length><Definition>d</Definition>"
                     "<Direction_Angle><Degree>5</Degree><Minute>07</Minute></Direction_Angle>"
                     "<Neighbours><N>a</N><N>b</N><N>c</N></Neighbours></Edge></Border>")
                 .arg(первый + i)
                 .arg(первый + (i + 1) % 4);
    return s + "</Borders>";
}

// A null number leaves the attribute out, which makes an unnumbered contour; an empty but non-null
// string would still write Number_PP=''.
QString контурЧтения(const QString& номер, int первый, double dx) {
    return "<Contour" + (номер.isNull() ? QString() : " Number_PP='" + номер + "'") + "><Entity_Spatial>" +
           кольцоЧтения(первый, dx) + сторонЧтения(первый) + "</Entity_Spatial></Contour>";
}

// Paths from the parcel's parent down, through "Contours" or straight to the geometry.
const QString пути =
    "Parcels/Parcel/Contours/Contour/Entity_Spatial/Spatial_Element Parcels/Parcel/Entity_Spatial/Spatial_Element";
// Two alternative paths separated by a space, in the same order as the paths to the points:
// through the contours first, then straight from the parcel.
const QString путиГраниц = "Parcels/Parcel/Contours/Contour/Entity_Spatial/Borders Parcels/Parcel/Entity_Spatial/Borders";

ЧастьГраницы сторонаЧтения(const QString& a, const QString& b) {
    ЧастьГраницы ч;
    ч.Точка1 = a;
    ч.Точка2 = b;
    return ч;
}

}  // namespace parcel_xml_readers_test

class ParcelXmlReaders : public ImportFixture {
protected:
    ParcelXmlReaders() {
        // The defaults are assigned first because they overwrite the whole object; the three
        // settings below must follow. The tests then expect the points in the order of the XML,
        // starting from its first point.
        m_insertOptions = ПараметрыВставки{};
        m_insertOptions.ИмпортОтСевероЗапада = false;
        m_insertOptions.ИмпортПоЧасовой = false;
        m_insertOptions.ИмпортНумерация = 0;
    }
    ~ParcelXmlReaders() override { m_insertOptions = ПараметрыВставки{}; }

    void прочитать(const QString& parcel, const QString& list = parcel_xml_readers_test::пути) {
        // The document is kept in a member because a pugi node is only a handle into its document
        // and becomes invalid once that is destroyed.
        m_doc = std::make_unique<ТестовыйXML>("<Parcels>" + parcel + "</Parcels>");
        const pugi::xml_node участок = m_doc->корень().first_child();
        ИмпортТочекУчасткаXML(m_read, m_env, участок, list, элемент("УУТочки"), 3, 4, 1, 0, 0, m_insertOptions);
        ИмпортЧастейГраницУчасткаXML(m_read, m_env, участок, parcel_xml_readers_test::путиГраниц, элемент("УУГраницы"),
                                     1, true);
    }
    // Gives the data rows below row 0, with columns `from` to `to` inclusive joined by a bar. A
    // blank row is not skipped: over three columns it comes back as "||".
    QStringList столбцы(const QString& key, int from, int to) {
        TextGrid& grid = таблица(key);
        QStringList rows;
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = from; c <= to; ++c)
                cells << grid.text(r, c);
            rows << cells.join('|');
        }
        return rows;
    }

    ЧтениеГеометрииXML m_read;
    std::unique_ptr<ТестовыйXML> m_doc;
};

TEST_F(ParcelXmlReaders, OneRingOfFourPointsGivesFiveRecordsAndItsSides) {
    using namespace parcel_xml_readers_test;
    прочитать("<Parcel><Entity_Spatial>" + кольцоЧтения(1, 0) + сторонЧтения(1) + "</Entity_Spatial></Parcel>");
    // Four corners give five records, since the reader closes the ring by repeating its first
    // point. The last record therefore carries the designation, ordinal and other attributes of
    // point 1.
    ASSERT_EQ(m_read.ТочкиЧертежа.size(), 5u);
    EXPECT_EQ(m_read.ЧислоПрочитанныхТочек, 5);
    const ТочкаЧертежа& last = m_read.ТочкиЧертежа.back();
    EXPECT_EQ(last.Обозначение, "н1");
    EXPECT_EQ(last.Закрепление, "z");
    EXPECT_EQ(last.Погрешность, 0.1);
    EXPECT_EQ(last.ПорядковыйНомер, 1);
    EXPECT_EQ(столбцы("УУТочки", 1, 1), (QStringList{"н1", "н2", "н3", "н4", "н1"}));
    // The sides in point order, neighbours joined by commas; this generation's table has no
    // angle columns.
    EXPECT_EQ(столбцы("УУГраницы", 1, 5), (QStringList{"н1|н2|10|d|a,b,c", "н2|н3|10|d|a,b,c", "н3|н4|10|d|a,b,c",
                                                       "н4|н1|10|d|a,b,c"}));
    EXPECT_EQ(таблица("УУТочкиКонтуры").rows(), 2);  // no contour: the list is not written
}

TEST_F(ParcelXmlReaders, DesignationsAndNumbersOfAPoint) {
    using namespace parcel_xml_readers_test;
    struct Case {
        const char* attributes;
        const char* designation;
        int ordinal;
        double x;
    };
    // The designation is the prefix followed by Num_Geopoint, so "н" and 12 give "н12". With
    // neither of them the ordinal stands in, as "7" does, while a prefix alone stays "н". In
    // coordinates a comma ends the number, so "12,5" reads as 12, but a space is skipped, so "1 2"
    // also reads as 12. A missing X or ordinal gives 0.
    const Case cases[] = {
        {"Point_Pref='н' Num_Geopoint='12' Ord_Nmb='3' X='1.5'", "н12", 3, 1.5},
        {"Ord_Nmb='7' X='12,5'", "7", 7, 12},
        {"Point_Pref='н' X='1 2'", "н", 0, 12},
        {"Y='4'", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ЧтениеГеометрииXML ч;
        ТестовыйXML doc("<Entity_Spatial><Spatial_Element><U>" + точкаЧтения(c.attributes) +
                        "</U></Spatial_Element></Entity_Spatial>");
        // The first step of the path names the node passed in, not a child of it. The element
        // around the point is called U here, so the reader cannot depend on the name
        // Spelement_Unit.
        ПрочитатьТочкиXML(ч, doc.корень(), "Entity_Spatial/Spatial_Element", false);
        // Even a ring of a single point is closed, which gives two records.
        ASSERT_EQ(ч.ТочкиЧертежа.size(), 2u);
        EXPECT_EQ(ч.ТочкиЧертежа[0].Обозначение, c.designation);
        EXPECT_EQ(ч.ТочкиЧертежа[0].ПорядковыйНомер, c.ordinal);
        EXPECT_EQ(ч.ТочкиЧертежа[0].X, c.x);
    }
}

TEST_F(ParcelXmlReaders, ContoursTakeTheirNumbersHeadersAndTheContourList) {
    using namespace parcel_xml_readers_test;
    // The ordinals repeat in every contour: each part's ends are found in its own contour.
    прочитать("<Parcel><Contours>" + контурЧтения("1", 1, 0) + "<Other/>" + контурЧтения(QString(), 1, 100) + контурЧтения("3", 1, 200) +
              "</Contours></Parcel>");
    QStringList contours;
    for (const ТочкаЧертежа& p : m_read.ТочкиЧертежа)
        contours << QString::number(p.НомерКонтураИмпорта);
    // Three contours of five records each, numbered from 0. The Other element between them does
    // not use up a number.
    EXPECT_EQ(contours.join(""), "000001111122222");
    const QStringList rows = столбцы("УУГраницы", 1, 3);
    // Each contour takes one heading and four sides, 3 * (1 + 4) = 15 rows, which puts the
    // headings at indexes 0, 5 and 10.
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows[0], "(1)||");
    EXPECT_EQ(rows[5], "||");  // the unnumbered contour's empty heading
    EXPECT_EQ(rows[6], "н1|н2|10");
    EXPECT_EQ(rows[10], "(3)||");
    // The unnumbered contour keeps a blank row in the list, so the third contour stays in the
    // third data row.
    EXPECT_EQ(столбцы("УУТочкиКонтуры", 1, 2), (QStringList{"1|1", "|", "3|3"}));
}

TEST_F(ParcelXmlReaders, TheOlderTableTakesTheDirectionAngleAsWritten) {
    using namespace parcel_xml_readers_test;
    // The generation has to be set before the import, because the table's layout depends on it:
    // here column 0 and seven more, the last two for degrees and minutes. The minutes keep their
    // leading zero, "07".
    поколение(3);
    ASSERT_EQ(таблица("УУГраницы").cols(), 8);
    прочитать("<Parcel><Entity_Spatial>" + кольцоЧтения(1, 0) + сторонЧтения(1) + "</Entity_Spatial></Parcel>");
    EXPECT_EQ(столбцы("УУГраницы", 1, 7).front(), "н1|н2|10|d|a,b,c|5|07");
}

TEST_F(ParcelXmlReaders, SidesFollowAReversedOrRotatedRing) {
    using namespace parcel_xml_readers_test;
    struct Case {
        const char* name;
        QStringList order;
        bool reversed;
        QStringList expected;
    };
    // The sides are always supplied as p0-p1, p1-p2, p2-p3, p3-p0. For the reversed ring they must
    // change order and also swap ends, so p3-p0 becomes p0-p3 and comes first. For the rotated
    // ring only the order changes.
    const Case cases[] = {
        {"reversed", {"p0", "p3", "p2", "p1", "p0"}, true, {"p0-p3", "p3-p2", "p2-p1", "p1-p0"}},
        {"rotated", {"p2", "p3", "p0", "p1", "p2"}, false, {"p2-p3", "p3-p0", "p0-p1", "p1-p2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ЧтениеГеометрииXML ч;
        for (const QString& d : c.order) {
            ТочкаЧертежа p;
            p.Обозначение = d;
            ч.ТочкиЧертежа.push_back(p);
        }
        // One contour starting at record 0; the flag in the parallel list below says whether its
        // points were turned round.
        ч.НачалаКонтуров = {0};
        ч.КонтурОбработан = {c.reversed};
        ч.ИмпортЗаписи = {сторонаЧтения("p0", "p1"), сторонаЧтения("p1", "p2"), сторонаЧтения("p2", "p3"), сторонаЧтения("p3", "p0")};
        УпорядочитьЧастиГраницПоТочкам(ч);
        QStringList got;
        for (const ЧастьГраницы& q : ч.ИмпортЗаписи)
            got << q.Точка1 + "-" + q.Точка2;
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(ч.ИмпортКонтурРазвернут, c.reversed);
        // Contour numbers of the sides count from 1.
        EXPECT_EQ(ч.ИмпортЗаписи.front().НомерКонтура, 1);
    }
}

TEST_F(ParcelXmlReaders, ThePathTestAndTheParentTest) {
    ТестовыйXML doc("<Parcels><Parcel><Contours><Contour><Entity_Spatial><Spatial_Element/></Entity_Spatial>"
                    "</Contour></Contours></Parcel></Parcels>");
    const pugi::xml_node parcel = doc.корень().first_child();
    const ПутьУчастка через =
        ПутьВедетКУчастку(parcel, "Parcels/Parcel/Contours/Contour/Entity_Spatial/Spatial_Element");
    EXPECT_TRUE(через.ведет);
    EXPECT_EQ(через.контуры, "Parcels/Parcel/Contours");
    // The path is checked against the actual tree: this parcel has its geometry only inside
    // Contours, so the direct path fails. In the last check the first step, Block, differs from
    // the real parent, Parcels.
    EXPECT_FALSE(ПутьВедетКУчастку(parcel, "Parcels/Parcel/Entity_Spatial/Spatial_Element").ведет);
    EXPECT_FALSE(ПутьВедетКУчастку(parcel, "").ведет);
    EXPECT_FALSE(ПутьВедетКУчастку(parcel, "Block/Parcel/Contours/Contour/Entity_Spatial/Spatial_Element").ведет);

    const pugi::xml_node contours = parcel.first_child();
    // Only the immediate parent counts: the node itself, a grandchild and a null node are all
    // refused.
    EXPECT_TRUE(ЭтоРодительУзла(parcel, contours));
    EXPECT_FALSE(ЭтоРодительУзла(parcel, parcel));
    EXPECT_FALSE(ЭтоРодительУзла(parcel, contours.first_child()));
    EXPECT_FALSE(ЭтоРодительУзла(parcel, pugi::xml_node{}));

    // No path leads to the parcel: nothing is read or written.
    ЧтениеГеометрииXML ч;
    ИмпортТочекУчасткаXML(ч, m_env, parcel, "Block/Entity_Spatial/Spatial_Element", элемент("УУТочки"), 3, 4, 1, 0, 0, m_insertOptions);
    EXPECT_TRUE(ч.ТочкиЧертежа.empty());
    EXPECT_EQ(таблица("УУТочки").rows(), 2);
}

}  // namespace
