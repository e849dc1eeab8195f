#include <gtest/gtest.h>

#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/PointLabelPlacement.h"
#include "support/CrowdedDrawings.h"
#include "support/QtPrinters.h"

// What the placement promises, checked over crowded drawings made from seeds, each with its own
// geometry, not the placement's: labels said free of other labels meet none, a label said free
// of a kind of ink covers none of it, every name is printed in exactly one label, no label joins
// more than ten names, every text that lies on another is named as not read and no other caption
// or length figure is, and a caption keeps inside its closed contour or stands beside it with a
// leader from inside, or is said to print over something or over the neighbouring plots.

namespace {

using Р = РасстановкаПодписейТочек;
using Рамка = РазмерыПодписейТочек::Рамка;

struct Случай {
    unsigned семя;
    int точек;
};
const Случай kСлучаи[] = {{1, 40}, {2, 300}, {3, 300}, {4, 1200}, {5, 1200}, {6, 2500}, {7, 2500}, {9, 600}};

Рамка рамка(const Р& р, size_t i) {
    const double x = р.углы[i]->x(), y = р.углы[i]->y();
    return {x, x + р.размеры[i].width(), y - р.размеры[i].height(), y};
}
// Overlapping by more than rounding: a shared edge is no overlap.
bool внутри(const Рамка& a, const Рамка& b) {
    constexpr double e = 1e-9;
    return a.запад + e < b.восток && b.запад + e < a.восток && a.юг + e < b.север && b.юг + e < a.север;
}
// Whether the stroke from a to b passes through the box's inside (clipped to it, parametrically).
bool штрихВнутри(QPointF a, QPointF b, const Рамка& р) {
    const Рамка у{р.запад + 1e-9, р.восток - 1e-9, р.юг + 1e-9, р.север - 1e-9};
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const std::pair<double, double> грани[] = {{-dx, a.x() - у.запад}, {dx, у.восток - a.x()},
                                               {-dy, a.y() - у.юг}, {dy, у.север - a.y()}};
    for (const auto& [p, q] : грани) {
        if (p == 0) {
            if (q < 0)
                return false;
        } else if (p < 0) {
            t0 = std::max(t0, q / p);
        } else {
            t1 = std::min(t1, q / p);
        }
    }
    return t0 < t1;
}
// A label's names: "н3 (1, 5)" is н3, 1 and 5.
QStringList имена(const QString& подпись) {
    const qsizetype скобка = подпись.indexOf(QStringLiteral(" ("));
    if (скобка < 0 || !подпись.endsWith(u')'))
        return {подпись.trimmed()};
    QStringList список{подпись.left(скобка)};
    список += подпись.mid(скобка + 2, подпись.size() - скобка - 3).split(QStringLiteral(", "));
    return список;
}
std::string текст(const QString& s) { return s.toStdString(); }
// Inside the rings (east, north), each closed implicitly, by the count of sides crossed.
bool вКольцах(const std::vector<std::vector<QPointF>>& кольца, QPointF p) {
    bool в = false;
    for (const auto& кольцо : кольца)
        for (size_t i = 0; i < кольцо.size(); ++i) {
            const QPointF a = кольцо[i], b = кольцо[(i + 1) % кольцо.size()];
            if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
                в = !в;
        }
    return в;
}
// The box whole inside the rings: its corners inside and no side through it.
bool рамкаВКольцах(const std::vector<std::vector<QPointF>>& кольца, const Рамка& б) {
    for (const QPointF угол : {QPointF(б.запад, б.юг), QPointF(б.запад, б.север), QPointF(б.восток, б.юг), QPointF(б.восток, б.север)})
        if (!вКольцах(кольца, угол))
            return false;
    for (const auto& кольцо : кольца)
        for (size_t i = 0; i < кольцо.size(); ++i)
            if (штрихВнутри(кольцо[i], кольцо[(i + 1) % кольцо.size()], б))
                return false;
    return true;
}
bool поставлена(const Р& р, size_t i) { return р.подписи[i] && р.углы[i]; }

class CrowdedPlacement : public ::testing::TestWithParam<Случай> {
protected:
    void SetUp() override {
        ч = ТесныйЧертеж(GetParam().семя, GetParam().точек);
        р = РасставитьПодписиТочек(ч.точки, ч.допуск, ч.размеры, ч.контуры);
    }
    ЧертежДляПодписей ч;
    Р р;
};

}  // namespace

