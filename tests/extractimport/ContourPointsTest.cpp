#include "GeometryFixture.h"

#include "extractimport/contours/ContourPoints.h"
#include "geometry/ContourNormalisation.h"

namespace {

class ContourPoints : public GeometryFixture {
protected:
    МассивТочек прочитать(const QString& xml, РаскладкаКонтура р, const QString& ключ = "K") {
        ТестовыйXML doc(xml);
        return ТочкиКонтура(doc.корень(), ключ, 4, р);
    }
    static QStringList обозначения(const МассивТочек& точки) {
        QStringList list;
        for (const ТочкаЧертежа& p : точки)
            list << p.Обозначение;
        return list;
    }
};

// One Ordinate inside one unit of one ring (a ring of one point is closed in itself).
QString точка(const QString& unitAttrs, const QString& ordAttrs) {
    return "<EntitySpatial><SpatialElement><Unit " + unitAttrs + "><Ordinate X='1' Y='2' " + ordAttrs +
           "/></Unit></SpatialElement></EntitySpatial>";
}

TEST_F(ContourPoints, DesignationsByLayout) {
    struct Case {
        const char* unit;
        const char* ord;
        const char* старая;
        const char* второе;
    };
    const Case cases[] = {
        {"", "Point_Pref='н' Num_Geopoint='12'", "н12", "н12"},
        {"", "Num_Geopoint='12'", "12", "12"},
        {"", "", "", ""},
        {"SuNmb='7'", "PointPref='н'", "н7", "н7"},
        {"", "Point_Pref='н' NumGeopoint='3'", "3", "3"},
        {"", "PointPref='н' Num_Geopoint='3'", "3", "3"},
        {"", "Ord_Nmb='9'", "9", ""},
        {"Su_Nmb='5'", "Point_Pref='н' Num_Geopoint='8'", "н8", "н8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.ord);
        const МассивТочек старая = прочитать(точка(c.unit, c.ord), РаскладкаКонтура::Старая);
        ASSERT_EQ(старая.size(), 1u);
        EXPECT_EQ(старая[0].Обозначение, c.старая);
        EXPECT_EQ(прочитать(точка(c.unit, c.ord), РаскладкаКонтура::Второе)[0].Обозначение, c.второе);
    }
}

// The units' numbers ("SuNmb", "Su_Nmb" of the second generation) count each ring's points from 1,
// as the registry's schemas say («порядок обхода»): where a hole's number already names a corner
// of the boundary, the hole's point is left without it, to the numbering; a number of the point's
// own ("NumGeopoint", "Num_Geopoint") stays.
TEST_F(ContourPoints, TheUnitsNumbersCountEachRingsWalk) {
    const auto кольцо = [](const char* номер, const char* свой, int x0, int side, int first) {
        QString ring = "<SpatialElement>";
        const int xs[] = {x0, x0, x0 + side, x0 + side}, ys[] = {x0, x0 + side, x0 + side, x0};
        for (int k = 0; k <= 4; ++k)
            ring += QString("<U %1='%2'><Ordinate X='%3' Y='%4'%5/></U>")
                        .arg(номер)
                        .arg(k % 4 + 1)
                        .arg(xs[k % 4])
                        .arg(ys[k % 4])
                        .arg(свой ? QString(" %1='%2'").arg(свой).arg(first + k % 4) : QString());
        return ring + "</SpatialElement>";
    };
    struct Case {
        const char* номер;
        const char* свой;
        РаскладкаКонтура раскладка;
        QStringList hole;
    };
    const Case cases[] = {
        {"SuNmb", nullptr, РаскладкаКонтура::Старая, {"", "", "", "", ""}},
        {"Su_Nmb", nullptr, РаскладкаКонтура::Второе, {"", "", "", "", ""}},
        {"SuNmb", "NumGeopoint", РаскладкаКонтура::Старая, {"11", "12", "13", "14", "11"}},
        {"Su_Nmb", "Num_Geopoint", РаскладкаКонтура::Второе, {"11", "12", "13", "14", "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.номер + std::string(" ") + (c.свой ? c.свой : ""));
        const МассивТочек p = прочитать("<EntitySpatial>" + кольцо(c.номер, c.свой, 0, 100, 1) +
                                            кольцо(c.номер, c.свой, 20, 10, 11) + "</EntitySpatial>",
                                        c.раскладка);
        EXPECT_EQ(обозначения(p), QStringList({"1", "2", "3", "4", "1"}) + c.hole);
    }
}

TEST_F(ContourPoints, FieldsOfAPoint) {
    const МассивТочек p = прочитать(
        "<EntitySpatial><Borders/><ns3:SpatialElement><U SuNmb='7'><ns3:Ordinate X='12,5' Y='3.25' "
        "Delta_Geopoint='0,10' Geopoint_Zacrep='колышек'/></U></ns3:SpatialElement></EntitySpatial>",
        РаскладкаКонтура::Старая);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].X, 12.5);  // a decimal comma reads as a point
    EXPECT_EQ(p[0].Y, 3.25);
    EXPECT_EQ(p[0].ПорядковыйНомер, 7);
    EXPECT_EQ(p[0].НомерКольца, 1);  // "Borders" before the ring counts
    EXPECT_EQ(p[0].НомерКонтураИмпорта, 4);
    EXPECT_EQ(p[0].КлючКонтура, "K");
    EXPECT_EQ(p[0].Закрепление, "колышек");
    EXPECT_EQ(p[0].ПогрешностьТекст, "0,10");
    const МассивТочек второе = прочитать(
        "<EntitySpatial><SpatialElement><U><Ordinate X='1' Y='2' DeltaGeopoint='0,10' GeopointZacrep='z'/></U>"
        "</SpatialElement></EntitySpatial>",
        РаскладкаКонтура::Второе);
    EXPECT_EQ(второе[0].ПогрешностьТекст, "0.10");
    EXPECT_EQ(второе[0].Закрепление, "");
}

TEST_F(ContourPoints, ClosingByLayout) {
    // The last point on the first's place under another number.
    const QString подДругимНомером =
        "<EntitySpatial><SpatialElement><U><Ordinate X='1' Y='1' Num_Geopoint='1'/></U><U><Ordinate X='2' Y='1' "
        "Num_Geopoint='2'/></U><U><Ordinate X='1' Y='1' Num_Geopoint='9'/></U></SpatialElement></EntitySpatial>";
    EXPECT_EQ(обозначения(прочитать(подДругимНомером, РаскладкаКонтура::Старая)), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(обозначения(прочитать(подДругимНомером, РаскладкаКонтура::Второе)),
              (QStringList{"1", "2", "9", "1"}));
    // An open ring: a copy of the first point with ordinal 0.
    const МассивТочек открытое = прочитать(
        "<EntitySpatial><SpatialElement><U SuNmb='1'><Ordinate X='1' Y='1' DeltaGeopoint='0.1' GeopointZacrep='z'/>"
        "</U><U SuNmb='2'><Ordinate X='2' Y='1'/></U></SpatialElement></EntitySpatial>",
        РаскладкаКонтура::Старая);
    ASSERT_EQ(открытое.size(), 3u);
    EXPECT_EQ(открытое[2].Обозначение, "1");
    EXPECT_EQ(открытое[2].X, 1);
    EXPECT_EQ(открытое[2].ПорядковыйНомер, 0);  // the closing copy resolves no side
    EXPECT_EQ(открытое[2].Закрепление, "z");
    EXPECT_EQ(открытое[2].ПогрешностьТекст, "0.1");
    // A ring without points adds nothing.
    EXPECT_TRUE(прочитать("<EntitySpatial><SpatialElement/></EntitySpatial>", РаскладкаКонтура::Старая).empty());
}

TEST_F(ContourPoints, LowerCaseLayout) {
    // Two children of one "spatials_elements", the outer boundary and a hole: each a ring of its
    // own, closed by itself, numbered on from the position of "spatials_elements".
    const QString xml =
        "<entity_spatial><sk_id>1</sk_id><spatials_elements>"
        "<spatial_element><ordinates>"
        "<ordinate><x>1,5</x><y>1</y><ord_nmb>1</ord_nmb><num_geopoint>н1</num_geopoint>"
        "<delta_geopoint>0,1</delta_geopoint><geopoint_zacrep>z</geopoint_zacrep></ordinate>"
        "<ordinate><x>2</x><y>1</y><ord_nmb>2</ord_nmb></ordinate>"
        "<ordinate><x>1,5</x><y>1</y><ord_nmb>3</ord_nmb></ordinate></ordinates></spatial_element>"
        "<spatial_element><ordinates>"
        "<ordinate><x>5</x><y>5</y><ord_nmb>4</ord_nmb></ordinate>"
        "<ordinate><x>6</x><y>5</y><ord_nmb>5</ord_nmb></ordinate></ordinates></spatial_element>"
        "</spatials_elements></entity_spatial>";
    const МассивТочек p = прочитать(xml, РаскладкаКонтура::Строчная);
    EXPECT_EQ(обозначения(p), (QStringList{"н1", "2", "н1", "4", "5", "4"}));
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].X, 1.5);
    EXPECT_EQ(p[0].ПогрешностьТекст, "0.1");
    EXPECT_EQ(p[0].Закрепление, "z");
    EXPECT_EQ(p[1].ПорядковыйНомер, 2);
    // The closing record of the first ring stands for its first point, its texts too.
    EXPECT_EQ(p[2].ПогрешностьТекст, "0.1");
    EXPECT_EQ(p[2].Закрепление, "z");
    EXPECT_EQ(p[0].НомерКольца, 1);
    EXPECT_EQ(p[2].НомерКольца, 1);
    EXPECT_EQ(p[3].НомерКольца, 2);
    EXPECT_EQ(p[5].НомерКольца, 2);
    EXPECT_EQ(p[5].X, 5);
    EXPECT_EQ(p[5].ПорядковыйНомер, 0);  // the closing copy
    // The ring starts the pipeline finds: one ring after the other, nothing between them.
    EXPECT_EQ(СовпадающиеТочки(p), (МассивНачал{0, 3}));
}

// An older extract whose closing record repeats the first point without its accuracy and
// fixing: the first record's texts hold for the closing one, also once the ring starts elsewhere.
TEST_F(ContourPoints, TheClosingRecordTakesTheFirstRecordsTexts) {
    const МассивТочек p = прочитать(
        "<Entity_Spatial><Spatial_Element>"
        "<Spelement_Unit Su_Nmb='1'><Ordinate X='10' Y='0' Num_Geopoint='1' Delta_Geopoint='0.10' "
        "Geopoint_Zacrep='межевой знак'/></Spelement_Unit>"
        "<Spelement_Unit Su_Nmb='2'><Ordinate X='10' Y='10' Num_Geopoint='2' Delta_Geopoint='0.20'/></Spelement_Unit>"
        "<Spelement_Unit Su_Nmb='3'><Ordinate X='0' Y='10' Num_Geopoint='3' Delta_Geopoint='0.20'/></Spelement_Unit>"
        "<Spelement_Unit Su_Nmb='1'><Ordinate X='10' Y='0' Num_Geopoint='1'/></Spelement_Unit>"
        "</Spatial_Element></Entity_Spatial>",
        РаскладкаКонтура::Старая);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[3].Обозначение, "1");
    EXPECT_EQ(p[3].ПогрешностьТекст, "0.10");
    EXPECT_EQ(p[3].Закрепление, "межевой знак");
    // Started at point 2, the ring's point 1 is the old closing record.
    МассивТочек повернутое = p;
    int last = 3;
    НачатьКонтурС(повернутое, 1, 0, last);
    EXPECT_EQ(обозначения(повернутое), (QStringList{"2", "3", "1", "2"}));
    EXPECT_EQ(повернутое[2].ПогрешностьТекст, "0.10");
    EXPECT_EQ(повернутое[2].Закрепление, "межевой знак");
}

}  // namespace
