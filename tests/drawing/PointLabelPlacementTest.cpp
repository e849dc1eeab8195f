#include <gtest/gtest.h>

#include <QPointF>
#include <QRegularExpression>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/PointLabelPlacement.h"
#include "geometry/DrawingPoint.h"
#include "support/QtPrinters.h"

namespace {

// Labels a unit wide a letter and 1.5 units high, a blank of 0.6, symbols of 0.2 (or `знак`).
РазмерыПодписейТочек меркиПодписей(size_t точек, double знак = 0.2) {
    РазмерыПодписейТочек р;
    р.подпись = [](size_t, const QString& текст) { return QSizeF(текст.size(), 1.5); };
    р.пробел = 0.6;
    р.зазор = 0.05;
    р.знаки.assign(точек, знак);
    return р;
}

ТочкаЧертежа названная(double x, double y, const QString& имя) {
    ТочкаЧертежа т;
    т.X = x;
    т.Y = y;
    т.Обозначение = имя;
    return т;
}

// The box of a placed label, east to the right and north upwards as QRectF's x and y.
QRectF рамкаПодписи(const РасстановкаПодписейТочек& р, size_t i) {
    return QRectF(р.углы[i]->x(), р.углы[i]->y() - р.размеры[i].height(), р.размеры[i].width(), р.размеры[i].height());
}

// Chains of three points along a direction at a spacing, far apart from each other.
МассивТочек цепиТочек(const std::vector<double>& шаги, double dx, double dy) {
    МассивТочек точки;
    int номер = 1;
    for (size_t c = 0; c < шаги.size(); ++c)
        for (int k = 0; k < 3; ++k, ++номер)
            точки.push_back(названная(c * 100 + k * шаги[c] * dx, k * шаги[c] * dy,
                                  k == 1 ? QString::number(номер) : QStringLiteral("н%1").arg(номер)));
    return точки;
}

}  // namespace

// A point with room around it keeps its label where the drawing always put it: one blank to the
// right, its top at the point's height.
TEST(PointLabelPlacement, ALonePointsLabelStartsOneBlankToTheRight) {
    const МассивТочек точки{названная(10, 20, "н1"), названная(50, 20, " 2 ")};
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, меркиПодписей(точки.size()));
    ASSERT_TRUE(р.углы[0]);
    EXPECT_EQ(*р.углы[0], QPointF(20.6, 10));
    EXPECT_EQ(р.подписи[1], " 2 ") << "a name is printed as stored";
    EXPECT_TRUE(р.соединенные.isEmpty());
    // Coordinates that are not finite place nothing, whatever the others.
    const МассивТочек без{названная(std::nan(""), 20, "н1"), названная(1e308, -1e308, "н2")};
    const РасстановкаПодписейТочек пусто = РасставитьПодписиТочек(без, 0, меркиПодписей(без.size()));
    EXPECT_FALSE(пусто.углы[0]);
    EXPECT_TRUE(пусто.углы[1]);
}

// Chains of three points closer than a label is wide, across, down and aslant: no placed label
// meets another or the symbol of a point it does not name, every name is printed once, and a name
// without a label of its own is in a joined label the result lists. The same points always give
// the same labels.
TEST(PointLabelPlacement, NoLabelMeetsAnotherOrAnotherPointsSymbol) {
    const std::vector<double> шаги{0.3, 0.6, 0.8, 1.5, 3};
    for (const auto& [dx, dy] : {std::pair{0.0, 1.0}, std::pair{-1.0, 0.0}, std::pair{0.7, 0.7}}) {
        SCOPED_TRACE(testing::Message() << dx << ", " << dy);
        const МассивТочек точки = цепиТочек(шаги, dx, dy);
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0.2, меркиПодписей(точки.size()));
        EXPECT_EQ(р.углы, РасставитьПодписиТочек(точки, 0.2, меркиПодписей(точки.size())).углы);
        QStringList напечатанные;
        for (size_t i = 0; i < точки.size(); ++i) {
            if (!р.подписи[i])
                continue;
            ASSERT_TRUE(р.углы[i]) << i;
            const QStringList имена = р.подписи[i]->split(QRegularExpression("[ (),]+"), Qt::SkipEmptyParts);
            напечатанные << имена;
            if (имена.size() > 1) {
                EXPECT_TRUE(р.соединенные.contains(*р.подписи[i])) << р.подписи[i]->toStdString();
            }
            for (size_t j = 0; j < точки.size(); ++j) {
                if (j != i && р.углы[j] && j > i) {
                    EXPECT_FALSE(рамкаПодписи(р, i).intersects(рамкаПодписи(р, j))) << i << " and " << j;
                }
                const QRectF знак(точки[j].Y - 0.2, точки[j].X - 0.2, 0.4, 0.4);
                if (!имена.contains(точки[j].Обозначение)) {
                    EXPECT_FALSE(рамкаПодписи(р, i).intersects(знак)) << i << " over the symbol of " << j;
                }
            }
        }
        напечатанные.sort();
        QStringList все;
        for (const ТочкаЧертежа& т : точки)
            все << т.Обозначение;
        все.sort();
        EXPECT_EQ(напечатанные, все);
        // 3 apart, each name has room of its own.
        EXPECT_TRUE(р.подписи[12] && р.подписи[13] && р.подписи[14]);
    }
}

