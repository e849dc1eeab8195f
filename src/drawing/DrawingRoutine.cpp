#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "drawing/DrawingRoutine.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "drawing/ContourAreas.h"
#include "drawing/DrawingModel.h"
#include "drawing/LabelObstacles.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LineStyles.h"
#include "drawing/PictureMeasures.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/PointPlaces.h"
#include "drawing/PointSymbols.h"

namespace {

// The colour of the selection marks: red 128, green 128, blue 255.
constexpr int kHighlight = 16744576;

using Pen = DrawingCanvas::PenStyle;

// The pan position of a scroll bar, -1 .. 1 over its range; 0 when the range is empty.
double panPosition(const ПолосаПрокрутки& полоса) {
    const double half = (static_cast<double>(полоса.максимум) - полоса.минимум) / 2;
    return half != 0 ? полоса.значение / half : 0;
}

void widen(Габариты& box, double x, double y) {
    if (x > box.maxX)
        box.maxX = x;
    if (y > box.maxY)
        box.maxY = y;
    if (x < box.minX)
        box.minX = x;
    if (y < box.minY)
        box.minY = y;
}

// The mark of a selected line: the line again in the highlight colour and a circle of the
// working size around each end.
void markLine(DrawingCanvas& холст, double s, double x1, double y1, double x2, double y2) {
    холст.line(QPointF(y1, x1), QPointF(y2, x2), kHighlight);
    холст.circle(QPointF(y1, x1), s, kHighlight);
    холст.circle(QPointF(y2, x2), s, kHighlight);
}

// The label sizes a picture places its labels by, in its ground units: each label in the points'
// font, in italics as its point says; two of the picture's pixels kept free between labels (a
// screen label starts on a whole pixel); each symbol as it is drawn, the dot alone as wide as the
// pen; the rest of the ink, the lines in their widths and the length figures in their font. The
// texts' sizes in pixels are kept in `память` from placement to placement (a zoom places the labels
// anew, but a text's pixels do not change with the scale), in either of the two fonts a label
// takes (the font as it is, and in italics).
РазмерыПодписейТочек размерыПодписей(const МассивТочек& точки, const МассивЛиний& линии, const МерыПодписейРисунка& меры,
                                     ПамятьРасстановки* память) {
    const QImage device = мерыРисунка::устройство(меры.dpi);
    const QFont& шрифт = меры.шрифты[ПодписиТочек];
    QFont наклонный = шрифт;
    наклонный.setItalic(true);
    const auto прямая = std::make_shared<мерыРисунка::МеркаПодписи>(шрифт, device, меры.формы);
    const auto курсивная =
        шрифт.italic() ? прямая : std::make_shared<мерыРисунка::МеркаПодписи>(наклонный, device, меры.формы);
    РазмерыПодписейТочек размеры;
    размеры.пробел = меры.вЕдиницах(QSizeF(прямая->ширина(QStringLiteral(" ")), прямая->строка())).width();
    размеры.зазор = 2 * меры.пиксель;
    // A label's halo (and on paper a pixel of smoothing beside it) reaches no farther than the
    // gap a label keeps from the ink: half the gap between labels, and what is left of it.
    const double ореол = DrawingCanvas::haloPixelsAt(меры.dpi);
    размеры.кайма = (меры.мм ? ореол : std::max(0.0, ореол - 1)) * меры.пиксель;
    const double точка = std::max(1.0, меры.перо) * меры.экранныйПиксель / 2;
    размеры.знаки.reserve(точки.size());
    // A drawing has a few kinds of symbol: each name is read once.
    QHash<QString, double> единиц;
    for (const ТочкаЧертежа& т : точки) {
        auto найдено = единиц.constFind(т.ТипТочки);
        if (найдено == единиц.constEnd())
            найдено = единиц.insert(т.ТипТочки, ЕдиницЗнакаТочки(т.ТипТочки));
        размеры.знаки.push_back(std::max(точка, *найдено * меры.u));
    }
    МеркиЧернил чернила;
    чернила.u = меры.u;
    чернила.пиксель = меры.экранныйПиксель;
    чернила.мм = меры.мм;
    чернила.подписи = меры.подписи;
    const мерыРисунка::МеркаПодписи длины(меры.шрифты[ПодписиДлин], device, меры.формы);
    чернила.длина = [&меры, &длины](const QString& текст) { return меры.вЕдиницах(QSizeF(длины.ширина(текст), длины.строка())); };
    ДобавитьЧернилаЧертежа(размеры, точки, линии, чернила);
    // Without a memory the sizes are kept for this placement alone.
    auto свои = std::make_shared<std::array<QHash<QString, QSizeF>, 2>>();
    const QString разрешение = QStringLiteral("@%1").arg(меры.dpi);
    QHash<QString, QSizeF>* прямые = память ? &память->размерыТекстов(шрифт.toString() + разрешение) : &(*свои)[0];
    QHash<QString, QSizeF>* курсивные =
        шрифт.italic() ? прямые : память ? &память->размерыТекстов(наклонный.toString() + разрешение) : &(*свои)[1];
    размеры.подпись = [&точки, вЕдиницах = меры.вЕдиницах, прямая, курсивная, прямые, курсивные, свои](
                          size_t i, const QString& текст) {
        const bool курсив = точки[i].Курсив;
        QHash<QString, QSizeF>& известные = курсив ? *курсивные : *прямые;
        auto найдено = известные.constFind(текст);
        if (найдено == известные.constEnd()) {
            const мерыРисунка::МеркаПодписи& мерка = курсив ? *курсивная : *прямая;
            найдено = известные.insert(текст, QSizeF(мерка.ширина(текст), мерка.строка()));
        }
        return вЕдиницах(*найдено);
    };
    return размеры;
}

// The labels of the points in part `область` of the drawing placed (by `расставить` over those
// points and the contours' captions that reach into it), given back by all the points' order:
// the others unplaced, the other captions at their contours' centres.
template <class Расставить>
РасстановкаПодписейТочек расставитьЧасть(const МассивТочек& точки, const std::vector<КонтурЧертежа>& контуры,
                                         const РазмерыПодписейТочек::Рамка& область, Расставить&& расставить) {
    const auto внутри = [&область](double x, double y) {
        return y >= область.запад && y <= область.восток && x >= область.юг && x <= область.север;
    };
    МассивТочек часть;
    std::vector<size_t> откуда;
    for (size_t i = 0; i < точки.size(); ++i)
        if (внутри(точки[i].X, точки[i].Y)) {
            часть.push_back(точки[i]);
            откуда.push_back(i);
        }
    std::vector<const КонтурЧертежа*> чьи;
    std::vector<size_t> какойКонтур;
    for (size_t j = 0; j < контуры.size(); ++j) {
        const Габариты& г = контуры[j].рамка;
        if (г.maxY >= область.запад && г.minY <= область.восток && г.maxX >= область.юг && г.minX <= область.север) {
            чьи.push_back(&контуры[j]);
            какойКонтур.push_back(j);
        }
    }
    РасстановкаПодписейТочек р = расставить(часть, чьи);
    РасстановкаПодписейТочек итог;
    const size_t n = точки.size();
    итог.подписи.resize(n);
    итог.углы.resize(n);
    итог.размеры.resize(n);
    итог.выноски.resize(n);
    итог.подПодписями.assign(n, 0);
    for (size_t k = 0; k < откуда.size(); ++k) {
        const size_t i = откуда[k];
        if (k < р.подписи.size())
            итог.подписи[i] = std::move(р.подписи[k]);
        if (k < р.углы.size())
            итог.углы[i] = р.углы[k];
        if (k < р.размеры.size())
            итог.размеры[i] = р.размеры[k];
        if (k < р.выноски.size())
            итог.выноски[i] = р.выноски[k];
        if (k < р.подПодписями.size())
            итог.подПодписями[i] = р.подПодписями[k];
    }
    итог.соединенные = std::move(р.соединенные);
    итог.поверх = std::move(р.поверх);
    итог.поверхЗнаков = std::move(р.поверхЗнаков);
    итог.углыКонтуров.reserve(контуры.size());
    for (const КонтурЧертежа& к : контуры)
        итог.углыКонтуров.emplace_back((к.рамка.minY + к.рамка.maxY) / 2, (к.рамка.minX + к.рамка.maxX) / 2);
    for (size_t k = 0; k < какойКонтур.size() && k < р.углыКонтуров.size(); ++k)
        итог.углыКонтуров[какойКонтур[k]] = р.углыКонтуров[k];
    итог.выноскиКонтуров.resize(контуры.size());
    for (size_t k = 0; k < какойКонтур.size() && k < р.выноскиКонтуров.size(); ++k)
        итог.выноскиКонтуров[какойКонтур[k]] = р.выноскиКонтуров[k];
    итог.контурыНеЧитаются = std::move(р.контурыНеЧитаются);
    итог.длиныНеЧитаются = std::move(р.длиныНеЧитаются);
    итог.контурыВынесены = std::move(р.контурыВынесены);
    итог.контурыВСоседних = std::move(р.контурыВСоседних);
    for (size_t k = 0; k < р.контурыПоверх.size(); ++k)
        if (р.контурыПоверх[k] < какойКонтур.size()) {
            итог.контурыПоверх.push_back(какойКонтур[р.контурыПоверх[k]]);
            итог.подКонтурами.push_back(k < р.подКонтурами.size() ? р.подКонтурами[k] : 0);
        }
    итог.прервана = р.прервана;
    return итог;
}

// What the pass's picture places its labels by: its canvas's resolution and scale, its fonts (on
// the screen the picture's font for every kind), on paper its widths in millimetres of paper.
МерыПодписейРисунка мерыПрохода(ПроходЧертежа& проход, const МассивТочек& точки, bool сокращатьНомера) {
    DrawingCanvas& холст = проход.холст;
    const QFont шрифт = холст.font();
    МерыПодписейРисунка меры;
    меры.dpi = холст.dotsPerInch();
    меры.пиксель = холст.userPerPixelX();
    // Nothing has a size while the canvas has no usable scale.
    меры.вЕдиницах = [&холст](QSizeF пикселей) { return холст.scaleUsable() ? холст.inUserUnits(пикселей) : QSizeF(); };
    меры.экранныйПиксель = меры.пиксель * холст.pixelScale();
    меры.u = проход.u;
    меры.перо = холст.penWidth();
    if (проход.бумага)
        меры.мм = меры.пиксель * холст.dotsPerInch() / 25.4;
    меры.подписи = проход.подписи;
    меры.допуск = проход.допускМест;
    for (int вид : {ПодписиТочек, ПодписиУчастков, ПодписиДлин}) {
        проход.шрифтПодписи(static_cast<ВидПодписи>(вид));
        меры.шрифты[static_cast<size_t>(вид)] = холст.font();
    }
    холст.setFont(шрифт);
    меры.масштабX = холст.userPerPixelX();
    меры.масштабY = холст.userPerPixelY();
    меры.ключ = QString::number(сокращатьНомера);
    меры.формы = &холст.shapedTexts();
    // A screen's view of a part of the drawing, kept from view to view: that part's labels, with
    // half a view around it for the pans nearby, unless that holds all the points.
    if (проход.память && !проход.бумага && холст.scaleUsable()) {
        const double запад = std::min(холст.scaleLeft(), холст.scaleRight()), восток = std::max(холст.scaleLeft(), холст.scaleRight());
        const double юг = std::min(холст.scaleTop(), холст.scaleBottom()), север = std::max(холст.scaleTop(), холст.scaleBottom());
        const double поля = std::max(восток - запад, север - юг) / 2;
        const РазмерыПодписейТочек::Рамка область{запад - поля, восток + поля, юг - поля, север + поля};
        const bool всеВнутри = std::all_of(точки.begin(), точки.end(), [&область](const ТочкаЧертежа& т) {
            return !(т.Y < область.запад || т.Y > область.восток || т.X < область.юг || т.X > область.север);
        });
        if (!всеВнутри) {
            меры.область = область;
            меры.видно = РазмерыПодписейТочек::Рамка{запад, восток, юг, север};
        }
    }
    return меры;
}

QString lineStatus(double x1, double y1, double x2, double y2) {
    return QStringLiteral("Линия: x1 = ") + ТекстЧисла(x1) + QStringLiteral("; y1 = ") + ТекстЧисла(y1) +
           QStringLiteral("; x2 = ") + ТекстЧисла(x2) + QStringLiteral("; y2 = ") + ТекстЧисла(y2);
}

}  // namespace

