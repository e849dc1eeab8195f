#include "GeometryFixture.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourPoints.h"

namespace {

class BoundaryTables : public GeometryFixture {
protected:
    static ЧастьГраницы часть(const QString& a, const QString& b, int кольцо, int контур) {
        ЧастьГраницы ч{a, b, "смеж", "5", "опис", "10", "20", кольцо, контур};
        return ч;
    }
    // Writes the run's sides into ОУГраницыЗемУч as the parcel import (rings) or ЗаполнитьГраницы.
    void записать(bool кольца) {
        ЗаписатьГраницы(m_geo, таблица("ОУГраницыЗемУч"), элемент("ОУГраницыЗемУч"), кольца);
    }
    QStringList первыйСтолбец() {
        QStringList list;
        for (const QStringList& r : ячейки("ОУГраницыЗемУч", 1))
            list << r[0];
        return list;
    }
};

TEST_F(BoundaryTables, FreshAndFilledTables) {
    m_geo.ИмпортЗаписи = {часть("1", "2", 0, 0), часть("2", "1", 0, 0)};
    m_geo.ИмпортНайденныеУчастки = QStringList{""};
    // A fresh table with an empty heading: the first side takes the first row.
    записать(true);
    EXPECT_EQ(первыйСтолбец(), (QStringList{"1", "2"}));
    EXPECT_EQ(ячейки("ОУГраницыЗемУч", 7).front(), (QStringList{"1", "2", "5.00", "опис", "смеж", "", ""}));
    // Below filled rows the empty heading separates the parcels.
    записать(true);
    EXPECT_EQ(первыйСтолбец(), (QStringList{"1", "2", "", "1", "2"}));
}

TEST_F(BoundaryTables, HeadingsPerContourAndTheAngleBelowGenerationFour) {
    поколение(3);
    m_geo.ИмпортЗаписи = {часть("1", "2", 0, 0), часть("3", "4", 0, 1)};
    m_geo.ИмпортНайденныеУчастки = QStringList{"K1", "K2"};
    записать(false);
    EXPECT_EQ(первыйСтолбец(), (QStringList{"K1", "1", "K2", "3"}));
    EXPECT_EQ(ячейки("ОУГраницыЗемУч", 7)[1], (QStringList{"1", "2", "5.00", "опис", "смеж", "10", "20"}));
    // No keys at all: no heading rows.
    поколение(8);
    m_geo.ИмпортНайденныеУчастки.clear();
    записать(false);
    EXPECT_EQ(первыйСтолбец(), (QStringList{"1", "3"}));
}

TEST_F(BoundaryTables, CellsPastTheLastColumnAreSkipped) {
    поколение(3);
    TextGrid& grid = таблица("ОУГраницыЗемУч");
    grid.setCols(6);  // columns 1 to 5: no room for the minutes
    m_geo.ИмпортЗаписи = {часть("1", "2", 0, 0)};
    записать(false);
    EXPECT_EQ(grid.cols(), 6);
    EXPECT_EQ(строка("ОУГраницыЗемУч", 1), (QStringList{"1", "2", "5.00", "опис", "смеж"}));
}

TEST_F(BoundaryTables, InnerRingsKeepTheirContoursHeading) {
    // One contour with rings 0, 1 and 2, then a second contour.
    m_geo.ИмпортЗаписи = {часть("1", "2", 0, 0), часть("5", "6", 1, 0), часть("7", "8", 2, 0), часть("9", "9", 0, 1)};
    m_geo.ИмпортНайденныеУчастки = QStringList{"K1", "K2"};
    записать(true);
    // Every inner ring gets an empty row before it; the second contour still finds its own
    // heading.
    EXPECT_EQ(первыйСтолбец(), (QStringList{"K1", "1", "", "5", "", "7", "K2", "9"}));
    // Without the option, and in the object writer, the rings follow one another.
    таблица("ОУГраницыЗемУч").setRows(2);
    таблица("ОУГраницыЗемУч").setText(1, 1, "");
    m_run.Параметры.ИмпортПустаяСтрока = false;
    записать(true);
    EXPECT_EQ(первыйСтолбец(), (QStringList{"K1", "1", "5", "7", "K2", "9"}));
}

TEST_F(BoundaryTables, FillOneObjectPointsThenSides) {
    m_window.ключ = "ОбразуемыеУчастки";
    // Nothing gathered: neither table is touched even with sides.
    m_geo.ИмпортЗаписи = {часть("1", "2", 0, 0)};
    ЗаполнитьГраницы(m_geo, 1, 1);
    EXPECT_TRUE(таблица("ОУТочкиЗемУч").text(1, 1).isEmpty());
    EXPECT_TRUE(таблица("ОУГраницыЗемУч").text(1, 1).isEmpty());
    EXPECT_FALSE(m_geo.ИмпортНачат);

    // A building's contour read through the reader, keyed, then filled.
    ТестовыйXML doc(
        "<EntitySpatial><SpatialElement><U SuNmb='1'><Ordinate X='10' Y='0' DeltaGeopoint='0.1'/></U><U SuNmb='2'>"
        "<Ordinate X='10' Y='10'/></U><U SuNmb='3'><Ordinate X='0' Y='5'/></U></SpatialElement><Borders>"
        "<Border Spatial='1' Point1='1' Point2='2'/><Border Spatial='1' Point1='2' Point2='3'/>"
        "<Border Spatial='1' Point1='3' Point2='1'/></Borders></EntitySpatial>");
    m_geo.начатьОбъект();
    ИмпортТочекКонтура(m_geo, doc.корень(), "ОКС", 1);
    EXPECT_EQ(m_run.ИмпортЧислоТочек, 4);
    EXPECT_EQ(m_geo.ИмпортСчетчик, 1);
    ЗаполнитьГраницы(m_geo, 1, 1);
    EXPECT_EQ(ячейки("ОУТочкиЗемУч", 4),
              (QList<QStringList>{{"ОКС", "", "", ""}, {"1", "10.00", "0", "0.10"}, {"2", "10.00", "10.00", ""},
                                  {"3", "0", "5.00", ""}, {"1", "10.00", "0", "0.10"}}));
    EXPECT_EQ(первыйСтолбец(), (QStringList{"ОКС", "1", "2", "3"}));
    EXPECT_TRUE(m_geo.ИмпортНачат);
}

TEST_F(BoundaryTables, PartsBoundaryTableInGenerationFour) {
    поколение(4);
    m_window.ключ = "УточняемыеУчастки";
    m_geo.ИмпортКонтурЧасти = true;
    m_geo.ИмпортСчетчик = 2;
    таблица("УУГраницыЧастиЗемУч").setText(1, 1, "прежняя");
    ТестовыйXML doc(
        "<EntitySpatial><SpatialElement><U SuNmb='1'><Ordinate X='10' Y='0'/></U><U SuNmb='2'>"
        "<Ordinate X='10' Y='10'/></U><U SuNmb='3'><Ordinate X='0' Y='5'/></U></SpatialElement><Borders>"
        "<Border Spatial='1' Point1='1' Point2='2'><E><Length>1</Length><DirectionAngle><Degree>9</Degree>"
        "</DirectionAngle></E></Border><Border Spatial='1' Point1='3' Point2='1'/></Borders></EntitySpatial>");
    ИмпортТочекКонтура(m_geo, doc.корень(), "N/1", 1);
    EXPECT_EQ(m_geo.ИмпортСчетчик, 3);
    EXPECT_TRUE(m_geo.набор.ТочкиЧертежа.empty());
    EXPECT_EQ(ячейки("УУГраницыЧасти", 3).size(), 5);  // heading and four points
    // A row added below the kept one, the heading, the two sides; no angle from generation 4 on.
    EXPECT_EQ(ячейки("УУГраницыЧастиЗемУч", 6),
              (QList<QStringList>{{"прежняя", "", "", "", "", ""},
                                  {"N/1", "", "", "", "", ""},
                                  {"1", "2", "1", "", "", ""},
                                  {"3", "1", "", "", "", ""}}));
}

}  // namespace
