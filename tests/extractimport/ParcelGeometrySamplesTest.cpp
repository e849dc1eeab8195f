#include "GeometryFixture.h"

#include "extractimport/generations/ParcelGeometry.h"
#include "xml/XmlNodes.h"

namespace {

class ParcelGeometrySamples : public GeometryFixture {
protected:
    pugi::xml_node участок(const QString& файл, const QString& номер) {
        EXPECT_TRUE(m_doc.loadFile(папкаОбразцов() + "/" + файл));
        for (const pugi::xml_node& n : elementsByLocalName(m_doc.documentElement(), "Parcel"))
            if (attributeText(n, "CadastralNumber") == номер)
                return n;
        ADD_FAILURE() << номер.toStdString();
        return {};
    }
    XmlDocument m_doc;
};

// The parcel's parts are read first, straight into the part tables, and still advance the
// contour count: the sides of the parcel's own contour must find their ring's own direction.
TEST_F(ParcelGeometrySamples, Kvzu07ParcelWithAllPartsIntoSpecifiedParcels) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    m_window.ключ = "УточняемыеУчастки";
    m_run.ИмпортРежимВыбора = 0;
    m_geo.ИмпортСхема2015 = true;
    m_geo.ИмпортУточняемыеГрафы = true;
    const pugi::xml_node p = участок("kvzu07_parcel.xml", "47:20:0835002:286");
    ASSERT_TRUE(ИмпортГеометрииУчастка(m_geo, p, 3, 1, true));

    // 16 points and the closing row, no heading for a lone parcel; the accuracy in column 7.
    const QList<QStringList> точки = ячейки("УУТочки", 7);
    ASSERT_EQ(точки.size(), 17);
    EXPECT_EQ(точки.front(), точки.back());
    EXPECT_EQ(точки.front(), (QStringList{"12", "", "6581719.20", "297503.28", "", "", "0.20"}));
    QStringList обозначения;
    for (const QStringList& r : точки)
        обозначения << r[0];
    EXPECT_EQ(обозначения.join(' '), "12 11 10 9 8 7 6 5 4 3 2 1 16 15 14 13 12");

    // 17 sides in point order, the side 3–3 kept in its place.
    const QList<QStringList> стороны = ячейки("УУГраницы", 5);
    ASSERT_EQ(стороны.size(), 17);
    QStringList пары;
    for (const QStringList& r : стороны)
        пары << r[0] + "-" + r[1];
    EXPECT_EQ(пары.join(' '),
              "12-11 11-10 10-9 9-8 8-7 7-6 6-5 5-4 4-3 3-2 2-1 3-3 1-16 16-15 15-14 14-13 13-12");
    EXPECT_EQ(стороны.front(), (QStringList{"12", "11", "11.99", "", "47:20:0000000:14641"}));

    // The parts: a row each, their points under their keys.
    QStringList части;
    for (const QStringList& r : ячейки("УУЧасти", 1))
        части << r[0];
    EXPECT_EQ(части, (QStringList{"47:20:0835002:286/1", "47:20:0835002:286/2", "47:20:0835002:286/3",
                                  "47:20:0835002:286/4", "47:20:0835002:286/5"}));
    QStringList заголовки;
    int строкТочек = 0;
    for (const QStringList& r : ячейки("УУГраницыЧасти", 3)) {
        if (r[1].isEmpty())
            заголовки << r[0];
        else
            ++строкТочек;
    }
    EXPECT_EQ(заголовки, части);
    EXPECT_GT(строкТочек, 5 * 4);
    // The all-parts mode leaves the part-number field alone.
    EXPECT_EQ(значение("УУНомерЧастГр"), "");
    EXPECT_TRUE(m_geo.ИмпортНачат);
}

TEST_F(ParcelGeometrySamples, Kpt10MultiContourParcelKeysInDocumentOrder) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    m_window.ключ = "ОбразуемыеУчастки";
    m_geo.ИмпортСхема2015 = true;
    const pugi::xml_node p = участок("kpt10_cadastral_block.xml", "47:20:0835002:265");
    ASSERT_TRUE(ИмпортГеометрииУчастка(m_geo, p, 1, 1, true));
    QStringList заголовки;
    for (const QStringList& r : ячейки("ОУТочкиЗемУч", 2))
        if (r[1].isEmpty() && !r[0].isEmpty())
            заголовки << r[0];
    EXPECT_EQ(заголовки, (QStringList{"47:20:0835002:265(2)", "47:20:0835002:265(1)"}));
}

}  // namespace