QString КороткийКадНомер(QString& текст, bool сократить) {
    текст = ОбрезатьПробелы(текст);
    if (!сократить || !текст.contains(u':'))
        return текст;
    if (текст.toUpper().indexOf(QStringLiteral(":ЗУ")) >= 1) {
        if (текст.count(u':') != 4)
            return текст;
        const qsizetype последнее = текст.lastIndexOf(u':');
        return текст.mid(текст.lastIndexOf(u':', последнее - 1));
    }
    return текст.mid(текст.lastIndexOf(u':'));
}

bool СокращатьКадНомера(const ПоляНастроекПодписей& поля) {
    return поля.отмечено(QStringLiteral("МППечСокКадНомера")).value_or(false);
}

std::vector<КонтурЧертежа> КонтурыЧертежа(const МассивТочек& точки, bool сокращатьНомера) {
    std::vector<КонтурЧертежа> контуры;
    size_t первая = 0;
    for (size_t i = 0; i < точки.size(); ++i) {
        const ТочкаЧертежа& точка = точки[i];
        if (i == 0 || точка.КлючКонтура != точки[i - 1].КлючКонтура) {
            QString ключ = точка.КлючКонтура;
            контуры.push_back({КороткийКадНомер(ключ, сокращатьНомера), Габариты{}, {}});
            первая = i;
        }
        widen(контуры.back().рамка, точка.X, точка.Y);
        if (i + 1 == точки.size() || точки[i + 1].КлючКонтура != точка.КлючКонтура)
            контуры.back().кольца = КольцаКонтура(точки, первая, i);
    }
    return контуры;
}