// Two labels keep the gap between them wherever the cells that find a label's neighbours fall:
// point b lies right under a, so that b's usual place would leave less than the gap under a's
// label (more than half of it); a third point far south moves the cells' edges through that gap
// from case to case. In each, b's label stands elsewhere, the gap kept.
TEST(PointLabelPlacement, TwoLabelsKeepTheGapWhereverTheCellsFall) {
    const РазмерыПодписейТочек мерки = меркиПодписей(3);
    const double зазор = мерки.зазор;
    for (int сдвиг = 0; сдвиг < 150; ++сдвиг) {
        SCOPED_TRACE(testing::Message() << "the far point " << сдвиг << " hundredths lower");
        // a's label right below it: [0.6, 1.6] east, [-1.5, 0] north; b's at its usual place
        // would end 0.75 of the gap under it.
        const МассивТочек точки{названная(0, 0, "a"), названная(-1.5 - 0.75 * зазор, 0, "b"),
                                названная(-100 - сдвиг / 100.0, 40, "c")};
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, мерки);
        ASSERT_TRUE(р.углы[0] && р.углы[1]);
        ASSERT_EQ(р.углы[0], QPointF(0.6, 0));
        const QRectF a = рамкаПодписи(р, 0).adjusted(-зазор / 2, -зазор / 2, зазор / 2, зазор / 2);
        const QRectF b = рамкаПодписи(р, 1).adjusted(-зазор / 2, -зазор / 2, зазор / 2, зазор / 2);
        EXPECT_FALSE(a.intersects(b)) << "b's label at " << р.углы[1]->x() << ", " << р.углы[1]->y();
        EXPECT_TRUE(р.поверх.isEmpty());
    }
}

// A chain of three points inside a ring of unnamed points whose symbols leave its labels no room
// joins its names into the label of its first point, in the points' order («н4 (5, 6)»), printed
// where the first point's label goes. The names of one place (within the tolerance) are one label
// from the start, and listed as joined only when their coordinates differ.
TEST(PointLabelPlacement, NamesWithoutRoomJoinTheFirstPointsLabel) {
    МассивТочек точки{названная(0, 0, "н4"), названная(0, 1, "5"), названная(0, 2, "6"), названная(50, 50, "н9"),
                      названная(50, 50, "10"), названная(80, 80, "н11"), названная(80, 80.01, "12")};
    for (int k = 0; k < 8; ++k)
        точки.push_back(названная(2.5 * std::sin(k * M_PI / 4), 1 + 2.5 * std::cos(k * M_PI / 4), ""));
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0.05, меркиПодписей(точки.size(), 3));
    EXPECT_EQ(р.подписи[0], "н4 (5, 6)");
    EXPECT_FALSE(р.подписи[1]);
    EXPECT_FALSE(р.подписи[2]);
    ASSERT_TRUE(р.углы[0]);
    EXPECT_EQ(*р.углы[0], QPointF(3.3, 0)) << "its usual place, beyond its own symbol";
    EXPECT_EQ(р.подписи[3], "н9 (10)");
    EXPECT_EQ(р.подписи[5], "н11 (12)");
    EXPECT_EQ(р.соединенные, QStringList({"н4 (5, 6)", "н11 (12)"}));
    EXPECT_TRUE(р.поверх.isEmpty()) << р.поверх.join(", ").toStdString();
}