TEST_P(CrowdedPlacement, LabelsSaidFreeOfOthersMeetNone) {
    size_t свободных = 0;
    for (size_t i = 0; i < р.углы.size(); ++i) {
        if (!поставлена(р, i) || (р.подПодписями[i] & Р::Подписи))
            continue;
        ++свободных;
        for (size_t j = 0; j < р.углы.size(); ++j)
            EXPECT_FALSE(j != i && поставлена(р, j) && внутри(рамка(р, i), рамка(р, j)))
                << текст(*р.подписи[i]) << " over " << текст(*р.подписи[j]);
    }
    EXPECT_GT(свободных, 0u);
}

TEST_P(CrowdedPlacement, LabelsSaidFreeOfInkCoverNone) {
    const auto& м = ч.размеры;
    for (size_t i = 0; i < р.углы.size(); ++i) {
        if (!поставлена(р, i))
            continue;
        const Рамка б = рамка(р, i);
        const int под = р.подПодписями[i];
        const QStringList свои = имена(*р.подписи[i]);
        for (size_t p = 0; p < ч.точки.size() && !(под & Р::ЗнакиТочек); ++p) {
            const ТочкаЧертежа& т = ч.точки[p];
            const QString имя = т.Обозначение.trimmed();
            if (имя.isEmpty() || свои.contains(имя) || !std::isfinite(т.X))
                continue;
            const double s = м.знаки[p];
            EXPECT_FALSE(внутри(б, {т.Y - s, т.Y + s, т.X - s, т.X + s})) << текст(*р.подписи[i]) << " over " << текст(имя);
        }
        for (const auto& ш : м.штрихи)
            EXPECT_FALSE(!(под & Р::Линии) && штрихВнутри(ш.a, ш.b, б)) << текст(*р.подписи[i]) << " over a line";
        for (size_t j = 0; j < р.выноски.size(); ++j)
            EXPECT_FALSE(j != i && р.выноски[j] && !(под & Р::Линии) &&
                         штрихВнутри(QPointF(ч.точки[j].Y, ч.точки[j].X), *р.выноски[j], б))
                << текст(*р.подписи[i]) << " over the leader of " << текст(р.подписи[j].value_or(QString()));
        for (const Рамка& д : м.длины)
            EXPECT_FALSE(!(под & Р::Длины) && внутри(б, д)) << текст(*р.подписи[i]) << " over a length";
    }
}

TEST_P(CrowdedPlacement, EveryNameIsPrintedOnceInLabelsOfTenNamesAtMost) {
    QHash<QString, int> раз;
    for (size_t i = 0; i < р.подписи.size(); ++i) {
        if (!поставлена(р, i))
            continue;
        const QStringList в = имена(*р.подписи[i]);
        EXPECT_LE(в.size(), 10) << текст(*р.подписи[i]);
        for (const QString& имя : в)
            ++раз[имя];
    }
    QSet<QString> проверены;
    for (const ТочкаЧертежа& т : ч.точки) {
        const QString имя = т.Обозначение.trimmed();
        if (имя.isEmpty() || !std::isfinite(т.X) || проверены.contains(имя))
            continue;
        проверены.insert(имя);
        EXPECT_EQ(раз.value(имя), 1) << текст(имя);
    }
    EXPECT_EQ(раз.size(), проверены.size());
}