ПодписьКонтура ПодписьКонтураЧертежа(const КонтурЧертежа& контур, QSizeF размер) {
    return {контур.рамка.minY, контур.рамка.maxY, контур.рамка.minX, контур.рамка.maxX, размер, контур.кольца, контур.текст};
}

Габариты ГабаритыЧертежа(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр) {
    Габариты box;
    if (!точки.empty() || !линии.empty()) {
        int last = -1;
        box = ГабаритыТочек(точки, 0, last);
    }
    if (растр.Зарегистрирован) {
        if (растр.МинX < box.minX)
            box.minX = растр.МинX;
        if (растр.МаксX > box.maxX)
            box.maxX = растр.МаксX;
        if (растр.МинY < box.minY)
            box.minY = растр.МинY;
        if (растр.МаксY > box.maxY)
            box.maxY = растр.МаксY;
    }
    return box;
}

std::shared_ptr<const РасстановкаПодписейТочек> РасставитьПодписиРисунка(const МассивТочек& точки, const МассивЛиний& линии,
                                                                        const std::vector<КонтурЧертежа>& контуры,
                                                                        const МерыПодписейРисунка& меры,
                                                                        ПамятьРасстановки* память) {
    const auto расставитьТочки = [&](const МассивТочек& какие, const std::vector<const КонтурЧертежа*>& чьи) {
        РазмерыПодписейТочек размеры = размерыПодписей(какие, линии, меры, память);
        размеры.рамка = меры.рамка;
        if (память)
            размеры.прервать = память->прервать();
        const мерыРисунка::МеркаПодписи участков(меры.шрифты[ПодписиУчастков], мерыРисунка::устройство(меры.dpi),
                                                 меры.формы);
        std::vector<ПодписьКонтура> подписиКонтуров;
        подписиКонтуров.reserve(чьи.size());
        for (const КонтурЧертежа* к : чьи)
            подписиКонтуров.push_back(ПодписьКонтураЧертежа(
                *к, к->текст.isEmpty() ? QSizeF() : меры.вЕдиницах(QSizeF(участков.ширина(к->текст), участков.строка()))));
        return РасставитьПодписиТочек(какие, меры.допуск, размеры, подписиКонтуров);
    };
    const auto расставить = [&] {
        std::vector<const КонтурЧертежа*> все;
        все.reserve(контуры.size());
        for (const КонтурЧертежа& к : контуры)
            все.push_back(&к);
        return меры.область ? расставитьЧасть(точки, контуры, *меры.область, расставитьТочки) : расставитьТочки(точки, все);
    };
    if (!память)
        return std::make_shared<const РасстановкаПодписейТочек>(расставить());
    ПамятьРасстановки::Ключ ключ{меры.масштабX, меры.масштабY, меры.допуск,
                                 меры.шрифты[ПодписиТочек].toString() + u'|' + меры.шрифты[ПодписиУчастков].toString() + u'|' +
                                     меры.шрифты[ПодписиДлин].toString() +
                                     QStringLiteral("@%1|%2|%3").arg(меры.dpi).arg(меры.ключ).arg(ОтпечатокЧернил(точки, линии)),
                                 меры.область};
    return память->расстановка(точки, ключ, расставить, меры.видно);
}