// A crowd of named points too dense for their labels, none nearer than a label is tall: nothing
// joins, and every label that lies over another or under one is listed, for neither reads there.
TEST(PointLabelPlacement, ALabelWithoutRoomInACrowdIsToldAsLeftOverOthers) {
    МассивТочек точки;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            точки.push_back(названная(i * 2, j * 2, QStringLiteral("н%1").arg(i * 12 + j + 100)));
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, меркиПодписей(точки.size()));
    EXPECT_TRUE(р.соединенные.isEmpty());
    EXPECT_FALSE(р.поверх.isEmpty());
    for (size_t i = 0; i < точки.size(); ++i) {
        ASSERT_TRUE(р.подписи[i] && р.углы[i]) << i;
        for (size_t j = i + 1; j < точки.size(); ++j)
            if (рамкаПодписи(р, i).intersects(рамкаПодписи(р, j))) {
                // Neither reads where they meet: both are named.
                EXPECT_TRUE(р.поверх.contains(*р.подписи[i]) && р.поверх.contains(*р.подписи[j])) << i << " and " << j;
            }
    }
}

// A label that finds no place free of other points' symbols, and no named point near to join,
// is left over a symbol and told so; a label that found a free place is not.
TEST(PointLabelPlacement, ALabelLeftOverASymbolIsTold) {
    МассивТочек точки{названная(0, 0, "н1"), названная(100, 100, "н2")};
    // Unnamed points with large symbols on every side of н1: no label of theirs to join.
    for (int k = 0; k < 8; ++k)
        точки.push_back(названная(2 * std::sin(k * M_PI / 4), 1 + 2 * std::cos(k * M_PI / 4), ""));
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, меркиПодписей(точки.size(), 3));
    EXPECT_EQ(р.поверхЗнаков, QStringList{"н1"});
    EXPECT_TRUE(р.поверх.isEmpty());
    ASSERT_TRUE(р.углы[0]);
}

// Sixty points within three quarters of a millimetre of paper (a survey's dozens of shots of one
// spot at 1:500): each label carries at most ten names, and every name is printed once.
TEST(PointLabelPlacement, NoLabelCarriesMoreThanTenNames) {
    МассивТочек точки;
    for (int i = 0; i < 60; ++i)
        точки.push_back(названная(1000 + (i % 8) * 0.05, 2000 + (i / 8) * 0.05, QStringLiteral("н%1").arg(i + 1)));
    for (double допуск : {0.0, 0.25}) {
        SCOPED_TRACE(допуск);
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, допуск, меркиПодписей(точки.size()));
        QStringList имена;
        for (size_t i = 0; i < точки.size(); ++i) {
            if (!р.подписи[i])
                continue;
            const QStringList здесь = р.подписи[i]->split(QRegularExpression("[ (),]+"), Qt::SkipEmptyParts);
            EXPECT_LE(здесь.size(), 10) << р.подписи[i]->toStdString();
            имена << здесь;
        }
        имена.sort();
        QStringList все;
        for (const ТочкаЧертежа& т : точки)
            все << т.Обозначение;
        все.sort();
        EXPECT_EQ(имена, все);
    }
}