TEST_P(CrowdedPlacement, EveryTextOnAnotherIsNamedAsNotRead) {
    // Every text's box by kind: the labels, the captions, the length figures.
    struct Текст {
        Рамка б;
        QString имя;
        int вид;  // 0 a label, 1 a caption, 2 a length figure
    };
    std::vector<Текст> тексты;
    for (size_t i = 0; i < р.углы.size(); ++i)
        if (поставлена(р, i))
            тексты.push_back({рамка(р, i), *р.подписи[i], 0});
    for (size_t j = 0; j < ч.контуры.size(); ++j) {
        const QPointF у = р.углыКонтуров[j];
        const QSizeF с = ч.контуры[j].размер;
        тексты.push_back({{у.x(), у.x() + с.width(), у.y() - с.height(), у.y()}, ч.контуры[j].текст, 1});
    }
    for (size_t d = 0; d < ч.размеры.длины.size(); ++d)
        тексты.push_back({ч.размеры.длины[d], ч.размеры.текстыДлин[d], 2});
    size_t наДругом = 0;
    for (size_t a = 0; a < тексты.size(); ++a) {
        bool лежит = false;
        for (size_t b = 0; b < тексты.size() && !лежит; ++b)
            лежит = b != a && внутри(тексты[a].б, тексты[b].б);
        наДругом += лежит;
        const QStringList& названы = тексты[a].вид == 0 ? р.поверх : тексты[a].вид == 1 ? р.контурыНеЧитаются : р.длиныНеЧитаются;
        if (лежит) {
            EXPECT_TRUE(названы.contains(тексты[a].имя)) << текст(тексты[a].имя) << " lies on another text";
        } else if (тексты[a].вид != 0 && std::count_if(тексты.begin(), тексты.end(), [&](const Текст& т) {
                       return т.вид == тексты[a].вид && т.имя == тексты[a].имя;
                   }) == 1) {
            // (A label is named within the gap kept between labels too; a contour split by a
            // point without coordinates has two captions of one text.)
            EXPECT_FALSE(названы.contains(тексты[a].имя)) << текст(тексты[a].имя) << " named, lying on no text";
        }
    }
    EXPECT_GT(наДругом, 0u) << "the crowd puts some text on another";
}

TEST_P(CrowdedPlacement, ACaptionKeepsInsideItsContourOrBesideItWithALeader) {
    size_t внутриСвоего = 0;
    for (size_t j = 0; j < ч.контуры.size(); ++j) {
        const ПодписьКонтура& к = ч.контуры[j];
        if (к.кольца.empty())
            continue;
        const QPointF у = р.углыКонтуров[j];
        const Рамка б{у.x(), у.x() + к.размер.width(), у.y() - к.размер.height(), у.y()};
        const bool сказана = std::find(р.контурыПоверх.begin(), р.контурыПоверх.end(), j) != р.контурыПоверх.end() ||
                             р.контурыНеЧитаются.contains(к.текст) || р.контурыВСоседних.contains(к.текст);
        const auto& выноска = р.выноскиКонтуров[j];
        SCOPED_TRACE(текст(к.текст));
        if (выноска) {
            EXPECT_TRUE(вКольцах(к.кольца, выноска->first)) << "the leader starts inside the contour";
            EXPECT_NEAR(std::clamp(выноска->second.x(), б.запад, б.восток), выноска->second.x(), 1e-9);
            EXPECT_NEAR(std::clamp(выноска->second.y(), б.юг, б.север), выноска->second.y(), 1e-9);
            EXPECT_TRUE(р.контурыВынесены.contains(к.текст));
            EXPECT_FALSE(внутри(б, {к.запад, к.восток, к.юг, к.север}) && рамкаВКольцах(к.кольца, б));
        } else if (рамкаВКольцах(к.кольца, б)) {
            ++внутриСвоего;
        } else {
            EXPECT_TRUE(сказана) << "neither inside its contour nor beside it with a leader, and not said";
        }
    }
    EXPECT_GT(внутриСвоего + р.контурыВынесены.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrowdedPlacement, ::testing::ValuesIn(kСлучаи));