РасстановкаПодписейТочек НарисоватьСодержимое(ПроходЧертежа& проход, МассивТочек& точки, const МассивЛиний& линии, bool сокращатьНомера) {
    DrawingCanvas& холст = проход.холст;
    // One label a place: a point met again (a contour's closing point, a point shared by two
    // contours) would smudge its label, and two names drawn at one place would read as one. Each
    // label goes where it meets no other label and no other point's symbol.
    // The contours' captions are placed with the labels, so that neither covers the other or any
    // mark of the drawing.
    const bool подписи = проход.подписи;
    const std::vector<КонтурЧертежа> контуры = КонтурыЧертежа(точки, сокращатьНомера);
    // With the labels off the captions are placed all the same, among the symbols and lines alone.
    std::shared_ptr<const РасстановкаПодписейТочек> расставлены;
    if (проход.расстановка) {
        расставлены = проход.расстановка;
    } else if (подписи) {
        расставлены = РасставитьПодписиРисунка(точки, линии, контуры, мерыПрохода(проход, точки, сокращатьНомера), проход.память);
    } else {
        МассивТочек безИмен = точки;
        for (ТочкаЧертежа& т : безИмен)
            т.Обозначение.clear();
        расставлены = РасставитьПодписиРисунка(безИмен, линии, контуры, мерыПрохода(проход, точки, сокращатьНомера), проход.память);
    }
    const РасстановкаПодписейТочек& расстановка = *расставлены;
    // A placement ended short serves no picture: no one waits for this one.
    if (расстановка.прервана)
        return расстановка;

    // The leaders to the captions set beside their contours, from inside them, under every line and
    // symbol (which they never cost a pixel), in the colour the captions print in: the last
    // length figure's, else the picture's text colour.
    int цветПодписейКонтуров = холст.textColour();
    if (проход.подписи)
        for (const ЛинияЧертежа& линия : линии)
            if (линия.ПоказыватьДлину)
                if (const std::optional<int> цвет = проход.цвет(линия.ЦветЛинии))
                    цветПодписейКонтуров = *цвет;
    for (size_t j = 0; j < расстановка.выноскиКонтуров.size() && j < контуры.size(); ++j)
        if (const auto& выноска = расстановка.выноскиКонтуров[j])
            холст.line(выноска->first, выноска->second, цветПодписейКонтуров);

    // Every label and caption is printed after every symbol and line, so that no symbol drawn
    // later hides a letter: the lengths kept while the lines are drawn, printed after the points.
    std::vector<ПроходЧертежа::ПодписьДлины> длины;
    проход.подписиДлин = &длины;
    for (const ЛинияЧертежа& линия : линии)
        НарисоватьЛинию(проход, линия);

    const int n = ВГраницаТочек(точки);
    ЛинияЧертежа отрезок;
    for (int i = 0; i < n; ++i) {
        ТочкаЧертежа& точка = точки[static_cast<size_t>(i)];
        const ТочкаЧертежа& следующая = точки[static_cast<size_t>(i) + 1];
        if (следующая.КлючКонтура != точка.КлючКонтура)
            continue;
        точка.СледующаяТочка = i + 1;
        отрезок.X1 = точка.X;
        отрезок.Y1 = точка.Y;
        отрезок.X2 = следующая.X;
        отрезок.Y2 = следующая.Y;
        отрезок.ТипЛинии = точка.ТипЛинии;
        отрезок.ЦветЛинии = точка.ЦветЛинии;
        отрезок.ПоказыватьДлину = false;
        НарисоватьЛинию(проход, отрезок);
    }
    проход.подписиДлин = nullptr;

    for (const ТочкаЧертежа& точка : точки)
        НарисоватьСимволТочки(проход, точка);

    // The leaders to the labels set out away from their points, in the points' colours.
    for (size_t i = 0; i < расстановка.выноски.size() && i < точки.size(); ++i)
        if (расстановка.выноски[i])
            if (const std::optional<int> цвет = проход.цвет(точки[i].ЦветТочки))
                холст.line(QPointF(точки[i].Y, точки[i].X), *расстановка.выноски[i], *цвет);

    // The labels over all that ink, each with a halo: the lengths, the captions, the names. Each took
    // a place that covers no ink wherever one is free; where none is, only the halo clears the
    // ink under its letters.
    for (const ПроходЧертежа::ПодписьДлины& длина : длины)
        НапечататьПодписьДлины(проход, длина);
    проход.шрифтПодписи(ПодписиУчастков);
    for (size_t j = 0; j < контуры.size(); ++j) {
        const Габариты& box = контуры[j].рамка;
        холст.setTextPosition(j < расстановка.углыКонтуров.size()
                                  ? расстановка.углыКонтуров[j]
                                  : QPointF((box.minY + box.maxY) / 2, (box.minX + box.maxX) / 2));
        холст.printTextWithHalo(контуры[j].текст);
    }
    if (подписи)
        for (size_t i = 0; i < точки.size(); ++i) {
            const std::optional<QString>& подпись = расстановка.подписи[i];
            if (!подпись)
                continue;
            проход.уголПодписи = расстановка.углы[i];
            if (*подпись == точки[i].Обозначение) {
                НапечататьПодписьТочки(проход, точки[i]);
                continue;
            }
            ТочкаЧертежа сИменами = точки[i];
            сИменами.Обозначение = *подпись;
            НапечататьПодписьТочки(проход, сИменами);
        }
    проход.уголПодписи.reset();
    return расстановка;
}