// A contour smaller than its caption: the caption leaves the points' symbols free (here under
// the contour), and no point label covers it or another label (a name without room joins a near
// label, as it would without the caption).
TEST(PointLabelPlacement, AContoursCaptionAndThePointLabelsKeepOffEachOther) {
    const МассивТочек точки{названная(0, 0, "н1"), названная(0, 1, "н2"), названная(1, 1, "н3"), названная(1, 0, "н4")};
    const std::vector<ПодписьКонтура> контуры{{0, 1, 0, 1, QSizeF(6, 1.5), {}, {}}};
    const РазмерыПодписейТочек мерки = меркиПодписей(точки.size());
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, мерки, контуры);
    ASSERT_EQ(р.углыКонтуров.size(), 1u);
    EXPECT_TRUE(р.контурыПоверх.empty());
    const QRectF подпись(р.углыКонтуров[0].x(), р.углыКонтуров[0].y() - 1.5, 6, 1.5);
    for (size_t i = 0; i < точки.size(); ++i) {
        SCOPED_TRACE(i);
        const QRectF знак(точки[i].Y - 0.2, точки[i].X - 0.2, 0.4, 0.4);
        EXPECT_FALSE(подпись.intersects(знак)) << "the caption over a symbol";
        if (р.углы[i]) {
            EXPECT_FALSE(подпись.intersects(рамкаПодписи(р, i))) << "a label over the caption";
        } else {
            EXPECT_FALSE(р.подписи[i]) << "a name without a label is carried by another";
        }
    }
    ASSERT_TRUE(р.углы[0]);
    EXPECT_TRUE(р.поверх.isEmpty()) << р.поверх.join(", ").toStdString();
    // A caption with room at its contour's centre keeps its usual place there.
    const std::vector<ПодписьКонтура> большой{{10, 110, 20, 120, QSizeF(6, 1.5), {}, {}}};
    EXPECT_EQ(РасставитьПодписиТочек(точки, 0, мерки, большой).углыКонтуров, std::vector<QPointF>{QPointF(60, 70)});
}

// A frame keeps the labels inside where a place inside is free: a point at the frame's eastern
// edge labels itself to the west, one at its northern edge below; a place inside taken by
// another label leaves the label over a symbol inside before one the frame cuts.
TEST(PointLabelPlacement, TheFrameIsKeptClearAsASymbolIs) {
    struct Case {
        const char* what;
        МассивТочек точки;
        bool внутри;  // the first label inside the frame
    };
    // The frame runs from 0 to 20 east and from 0 to 10 north.
    const std::vector<Case> cases{
        {"eastern edge", {названная(5, 19, "н1")}, true},
        {"north-eastern corner", {названная(9.5, 19, "н1")}, true},
        {"western edge, its usual place inside", {названная(5, 1, "н1")}, true},
        {"no room inside at all", {названная(5, 19.5, "н1234567890123456789012")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        РазмерыПодписейТочек мерки = меркиПодписей(c.точки.size());
        мерки.рамка = РазмерыПодписейТочек::Рамка{0, 20, 0, 10};
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(c.точки, 0, мерки);
        ASSERT_TRUE(р.углы[0]);
        const QRectF подпись = рамкаПодписи(р, 0);
        EXPECT_EQ(QRectF(0, 0, 20, 10).contains(подпись), c.внутри) << подпись.x() << " " << подпись.y();
        EXPECT_TRUE(р.поверхЗнаков.isEmpty());
    }
    // Without a frame the eastern point keeps its usual place, to the east.
    const МассивТочек точки{названная(5, 19, "н1")};
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, меркиПодписей(1));
    EXPECT_GT(рамкаПодписи(р, 0).left(), 19);
}

// A caption with no free place says what it prints over: other captions alone (five alike at one
// contour, far from any symbol: the first take the free places around it), or, where a symbol
// lies over the contour's own places, that symbol and no caption: a caption prints over ink
// rather than over another text.
TEST(PointLabelPlacement, ACaptionLeftOverOthersSaysWhatItCovers) {
    using Р = РасстановкаПодписейТочек;
    struct Case {
        const char* what;
        double север;  // where the point stands, its symbol 30 units across either way
        int последний;  // what the last caption prints over
    };
    const std::vector<Case> cases{
        {"captions alone", 500, Р::ДругиеКонтуры},
        {"captions over a symbol", 0, Р::ЗнакиТочек},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const МассивТочек точки{названная(c.север, 0, "")};
        const std::vector<ПодписьКонтура> контуры(5, ПодписьКонтура{0, 0, 0, 0, QSizeF(40, 40), {}, {}});
        const Р р = РасставитьПодписиТочек(точки, 0, меркиПодписей(1, 30), контуры);
        ASSERT_EQ(р.контурыПоверх.size(), р.подКонтурами.size());
        ASSERT_FALSE(р.контурыПоверх.empty());
        EXPECT_EQ(р.контурыПоверх.back(), 4u);
        EXPECT_EQ(р.подКонтурами.back(), c.последний);
    }
}

// A point's own symbol is not under its label: each place starts beyond the symbol, a blank from
// a dot (the usual place of a point without a symbol stays where it was).
TEST(PointLabelPlacement, TheUsualPlaceStartsBeyondThePointsOwnSymbol) {
    struct Case {
        double знак;
        double восток;  // the label's western edge
    };
    for (const Case& c : {Case{0.2, 20.6}, Case{1, 21.3}, Case{2, 22.3}}) {
        SCOPED_TRACE(c.знак);
        const МассивТочек точки{названная(10, 20, "н1")};
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, меркиПодписей(1, c.знак));
        ASSERT_TRUE(р.углы[0]);
        EXPECT_DOUBLE_EQ(р.углы[0]->x(), c.восток);
        EXPECT_EQ(р.углы[0]->y(), 10);
        EXPECT_EQ(р.подПодписями[0], 0);
    }
}

