#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "drawing/DrawingRoutine.h"
#include "drawing/LabelObstacles.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/PointSymbols.h"
#include "support/CaptionRoomPlots.h"
#include "support/CaptionsOnPicture.h"
#include "support/QtPrinters.h"
#include "support/TextsApartPlots.h"

// Contours' captions with no room where they usually stand, placed as the drawing at 1:500 places
// them: each read against the plots as the engineer typed them, inside its own plot, or beside it
// with a leader from inside it that crosses no other plot's side and no other text, said so;
// none named as lying over its neighbours or on a text, while room was left.

namespace caption_room_test {

namespace {

using caption_room_plots::Контур;
using caption_room_plots::Чертеж;

// The drawing's model from its rows.
struct Модель {
    МассивТочек точки;
    МассивЛиний линии;
};
Модель модель(const Чертеж& ч) {
    texts_apart_plots::Чертеж строки;
    строки.точки = ч.точки;
    строки.линии = ч.линии;
    return {texts_apart_plots::точкиЧертежа(строки), texts_apart_plots::линииЧертежа(строки)};
}

// At 1:500 in 8 points: a letter about 0.75 m wide, a line of text 1.65 m high; the symbol unit 50
// twips (0.44 m), a pixel of the screen 1/96 inch (0.13 m).
constexpr double kБуква = 0.75, kСтрока = 1.65, kU = 0.44, kПиксель = 0.13;
QSizeF размерТекста(const QString& текст) { return {текст.size() * kБуква, kСтрока}; }

struct Расставлено {
    std::vector<ПодписьКонтура> подписи;
    РазмерыПодписейТочек размеры;
    РасстановкаПодписейТочек р;
};
// The placement of the model's labels and captions; with `рамка`, in the frame of the drawing's
// box (the white points at its edges), as on paper.
Расставлено расставить(const Модель& м, bool рамка) {
    Расставлено итог;
    РазмерыПодписейТочек& р = итог.размеры;
    р.подпись = [](size_t, const QString& текст) { return размерТекста(текст); };
    р.пробел = 0.6;
    р.зазор = 2 * kПиксель / 4;
    р.кайма = kПиксель / 2;
    for (const ТочкаЧертежа& т : м.точки)
        р.знаки.push_back(std::max(kПиксель / 2, ЕдиницЗнакаТочки(т.ТипТочки) * kU));
    МеркиЧернил мерки;
    мерки.u = kU;
    мерки.пиксель = kПиксель;
    мерки.длина = [](const QString& текст) { return размерТекста(текст); };
    ДобавитьЧернилаЧертежа(р, м.точки, м.линии, мерки);
    if (рамка) {
        double запад = 1e300, восток = -1e300, юг = 1e300, север = -1e300;
        for (const ТочкаЧертежа& т : м.точки) {
            запад = std::min(запад, т.Y);
            восток = std::max(восток, т.Y);
            юг = std::min(юг, т.X);
            север = std::max(север, т.X);
        }
        р.рамка = РазмерыПодписейТочек::Рамка{запад, восток, юг, север};
    }
    for (const КонтурЧертежа& к : КонтурыЧертежа(м.точки, false))
        итог.подписи.push_back(ПодписьКонтураЧертежа(к, к.текст.isEmpty() ? QSizeF() : размерТекста(к.текст)));
    итог.р = РасставитьПодписиТочек(м.точки, 0.25, р, итог.подписи);
    return итог;
}

// Whether the strokes a–b and c–d cross or touch.
bool встречаются(QPointF a, QPointF b, QPointF c, QPointF d) {
    const auto сторона = [](QPointF p, QPointF q, QPointF r) {
        const double z = (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
        return z > 1e-12 ? 1 : z < -1e-12 ? -1 : 0;
    };
    return сторона(a, b, c) * сторона(a, b, d) <= 0 && сторона(c, d, a) * сторона(c, d, b) <= 0 &&
           std::max(a.x(), b.x()) >= std::min(c.x(), d.x()) && std::max(c.x(), d.x()) >= std::min(a.x(), b.x()) &&
           std::max(a.y(), b.y()) >= std::min(c.y(), d.y()) && std::max(c.y(), d.y()) >= std::min(a.y(), b.y());
}
bool пересекаетКонтур(const Контур& к, QPointF a, QPointF b) {
    for (size_t i = 0; i < к.углы.size(); ++i)
        if (встречаются(a, b, к.углы[i], к.углы[(i + 1) % к.углы.size()]))
            return true;
    return false;
}
// Whether the stroke passes through the inside of the box.
bool черезРамку(QPointF a, QPointF b, const QRectF& р) {
    const QRectF у = р.adjusted(1e-9, 1e-9, -1e-9, -1e-9);
    for (int k = 0; k <= 64; ++k)
        if (у.contains(a + (b - a) * (k / 64.0)))
            return true;
    return false;
}

// Each plot's caption found in the placement by its text: inside its own plot, or beside it with
// a leader from inside it that crosses no other plot and no other text, and said beside; none of
// the captions said to lie over the neighbours or on a text. The captions set beside, by text.
QStringList проверитьПодписи(const Чертеж& ч, const Расставлено& в) {
    const РасстановкаПодписейТочек& р = в.р;
    // The texts placed: the labels and the captions, by their boxes.
    std::vector<QRectF> тексты;
    for (size_t i = 0; i < р.углы.size(); ++i)
        if (р.углы[i] && р.подписи[i])
            тексты.push_back(QRectF(р.углы[i]->x(), р.углы[i]->y() - р.размеры[i].height(), р.размеры[i].width(),
                                    р.размеры[i].height()));
    QStringList рядом;
    for (const Контур& к : ч.контуры) {
        SCOPED_TRACE(к.ключ.toStdString());
        size_t j = 0;
        while (j < в.подписи.size() && в.подписи[j].текст != к.ключ)
            ++j;
        if (j == в.подписи.size()) {
            ADD_FAILURE() << "no caption";
            continue;
        }
        const QSizeF с = в.подписи[j].размер;
        const QRectF подпись(р.углыКонтуров[j].x(), р.углыКонтуров[j].y() - с.height(), с.width(), с.height());
        const auto& выноска = р.выноскиКонтуров[j];
        if (!выноска) {
            EXPECT_TRUE(captions_on_picture::рамкаВнутри(к.углы, подпись))
                << "no leader, not inside: " << подпись.x() << ", " << подпись.y() << " " << подпись.width() << " x "
                << подпись.height();
        } else {
            рядом << к.ключ;
            EXPECT_TRUE(captions_on_picture::внутри(к.углы, выноска->first)) << "the leader starts inside its plot";
            EXPECT_FALSE(captions_on_picture::заходит(к.углы, подпись)) << "beside, not inside";
            for (const Контур& другой : ч.контуры)
                if (другой.ключ != к.ключ) {
                    EXPECT_FALSE(captions_on_picture::заходит(другой.углы, подпись)) << "inside " << другой.ключ.toStdString();
                    EXPECT_FALSE(пересекаетКонтур(другой, выноска->first, выноска->second))
                        << "the leader crosses " << другой.ключ.toStdString();
                }
            for (const QRectF& т : тексты)
                EXPECT_FALSE(черезРамку(выноска->first, выноска->second, т)) << "the leader crosses a label";
            for (size_t k = 0; k < в.подписи.size(); ++k) {
                const QSizeF ск = в.подписи[k].размер;
                if (k == j || в.подписи[k].текст.isEmpty())
                    continue;
                EXPECT_FALSE(черезРамку(выноска->first, выноска->second,
                                            QRectF(р.углыКонтуров[k].x(), р.углыКонтуров[k].y() - ск.height(), ск.width(),
                                                   ск.height())))
                        << "the leader crosses " << в.подписи[k].текст.toStdString();
            }
        }
    }
    EXPECT_EQ(р.контурыВынесены, рядом);
    EXPECT_TRUE(р.контурыВСоседних.isEmpty()) << р.контурыВСоседних.join(", ").toStdString();
    EXPECT_TRUE(р.контурыНеЧитаются.isEmpty()) << р.контурыНеЧитаются.join(", ").toStdString();
    EXPECT_TRUE(р.длиныНеЧитаются.isEmpty()) << р.длиныНеЧитаются.join(", ").toStdString();
    EXPECT_TRUE(р.поверх.isEmpty()) << р.поверх.join(", ").toStdString();
    EXPECT_TRUE(р.контурыПоверх.empty());
    return рядом;
}

}  // namespace

}  // namespace caption_room_test

// The mosaic, the row of ten narrow plots, the strip crossed by lines, the plot under a pile of
// names and the plot crossed by a length figure, in a frame as on paper and without one as in
// the viewer: every caption inside its own plot or beside it with a clear leader, said; the
// square of the mosaic, the middle ones of the row and the plot under the figure beside theirs,
// the strip's caption inside; the plot under the pile gives its middle to the names and stands
// beside.
TEST(CaptionRoom, EveryCaptionInsideOrBesideWithALeaderAcrossNoOtherPlot) {
    using namespace caption_room_test;
    struct Случай {
        const char* что;
        Чертеж ч;
        QStringList рядом;       // beside with a leader, at least these
        QStringList внутри;      // inside, these
        QStringList рядомВРамке;  // beside in the frame, inside without one
    };
    const std::vector<Случай> случаи{
        {"mosaic", caption_room_plots::мозаика(), {":ЗУ99", ":ЗУ97", ":ЗУ98", ":ЗУ96"}, {":ЗУ1"}, {}},
        {"row of narrow plots", caption_room_plots::рядУзких(), {":ЗУ25", ":ЗУ26"}, {}, {}},
        {"strip", caption_room_plots::полоса(), {}, {":ЗУ5", ":ЗУ6", ":ЗУ7"}, {}},
        {"corner under a pile", caption_room_plots::уголПодКучей(), {":ЗУ1"}, {":ЗУ2"}, {}},
        {"length figure", caption_room_plots::подписьНаДлине(), {":ЗУ4"}, {":ЗУ10"}, {}},
    };
    for (const Случай& с : случаи)
        for (const bool рамка : {true, false}) {
            SCOPED_TRACE(std::string(с.что) + (рамка ? " in a frame" : " without a frame"));
            const Модель м = модель(с.ч);
            const Расставлено в = расставить(м, рамка);
            const QStringList рядом = проверитьПодписи(с.ч, в);
            for (const QString& ключ : с.рядом)
                EXPECT_TRUE(рядом.contains(ключ)) << ключ.toStdString() << " beside";
            for (const QString& ключ : с.внутри)
                EXPECT_FALSE(рядом.contains(ключ)) << ключ.toStdString() << " inside";
            for (const QString& ключ : с.рядомВРамке)
                EXPECT_EQ(рядом.contains(ключ), рамка) << ключ.toStdString();
        }
}

// A small square in the middle of a block of plots that hold their own captions, in a frame and
// without one: its caption has no place a leader reaches across one other plot, and lies centred
// over its own square and its neighbours, on no text, said as over the neighbouring plots (and not
// as printed over their lines); every other caption inside its own plot.
TEST(CaptionRoom, ACaptionWithNoPlaceAnywhereLiesOverItsNeighboursAndIsSaidSo) {
    using namespace caption_room_test;
    const Чертеж ч = caption_room_plots::окруженный();
    for (const bool рамка : {true, false}) {
        SCOPED_TRACE(рамка ? "in a frame" : "without a frame");
        const Расставлено в = расставить(модель(ч), рамка);
        const РасстановкаПодписейТочек& р = в.р;
        EXPECT_EQ(р.контурыВСоседних, QStringList{":ЗУ99"});
        EXPECT_TRUE(р.контурыНеЧитаются.isEmpty()) << р.контурыНеЧитаются.join(", ").toStdString();
        EXPECT_TRUE(р.контурыВынесены.isEmpty()) << р.контурыВынесены.join(", ").toStdString();
        EXPECT_TRUE(р.контурыПоверх.empty());
        for (size_t j = 0; j < в.подписи.size(); ++j) {
            if (в.подписи[j].текст.isEmpty())
                continue;
            SCOPED_TRACE(в.подписи[j].текст.toStdString());
            const QSizeF с = в.подписи[j].размер;
            const QRectF подпись(р.углыКонтуров[j].x(), р.углыКонтуров[j].y() - с.height(), с.width(), с.height());
            EXPECT_FALSE(р.выноскиКонтуров[j]);
            const auto к = std::find_if(ч.контуры.begin(), ч.контуры.end(),
                                         [&](const Контур& к) { return к.ключ == в.подписи[j].текст; });
            ASSERT_NE(к, ч.контуры.end());
            if (к->ключ == ":ЗУ99")
                EXPECT_TRUE(подпись.contains(QPointF(13.5, 13.5))) << "over its own square";
            else
                EXPECT_TRUE(captions_on_picture::рамкаВнутри(к->углы, подпись)) << "inside its own plot";
        }
    }
}