std::optional<QString> НарисоватьЧертеж(DrawingCanvas& холст, МассивТочек& точки, const МассивЛиний& линии,
                                        const РастрРаздела& растр, const QImage& изображениеРастра,
                                        СостояниеВида& вид, bool сокращатьНомера, ПамятьРасстановки* память) {
    if (!вид.ФормаЗагружена)
        return std::nullopt;
    холст.clear();
    холст.setTextColour(0);
    холст.setPenStyle(Pen::Solid);
    холст.setPenWidth(1);
    холст.setFillSolid(false);
    холст.setItalic(false);
    холст.setUnderline(false);

    const int n = ВГраницаТочек(точки);
    const int m = static_cast<int>(линии.size()) - 1;
    if (n < 0 && m < 0 && !растр.Зарегистрирован)
        return std::nullopt;

    // The extents, widened on one axis to the picture's proportions.
    Габариты г = ГабаритыЧертежа(точки, линии, растр);
    auto orOne = [](double v) { return v == 0 ? 1.0 : v; };
    const double dX = orOne(std::abs(г.maxX - г.minX));
    const double dY = orOne(std::abs(г.maxY - г.minY));
    const double H = orOne(холст.heightTwips());
    const double W = orOne(холст.widthTwips());
    if (H / W > dX / dY) {
        const double a = std::abs((г.maxX - г.minX - H * dY / W) / 2);
        г.maxX += a;
        г.minX -= a;
    } else {
        const double a = std::abs((г.maxY - г.minY - W * dX / H) / 2);
        г.maxY += a;
        г.minY -= a;
    }
    вид.ГабаритМинX = г.minX;
    вид.ГабаритМаксX = г.maxX;
    вид.ГабаритМинY = г.minY;
    вид.ГабаритМаксY = г.maxY;

    // A tenth of margin, the zoom and the pan.
    const double sX = orOne(std::abs(г.maxX - г.minX) * 1.1);
    const double sY = orOne(std::abs(г.maxY - г.minY) * 1.1);
    const double cX = (г.maxX + г.minX) / 2;
    const double cY = (г.maxY + г.minY) / 2;
    const double v = panPosition(вид.VS1);
    const double h = panPosition(вид.HS1);
    const double z = вид.МасштабВида;
    const double pX = z > 1 ? z * sX : sX;
    const double pY = z > 1 ? z * sY : sY;
    вид.ДиапазонПрокруткиX = pX;
    вид.ДиапазонПрокруткиY = pY;

    const double left = cY - z * sY / 2 + h * pY;
    const double top = cX + z * sX / 2 - v * pX;
    const double right = cY + z * sY / 2 + h * pY;
    const double bottom = cX - z * sX / 2 - v * pX;
    холст.setScale(left, top, right, bottom);

    ПроходЧертежа проход(холст);
    if (холст.widthTwips() > 0)
        проход.u = (right - left) / холст.widthTwips() * kSymbolTwips;
    if (!std::isfinite(проход.u))
        проход.u = 0;
    проход.подписи = вид.keyABC;
    проход.память = память;
    // Half a millimetre: of paper at the printed scale, else of the screen.
    constexpr double kTwipsInHalfMm = 0.5 / 25.4 * 1440;
    проход.допускМест = вид.ЗнаменательПечати > 0 ? ДопускМестаТочек(вид.ЗнаменательПечати)
                                                  : проход.u / kSymbolTwips * kTwipsInHalfMm;

    if (растр.Зарегистрирован)
        холст.paintPicture(изображениеРастра, растр.МинY, растр.МаксX, растр.МаксY - растр.МинY,
                           -(растр.МаксX - растр.МинX));

    НарисоватьСодержимое(проход, точки, линии, сокращатьНомера);

    std::optional<QString> состояние;
    const double s = проход.s;
    const int p = вид.ВыбраннаяТочка;
    if (p >= 0 && p <= n) {
        const ТочкаЧертежа& точка = точки[static_cast<size_t>(p)];
        const QPointF at(точка.Y, точка.X);
        холст.circle(at, 1.5 * s, kHighlight);
        холст.line(QPointF(точка.Y - 4 * s, точка.X), QPointF(точка.Y + 4 * s, точка.X), kHighlight);
        холст.line(QPointF(точка.Y, точка.X - 4 * s), QPointF(точка.Y, точка.X + 4 * s), kHighlight);
        состояние = QStringLiteral("Точка №") + ОбрезатьПробелы(точка.Обозначение) + QStringLiteral(": x = ") +
                    ТекстЧисла(точка.X) + QStringLiteral("; y = ") + ТекстЧисла(точка.Y);
    }
    const int q = вид.ВыбраннаяЛиния;
    if (q >= 0) {
        холст.setPenStyle(Pen::Solid);
        холст.setPenWidth(2);
        if (q > n) {
            const long long k = static_cast<long long>(q) - n - 1;
            if (k <= m) {
                const ЛинияЧертежа& л = линии[static_cast<size_t>(k)];
                markLine(холст, s, л.X1, л.Y1, л.X2, л.Y2);
                состояние = lineStatus(л.X1, л.Y1, л.X2, л.Y2);
            }
        } else {
            const ТочкаЧертежа& a = точки[static_cast<size_t>(q)];
            const int next = a.СледующаяТочка;
            if (next >= 0 && next <= n) {
                const ТочкаЧертежа& b = точки[static_cast<size_t>(next)];
                markLine(холст, s, a.X, a.Y, b.X, b.Y);
                состояние = lineStatus(a.X, a.Y, b.X, b.Y);
            }
        }
        холст.setPenStyle(Pen::Solid);
        холст.setPenWidth(1);
    }
    return состояние;
}

std::optional<QString> НарисоватьЧертеж(DrawingCanvas& холст, НаборТочек& модель, int раздел, int экземпляр,
                                        const QImage& изображениеРастра, СостояниеВида& вид, bool сокращатьНомера,
                                        ПамятьРасстановки* память) {
    return НарисоватьЧертеж(холст, модель.ТочкиЧертежа, модель.ЛинииЧертежа, РастрыРазделов().запись(раздел, экземпляр),
                            изображениеРастра, вид, сокращатьНомера, память);
}
