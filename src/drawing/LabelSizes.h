#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// LabelSizes: what the label placement is given (the sizes of the labels, the symbols and the
// rest of the drawing's ink, the contours' captions) and what it gives back, apart from the
// placement itself, so that the finders of ink it calls need not include it.

// The sizes the placement works with, in the drawing's units (ground metres, north upwards).
struct РазмерыПодписейТочек {
    // The width and height of a point's label with that text, in the point's own font.
    std::function<QSizeF(size_t точка, const QString& текст)> подпись;
    double пробел = 0;             // between a point and its label
    double зазор = 0;              // left free between two labels and around a symbol
    double кайма = 0;              // left free besides between a label and ink: its halo's reach
    std::vector<double> знаки;     // the half-size of each point's symbol, by the points' order
    // The frame the drawing is printed in, when it has one (west, east, south, north): a place
    // that crosses it is taken only where no place inside is free, as one over a symbol.
    struct Рамка {
        double запад = 0, восток = 0, юг = 0, север = 0;
    };
    std::optional<Рамка> рамка;

    // The rest of the drawing's ink, which a label keeps off as off a symbol: the strokes of the
    // lines and contour segments (their ends, east and north, and half the width they take), the
    // circles of a radius (a ring: its centre, radius and half its pen) and the length figures
    // (their boxes, printed where their lines put them).
    struct Штрих {
        QPointF a, b;
        double полуширина = 0;
    };
    struct Кольцо {
        QPointF центр;
        double радиус = 0, полуширина = 0;
    };
    std::vector<Штрих> штрихи;
    std::vector<Кольцо> кольца;
    // The texts of the length figures, beside their boxes (`длины`), by which a figure another
    // text makes unreadable is named.
    std::vector<QString> текстыДлин;
    std::vector<Рамка> длины;

    // Asked now and then while the labels are placed: true when no one waits for the placement
    // any more (the view it was made for was left), which then ends short (`прервана`).
    std::function<bool()> прервать;
};

// A contour's caption, placed before the point labels: the box of its contour's points (east,
// north), the caption's size, the contour's closed rings (east, north, each without its closing
// point; КольцаКонтура) and the caption's text, by which it is named. Its usual place has its top
// left corner at the box's centre.
// A contour with rings keeps its caption inside them: where the usual place covers any mark,
// crosses the frame or is not inside the rings (a contour small on paper, at the frame's edge, a
// triangle whose box's centre lies on its side), it is tried centred at the box's centre, beside
// it, then farther in rings around it and around the middles of the contour's widest stretches,
// each place whole inside the rings, then anywhere over the contour's box; where none inside is
// free, beside the contour (under, over, right, left, at its corners, then farther out, nearest
// first, as far as a leader reaches that crosses no other plot and no text) with a leader from
// inside it, said; else inside over the least ink; else beside with a leader across the fewest
// plots; with no free place anywhere, over the neighbouring plots where no text lies, said; over
// a text last. A contour without rings (an open piece) is tried at its centre, then under,
// over, right and left of its box, then farther from the centre in rings within the box; with no
// free place it keeps inside the frame over the least ink. No caption goes into another
// contour's rings, but for a contour that holds its own (a part inside its plot).
struct ПодписьКонтура {
    double запад = 0, восток = 0, юг = 0, север = 0;
    QSizeF размер;
    std::vector<std::vector<QPointF>> кольца;
    QString текст;
};

struct РасстановкаПодписейТочек {
    // The label each point prints with, as `ПодписиМестТочек` gives it, the joined names added to
    // the label that took them; nothing for a point whose names another point's label carries.
    std::vector<std::optional<QString>> подписи;
    // The top left corner (east, north) of the text of each placed label; nothing for a point
    // without a label to place (none, or one of blanks, or coordinates that are not finite).
    std::vector<std::optional<QPointF>> углы;
    // The label's width and height beside its corner.
    std::vector<QSizeF> размеры;
    // Where a label stands away from its point (a pile of labels with no room at their points,
    // set out where there is), the end of the leader drawn to it from the point: the label's
    // nearest point.
    std::vector<std::optional<QPointF>> выноски;
    // The labels that join names of points at different places, in the points' order.
    QStringList соединенные;
    // The labels over another label or under one, which do not read where they meet, in the
    // points' order.
    QStringList поверх;
    // The labels that found no place free of other points' symbols and took one over a symbol,
    // in the points' order (their letters kept by a halo).
    QStringList поверхЗнаков;
    // What each placed label is printed over where it found no place free of the drawing's ink
    // (ПодКонтуром's kinds), by the points' order; 0 for a label on free paper.
    std::vector<int> подПодписями;
    // The top left corner of each contour caption, in the order given.
    std::vector<QPointF> углыКонтуров;
    // The captions and the length figures that lie on another text (a point's label, a caption, a
    // length figure) and do not read there, by their texts, in the order given; a point's label
    // that lies on a caption or a length figure is among `поверх`.
    QStringList контурыНеЧитаются;
    QStringList длиныНеЧитаются;
    // The captions with no free place inside their contours, set beside them with a leader, by
    // their texts; and each caption's leader (by the order given), from a point inside its contour
    // to the caption's nearest point.
    QStringList контурыВынесены;
    std::vector<std::optional<std::pair<QPointF, QPointF>>> выноскиКонтуров;
    // The captions that found no free place anywhere, inside their contours or beside them, and
    // lie over neighbouring plots (on no text), by their texts: said so rather than as printed
    // over the neighbours' lines (not among `контурыПоверх`).
    QStringList контурыВСоседних;
    // The captions, by their order given, that found no place free of the drawing's marks; beside
    // each, what it is printed over (ПодКонтуром's kinds).
    std::vector<size_t> контурыПоверх;
    enum ПодКонтуром { ЗнакиТочек = 1, ДругиеКонтуры = 2, Линии = 4, Длины = 8, Круги = 16, Подписи = 32 };
    // The kinds that are texts: a text lying on another does not read there, neither does the other.
    static constexpr int kТексты = ДругиеКонтуры | Длины | Подписи;
    std::vector<int> подКонтурами;
    // The placement ended short, asked to (РазмерыПодписейТочек::прервать): only part of it made.
    bool прервана = false;
};
