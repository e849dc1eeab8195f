/*
 * Feeds DXF text built in memory to the reader and compares the points and contour starts it
 * leaves in the run. Small builders turn entities into code and value pairs, wrap them in a
 * drawing and encode that as bytes; a helper struct reads the bytes, and the resulting points are
 * reduced to coordinates and an open mark for comparison. Expected points have the axes swapped
 * against the drawing: its y becomes the point's X.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <utility>
#include <vector>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/DxfReader.h"
#include "geometry/InsertOptions.h"
#include "support/QtPrinters.h"

namespace {
namespace dxf_reader_test {

using Пары = std::vector<std::pair<int, QString>>;

// The pairs as DXF lines: codes right-aligned in three characters (or as bare numbers).
QByteArray текст(const Пары& pairs, const QString& end = "\r\n", bool padded = true) {
    QStringList lines;
    for (const auto& [code, value] : pairs) {
        // Width 3 pads on the left: 0 becomes "  0", 70 becomes " 70", and 100 stays as it is.
        lines << (padded ? QString("%1").arg(code, 3) : QString::number(code));
        lines << value;
    }
    return (lines.join(end) + end).toLatin1();
}

// A drawing whose ENTITIES section holds the pairs.
Пары чертеж(const Пары& entities) {
    // A HEADER section comes first, so every drawing built here also makes the reader pass over
    // pairs that are not entities.
    Пары all{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
             {0, "SECTION"}, {2, "ENTITIES"}};
    all.insert(all.end(), entities.begin(), entities.end());
    all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return all;
}

Пары lw(const std::vector<std::pair<double, double>>& vertices, const QString& flags) {
    Пары p{{0, "LWPOLYLINE"}, {5, "2F"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"},
           {90, QString::number(vertices.size())}};
    // A null string leaves group 70 out altogether, which is a different case from writing it with
    // the value 0.
    if (!flags.isNull())
        p.push_back({70, flags});
    for (const auto& [x, y] : vertices) {
        p.push_back({10, QString::number(x)});
        p.push_back({20, QString::number(y)});
    }
    return p;
}
Пары line(double x1, double y1, double x2, double y2) {
    return {{0, "LINE"}, {8, "0"}, {10, QString::number(x1)}, {20, QString::number(y1)}, {30, "0.0"},
            {11, QString::number(x2)}, {21, QString::number(y2)}, {31, "0.0"}};
}
Пары circle(double x, double y) {
    return {{0, "CIRCLE"}, {8, "0"}, {10, QString::number(x)}, {20, QString::number(y)}, {40, "2.5"}};
}
Пары operator+(Пары a, const Пары& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One reader per drawing, so no points are left from an earlier one. The members run is built from
// stand before it, because members are initialised in declaration order. The points come back by
// reference into run, so the struct must outlive their use.
struct ЧтениеТеста {
    const МассивТочек& читать(const QByteArray& bytes) {
        ЧтениеDXF::ПрочитатьБайты(bytes, run);
        return run.Набор.ТочкиЧертежа;
    }
    // Indexes into the points, one for the first point of each contour: three contours of two
    // points give 0, 2, 4.
    const МассивНачал& начала() const { return run.Набор.НачалаКонтуров; }
    ПараметрыВставки options;
    ОкноИмпортаТочек window;  // no dialog: the test gives what a dialog would
    ПрогонИмпортаТочек run{options, window};
};

// Coordinates are compared exactly, without a tolerance; the tests keep to small whole numbers,
// which pass through text unchanged.
struct ТочкаDXF {
    double x;
    double y;
    bool open;
    bool operator==(const ТочкаDXF&) const = default;
};
void PrintTo(const ТочкаDXF& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << (p.open ? ", open)" : ")"); }
std::vector<ТочкаDXF> точки(const МассивТочек& points) {
    std::vector<ТочкаDXF> out;
    for (const ТочкаЧертежа& p : points)
        out.push_back({p.X, p.Y, p.НеНормализовать});
    return out;
}

// In drawing order, x before y: the vertex (10, 0) is expected back as X 0, Y 10.
const std::vector<std::pair<double, double>> квадрат{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

}  // namespace dxf_reader_test

TEST(DxfReader, TheFlagsOfAnLwpolylineSayWhetherItIsClosed) {
    using namespace dxf_reader_test;
    struct Case {
        QString flags;
        bool open;
    };
    // Bit 1 set or the value 128 close it, however the number is padded.
    const Case cases[] = {{"     1", false}, {"     0", true},  {"   128", false},
                          {"   129", false}, {"1", false},       {"0", true}, {QString(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.toStdString());
        ЧтениеТеста read;
        const МассивТочек& points = read.читать(текст(чертеж(lw(квадрат, c.flags))));
        EXPECT_EQ(read.начала(), МассивНачал{0});
        EXPECT_EQ(точки(points), (std::vector<ТочкаDXF>{{0, 0, c.open}, {0, 10, c.open}, {10, 10, c.open},
                                                     {10, 0, c.open}}));
    }
}

TEST(DxfReader, LinesCirclesAndPolylines) {
    using namespace dxf_reader_test;
    struct Case {
        const char* name;
        Пары entities;
        std::vector<ТочкаDXF> points;
        МассивНачал starts;
    };
    // The cases fix what makes a point and what starts a contour. A line with equal ends collapses
    // to one point, but a closed LWPOLYLINE keeps a last vertex that repeats the first. A circle
    // gives its centre as a contour of its own. A POLYLINE's own 10 and 20 are no vertex, and its
    // points are not marked open although its group 70 is 0. ARC and TEXT add neither points nor a
    // start, so the line after them starts at 2.
    const Case cases[] = {
        {"line", line(10, 20, 30, 40), {{20, 10, true}, {40, 30, true}}, {0}},
        {"line with equal ends", line(5, 5, 5, 5), {{5, 5, true}}, {0}},
        {"closed lwpolyline repeating its first vertex",
         lw({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "     1"),
         {{0, 0, false}, {0, 10, false}, {10, 10, false}, {0, 0, false}},
         {0}},
        {"two circles", circle(1, 2) + circle(3, 4), {{2, 1, true}, {4, 3, true}}, {0, 1}},
        {"polyline of three vertices",
         {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0.0"}, {20, "0.0"}, {70, "     0"}, {0, "VERTEX"}, {8, "0"},
          {10, "1"}, {20, "2"}, {0, "VERTEX"}, {8, "0"}, {10, "3"}, {20, "4"}, {0, "VERTEX"}, {8, "0"}, {10, "5"},
          {20, "6"}, {0, "SEQEND"}},
         {{2, 1, false}, {4, 3, false}, {6, 5, false}},
         {0}},
        {"arc and text between lines",
         line(0, 0, 1, 1) +
             Пары{{0, "ARC"}, {10, "50"}, {20, "50"}, {40, "3"}, {0, "TEXT"}, {10, "60"}, {20, "60"}, {1, "abc"}} +
             line(2, 2, 3, 3),
         {{0, 0, true}, {1, 1, true}, {2, 2, true}, {3, 3, true}},
         {0, 2}},
        {"an lwpolyline without flags after a line",
         line(0, 0, 1, 1) + lw({{5, 5}, {6, 6}}, QString()),
         {{0, 0, true}, {1, 1, true}, {5, 5, true}, {6, 6, true}},
         {0, 2}},
        {"three lwpolylines",
         lw({{0, 0}, {1, 0}}, "1") + lw({{2, 0}, {3, 0}}, "1") + lw({{4, 0}, {5, 0}}, "1"),
         {{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, false}, {0, 4, false}, {0, 5, false}},
         {0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ЧтениеТеста read;
        EXPECT_EQ(точки(read.читать(текст(чертеж(c.entities)))), c.points);
        EXPECT_EQ(read.начала(), c.starts);
        for (const ТочкаЧертежа& p : read.run.Набор.ТочкиЧертежа)
            EXPECT_EQ(p.Обозначение, "");
    }
}

TEST(DxfReader, OnlyTheEntitiesSectionIsRead) {
    using namespace dxf_reader_test;
    // The block's line and circle and the line under OBJECTS would each add points if their
    // sections were read; only the circle at (1, 1) lies in ENTITIES.
    Пары pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B1"}};
    pairs = pairs + line(100, 100, 200, 200) + circle(7, 7) + Пары{{0, "ENDBLK"}, {0, "ENDSEC"}};
    pairs = pairs + Пары{{0, "SECTION"}, {2, "ENTITIES"}} + circle(1, 1) + Пары{{0, "ENDSEC"}};
    pairs = pairs + Пары{{0, "SECTION"}, {2, "OBJECTS"}} + line(8, 8, 9, 9) + Пары{{0, "ENDSEC"}, {0, "EOF"}};
    ЧтениеТеста read;
    EXPECT_EQ(точки(read.читать(текст(pairs))), (std::vector<ТочкаDXF>{{1, 1, true}}));
}

TEST(DxfReader, LineEndsAndPaddingDoNotChangeThePoints) {
    using namespace dxf_reader_test;
    const Пары drawing = чертеж(lw(квадрат, "     1") + line(10, 20, 30, 40) + circle(3, 4));
    ЧтениеТеста reference;
    const std::vector<ТочкаDXF> expected = точки(reference.читать(текст(drawing)));
    // Four vertices, two line ends and one centre make 7. Checking this first keeps the
    // comparisons below from passing on two empty results.
    ASSERT_EQ(expected.size(), 7u);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The blanks go before every line end, so codes and values are both padded on the right.
    const Case cases[] = {{"LF", текст(drawing, "\n")},
                          {"CR", текст(drawing, "\r")},
                          {"bare codes", текст(drawing, "\r\n", false)},
                          {"trailing blanks", текст(drawing).replace("\r\n", "  \r\n")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ЧтениеТеста read;
        EXPECT_EQ(точки(read.читать(c.bytes)), expected);
        EXPECT_EQ(read.начала(), reference.начала());
    }
}

TEST(DxfReader, BinaryAndBrokenDrawingsGiveNothingOrWhatWasWhole) {
    using namespace dxf_reader_test;
    ЧтениеТеста binary;
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    EXPECT_TRUE(binary.читать(QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\x02SECTION\0", 32)).empty());
    // An odd line count: the last line has no partner and is left.
    QByteArray odd = текст(чертеж(line(1, 2, 3, 4)));
    // The line end after EOF is removed and put back in front of the extra code, so the unpaired
    // line also ends without a terminator.
    odd.chop(2);
    odd += "\r\n  0";
    ЧтениеТеста read;
    EXPECT_EQ(точки(read.читать(odd)), (std::vector<ТочкаDXF>{{2, 1, true}, {4, 3, true}}));
    // Letters for numbers are no point at 0: the point is passed over by the first value line
    // that does not read.
    ЧтениеТеста letters;
    // The line has both ends at 0 and gives a single point there, so a POINT misread as zeros
    // would show up as a second one.
    const QByteArray withLetters = текст(чертеж(line(0, 0, 0, 0) + Пары{{0, "POINT"}, {10, "abc"}, {20, "1e"}}));
    EXPECT_EQ(точки(letters.читать(withLetters)), (std::vector<ТочкаDXF>{{0, 0, true}}));
    // Neither "abc" nor "1e" reads as a number, yet the point is reported once, not once per
    // value.
    ASSERT_EQ(letters.run.ПропущенныеСтроки.size(), 1u);
    // Reported lines count from 1, hence the minus one; splitting at "\n" leaves a "\r" behind,
    // which the trimming removes.
    EXPECT_EQ(withLetters.split('\n').value(letters.run.ПропущенныеСтроки[0] - 1).trimmed(), "abc");
}

}  // namespace