// Every mark of the drawing keeps a label off its usual place as a symbol does: a line through
// it, a circle's ring across it, a length figure there. The label takes another place free of
// them; inside a large circle the ring is far, and the label keeps its usual place.
TEST(PointLabelPlacement, ALabelKeepsOffLinesCirclesAndLengthFigures) {
    using Р = РасстановкаПодписейТочек;
    struct Case {
        const char* what;
        std::function<void(РазмерыПодписейТочек&)> чернила;
        bool наМесте;  // the usual place stays free
    };
    const std::vector<Case> cases{
        {"a line", [](auto& м) { м.штрихи.push_back({QPointF(20, 9.3), QPointF(40, 9.3), 0.05}); }, false},
        {"a ring", [](auto& м) { м.кольца.push_back({QPointF(23, 8), 1, 0.05}); }, false},
        {"a length figure", [](auto& м) { м.длины.push_back({21, 24, 8.8, 9.6}); }, false},
        {"inside a large ring", [](auto& м) { м.кольца.push_back({QPointF(20, 10), 15, 0.05}); }, true},
        {"a line far off", [](auto& м) { м.штрихи.push_back({QPointF(40, 0), QPointF(40, 40), 0.05}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const МассивТочек точки{названная(10, 20, "н1")};
        РазмерыПодписейТочек мерки = меркиПодписей(1);
        c.чернила(мерки);
        const Р р = РасставитьПодписиТочек(точки, 0, мерки);
        ASSERT_TRUE(р.углы[0]);
        EXPECT_EQ(*р.углы[0] == QPointF(20.6, 10), c.наМесте) << р.углы[0]->x() << ", " << р.углы[0]->y();
        EXPECT_EQ(р.подПодписями[0], 0) << "the place taken is free";
        EXPECT_TRUE(р.поверхЗнаков.isEmpty());
    }
}

// A point walled in by lines on every side: its label crosses them, said as over lines, and is
// not taken for one over another label or a symbol.
TEST(PointLabelPlacement, ALabelThatMustCrossALineSaysSo) {
    const МассивТочек точки{названная(10, 20, "н1")};
    РазмерыПодписейТочек мерки = меркиПодписей(1);
    for (double d = -6; d <= 6; d += 0.5) {
        мерки.штрихи.push_back({QPointF(20 + d, 0), QPointF(20 + d, 20), 0.01});
        мерки.штрихи.push_back({QPointF(10, 10 + d), QPointF(30, 10 + d), 0.01});
    }
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, мерки);
    ASSERT_TRUE(р.углы[0]);
    EXPECT_EQ(р.подПодписями[0], РасстановкаПодписейТочек::Линии);
    EXPECT_TRUE(р.поверх.isEmpty());
    EXPECT_TRUE(р.поверхЗнаков.isEmpty());
}

// A point at the frame's eastern edge whose places inside are all where its contour's caption
// stands: the name keeps inside and the caption moves to another free place inside, neither over
// the other.
TEST(PointLabelPlacement, APointsNamesOutrankItsContoursCaptionInsideTheFrame) {
    const МассивТочек точки{названная(5, 19.5, "н1")};
    РазмерыПодписейТочек мерки = меркиПодписей(1);
    мерки.рамка = РазмерыПодписейТочек::Рамка{0, 20, 0, 10};
    const std::vector<ПодписьКонтура> контуры{{14, 19.5, 3, 7, QSizeF(3.5, 4), {}, {}}};
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, мерки, контуры);
    ASSERT_TRUE(р.углы[0]);
    const QRectF рамка(0, 0, 20, 10);
    const QRectF имя = рамкаПодписи(р, 0);
    const QRectF подпись(р.углыКонтуров[0].x(), р.углыКонтуров[0].y() - 4, 3.5, 4);
    EXPECT_TRUE(рамка.contains(имя)) << имя.x() << ", " << имя.y();
    EXPECT_TRUE(рамка.contains(подпись)) << подпись.x() << ", " << подпись.y();
    EXPECT_FALSE(имя.intersects(подпись));
    EXPECT_TRUE(р.контурыПоверх.empty());
    EXPECT_TRUE(р.поверх.isEmpty());
}

// A contour that fills the frame with a point and its name in its middle: the caption's places at
// the centre cover the point, those beside the contour lie beyond the frame; it keeps inside the
// contour a little farther from the centre, over nothing, rather than over the point's symbol.
// Without the point it keeps its usual place at the centre.
TEST(PointLabelPlacement, ACaptionOfAContourThatFillsTheFrameFindsRoomInsideIt) {
    struct Case {
        const char* what;
        МассивТочек точки;
        bool наМесте;  // the usual place at the centre
    };
    const std::vector<Case> cases{
        {"a point in the middle", {названная(5, 10, "н1")}, false},
        {"nothing in the middle", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        РазмерыПодписейТочек мерки = меркиПодписей(c.точки.size(), 1);
        мерки.рамка = РазмерыПодписейТочек::Рамка{0, 20, 0, 10};
        const std::vector<ПодписьКонтура> контуры{{0.5, 19.5, 0.5, 9.5, QSizeF(4, 1.5), {}, {}}};
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(c.точки, 0, мерки, контуры);
        ASSERT_EQ(р.углыКонтуров.size(), 1u);
        EXPECT_TRUE(р.контурыПоверх.empty()) << р.подКонтурами.front();
        const QRectF подпись(р.углыКонтуров[0].x(), р.углыКонтуров[0].y() - 1.5, 4, 1.5);
        EXPECT_EQ(р.углыКонтуров[0] == QPointF(10, 5), c.наМесте) << подпись.x() << ", " << подпись.y();
        EXPECT_TRUE(QRectF(0.5, 0.5, 19, 9).contains(подпись.center())) << "inside the contour";
        for (size_t i = 0; i < c.точки.size(); ++i) {
            ASSERT_TRUE(р.углы[i]);
            EXPECT_FALSE(подпись.intersects(рамкаПодписи(р, i)));
            EXPECT_FALSE(подпись.intersects(QRectF(c.точки[i].Y - 1, c.точки[i].X - 1, 2, 2))) << "over the symbol";
        }
    }
}

// Fifty names of one place: five labels of ten, those without room at the point set out with a
// leader. A label's own leader, which ends at it, is no line under it: a label set out where
// nothing else lies says nothing.
TEST(PointLabelPlacement, ALabelsOwnLeaderIsNoLineUnderIt) {
    МассивТочек точки;
    for (int k = 1; k <= 50; ++k)
        точки.push_back(названная(0, 0, QStringLiteral("п%1").arg(k)));
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, меркиПодписей(точки.size()));
    int сВыноской = 0;
    for (size_t i = 0; i < точки.size(); ++i) {
        if (!р.углы[i] || !р.выноски[i])
            continue;
        SCOPED_TRACE(р.подписи[i]->toStdString());
        ++сВыноской;
        EXPECT_EQ(р.подПодписями[i], 0);
    }
    EXPECT_GE(сВыноской, 2) << "labels set out with a leader";
    EXPECT_TRUE(р.поверх.isEmpty()) << р.поверх.join(", ").toStdString();
}
