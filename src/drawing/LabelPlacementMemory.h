#pragma once

#include <QHash>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/PointLabelPlacement.h"
#include "geometry/DrawingPoint.h"

// ПамятьРасстановки: the placements of a drawing's labels kept for the scales they were made at,
// so that a redraw that only moves the view (a pan, a redraw of the same view) and each step of a
// print (its scale search, its extents, its picture) place the labels once for a scale. A kept
// placement serves while the points' coordinates, names, symbols, italics and contours and the
// key (the scale, the tolerance of places, the fonts) are those it was made for; a change of any
// of them (a style edited in the viewer, a zoom) places the labels anew.
class ПамятьРасстановки {
public:
    // Keeps the placements of so many scales, the newest (a print's scale search near its end
    // tries four).
    explicit ПамятьРасстановки(size_t записей = 4) : m_наибольшее(std::max<size_t>(записей, 1)) {}

    // What a placement depends on besides the points. Scales are told equal within a relative
    // millionth (a pan recomputes the same scale from other numbers, a zoom in and out again
    // comes back to it in the zoom's single precision); labels differ by less than a pixel there.
    struct Ключ {
        double масштабX = 0;  // ground units per device pixel, or the scale's denominator
        double масштабY = 0;
        double допуск = 0;    // the tolerance of places (ПодписиМестТочек)
        QString шрифты;       // the fonts and whatever else sizes the labels
        // The part of the drawing whose labels the placement made (east, north); none: all of it.
        // A placement of a part serves a view inside it alone.
        std::optional<РазмерыПодписейТочек::Рамка> область;
        bool подходит(const Ключ& другой) const;
    };

    // The placement kept for these points and key, else the one `расставить` makes, then kept (the
    // newest are kept, as many as the memory was made for). `видно`, where
    // given, is the part of the drawing the picture shows: a kept placement of a part that holds
    // it serves; `ключ.область` is the part a placement made now covers.
    std::shared_ptr<const РасстановкаПодписейТочек> расстановка(
        const МассивТочек& точки, const Ключ& ключ, const std::function<РасстановкаПодписейТочек()>& расставить,
        const std::optional<РазмерыПодписейТочек::Рамка>& видно = std::nullopt);

    // The placement the last look-up gave (one that labels no point while put off; none before
    // the first): what the picture drawn with it shows.
    const std::shared_ptr<const РасстановкаПодписейТочек>& последняя() const { return m_последняя; }

    // How many placements were made (for the tests: a pan makes none).
    int сделано() const { return m_сделано; }

    // Placing later: while it is set, a placement the memory does not keep is not made; the
    // drawing gets one that labels no point (the contours' captions at their centres) and
    // `недостало` says so until the next look-up. A worker places it on a memory of its own
    // (`дляДругогоПотока`) and the memory takes it back (`принять`). `сразу`, when given, is told
    // of the miss as it happens, while the drawing goes on: the worker starts placing while the
    // rest of the picture without labels is drawn.
    void откладывать(bool да, std::function<void()> сразу = {}) {
        m_откладывать = да;
        m_недостало = false;
        m_сразу = да ? std::move(сразу) : std::function<void()>();
    }
    bool недостало() const { return m_недостало; }
    // Asked while a placement is made: true ends it short (no one waits for it any more); a
    // placement ended short is not kept.
    void прерывать(std::function<bool()> прервать) { m_прервать = std::move(прервать); }
    const std::function<bool()>& прервать() const { return m_прервать; }
    // A new memory for another thread: the texts' sizes kept here (their tables are shared until
    // either side adds to them), nothing put off; with `сРасстановками` the placements kept here
    // too (shared, never changed), else none.
    ПамятьРасстановки дляДругогоПотока(bool сРасстановками = false) const;
    // The placements `другая` made, kept as the newest here (those it had from here stay where they
    // are), and its texts' sizes; the sizes kept here before and the placements no longer kept go
    // to `другая`, for its owner to free where it will.
    void принять(ПамятьРасстановки&& другая);

    // The sizes in device pixels of the label texts measured in the font `шрифт` names (its
    // italics and the resolution with it), kept from placement to placement: a zoom places the
    // labels anew, but a text's pixels do not change with the scale. The table stays where it is
    // while the memory lives; all tables are emptied when they hold more than kРазмеров texts.
    QHash<QString, QSizeF>& размерыТекстов(const QString& шрифт);
    static constexpr qsizetype kРазмеров = 1'000'000;

private:
    // What of a point sizes and places its label.
    struct Точка {
        double X = 0, Y = 0;
        QString обозначение, тип, контур;
        bool курсив = false;
    };
    struct Запись {
        Ключ ключ;
        std::shared_ptr<const std::vector<Точка>> точки;
        std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    };
    static bool теЖе(const std::vector<Точка>& было, const МассивТочек& точки);

    size_t m_наибольшее = 4;
    std::vector<Запись> m_записи;  // the newest first
    int m_сделано = 0;
    bool m_откладывать = false;
    bool m_недостало = false;
    std::function<void()> m_сразу;
    std::function<bool()> m_прервать;
    std::shared_ptr<const РасстановкаПодписейТочек> m_последняя;
    std::map<QString, QHash<QString, QSizeF>> m_размеры;  // by the font's name
};
