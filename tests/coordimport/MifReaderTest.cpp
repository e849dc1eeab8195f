/*
 * Reads MIF and MID texts built in memory, without files on disk or dialogs. миф() puts a header
 * before the data lines, байты() encodes them, and ЧтениеТеста::читать parses the pair with
 * ФайлMIF and lets Прочитать fill the run, whose points and contour starts the tests compare. An
 * object of the MIF text takes its names, contour keys and notes from its own MID row. The second
 * number of a coordinate pair becomes X and the first becomes Y, so "0 10" is expected as (10, 0).
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/MifReader.h"
#include "geometry/InsertOptions.h"
#include "platform/CodePage.h"
#include "support/QtPrinters.h"

namespace {
namespace mif_reader_test {

// The result of encode is dereferenced without a check, so test text must be encodable in the code
// page. The last line gets no line end.
QByteArray байты(const QStringList& lines) { return *CodePage::encode(lines.join("\r\n")); }

// A MIF header with the columns Name, Num and Note, then the data lines.
QStringList миф(const QStringList& data, const QString& delimiter = ",") {
    // A null delimiter leaves the Delimiter clause out of the header altogether, which is how a
    // test gets a file without one.
    QStringList lines{"Version 300", "Charset \"WindowsCyrillic\""};
    if (!delimiter.isNull())
        lines << QString("Delimiter \"%1\"").arg(delimiter);
    lines << "Columns 3" << "  Name Char(20)" << "  Num Integer" << "  Note Char(40)" << "Data" << "";
    return lines + data;
}

// One read of a MIF pair into a run, with the answers given as list positions.
struct ЧтениеТеста {
    // Columns are counted from 1 and the answers hold them as text. With -1 no column is chosen,
    // so by default only designations are read.
    explicit ЧтениеТеста(int names = 1, int contours = -1, int notes = -1) {
        answers.ИмпортСтолбецОбозначений = QString::number(names);
        answers.ИмпортСтолбецКонтуров = QString::number(contours);
        answers.ИмпортСтолбецПримечаний = QString::number(notes);
    }
    // The returned reference points into run, so it lives as long as this object. The run is not
    // renewed between calls; the tests build a new reader for each pair.
    const МассивТочек& читать(const QStringList& mif, const std::optional<QStringList>& mid) {
        // No value for mid means that there is no MID file, which is a different input from a MID
        // file without content.
        const ФайлMIF file(байты(mif), mid ? std::optional<QByteArray>(байты(*mid)) : std::nullopt);
        file.Прочитать(answers, run);
        return run.Набор.ТочкиЧертежа;
    }
    const МассивНачал& начала() const { return run.Набор.НачалаКонтуров; }

    ПараметрыВставки options;
    ОкноИмпортаТочек window;  // no dialog: the test gives what a dialog would
    // Members are initialised in the order of declaration, so options and window have to stand
    // above run. The run sees later changes of options, and tests rely on that by setting them
    // after construction.
    ПрогонИмпортаТочек run{options, window};
    ОтветыMIF answers;
};

struct ТочкаMIF {
    double x;
    double y;
};
// Reduces the points to X and Y, so a comparison of places is not disturbed by names, notes or
// flags.
std::vector<ТочкаMIF> места(const МассивТочек& points) {
    std::vector<ТочкаMIF> out;
    for (const ТочкаЧертежа& p : points)
        out.push_back({p.X, p.Y});
    return out;
}
// Exact comparison without a tolerance; the coordinates used with it, such as 0.5 and 3.5, have
// exact binary values.
bool operator==(const ТочкаMIF& a, const ТочкаMIF& b) { return a.x == b.x && a.y == b.y; }
// GoogleTest finds this by the namespace of its argument, so it must stay beside ТочкаMIF for
// failures to show coordinates.
void PrintTo(const ТочкаMIF& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

QStringList обозначения(const МассивТочек& points) {
    QStringList out;
    for (const ТочкаЧертежа& p : points)
        out << p.Обозначение;
    return out;
}

}  // namespace mif_reader_test

TEST(MifReader, TheDelimiterIsATabUnlessTheHeaderQuotesAnother) {
    using namespace mif_reader_test;
    struct Case {
        QString header;
        QString delimiter;
    };
    const Case cases[] = {{QString(), "\t"}, {",", ","}, {"\t", "\t"}, {";", ";"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delimiter.toStdString());
        const ФайлMIF file(mif_reader_test::байты(миф({}, c.header)), std::nullopt);
        EXPECT_EQ(file.Разделитель(), c.delimiter);
    }
    // The rows of a file without the clause are split at Tabs.
    ЧтениеТеста read(2);
    // Split at the Tab, the second field of the row is "c"; split at the comma it would be "b"
    // with the Tab and "c" behind it.
    read.читать(миф({"Ellipse 0 0 10 4"}, QString()), QStringList{"a,b\tc"});
    EXPECT_EQ(read.run.Набор.ТочкиЧертежа.at(0).Обозначение, "c");
}

TEST(MifReader, TheColumnListsNameTheDeclaredColumnsAndNumberTheRest) {
    using namespace mif_reader_test;
    // Two columns are declared but the rows below have four fields, so the last two are listed by
    // their numbers, 3 and 4.
    QStringList header{"Version 300", "Delimiter \",\"", "Columns 2", "  Name Char(20)", "  Num Integer", "Data"};
    const ФайлMIF file(mif_reader_test::байты(header), mif_reader_test::байты({"a,1,x,y", "b,2,z,w"}));
    EXPECT_TRUE(file.ЕстьMID());
    EXPECT_EQ(file.Столбцы(), (QStringList{"Name", "Num", "3", "4"}));
    // A quoted delimiter counts for no field.
    const ФайлMIF quoted(mif_reader_test::байты(header), mif_reader_test::байты({"\"Иванов, И.И.\",12"}));
    // Were the comma inside the quotes counted, the row would have three fields and a column "3"
    // would follow.
    EXPECT_EQ(quoted.Столбцы(), (QStringList{"Name", "Num"}));
    // An empty MID counts as none, just as if it had not been given.
    const ФайлMIF empty(mif_reader_test::байты(header), QByteArray());
    EXPECT_FALSE(empty.ЕстьMID());
}

TEST(MifReader, ARegionOfTwoPolygonsGivesTwoClosedContours) {
    using namespace mif_reader_test;
    ЧтениеТеста read(1, 2);
    // The Pen and Center lines after the nodes belong to the region and must yield no points.
    const МассивТочек& points = read.читать(
        миф({"Region 2", "  5", "0 0", "0 10", "10 10", "10 0", "0 0", "  4", "20 20", "20 30", "30 20", "20 20",
             "    Pen (1,2,0)", "    Center 5 5"}),
        QStringList{"R,7,x"});
    // The first polygon keeps its closing node and so takes five places; the second starts at 5.
    EXPECT_EQ(read.начала(), (МассивНачал{0, 5}));
    EXPECT_EQ(места(points), (std::vector<ТочкаMIF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {20, 20}, {30, 20},
                                                  {20, 30}, {20, 20}}));
    for (const ТочкаЧертежа& p : points) {
        EXPECT_FALSE(p.НеНормализовать);
        // A region gives no designation, but its contour text reaches every point.
        EXPECT_EQ(p.Обозначение, "");
        EXPECT_EQ(p.КлючКонтура, "7");
    }
}

TEST(MifReader, PolylinesAreOpenUnlessTheyEndWhereTheyBegin) {
    using namespace mif_reader_test;
    struct Case {
        const char* name;
        QStringList data;
        МассивНачал starts;
        std::vector<bool> open;
    };
    // In an open contour every point but the last is marked; in a closed one none is. Each section
    // of a multiple polyline is judged by itself. The keyword is accepted in capitals, and the
    // count 2000000000 gives only the three points that the lines hold, so the count must not
    // decide how much is read.
    const Case cases[] = {
        {"three open", {"Pline 3", "0 0", "10 0", "10 10"}, {0}, {true, true, false}},
        {"four closed", {"Pline 4", "0 0", "10 0", "10 10", "0 0"}, {0}, {false, false, false, false}},
        {"multiple", {"Pline Multiple 2", "  3", "0 0", "10 0", "10 10", "  4", "20 20", "30 20", "30 30", "20 20"},
         {0, 3}, {true, true, false, false, false, false, false}},
        {"a count beyond the lines", {"PLINE 2000000000", "0 0", "1 1", "2 2"}, {0}, {true, true, true}},
        {"decimal commas", {"Pline 2", "0,5 1,5", "2,5 3,5"}, {0}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ЧтениеТеста read;
        const МассивТочек& points = read.читать(миф(c.data), std::nullopt);
        EXPECT_EQ(read.начала(), c.starts);
        ASSERT_EQ(points.size(), c.open.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].НеНормализовать, c.open[i]) << i;
    }
    // The header names the comma as delimiter, yet in coordinates it is a decimal mark: "0,5 1,5"
    // is x 0.5 and y 1.5, expected as (1.5, 0.5).
    ЧтениеТеста commas;
    EXPECT_EQ(места(commas.читать(миф({"Pline 2", "0,5 1,5", "2,5 3,5"}), std::nullopt)),
              (std::vector<ТочкаMIF>{{1.5, 0.5}, {3.5, 2.5}}));
}

TEST(MifReader, LinesRectanglesAndEllipses) {
    using namespace mif_reader_test;
    ЧтениеТеста line;
    EXPECT_EQ(места(line.читать(миф({"Line 10 20 30 40"}), std::nullopt)),
              (std::vector<ТочкаMIF>{{20, 10}, {40, 30}}));
    EXPECT_TRUE(line.run.Набор.ТочкиЧертежа[0].НеНормализовать);

    ЧтениеТеста rect;
    const МассивТочек& corners = rect.читать(миф({"Rect 0 0 10 20"}), std::nullopt);
    // The rectangle is closed by repeating its first corner, which makes five points, where the
    // import from a running MapInfo gives four. Its points are marked against reordering although
    // the contour is closed.
    EXPECT_EQ(места(corners), (std::vector<ТочкаMIF>{{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}));
    EXPECT_TRUE(corners[0].НеНормализовать);

    for (const int radiusColumn : {0, 5}) {
        SCOPED_TRACE(radiusColumn);
        ЧтениеТеста ellipse;
        // The 5 is a column number and has nothing to do with the radius "5", which is half the
        // width of 10. With 0 the target has no column for a radius and it stays empty.
        ellipse.run.Цель.Графы.ГрафаРадиуса = radiusColumn;
        const МассивТочек& centre = ellipse.читать(миф({"Ellipse 0 0 10 4"}), QStringList{"Колодец,1,"});
        ASSERT_EQ(centre.size(), 1u);
        EXPECT_EQ(места(centre), (std::vector<ТочкаMIF>{{2, 5}}));
        EXPECT_EQ(centre[0].Радиус, radiusColumn ? "5" : "");
        EXPECT_EQ(centre[0].Обозначение, "Колодец");
    }
}

TEST(MifReader, EveryObjectTakesItsOwnRow) {
    using namespace mif_reader_test;
    struct Case {
        const char* name;
        QStringList data;
    };
    // Each case puts objects before an ellipse that must read the last row, "e".
    const Case cases[] = {
        {"arc", {"Arc 0 0 10 10 0 90", "Ellipse 0 0 2 2"}},
        {"text", {"Text", "    \"Надпись\"", "    0 0 10 10", "Ellipse 0 0 2 2"}},
        {"multipoint and none", {"Multipoint 2", "1 1 2 2", "None", "Ellipse 0 0 2 2"}},
        {"collection", {"Collection 2", "Region 1", "  3", "0 0", "1 0", "0 0", "Pline 2", "5 5", "6 6",
                        "Ellipse 0 0 2 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts the objects that take a MID row. Region and Pline are left out of the pattern
        // because here they occur only as parts of a collection, which have no rows of their own.
        const qsizetype rows = c.data.filter(QRegularExpression("^(Arc|Text|Multipoint|None|Collection|Ellipse)"))
                                   .size();
        QStringList mid;
        // Filler rows for the objects before the ellipse: with three objects the rows begin with
        // o0, o1 and e. If an object took no row or two, the ellipse would not read "e".
        for (qsizetype i = 0; i + 1 < rows; ++i)
            mid << QString("o%1,%2,").arg(i).arg(i);
        mid << "e,9,";
        ЧтениеТеста read(1, 1);
        const МассивТочек& points = read.читать(миф(c.data), mid);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.back().Обозначение, "e");
    }
    // The parts of a collection share its row.
    ЧтениеТеста collection(1, 2);
    // Three points of the region and two of the polyline, all with the key of the single row.
    const МассивТочек& parts = collection.читать(
        миф({"Collection 2", "Region 1", "  3", "0 0", "1 0", "0 0", "Pline 2", "5 5", "6 6"}), QStringList{"c,3,"});
    ASSERT_EQ(parts.size(), 5u);
    for (const ТочкаЧертежа& p : parts)
        EXPECT_EQ(p.КлючКонтура, "3");
}

TEST(MifReader, QuotedValuesKeepTheirDelimitersAndLoseTheirQuotes) {
    using namespace mif_reader_test;
    ЧтениеТеста read(1, 2, 3);
    // The raw string is a row of three fields: a pair of quotes, a quoted comma and a lone quote.
    // The last row has one field only, while columns 2 and 3 are asked for too.
    const МассивТочек& points = read.читать(
        миф({"Ellipse 0 0 2 2", "Ellipse 10 10 12 12", "Ellipse 20 20 22 22", "Ellipse 30 30 32 32"}),
        QStringList{"\"Иванов, И.И.\",\"12\",\"\"", R"("",",",")", "\"12\",5,\"прим\"", "12"});
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(обозначения(points), (QStringList{"Иванов, И.И.", "", "12", "12"}));
    EXPECT_EQ(points[0].КлючКонтура, "12");
    // A note of two double quotes is empty, as a designation would be.
    EXPECT_EQ(points[0].Примечание, "");
    // A quoted delimiter is the value; a lone double quote (the row's last field) is nothing.
    EXPECT_EQ(points[1].КлючКонтура, ",");
    EXPECT_EQ(points[1].Примечание, "");
    EXPECT_EQ(points[2].Примечание, "прим");
    // A row shorter than the chosen column gives nothing.
    EXPECT_EQ(points[3].КлючКонтура, "");
}

TEST(MifReader, APointObjectOnAVertexNamesItAndJoinsItsNote) {
    using namespace mif_reader_test;
    // The point stands before the region in the data, so it can name a vertex only once the
    // contours have been read.
    const QStringList data{"Point 0 0", "Region 1", "  5", "0 0", "0 10", "10 10", "10 0", "0 0"};
    const QStringList mid{"П1,2,межа", "R,1,старая"};
    for (const bool without : {true, false}) {
        SCOPED_TRACE(without);
        ЧтениеТеста read(1, -1, 3);
        read.options.ИмпортБезСовпадающихТочек = without;
        const МассивТочек& points = read.читать(миф(data), mid);
        ASSERT_EQ(points.size(), without ? 5u : 6u);
        // The region begins and ends at (0, 0), so both of its points there get the name. The
        // region's own first field, R, is not used. The cut to five leaves out the point object
        // when it is kept.
        EXPECT_EQ(обозначения(points).mid(0, 5), (QStringList{"П1", "", "", "", "П1"}));
        // The notes are joined, the contour's first, only when the point object is dropped; a kept
        // point has its own note and the vertex stays as it was.
        const QString note = without ? "старая; межа" : "старая";
        EXPECT_EQ(points[0].Примечание, note);
        EXPECT_EQ(points[4].Примечание, note);
        EXPECT_EQ(points[1].Примечание, "старая");
        if (!without) {
            // The point object comes after every contour, as a contour of its own.
            EXPECT_EQ(read.начала(), (МассивНачал{0, 5}));
            EXPECT_EQ(points[5].Обозначение, "П1");
            EXPECT_EQ(points[5].Примечание, "межа");
            EXPECT_TRUE(points[5].НеНормализовать);
        }
    }
}

TEST(MifReader, PointObjectsFollowEveryContourAndRepeatsAreDropped) {
    using namespace mif_reader_test;
    ЧтениеТеста read;
    // The rows follow the objects in the data, so the points own "a" and "c" even though they are
    // placed last. The polyline's repeated second node is dropped, leaving three of four.
    const МассивТочек& points =
        read.читать(миф({"Point 5 5", "Line 0 0 1 1", "Point 7 7", "Pline 4", "0 0", "0 0", "2 2", "0 0"}),
                    QStringList{"a,1,", "b,2,", "c,3,", "d,4,"});
    EXPECT_EQ(места(points), (std::vector<ТочкаMIF>{{0, 0}, {1, 1}, {0, 0}, {2, 2}, {0, 0}, {5, 5}, {7, 7}}));
    EXPECT_EQ(обозначения(points), (QStringList{"", "", "", "", "", "a", "c"}));
    // The line takes 2 places and the polyline 3, and each point object is a contour of one point,
    // starting at 5 and 6.
    EXPECT_EQ(read.начала(), (МассивНачал{0, 2, 5, 6}));
}

TEST(MifReader, OneNumberTakesTheDesignationOfThePlansPointOnTheSamePlace) {
    using namespace mif_reader_test;
    ЧтениеТеста read;
    read.options.ИмпортОдинНомер = true;
    // The first node is X 10.251, Y 20.5, which is 0.001 away from this point and still counts as
    // the same place. The second has no partner in the plan and stays without a designation.
    read.run.ТочкиВсехТаблиц.Добавить(10.25, 20.5, "17");
    const МассивТочек& points = read.читать(миф({"Pline 2", "20.5 10.251", "30 40"}), std::nullopt);
    EXPECT_EQ(обозначения(points), (QStringList{"17", ""}));
}

}  // namespace
