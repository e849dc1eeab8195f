/*
 * Tests the sides of a contour: reading one from an XML element, appending several to the run's
 * array, and putting them in the order of the ring's points. A side names its ends by number, and
 * the reader turns these into designations by finding them among points that have already been
 * gathered, so the points come first. Reordering then takes the points as the import left them,
 * perhaps rotated or reversed, and rebuilds the side list to follow them. The small builders below
 * make points and sides whose texts show where they came from.
 */
#include "GeometryFixture.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourPoints.h"

namespace {

class BoundaryParts : public GeometryFixture {
protected:
    // Points of ring `кольцо` numbered by their ordinal, designated "p<ordinal>".
    static МассивТочек точки(const QList<int>& номера, int кольцо = 0, const QString& ключ = "K", int контур = 0) {
        МассивТочек list;
        for (int n : номера) {
            ТочкаЧертежа p;
            p.ПорядковыйНомер = n;
            p.Обозначение = "p" + QString::number(n);
            p.НомерКольца = кольцо;
            p.КлючКонтура = ключ;
            p.НомерКонтураИмпорта = контур;
            list.push_back(p);
        }
        return list;
    }
    // Contour number 3 is passed for each side read here, which is why the expected values end in
    // 3. An empty optional means that the element gave no side.
    std::optional<ЧастьГраницы> сторона(const QString& xml, const МассивТочек& list, const QString& ключ = "K") {
        ТестовыйXML doc(xml);
        return ЧастьИзЭлемента(doc.корень(), list, ключ, 3);
    }
    static ЧастьГраницы часть(const QString& a, const QString& b, int кольцо = 0, int контур = 0) {
        ЧастьГраницы ч;
        ч.Точка1 = a;
        ч.Точка2 = b;
        // The length text repeats the original ends, so a side can still be recognised after it
        // has been moved or turned.
        ч.Длина = a + b;
        ч.НомерКольца = кольцо;
        ч.НомерКонтура = контур;
        return ч;
    }
    // Shows only the ends, so a blanked side appears as a lone "-".
    static QStringList пары(const МассивЧастей& части) {
        QStringList list;
        for (const ЧастьГраницы& ч : части)
            list << ч.Точка1 + "-" + ч.Точка2;
        return list;
    }
};

TEST_F(BoundaryParts, EndsAndData) {
    const МассивТочек list = точки({1, 2, 3});
    // Point2 before Point1 in the list: both found in one walk.
    std::optional<ЧастьГраницы> ч = сторона(
        "<Border Spatial='1' Point1='3' Point2='1'><Edge><Length>10.5</Length><Definition>забор</Definition>"
        "<Neighbours><N>a</N><N>b</N><N>c</N></Neighbours><DirectionAngle><Degree>12</Degree><Minute>5</Minute>"
        "</DirectionAngle></Edge></Border>",
        list);
    ASSERT_TRUE(ч);
    // Spatial counts from 1 while the ring number counts from 0, so Spatial 1 gives ring 0. The
    // ends hold designations in the order Point1, Point2, and the neighbours are joined by commas.
    EXPECT_EQ(*ч, (ЧастьГраницы{"p3", "p1", "a,b,c", "10.5", "забор", "12", "5", 0, 3}));
    // Point1 = Point2: one point fills both ends; no data child leaves the texts empty.
    ч = сторона("<Border Spatial='1' Point1='2' Point2='2'/>", list);
    ASSERT_TRUE(ч);
    EXPECT_EQ(*ч, (ЧастьГраницы{"p2", "p2", "", "", "", "", "", 0, 3}));
    // Spatial 2 while the points lie in the first ring; an end not among the points; another key;
    // a number that is not one.
    for (const char* xml : {"<Border Spatial='2' Point1='1' Point2='2'/>", "<Border Spatial='1' Point1='1' Point2='7'/>",
                            "<Border Spatial='1' Point1='x' Point2='1'/>", "<Border Spatial='x' Point1='1' Point2='1'/>"}) {
        SCOPED_TRACE(xml);
        EXPECT_FALSE(сторона(xml, list));
    }
    // The element is valid and its numbers exist, but the points carry the key "K", so the search
    // under another key finds neither end.
    EXPECT_FALSE(сторона("<Border Spatial='1' Point1='1' Point2='2'/>", list, "другой"));
    // The elements are called B and E here and are still read, so the result depends on the
    // attributes and the children, not on the outer names.
    EXPECT_EQ(сторона("<B Spatial='1' Point1='1' Point2='2'><E><Neighbours/></E></B>", list)->Смежные, "");
}

TEST_F(BoundaryParts, CommonReaderAppendsFromTheCount) {
    m_geo.набор.ТочкиЧертежа = точки({1, 2, 3});
    // Five records are already in place and the count agrees with them; new sides have to go
    // behind these, not over them.
    m_geo.ИмпортЗаписи.resize(5);
    m_run.ИмпортЧислоЗаписей = 5;
    ТестовыйXML doc("<Borders><Border Spatial='1' Point1='1' Point2='2'/><Border Spatial='1' Point1='2' Point2='9'/>"
                    "<Border Spatial='1' Point1='2' Point2='3'/></Borders>");
    ИмпортЧастейГраницыОбщий(m_geo, doc.корень(), 6, "K");
    // The middle border names point 9, which was not gathered, and is dropped without leaving a
    // gap: 5 + 2 = 7, and the array has exactly that size.
    EXPECT_EQ(m_run.ИмпортЧислоЗаписей, 7);
    ASSERT_EQ(m_geo.ИмпортЗаписи.size(), 7u);
    EXPECT_EQ(пары(m_geo.ИмпортЗаписи).mid(5), (QStringList{"p1-p2", "p2-p3"}));
    EXPECT_EQ(m_geo.ИмпортЗаписи[6].НомерКонтура, 6);
}

// Ring p0..p3 with sides p0-p1, p1-p2, p2-p3, p3-p0, as the normalisation may leave it.
TEST_F(BoundaryParts, ReorderFollowsTheRingsPoints) {
    const МассивЧастей стороны{часть("p0", "p1"), часть("p1", "p2"), часть("p2", "p3"), часть("p3", "p0")};
    struct Case {
        const char* что;
        QList<int> порядок;
        std::optional<bool> развернут;
        QStringList ожидается;
        const char* длинаПервой;  // the texts travel with their side
    };
    // A closed ring of four points lists five ordinals, and each neighbouring pair asks for one
    // side. In the reversed case the first pair 0, 3 is met by the side p3-p0 with its ends
    // swapped, while its length text stays "p3p0".
    const Case cases[] = {
        {"rotated to p2", {2, 3, 0, 1, 2}, false, {"p2-p3", "p3-p0", "p0-p1", "p1-p2"}, "p2p3"},
        {"reversed", {0, 3, 2, 1, 0}, true, {"p0-p3", "p3-p2", "p2-p1", "p1-p0"}, "p3p0"},
        {"kept", {0, 1, 2, 3, 0}, std::nullopt, {"p0-p1", "p1-p2", "p2-p3", "p3-p0"}, "p0p1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.что);
        // The call reorders the array in place, so each case starts from its own copy.
        МассивЧастей части = стороны;
        bool найден = false;
        const QStringList ключи =
            УпорядочитьЧасти(части, точки(c.порядок), {0}, {c.развернут}, false, найден);
        EXPECT_EQ(пары(части), c.ожидается);
        EXPECT_EQ(ключи, QStringList{"K"});
        EXPECT_EQ(части[0].Длина, c.длинаПервой);
    }
}

TEST_F(BoundaryParts, ReorderTwoContoursAndAHoleWithItsOwnDirection) {
    // Contour 0 (key A) one ring; contour 1 (key B) an outer ring kept and a hole reversed.
    МассивТочек list = точки({0, 1, 2, 0}, 0, "A", 0);
    const МассивТочек внешнее = точки({0, 1, 2, 0}, 0, "B", 1);
    // The hole's points run 5, 7, 6 while its sides below run 5, 6, 7, so each of its sides has to
    // be turned.
    const МассивТочек дыра = точки({5, 7, 6, 5}, 1, "B", 1);
    list.insert(list.end(), внешнее.begin(), внешнее.end());
    list.insert(list.end(), дыра.begin(), дыра.end());
    // The rings come in the opposite order to the points, and the outer rings of both contours use
    // the designations p0 to p2, so the contour number is needed to tell their sides apart.
    МассивЧастей части{часть("p5", "p6", 1, 1), часть("p6", "p7", 1, 1), часть("p7", "p5", 1, 1),
                       часть("p1", "p2", 0, 1), часть("p2", "p0", 0, 1), часть("p0", "p1", 0, 1),
                       часть("p1", "p2", 0, 0), часть("p2", "p0", 0, 0), часть("p0", "p1", 0, 0)};
    bool найден = false;
    // Each closed ring of three points takes four entries, so the rings start at 0, 4 and 8. There
    // is one direction per ring but one key per contour, hence three flags and two keys.
    const QStringList ключи = УпорядочитьЧасти(части, list, {0, 4, 8}, {false, false, true}, false, найден);
    EXPECT_EQ(ключи, (QStringList{"A", "B"}));
    EXPECT_EQ(пары(части), (QStringList{"p0-p1", "p1-p2", "p2-p0", "p0-p1", "p1-p2", "p2-p0", "p5-p7", "p7-p6",
                                        "p6-p5"}));
    EXPECT_EQ(части[6].НомерКольца, 1);
    EXPECT_EQ(части[6].НомерКонтура, 1);
    EXPECT_TRUE(найден);
}

TEST_F(BoundaryParts, ReorderLeavesUnmatchedSidesBlankAtTheEnd) {
    МассивЧастей части{часть("p0", "p1"), часть("x", "y", 3), часть("p1", "p0")};
    bool найден = false;
    УпорядочитьЧасти(части, точки({0, 1, 0}), {0}, {}, false, найден);
    // The side x-y belongs to ring 3, which has no points. The array keeps its length of three,
    // with the matched sides moved forward and an empty record last.
    EXPECT_EQ(пары(части), (QStringList{"p0-p1", "p1-p0", "-"}));
    // No points: the list stays (object variant) or turns blank (contour variant).
    МассивЧастей те{часть("p0", "p1")};
    УпорядочитьЧасти(те, {}, {}, {}, false, найден);
    EXPECT_EQ(пары(те), QStringList{"p0-p1"});
    УпорядочитьЧасти(те, {}, {}, {}, true, найден);
    EXPECT_EQ(пары(те), QStringList{"-"});
}

}  // namespace
